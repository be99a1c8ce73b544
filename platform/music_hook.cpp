// The mixer's music hook, first in each of its calls: the song asked for, out of the
// music ring as 16-bit frames, or silence where it is not there yet. It makes no call
// that could keep it a moment, except on SDL's disk driver (below).
#include "platform/audio_internal.h"
#include "platform/audio_probe.h"
#include "platform/music_ring.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace {

int g_channels = 2;
// SDL's disk driver has no clock and no listener: there the hook waits for the music, so
// that a recording holds every frame the synthesiser makes. That is all it does
// differently.
bool g_lockstep;

RingReader h_reader;

// Reports: the frames played of the song heard last (its start in g_counted), and those
// missing, not there in time once it played.
std::atomic<long> g_played, g_missing;
std::atomic<uint32_t> g_counted;

void wait_in_lockstep(int frames)
{
    for (int i = 0; i < 20000 && !ring_ready(&g_music_ring, &h_reader, frames); i++) {
        if (synth_held()) return;
        synth_wake();
        SDL_Delay(0);
        if (i > 100) usleep(100);
    }
}

void write_frames(int16_t* out, const float* in, int frames)
{
    for (int i = 0; i < frames; i++) {
        float l = in[2 * i] * 32767.0f, r = in[2 * i + 1] * 32767.0f;
        l = l > 32767.0f ? 32767.0f : l < -32768.0f ? -32768.0f : l;
        r = r > 32767.0f ? 32767.0f : r < -32768.0f ? -32768.0f : r;
        if (g_channels == 1) {
            *out++ = (int16_t)std::lrint((l + r) / 2);
            continue;
        }
        *out++ = (int16_t)std::lrint(l);
        *out++ = (int16_t)std::lrint(r);
        for (int c = 2; c < g_channels; c++) *out++ = 0;
    }
}

void music_hook(void*, Uint8* stream, int len)
{
    mixer_call_begins();
    int frames = len / (2 * g_channels);
    int16_t* out = (int16_t*)stream;
    if (g_lockstep) wait_in_lockstep(frames);
    uint32_t start;
    int got = ring_take(&g_music_ring, &h_reader, frames, &start);
    for (int done = 0; done < got;) {
        uint64_t at = h_reader.at + (uint64_t)done;
        int n = got - done;
        int to_end = ring_frames - (int)(at % ring_frames);
        if (n > to_end) n = to_end;
        write_frames(out + (size_t)done * g_channels, ring_frame(&g_music_ring, at), n);
        done += n;
    }
    h_reader.at += (uint64_t)got;
    std::memset(out + (size_t)got * g_channels, 0, (size_t)(frames - got) * g_channels * 2);
    ring_release(&g_music_ring, &h_reader);
    if (start) {
        if (start != g_counted) {
            g_played = 0;
            g_counted = start;
        }
        g_played += got;
        g_missing += frames - got;
    }
}

}  // namespace

void music_hook_startup(int channels)
{
    g_channels = channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    g_lockstep = driver && std::strcmp(driver, "disk") == 0;
    h_reader = RingReader{0, 0};
    g_counted = 0;
    g_played = 0;
    g_missing = 0;
    Mix_HookMusic(music_hook, nullptr);
}

void music_hook_shutdown() { Mix_HookMusic(nullptr, nullptr); }

long music_hook_frames_played(uint32_t start)
{
    return start && g_counted == start ? (long)g_played : 0;
}

void music_hook_probe(AudioProbe* p)
{
    p->music_frames_played = g_played;
    p->music_frames_missing = g_missing;
}

void music_hook_probe_reset() { g_missing = 0; }
