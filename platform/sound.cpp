// Platform sound effects: WAVE files decoded at load, played on rotating voices.
#include "platform/audio_internal.h"
#include "platform/audio_probe.h"
#include "platform/internal.h"
#include "platform/sound.h"
#include "platform/wave_file.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const int max_sounds = 64;
const int max_voices = 4;
// An effect lasts a moment: 2 MB is 11 s of CD audio. A larger file is refused unread,
// since decoding takes several times its size.
const long max_sound_file = 2 << 20;
// Room for a plain header before the samples, wherever they stood in the file.
uint8_t g_wave_file[max_sound_file + 1 + 44];
// The game's effects last under a second each: loaded for the device, one takes well
// under 1 MB. A low rate, a narrow sample or one channel multiplies what the mixer
// converts, and a file of a few kilobytes could claim gigabytes.
const double max_sound_cost = 16 << 20;
// What the mixer plays; with no device, what the game asks of one.
SoundDevice g_device_format;

struct Sound {
    bool used = false;
    std::string path;
    Mix_Chunk* chunk = nullptr;  // null when there is no audio device
    int voices = 1;
    int next_voice = 0;
    int last_voice = -1;
    int mix_volume = MIX_MAX_VOLUME;
};

Sound g_sounds[max_sounds];
int g_live_sounds;
bool g_audio_open;
SDL_AudioDeviceID g_device;  // the mixer's
int g_holds;

int channel_of(int sound, int voice) { return sound * max_voices + voice; }

void free_sound(int h)
{
    Sound& s = g_sounds[h];
    if (!s.used) return;
    if (s.chunk) {
        for (int v = 0; v < max_voices; v++) Mix_HaltChannel(channel_of(h, v));
        Mix_FreeChunk(s.chunk);
    }
    s = Sound();
    g_live_sounds--;
}

}  // namespace

void audio_startup()
{
    g_audio_open = false;
    if (g_pf.headless && !g_pf.audio_driver) {
        music_startup(0);  // most tests run with no sound at all
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "kurumoara: no sound: %s\n", SDL_GetError());
        music_startup(0);
        return;
    }
    // The output stage is in place before the device starts, so that it sees and counts
    // every call of the mixer from the first.
    output_stage_startup(44100, 2);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "kurumoara: no sound: %s\n", Mix_GetError());
        output_stage_shutdown();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        music_startup(0);
        return;
    }
    Mix_AllocateChannels(max_sounds * max_voices);
    g_audio_open = true;
    // The mixer opened the only device there is; SDL numbers opened devices from 2.
    g_device = 0;
    for (SDL_AudioDeviceID id = 2; id < 64 && !g_device; id++)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) g_device = id;
    g_holds = 0;
    int rate = 44100, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || rate != 44100 || channels != 2) {
        audio_hold(1);
        output_stage_shutdown();
        if (format == AUDIO_S16SYS) output_stage_startup(rate, channels);
        audio_hold(0);
    }
    g_device_format.rate = rate;
    g_device_format.channels = channels;
    g_device_format.bits = SDL_AUDIO_BITSIZE(format);
    g_device_format.is_float = SDL_AUDIO_ISFLOAT(format) != 0;
    music_startup(1);
}

void audio_shutdown()
{
    while (g_holds > 0) audio_hold(0);
    music_shutdown();
    for (int h = 0; h < max_sounds; h++) free_sound(h);
    if (g_audio_open) {
        // The output stage sees every call to the last, as it saw them from the first.
        Mix_CloseAudio();
        output_stage_shutdown();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_audio_open = false;
    g_device_format = SoundDevice();
}

int LoadSoundFile(const char* path, int voices, int unused)
{
    log_call(op_load_sound, voices, 0, 0, 0, 0, -1, 0, path);
    if (!path) return -1;
    int h = -1;
    // Loading the same file again replaces what it made before.
    for (int i = 0; i < max_sounds; i++)
        if (g_sounds[i].used && g_sounds[i].path == path) {
            free_sound(i);
            h = i;
            break;
        }
    for (int i = 0; h < 0 && i < max_sounds; i++)
        if (!g_sounds[i].used) h = i;
    if (h < 0) return -1;

    char why[192];
    struct stat st;
    if (!readable_file(path, why, sizeof why, &st)) {
        report_failure(path, why);
        return -1;
    }
    // The size read counts too, should the file have grown since.
    long size = max_sound_file + 1;
    if (st.st_size <= max_sound_file)
        size = read_file_into(path, g_wave_file, sizeof g_wave_file, why, sizeof why);
    if (size > max_sound_file)
        std::snprintf(why, sizeof why, "too large for a sound effect (2 MB at most)");
    if (size < 0 || size > max_sound_file) {
        report_failure(path, why);
        return -1;
    }
    // The mixer takes what it recognises, in any format, and converts it for the device
    // in a buffer it sizes in an int: the header is checked here first, the same with a
    // device or without, and the mixer is given only what was checked.
    WaveSound wave;
    if (size == 0) std::snprintf(why, sizeof why, "the file is empty");
    if (size == 0 || wave_read_header(g_wave_file, size, &wave, why, sizeof why) != 0) {
        report_failure(path, why);
        return -1;
    }
    double cost = wave_load_cost(wave, g_device_format);
    if (cost > max_sound_cost) {
        std::snprintf(why, sizeof why,
                      "too long for a sound effect: %.1f s at %d Hz would take %.0f MB to "
                      "play (%.0f MB at most)",
                      (double)wave.data_length / (wave.channels * wave.bits / 8) / wave.rate,
                      wave.rate, cost / (1 << 20), max_sound_cost / (1 << 20));
        report_failure(path, why);
        return -1;
    }
    long at = wave_plain_file(g_wave_file, wave);
    Mix_Chunk* chunk = nullptr;
    bool decoded = false;
    SDL_RWops* in = SDL_RWFromConstMem(g_wave_file + at, (int)(44 + wave.data_length));
    if (g_audio_open) {
        chunk = Mix_LoadWAV_RW(in, 1);
        decoded = chunk != nullptr;
    } else {
        // No device: still decode, so a file fails the same way.
        SDL_AudioSpec format;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        decoded = SDL_LoadWAV_RW(in, 1, &format, &buf, &len) != nullptr;
        if (decoded) SDL_FreeWAV(buf);
    }
    if (!decoded) {
        std::snprintf(why, sizeof why, "not a WAVE file that can be played (%s)", SDL_GetError());
        report_failure(path, why);
        return -1;
    }
    report_loaded(path);
    Sound& s = g_sounds[h];
    s.used = true;
    s.path = path;
    s.chunk = chunk;
    s.voices = voices < 1 ? 1 : voices > max_voices ? max_voices : voices;
    g_live_sounds++;
    return h;
}

int SetSoundVolume(int volume, int sound)
{
    log_call(op_sound_volume, volume, 0, 0, 0, 0, sound, 0, nullptr);
    if (sound < 0 || sound >= max_sounds || !g_sounds[sound].used) return -1;
    int mix = 0;
    if (volume >= 255) {
        mix = MIX_MAX_VOLUME;
    } else if (volume > 0) {
        // Hundredths of a decibel, truncated, as the volume scale defines them.
        int centibels = (int)(1000.0 * std::log10(volume / 255.0));
        double amplitude = std::pow(10.0, centibels / 2000.0);
        mix = (int)std::lround(MIX_MAX_VOLUME * amplitude);
    }
    g_sounds[sound].mix_volume = mix;
    if (g_sounds[sound].chunk) Mix_VolumeChunk(g_sounds[sound].chunk, mix);
    return 0;
}

int StartSound(int sound, int background, int from_start)
{
    log_call(op_start_sound, background, from_start, 0, 0, 0, sound, 0, nullptr);
    if (sound < 0 || sound >= max_sounds || !g_sounds[sound].used) return -1;
    Sound& s = g_sounds[sound];
    int voice = s.next_voice;
    s.next_voice = (voice + 1) % s.voices;
    s.last_voice = voice;
    // Playing on a channel that still sounds restarts it from the beginning.
    if (s.chunk) Mix_PlayChannel(channel_of(sound, voice), s.chunk, 0);
    return 0;
}

int headless_live_sounds() { return g_live_sounds; }

int headless_sound_volume(int sound)
{
    return sound >= 0 && sound < max_sounds && g_sounds[sound].used ? g_sounds[sound].mix_volume
                                                                     : -1;
}

int headless_last_voice(int sound)
{
    return sound >= 0 && sound < max_sounds && g_sounds[sound].used ? g_sounds[sound].last_voice
                                                                    : -1;
}

void audio_hold(int hold)
{
    if (!g_audio_open || !g_device) return;
    if (hold) {
        SDL_LockAudioDevice(g_device);
        g_holds++;
    } else if (g_holds > 0) {
        g_holds--;
        SDL_UnlockAudioDevice(g_device);
    }
}
