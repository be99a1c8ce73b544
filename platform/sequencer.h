// A song's events turned into synthesiser calls as its frames are rendered: every event
// is sent before the first frame at or after its time, within a budget of the rendering
// thread's time for each block of 64 frames, and the song loops at its end.
#pragma once
#include "platform/midi_file.h"

// What the sequencer drives: the synthesiser, and the clock the budget is kept by.
struct SynthCalls {
    void (*send)(const MidiSong* song, const MidiEvent* event);
    void (*render)(float* stereo, int frames);
    double (*cpu_seconds)();  // the rendering thread's own time
};

const int sequencer_block = 64;
// In each block, events past the first 16 (by weight: a system-exclusive message, which
// may reset the synthesiser, weighs 16) may take this much of the thread's time; then the
// block's other note-ons are left out and its other events wait for the next block.
const double sequencer_event_budget_s = 0.00025;
const int sequencer_free_weight = 16;
const int sequencer_sysex_weight = 16;

struct Sequencer {
    const MidiSong* song;
    uint32_t pos;        // frame of the pass about to be rendered
    int next;            // the next event to send
    uint32_t block_end;  // the frame the block under way ends at
    int weight;          // of the block's events sent so far
    int next_look;       // the weight at which the clock is read next
    double began;        // the clock when the block's events began to count, -1 before
    bool spent;          // the block's budget is spent
    long loops;          // passes ended
    long dropped;        // note-ons left out
};

void sequencer_start(Sequencer* s, const MidiSong* song);
// The song's next `frames` into stereo float frames (written by the synthesiser).
void sequencer_render(Sequencer* s, const SynthCalls* calls, float* stereo, int frames);
