// Platform audio: WAVE effects on rotating voices, and looping MIDI music via FluidSynth.
#include "platform/internal.h"
#include "platform/sound.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const int max_sounds = 64;
const int max_voices = 4;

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
Mix_Music* g_music;
bool g_music_on;
int g_music_starts;
char g_music_path[256];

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

const char* soundfont_path()
{
    static const char* candidates[] = {
        "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf3/MuseScore_General.sf3",
    };
    for (const char* p : candidates)
        if (access(p, R_OK) == 0) return p;
    return nullptr;
}

}  // namespace

void audio_startup()
{
    g_audio_open = false;
    if (g_pf.headless) return;  // tests run with no sound device at all
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // FluidSynth plays MIDI only when it is given a soundfont it can read.
    if (const char* sf = soundfont_path()) Mix_SetSoundFonts(sf);
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "kurumoara: no sound: %s\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(max_sounds * max_voices);
    g_audio_open = true;
}

void audio_shutdown()
{
    HaltMusic();
    for (int h = 0; h < max_sounds; h++) free_sound(h);
    if (g_audio_open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_audio_open = false;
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

    Mix_Chunk* chunk = nullptr;
    if (g_audio_open) {
        chunk = Mix_LoadWAV(path);
        if (!chunk) return -1;
    } else {
        // No device: still decode, so a broken file fails the same way.
        SDL_AudioSpec format;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(path, &format, &buf, &len)) return -1;
        SDL_FreeWAV(buf);
    }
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

int StartMusicFile(const char* path, int mode)
{
    log_call(op_start_music, mode, 0, 0, 0, 0, -1, 0, path);
    HaltMusic();
    if (!path) return -1;
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    char magic[4] = {};
    size_t got = std::fread(magic, 1, 4, f);
    std::fclose(f);
    if (got != 4 || std::memcmp(magic, "MThd", 4) != 0) return -1;
    if (g_audio_open) {
        g_music = Mix_LoadMUS(path);
        if (!g_music) return -1;
        if (Mix_PlayMusic(g_music, -1) != 0) {
            Mix_FreeMusic(g_music);
            g_music = nullptr;
            return -1;
        }
    }
    g_music_on = true;
    g_music_starts++;
    std::snprintf(g_music_path, sizeof g_music_path, "%s", path);
    return 0;
}

int HaltMusic()
{
    if (g_music_on || g_music) log_call(op_halt_music, 0, 0, 0, 0, 0, -1, 0, nullptr);
    if (g_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(g_music);
        g_music = nullptr;
    }
    g_music_on = false;
    return 0;
}

int IsMusicPlaying()
{
    if (!g_music_on) return 0;
    // Without a device the music counts as playing from its start until it is stopped.
    return g_music ? (Mix_PlayingMusic() ? 1 : 0) : 1;
}

int headless_live_sounds() { return g_live_sounds; }
int headless_music_starts() { return g_music_starts; }
const char* headless_music_path() { return g_music_on ? g_music_path : ""; }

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
