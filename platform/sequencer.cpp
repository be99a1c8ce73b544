// The sequencer: a song's timed events sent to the synthesiser between the frames it
// renders, within each block's time budget, looping at the song's end.
#include "platform/sequencer.h"

namespace {

bool is_note_on(const MidiEvent& e) { return (e.status >> 4) == 0x9 && e.data2 != 0; }

void begin_block(Sequencer* s)
{
    s->block_end = (s->pos / sequencer_block + 1) * sequencer_block;
    s->weight = 0;
    s->next_look = sequencer_free_weight;
    s->began = -1;
    s->spent = false;
}

// Counts an event sent against the block's budget. The first events are free; then the
// clock is read every 8 of weight, since reading it costs as much as a few events.
void charge(Sequencer* s, const SynthCalls* calls, int weight)
{
    s->weight += weight;
    if (s->weight < s->next_look) return;
    s->next_look = s->weight + 8;
    double now = calls->cpu_seconds();
    if (s->began < 0) s->began = now;
    else if (now - s->began > sequencer_event_budget_s) s->spent = true;
}

// The events due at the current frame, as far as the block's budget goes.
void send_due(Sequencer* s, const SynthCalls* calls)
{
    const MidiSong& song = *s->song;
    while (s->next < song.event_count && song.events[s->next].frame <= s->pos) {
        const MidiEvent& e = song.events[s->next];
        if (s->spent) {
            if (!is_note_on(e)) return;  // it waits for the next block
            s->dropped++;
            s->next++;
            continue;
        }
        calls->send(&song, &e);
        s->next++;
        charge(s, calls, e.status == 0xF0 ? sequencer_sysex_weight : 1);
    }
}

}  // namespace

void sequencer_start(Sequencer* s, const MidiSong* song)
{
    *s = Sequencer();
    s->song = song;
    s->began = -1;
}

void sequencer_render(Sequencer* s, const SynthCalls* calls, float* stereo, int frames)
{
    const MidiSong& song = *s->song;
    for (int done = 0; done < frames;) {
        if (s->pos >= s->block_end) begin_block(s);
        send_due(s, calls);
        bool waiting = s->next < song.event_count && song.events[s->next].frame <= s->pos;
        if (s->pos >= song.length && !waiting) {
            // The loop: straight on from the top, with what still rings going on.
            s->pos = 0;
            s->next = 0;
            s->block_end = 0;
            s->loops++;
            continue;
        }
        // Events that wait for the next block wait; time goes on meanwhile.
        uint32_t until = waiting                       ? s->block_end
                         : s->next < song.event_count ? song.events[s->next].frame
                                                       : song.length;
        uint32_t n = (uint32_t)(frames - done);
        if (n > s->block_end - s->pos) n = s->block_end - s->pos;
        if (n > until - s->pos) n = until - s->pos;
        calls->render(stereo + 2 * done, (int)n);
        s->pos += n;
        done += (int)n;
    }
}
