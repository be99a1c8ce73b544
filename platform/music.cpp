// Platform music: Standard MIDI files checked, timed and handed to the synthesiser's
// thread (synth.cpp), which plays them in a loop.
//
// The main thread never waits for the synthesiser: it reads and times a song into a slot
// the thread is not playing, then hands the slot over under a lock held for a few
// instructions. A tune that failed is remembered by its file's identity, since the game
// asks for it again every frame while no music plays: it is not read again until the
// file changes.
#include "platform/audio_internal.h"
#include "platform/internal.h"
#include "platform/midi_file.h"
#include "platform/sound.h"

#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

uint8_t g_file[midi_max_file + 1];  // one more, to tell a file that is too large
// Songs read while there is no synthesiser: they play silently, but play all the same.
MidiSong g_silent_song;

int g_rate = 44100;  // of the mixer, which the songs are timed for
bool g_music_on;
uint32_t g_music_starts;  // from 1
char g_music_path[256];

struct TuneFailure {
    char path[256];
    struct stat file;  // as it was when it failed
    char why[192];
};

const int max_tune_failures = 16;
TuneFailure g_failures[max_tune_failures];
int g_next_failure;

TuneFailure* failure_of(const char* path)
{
    for (TuneFailure& f : g_failures)
        if (f.path[0] && std::strcmp(f.path, path) == 0) return &f;
    return nullptr;
}

void remember_failure(const char* path, const struct stat& st, const char* why)
{
    if (std::strlen(path) >= sizeof g_failures[0].path) return;  // no path of the game's is
    TuneFailure* f = failure_of(path);
    if (!f) {
        f = &g_failures[g_next_failure];  // the oldest goes when all are taken
        g_next_failure = (g_next_failure + 1) % max_tune_failures;
    }
    std::snprintf(f->path, sizeof f->path, "%s", path);
    f->file = st;
    std::snprintf(f->why, sizeof f->why, "%s", why);
}

// Reads and checks the tune into *song; 0, or -1 with the cause in why. The file's
// identity, as read, in *st.
int read_tune(const char* path, MidiSong* song, struct stat* st, char* why, int why_size)
{
    long size = read_file_into(path, g_file, sizeof g_file, why, why_size, st);
    if (size < 0) return -1;
    if (size > midi_max_file) {
        std::snprintf(why, (size_t)why_size, "too large for a tune (1 MB at most)");
        return -1;
    }
    return midi_read(g_file, (size_t)size, g_rate, song, why, why_size);
}

}  // namespace

void music_startup(int audio_open)
{
    g_music_on = false;
    if (!audio_open) return;
    int channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&g_rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        std::fprintf(stderr, "kurumoara: no music: the sound device is not 16-bit\n");
        return;
    }
    if (!synth_startup(g_rate, channels)) return;
    // Touched now, so that the first tune does not pay for the pages of its buffers.
    std::memset(g_file, 0, sizeof g_file);
    midi_prepare();
}

void music_shutdown()
{
    HaltMusic();
    synth_shutdown();
}

int StartMusicFile(const char* path, int mode)
{
    log_call(op_start_music, mode, 0, 0, 0, 0, -1, 0, path);
    HaltMusic();
    if (!path) return -1;
    char why[192];
    struct stat st;
    if (!readable_file(path, why, sizeof why, &st)) {
        report_failure(path, why);
        return -1;
    }
    TuneFailure* before = failure_of(path);
    if (before && same_file(before->file, st)) {
        report_failure(path, before->why);  // said already
        return -1;
    }
    MidiSong* song = synth_running() ? synth_free_slot() : &g_silent_song;
    if (read_tune(path, song, &st, why, sizeof why) != 0) {
        remember_failure(path, st, why);
        report_failure(path, why);
        return -1;
    }
    if (before) before->path[0] = 0;
    report_loaded(path);
    g_music_starts++;
    synth_play(song, g_music_starts);
    g_music_on = true;
    std::snprintf(g_music_path, sizeof g_music_path, "%s", path);
    return 0;
}

int HaltMusic()
{
    if (g_music_on) log_call(op_halt_music, 0, 0, 0, 0, 0, -1, 0, nullptr);
    if (g_music_on) synth_stop();
    g_music_on = false;
    return 0;
}

// A song that starts loops until it is stopped: it cannot end by itself.
int IsMusicPlaying() { return g_music_on ? 1 : 0; }

int headless_music_starts() { return (int)g_music_starts; }
const char* headless_music_path() { return g_music_path[0] && g_music_on ? g_music_path : ""; }
// Nothing is counted of a song until the mixer plays the one started last.
long headless_music_frames() { return g_music_on ? music_hook_frames_played(g_music_starts) : 0; }
int headless_music_loops() { return g_music_on ? synth_loops(g_music_starts) : 0; }
