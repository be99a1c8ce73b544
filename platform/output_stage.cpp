// The end of each of the mixer's calls, on its post-mix hook: how long the call took, for
// the audio probe.
#include "platform/audio_internal.h"
#include "platform/audio_probe.h"
#include "platform/internal.h"

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstring>

namespace {

bool g_on;
int g_rate = 44100;
int g_channels = 2;

using Clock = std::chrono::steady_clock;
Clock::time_point g_call_began, g_last_end;
std::atomic<long> g_calls, g_frames, g_longest_us, g_longest_gap_us, g_period_frames;

void postmix(void*, Uint8*, int len)
{
    int frames = len / (2 * g_channels);
    Clock::time_point now = Clock::now();
    long took = (long)std::chrono::duration_cast<std::chrono::microseconds>(now - g_call_began).count();
    if (took > g_longest_us) g_longest_us = took;
    if (g_calls > 0) {
        long gap = (long)std::chrono::duration_cast<std::chrono::microseconds>(now - g_last_end).count();
        if (gap > g_longest_gap_us) g_longest_gap_us = gap;
    }
    g_last_end = now;
    g_calls++;
    g_frames += frames;
    g_period_frames = frames;
}

}  // namespace

void output_stage_startup(int rate, int channels)
{
    g_rate = rate;
    g_channels = channels;
    g_calls = g_frames = g_longest_us = g_longest_gap_us = 0;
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
    return p;
}

void audio_probe_reset()
{
    g_calls = g_frames = g_longest_us = g_longest_gap_us = 0;
    synth_probe_reset();
}
