// The output stage after the mix: every level the mix holds (the effects 24 dB down, the
// music under them) comes up by one master gain to a normal loudness, and a look-ahead
// limiter keeps the rare peak where effects pile on the music under -1 dBTP.
#include "platform/output_stage.h"
#include "platform/audio_internal.h"
#include "platform/audio_probe.h"
#include "platform/internal.h"

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// A fight at about -20 LUFS, the title and the story at about -22.
const double master_gain_db = 8.0;
// Under -1 dBTP with room for the interpolator's error and the output's rounding.
const double ceiling_dbtp = -1.5;

Limiter g_limiter;
bool g_on;
int g_rate = 44100;
int g_channels = 2;

using Clock = std::chrono::steady_clock;
Clock::time_point g_call_began, g_last_end;
std::atomic<long> g_calls, g_frames, g_longest_us, g_longest_gap_us, g_period_frames;
// The limiter's own counts belong to the mixer's thread: it publishes them after each
// call, and clears them when a reset is asked for.
std::atomic<long> g_limited_3db;
std::atomic<float> g_deepest{1};
std::atomic<bool> g_clear_limiter;

long micros(Clock::duration d)
{
    return (long)std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

// The output stage, last in each of the mixer's calls.
void postmix(void*, Uint8* stream, int len)
{
    int frames = len / (2 * g_channels);
    if (g_clear_limiter.exchange(false)) {
        g_limiter.frames_over_3db = 0;
        g_limiter.deepest = 1;
    }
    if (g_channels <= limiter_max_channels) limiter_run(&g_limiter, (int16_t*)stream, frames);
    g_limited_3db = g_limiter.frames_over_3db;
    g_deepest = g_limiter.deepest;
    Clock::time_point now = Clock::now();
    long took = micros(now - g_call_began);
    if (took > g_longest_us) g_longest_us = took;
    if (g_calls > 0) {
        long gap = micros(now - g_last_end);
        if (gap > g_longest_gap_us) g_longest_gap_us = gap;
    }
    g_last_end = now;
    g_calls++;
    g_frames += frames;
    g_period_frames = frames;
}

}  // namespace

void limiter_init(Limiter* l, int channels, int rate, double gain_db, double ceiling_dbtp)
{
    std::memset(l, 0, sizeof *l);
    l->channels = channels < 1 ? 1 : channels > limiter_max_channels ? limiter_max_channels
                                                                    : channels;
    l->gain = (float)std::pow(10.0, gain_db / 20);
    l->ceiling = (float)std::pow(10.0, ceiling_dbtp / 20);
    l->release = (float)(1 - std::exp(-1.0 / (0.1 * rate)));  // 100 ms
    // Windowed sinc interpolation, as a true-peak meter oversamples four times.
    const double pi = 3.14159265358979323846;
    for (int p = 1; p <= 3; p++) {
        double sum = 0;
        for (int k = 0; k < 2 * limiter_taps; k++) {
            double t = p / 4.0 - (k - (limiter_taps - 1));
            double sinc = std::sin(pi * t) / (pi * t);
            double w = 0.42 + 0.5 * std::cos(pi * t / limiter_taps) +
                       0.08 * std::cos(2 * pi * t / limiter_taps);
            l->taps[p - 1][k] = (float)(sinc * w);
            sum += sinc * w;
        }
        double reach = 0;
        for (float& tap : l->taps[p - 1]) {
            tap = (float)(tap / sum);
            reach += std::fabs(tap);
        }
        l->taps_reach = std::fmax(l->taps_reach, (float)reach);
    }
    for (float& n : l->need) n = 1;
    for (float& m : l->lows) m = 1;
    l->lows_sum = limiter_lookahead;
    l->applied = 1;
    l->deepest = 1;
    l->last_loud = ~(uint64_t)0 >> 1;  // long ago
}

void limiter_run(Limiter* l, int16_t* samples, int frames)
{
    const int ch = l->channels, L = limiter_lookahead, T = limiter_taps;
    const float over_3db = 0.70794578f;
    for (int f = 0; f < frames; f++) {
        uint64_t i = l->frames_in++;
        int now = (int)(i & 127);
        for (int c = 0; c < ch; c++) {
            float x = samples[f * ch + c] * (l->gain / 32768.0f);
            l->history[c][now] = l->history[c][now + 128] = x;
            if (std::fabs(x) * l->taps_reach > l->ceiling) l->last_loud = i;
            if (i < (uint64_t)limiter_delay) samples[f * ch + c] = 0;
        }
        if (i < (uint64_t)T) continue;

        // The true peak around frame i - T, which has T frames on either side by now. Most
        // of the time the samples around are too quiet for anything between them to reach
        // the ceiling, and there is nothing to work out.
        uint64_t at = i - T;
        float peak = 0;
        for (int c = 0; c < ch && i - l->last_loud < (uint64_t)(2 * T); c++) {
            const float* window = &l->history[c][(at - (T - 1)) & 127];
            peak = std::fmax(peak, std::fabs(window[T - 1]));
            float v[3] = {0, 0, 0};
            for (int k = 0; k < 2 * T; k++)
                for (int p = 0; p < 3; p++) v[p] += l->taps[p][k] * window[k];
            for (float x : v) peak = std::fmax(peak, std::fabs(x));
        }
        float need = peak > l->ceiling ? l->ceiling / peak : 1.0f;

        // The least need over the last L frames...
        int slot = (int)(at % (L + 1));
        while (l->least_count > 0) {
            int back = (l->least_head + l->least_count - 1) % (L + 1);
            if (l->least_of[back] < need) break;
            l->least_count--;
        }
        int back = (l->least_head + l->least_count) % (L + 1);
        l->least_at[back] = slot;
        l->least_of[back] = need;
        l->least_count++;
        if ((int)((at - (uint64_t)l->least_at[l->least_head]) % (L + 1)) >= L) {
            l->least_head = (l->least_head + 1) % (L + 1);
            l->least_count--;
        }
        float low = l->least_of[l->least_head];
        // ...and its mean over L frames, which comes down to the need of every frame
        // in time for it, since each least in the mean covers that frame.
        float& old = l->lows[at % L];
        l->lows_sum += (double)low - old;
        old = low;
        if (at % (64 * L) == 0) {
            l->lows_sum = 0;
            for (float m : l->lows) l->lows_sum += m;
        }
        float target = (float)(l->lows_sum / L);
        if (target > 1) target = 1;
        l->applied = target < l->applied ? target : l->applied + (target - l->applied) * l->release;

        // Out goes the frame that all of that was for.
        int out = (int)((i - limiter_delay) & 127);
        for (int c = 0; c < ch; c++) {
            if (i < (uint64_t)limiter_delay) continue;
            float v = l->history[c][out] * l->applied * 32768.0f;
            v = v > 32767.0f ? 32767.0f : v < -32768.0f ? -32768.0f : v;
            samples[f * ch + c] = (int16_t)std::lrint(v);
        }
        l->frames_out++;
        if (l->applied < over_3db) l->frames_over_3db++;
        if (l->applied < l->deepest) l->deepest = l->applied;
    }
}

void output_stage_startup(int rate, int channels)
{
    g_rate = rate;
    g_channels = channels;
    limiter_init(&g_limiter, channels, rate, master_gain_db, ceiling_dbtp);
    g_calls = g_frames = g_longest_us = g_longest_gap_us = 0;
    g_limited_3db = 0;
    g_deepest = 1;
    g_clear_limiter = false;
    g_call_began = Clock::now();
    g_on = true;
    Mix_SetPostMix(postmix, nullptr);
}

void output_stage_shutdown()
{
    if (!g_on) return;
    Mix_SetPostMix(nullptr, nullptr);
    g_on = false;
}

void mixer_call_begins() { g_call_began = Clock::now(); }

AudioProbe audio_probe()
{
    AudioProbe p;
    std::memset(&p, 0, sizeof p);
    p.callbacks = g_calls;
    p.frames_mixed = g_frames;
    p.period_ms = g_period_frames * 1000.0 / g_rate;
    p.longest_callback_ms = g_longest_us / 1000.0;
    p.longest_gap_ms = g_longest_gap_us / 1000.0;
    synth_probe(&p);
    p.master_gain_db = master_gain_db;
    p.frames_limited_3db = g_limited_3db;
    float deepest = g_deepest;
    p.deepest_reduction_db = -20 * std::log10(deepest > 0 ? deepest : 1);
    return p;
}

void audio_probe_reset()
{
    g_calls = g_frames = g_longest_us = g_longest_gap_us = 0;
    g_limited_3db = 0;
    g_deepest = 1;
    g_clear_limiter = true;  // the mixer clears its own at its next call
    synth_probe_reset();
}
