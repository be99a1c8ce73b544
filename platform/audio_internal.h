// Shared by the platform's audio files: the music synthesiser's thread, the music files'
// hand-over to it, and the output stage after the mix. No SDL type here.
#pragma once
#include <cstdint>

struct MidiSong;
struct AudioProbe;

// The synthesiser (synth.cpp): made once the mixer is open, with its soundfont and a
// thread of its own; false when there is no music to be had (the hook is installed all
// the same, and gives silence).
bool synth_startup(int rate, int channels);
void synth_shutdown();
bool synth_running();
// A song slot the thread is neither playing nor about to play, to read a file into.
MidiSong* synth_free_slot();
// Plays the slot from its start, looping (start counts the songs started, from 1), or
// stops: the song before falls silent at the mixer's next call.
void synth_play(MidiSong* song, uint32_t start);
void synth_stop();
// Loops rendered of the song started as `start` (0 until that song plays).
int synth_loops(uint32_t start);
// The synthesiser's part of the audio probe, the hook's with it.
void synth_probe(AudioProbe* p);
void synth_probe_reset();
// For the hook on SDL's disk driver, which waits for the thread: wakes it, and whether
// a test holds it.
void synth_wake();
bool synth_held();

// The mixer's music hook (music_hook.cpp), reading the music ring.
void music_hook_startup(int channels);
void music_hook_shutdown();  // returns once the mixer has left the hook
// Frames the mixer has played of the song started as `start`.
long music_hook_frames_played(uint32_t start);
void music_hook_probe(AudioProbe* p);
void music_hook_probe_reset();

// The output stage (output_stage.cpp): master gain and true-peak limiter over the whole
// mix, on the mixer's post-mix hook.
void output_stage_startup(int rate, int channels);
void output_stage_shutdown();
// The mixer's call begins (the music hook runs first): for the call's length.
void mixer_call_begins();
