// Platform music: Standard MIDI files checked, timed and played in a loop by one
// FluidSynth synthesiser that keeps its soundfont for the whole run.
//
// The main thread never waits for the audio thread: it reads and times a song into a
// slot the audio thread is not playing, then hands the slot over under a lock held for
// a few instructions. The mixer calls music_render on its own thread.
#include "platform/internal.h"
#include "platform/midi_file.h"
#include "platform/sound.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace {

// The synthesiser's output level. It leaves the loudest tune's RMS more than 6 dB under
// the effects' peaks (which play 24 dB down) and keeps music and effects clear of clipping.
const float music_gain = 0.08f;

const int no_song = -1;
const int stop_song = -2;

fluid_settings_t* g_settings;
fluid_synth_t* g_synth;
int g_rate = 44100;
int g_channels = 2;

MidiSong g_songs[3];
uint8_t g_file[midi_max_file];

// Events sent to the synthesiser in one call of the hook at most: however dense a song,
// the audio thread's work, and so the time the mixer's lock is held, stays bounded.
const int max_events_a_call = 1024;

// Guarded by g_handoff.
std::mutex g_handoff;
int g_pending = no_song;  // a slot to play next, or stop_song
int g_pending_start = 0;  // the start it belongs to
int g_playing = no_song;  // the slot the audio thread plays

// Main thread only.
bool g_music_on;
int g_music_starts;
char g_music_path[256];

// Audio thread only.
int a_song = no_song;
uint32_t a_pos;
int a_next;

// For the tests: frames rendered and loops played of the start the audio thread plays.
std::atomic<long> g_frames_rendered;
std::atomic<int> g_loops;
std::atomic<int> g_rendered_start;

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

void send(const MidiEvent& e)
{
    int ch = e.status & 15;
    switch (e.status >> 4) {
    case 0x8: fluid_synth_noteoff(g_synth, ch, e.data1); break;
    case 0x9:
        if (e.data2) fluid_synth_noteon(g_synth, ch, e.data1, e.data2);
        else fluid_synth_noteoff(g_synth, ch, e.data1);
        break;
    case 0xA: fluid_synth_key_pressure(g_synth, ch, e.data1, e.data2); break;
    case 0xB: fluid_synth_cc(g_synth, ch, e.data1, e.data2); break;
    case 0xC: fluid_synth_program_change(g_synth, ch, e.data1); break;
    case 0xD: fluid_synth_channel_pressure(g_synth, ch, e.data1); break;
    case 0xE: fluid_synth_pitch_bend(g_synth, ch, e.data1 | e.data2 << 7); break;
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

// The mixer's music hook: the current song's next frames, 16-bit.
void music_render(void*, Uint8* stream, int len)
{
    int changed = no_song, start = 0;
    {
        std::lock_guard<std::mutex> hold(g_handoff);
        if (g_pending != no_song) {
            changed = g_pending;
            start = g_pending_start;
            g_playing = g_pending == stop_song ? no_song : g_pending;
            g_pending = no_song;
        }
    }
    if (changed != no_song) {
        fluid_synth_system_reset(g_synth);  // no note of the song before rings on
        a_song = changed == stop_song ? no_song : changed;
        a_pos = 0;
        a_next = 0;
        if (a_song != no_song) {
            g_frames_rendered = 0;
            g_loops = 0;
            g_rendered_start = start;
        }
    }
    int frames = len / (2 * g_channels);
    int16_t* out = (int16_t*)stream;
    if (a_song == no_song) {
        std::memset(stream, 0, (size_t)len);
        return;
    }
    const MidiSong& song = g_songs[a_song];
    float buf[2 * 256];
    int budget = max_events_a_call;
    for (int done = 0; done < frames;) {
        while (budget > 0 && a_next < song.event_count && song.events[a_next].frame <= a_pos) {
            send(song.events[a_next++]);
            budget--;
        }
        bool behind = a_next < song.event_count && song.events[a_next].frame <= a_pos;
        if (a_pos >= song.length && !behind) {
            // The loop: straight on from the top, with what still rings going on.
            a_pos = 0;
            a_next = 0;
            g_loops++;
            continue;
        }
        // Events beyond the budget wait for the next call; time goes on meanwhile.
        uint32_t until = behind ? a_pos + (uint32_t)(frames - done)
                         : a_next < song.event_count ? song.events[a_next].frame : song.length;
        int n = frames - done;
        if (n > 256) n = 256;
        if ((uint32_t)n > until - a_pos) n = (int)(until - a_pos);
        fluid_synth_write_float(g_synth, n, buf, 0, 2, buf, 1, 2);
        write_frames(out + (size_t)done * g_channels, buf, n);
        a_pos += (uint32_t)n;
        done += n;
    }
    g_frames_rendered += frames;
}

void quiet_log(int, const char*, void*) {}

}  // namespace

void music_startup(int audio_open)
{
    g_music_on = false;
    g_pending = g_playing = no_song;
    a_song = no_song;
    if (!audio_open) return;
    Uint16 format = 0;
    Mix_QuerySpec(&g_rate, &format, &g_channels);
    if (format != AUDIO_S16SYS || g_channels < 1) {
        std::fprintf(stderr, "kurumoara: no music: the sound device is not 16-bit\n");
        return;
    }
    // Touched now, so that the first tune does not pay for the pages of its buffers.
    std::memset((void*)g_songs, 0, sizeof g_songs);
    std::memset(g_file, 0, sizeof g_file);
    midi_prepare();
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, quiet_log, nullptr);
    const char* sf = soundfont_path();
    if (!sf) {
        std::fprintf(stderr, "kurumoara: no music: no General MIDI soundfont in "
                             "/usr/share/sounds (Debian's timgm6mb-soundfont has one)\n");
        return;
    }
    // FluidSynth loads soundfont samples on an OpenMP team, which then idles in the
    // process for the whole run: one thread loads them as fast for a soundfont this small.
    if (auto set_threads = (void (*)(int))dlsym(RTLD_DEFAULT, "omp_set_num_threads"))
        set_threads(1);
    g_settings = new_fluid_settings();
    if (g_settings) {
        fluid_settings_setnum(g_settings, "synth.sample-rate", g_rate);
        fluid_settings_setint(g_settings, "synth.cpu-cores", 1);
        // Only the audio thread plays it once it is made.
        fluid_settings_setint(g_settings, "synth.threadsafe-api", 0);
        g_synth = new_fluid_synth(g_settings);
    }
    if (!g_synth || fluid_synth_sfload(g_synth, sf, 1) == FLUID_FAILED) {
        std::fprintf(stderr, "kurumoara: no music: the synthesiser cannot load %s\n", sf);
        if (g_synth) delete_fluid_synth(g_synth);
        if (g_settings) delete_fluid_settings(g_settings);
        g_synth = nullptr;
        g_settings = nullptr;
        return;
    }
    fluid_synth_set_gain(g_synth, music_gain);
    Mix_HookMusic(music_render, nullptr);
}

void music_shutdown()
{
    HaltMusic();
    if (!g_synth) return;
    Mix_HookMusic(nullptr, nullptr);  // returns once the audio thread has left the hook
    delete_fluid_synth(g_synth);
    delete_fluid_settings(g_settings);
    g_synth = nullptr;
    g_settings = nullptr;
}

int StartMusicFile(const char* path, int mode)
{
    log_call(op_start_music, mode, 0, 0, 0, 0, -1, 0, path);
    HaltMusic();
    if (!path) return -1;
    char why[192];
    FILE* f = readable_file(path, why, sizeof why) ? std::fopen(path, "rb") : nullptr;
    if (!f) {
        if (!why[0]) describe_open_failure(path, errno, why, sizeof why);
        report_failure(path, why);
        return -1;
    }
    size_t size = std::fread(g_file, 1, sizeof g_file, f);
    bool failed = std::ferror(f) != 0;
    bool too_large = size == sizeof g_file && std::fgetc(f) != EOF;
    std::fclose(f);
    if (failed || too_large) {
        report_failure(path, failed ? "it cannot be read" : "too large for a tune (1 MB at most)");
        return -1;
    }
    int slot = 0;
    {
        std::lock_guard<std::mutex> hold(g_handoff);
        while (slot == g_playing || slot == g_pending) slot++;
    }
    if (midi_read(g_file, size, g_rate, &g_songs[slot], why, sizeof why) != 0) {
        report_failure(path, why);
        return -1;
    }
    report_loaded(path);
    // With no device or no soundfont the song plays silently, but plays all the same.
    g_music_starts++;
    if (g_synth) {
        std::lock_guard<std::mutex> hold(g_handoff);
        g_pending = slot;
        g_pending_start = g_music_starts;
    }
    g_music_on = true;
    std::snprintf(g_music_path, sizeof g_music_path, "%s", path);
    return 0;
}

int HaltMusic()
{
    if (g_music_on) log_call(op_halt_music, 0, 0, 0, 0, 0, -1, 0, nullptr);
    if (g_music_on && g_synth) {
        std::lock_guard<std::mutex> hold(g_handoff);
        g_pending = stop_song;
    }
    g_music_on = false;
    return 0;
}

// A song that starts loops until it is stopped: it cannot end by itself.
int IsMusicPlaying() { return g_music_on ? 1 : 0; }

int headless_music_starts() { return g_music_starts; }
const char* headless_music_path() { return g_music_path[0] && g_music_on ? g_music_path : ""; }
// Nothing is counted of a song until the audio thread plays the one started last.
static bool rendering_last_start() { return g_music_on && g_rendered_start == g_music_starts; }
long headless_music_frames() { return rendering_last_start() ? (long)g_frames_rendered : 0; }
int headless_music_loops() { return rendering_last_start() ? (int)g_loops : 0; }
