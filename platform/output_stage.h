// The output stage after the mix: a master gain, then a limiter that looks 2 ms ahead and
// holds the true (inter-sample) peaks of the output under its ceiling.
#pragma once
#include <cstdint>

const int limiter_lookahead = 96;  // frames over which the gain comes down before a peak
const int limiter_taps = 8;        // frames each side of the true-peak interpolator
const int limiter_max_channels = 8;
// Frames between a sample coming in and going out.
const int limiter_delay = limiter_lookahead - 1 + limiter_taps;

struct Limiter {
    int channels;
    float gain;      // the master gain
    float ceiling;   // of the true peak, after the gain
    float release;   // of the gain's way back up, a frame's share
    float taps[3][2 * limiter_taps];  // values a quarter, a half and three quarters between
    float taps_reach;  // the most the interpolator can make of a window of samples
    // Frames in, after the gain, by channel: each written twice, 128 apart, so that any
    // 128 frames in a row lie in a row.
    float history[limiter_max_channels][256];
    uint64_t frames_in;
    uint64_t last_loud;  // the last frame in with a sample the interpolator could lift over
                         // the ceiling (frames_in - 1 - last_loud > 2 * taps: none near)
    // The gain each frame needs, its least over the lookahead, and their moving mean.
    float need[limiter_lookahead];
    int least_at[limiter_lookahead + 1];
    float least_of[limiter_lookahead + 1];
    int least_head, least_count;
    float lows[limiter_lookahead];
    double lows_sum;
    float applied;
    // What it did.
    long frames_out, frames_over_3db;
    float deepest;  // the least gain applied
};

void limiter_init(Limiter* l, int channels, int rate, double gain_db, double ceiling_dbtp);
// In place: the frames given go in and as many come out, limiter_delay frames later.
void limiter_run(Limiter* l, int16_t* samples, int frames);
