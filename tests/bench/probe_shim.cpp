// The audio probe for a platform built before it had one, so that the measurements run
// on older builds too: the mixer is held through its device, and its calls are timed by
// the gaps between their ends, from a post-mix hook (nothing else is reported).
// Not part of the build; linked by hand, as HACKING.md shows.
#include "platform/audio_probe.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;
std::atomic<long> g_calls, g_frames, g_longest_gap_us, g_period_frames;
Clock::time_point g_last_end;
bool g_hooked;
int g_holds;
SDL_AudioDeviceID g_device;

void SDLCALL on_postmix(void*, Uint8*, int len)
{
    Clock::time_point now = Clock::now();
    if (g_calls++ > 0) {
        long gap = (long)std::chrono::duration<double, std::micro>(now - g_last_end).count();
        if (gap > g_longest_gap_us) g_longest_gap_us = gap;
    }
    g_last_end = now;
    g_frames += len / 4;
    g_period_frames = len / 4;
}

void hook()
{
    if (g_hooked) return;
    Mix_SetPostMix(on_postmix, nullptr);
    g_hooked = true;
    for (SDL_AudioDeviceID id = 2; id < 64 && !g_device; id++)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) g_device = id;
}

}  // namespace

AudioProbe audio_probe()
{
    hook();
    AudioProbe p;
    std::memset(&p, 0, sizeof p);
    p.callbacks = g_calls;
    p.frames_mixed = g_frames;
    p.period_ms = g_period_frames * 1000.0 / 44100;
    p.longest_callback_ms = -1;
    p.longest_gap_ms = g_longest_gap_us / 1000.0;
    return p;
}

void audio_probe_reset()
{
    hook();
    g_calls = g_frames = g_longest_gap_us = 0;
}

void audio_hold(int hold)
{
    hook();
    if (!g_device) return;
    if (hold) {
        SDL_LockAudioDevice(g_device);
        g_holds++;
    } else if (g_holds > 0) {
        g_holds--;
        SDL_UnlockAudioDevice(g_device);
    }
}

void audio_hold_synth(int) {}
