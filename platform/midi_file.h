// Standard MIDI files read and checked in full before they are played, as a list of
// channel and system-exclusive events timed in audio frames, looping at the song's end.
#pragma once
#include <cstddef>
#include <cstdint>

struct MidiEvent {
    uint32_t frame;  // from the song's start, at the rate it was read for
    // A channel message; or 0xF0, a system-exclusive message, the song's message number
    // data1 | data2 << 7.
    uint8_t status, data1, data2, unused;
};

const int midi_max_events = 1 << 16;
const int midi_max_file = 1 << 20;
// System-exclusive messages kept of a song (set-up messages are few and short); those
// beyond are not played.
const int midi_max_sysex = 1024;
const int midi_max_sysex_bytes = 1 << 16;

struct MidiSong {
    int event_count = 0;
    uint32_t length = 0;  // frames of one pass; the song loops here
    // As the file counts it: one pass in ticks, the ticks a quarter note (0 for SMPTE
    // time) and the first time signature (4/4 when there is none).
    uint32_t ticks = 0;
    uint32_t ticks_per_quarter = 0;
    int beats = 4, beat_unit_log2 = 2;
    MidiEvent events[midi_max_events];
    // Each message's bytes, between its 0xF0 and its closing 0xF7.
    int sysex_count = 0;
    uint32_t sysex_at[midi_max_sysex], sysex_length[midi_max_sysex];
    uint8_t sysex_bytes[midi_max_sysex_bytes];
};

// Reads a format 0 or 1 file's bytes. Every track must lie inside the file, hold only
// well-formed events and close with end-of-track, and the song must last long enough to
// loop. 0, or -1 with the reason in why.
int midi_read(const uint8_t* data, size_t size, int rate, MidiSong* song, char* why,
              int why_size);
// Touches the reader's own buffers, so that the first file read does not pay for them.
void midi_prepare();
