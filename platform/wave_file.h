// Reading a sound effect's WAVE header before the mixer is given the file.
#pragma once
#include <cstdint>

// The sound of a WAVE file, as its header gives it.
struct WaveSound {
    int format = 0;          // 1 integer PCM, 3 floating point
    int channels = 0;
    int rate = 0;            // frames a second
    int bits = 0;            // of each sample
    long data_at = 0;        // where its samples begin in the file
    long data_length = 0;    // bytes of whole frames
};

// The device the sound is to be played on.
struct SoundDevice {
    int rate = 44100;
    int channels = 2;
    int bits = 16;
    bool is_float = false;
};

// 0 when the file is RIFF/WAVE with one format and one data chunk inside it, of a sound
// the game plays: integer PCM of 8, 16, 24 or 32 bits or 32-bit floating point, one or
// two channels, 8 to 192 kHz. Otherwise -1 with the cause in why.
int wave_read_header(const uint8_t* file, long size, WaveSound* out, char* why, int why_size);
// Bytes of memory that the mixer takes to load and convert the sound for the device, at
// the most.
double wave_load_cost(const WaveSound& sound, const SoundDevice& device);
// Writes the plainest header there is for the sound just before its samples in buf, which
// holds the whole file and has room for 44 bytes more: the mixer then reads nothing but
// what was checked. The offset of the file so made, which is 44 + data_length bytes.
long wave_plain_file(uint8_t* buf, const WaveSound& sound);
