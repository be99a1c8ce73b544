// What the audio path reports, for the tests and measurements (the game does not use it):
// the mixer's calls, the music the synthesiser's thread renders ahead of it, and the
// output stage. Counters run from start-up or from the last audio_probe_reset.
#pragma once

struct AudioProbe {
    long callbacks;              // the mixer's calls
    long frames_mixed;           // frames through the output stage
    double period_ms;            // the frames of one call, in time
    double longest_callback_ms;  // from the music hook to the end of the output stage
    double longest_gap_ms;       // between the ends of two calls
    long music_frames_played;    // taken from the synthesiser's ring
    long music_frames_missing;   // not there in time: silence in their place
    long music_frames_rendered;  // by the synthesiser's thread
    long notes_dropped;          // note-ons left out when a block's time was spent
    int voices_peak;             // the most voices sounding at once
    long sysex_sent, sysex_handled;
    double master_gain_db;       // of the output stage
    long frames_limited_3db;     // frames the limiter took down by more than 3 dB
    double deepest_reduction_db;
};
AudioProbe audio_probe();
void audio_probe_reset();
// 1 holds the mixer after its current call (its device is locked), 0 lets it go on;
// the thread that holds it may go on calling the platform.
void audio_hold(int hold);
// 1 stops the synthesiser's thread before its next block, 0 lets it go on.
void audio_hold_synth(int hold);
