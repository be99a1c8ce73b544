// Shared by the platform's audio files: the music synthesiser's thread, the music files'
// hand-over to it, and the output stage after the mix. No SDL type here.
#pragma once
#include <cstdint>

struct MidiSong;
struct AudioProbe;

// The synthesiser (synth.cpp): made once the mixer is open, with its soundfont, a thread
// of its own and the mixer's music hook; false when there is no music to be had.
bool synth_startup(int rate, int channels);
void synth_shutdown();
bool synth_running();
// A song slot the thread is neither playing nor about to play, to read a file into.
MidiSong* synth_free_slot();
// Plays the slot from its start, looping (start counts the songs started), or stops.
void synth_play(MidiSong* song, int start);
void synth_stop();
// Of the song started as `start`: frames the mixer has played, loops rendered (0 until
// that song plays).
long synth_frames_played(int start);
int synth_loops(int start);
// The synthesiser's part of the audio probe.
void synth_probe(AudioProbe* p);
void synth_probe_reset();

// The output stage (output_stage.cpp): master gain and true-peak limiter over the whole
// mix, on the mixer's post-mix hook.
void output_stage_startup(int rate, int channels);
void output_stage_shutdown();
// The mixer's call begins (the music hook runs first): for the call's length.
void mixer_call_begins();
