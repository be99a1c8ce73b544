// The music synthesiser: one FluidSynth synthesiser, its soundfont kept for the whole run,
// rendering the song playing on a thread of its own into a ring that the mixer's music
// hook only copies from, so that nothing the main thread or the mixer waits on is held
// while it works. A tune too heavy for it drops notes or falls silent for a moment; the
// effects and the game never wait for it.
#include "platform/audio_internal.h"
#include "platform/audio_probe.h"
#include "platform/internal.h"
#include "platform/loudness.h"
#include "platform/midi_file.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// Voices sounding at once at most: the oldest and quietest make way, so a block costs
// the synthesiser a bounded time however many notes a song strikes.
const int polyphony = 128;
// Every block of 64 frames sends its events; past the first 16 its events may take this
// much of the thread's time, then the block's other note-ons are left out and its other
// events wait for the next block.
const double event_budget_s = 0.00025;
const int events_unmeasured = 16;
// The synthesiser's own level, and the loudness every tune is brought to, by 12 dB at
// most either way, as the synthesiser renders it: the tunes are heard alike, and the
// loudest one's RMS stays more than 6 dB under the effects' peaks.
const float synth_gain = 0.08f;
const double tune_lufs = -30.0;
const double level_range_db = 12;
// How far the thread renders ahead of the mixer, and how much of a new song it renders
// before the song is heard (as much as it makes in 50 ms, when a device waits for it).
const int ring_frames = 1 << 18;
const double ahead_s = 2.0;
const double preroll_wall_s = 0.05;

const int no_song = -1;

fluid_settings_t* g_settings;
fluid_synth_t* g_synth;
int g_rate = 44100;
int g_channels = 2;
// SDL's disk driver has no clock and no listener: the hook waits for the music there,
// so that a recording holds every frame the synthesiser makes.
bool g_lockstep;

MidiSong g_songs[3];

// Guarded by g_handoff, which no one holds for more than a few instructions.
std::mutex g_handoff;
int g_pending = no_song;  // a slot to play next
int g_pending_start;      // the start it belongs to, 0 to stop
bool g_request;           // a slot or a stop is waiting
int g_playing = no_song;  // the slot the thread plays

SDL_sem* g_wake;
std::thread g_thread;
std::atomic<bool> g_quit, g_held;

// The ring: stereo float frames, counted from the start of the run.
float g_ring[2 * ring_frames];
std::atomic<uint64_t> g_written, g_read;
std::atomic<uint64_t> g_cut;  // the frame the song playing now begins at
std::atomic<int> g_live;      // the start played from g_cut on, 0 for none
std::atomic<int> g_asked;     // the start the main thread asked for last, 0 for a stop
std::atomic<float> g_level;   // the gain that levels the live song
std::atomic<float> g_heard;   // the gain the hook gives it, gliding to g_level

// Reports.
std::atomic<long> g_played, g_missing, g_rendered, g_dropped;
std::atomic<int64_t> g_sysex;  // sent, and handled << 32
std::atomic<int> g_loops, g_voices_peak, g_counted;  // g_counted: the start g_played counts

// Thread only.
int t_song = no_song;
uint32_t t_pos;
int t_next;
uint32_t t_block_end;
int t_block_events;
double t_block_cpu;  // the thread's time when the block's events began to be measured
bool t_block_spent;
LoudnessMeter t_meter;

// Hook only.
uint64_t h_read;
float h_gain = 1;
int h_live;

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

// Wakes the synthesiser's thread; posts do not pile up while it is busy.
void wake()
{
    if (g_wake && SDL_SemValue(g_wake) == 0) SDL_SemPost(g_wake);
}

double thread_seconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

double wall_seconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

void send(const MidiSong& song, const MidiEvent& e)
{
    if (e.status == 0xF0) {
        int n = e.data1 | e.data2 << 7, handled = 0;
        fluid_synth_sysex(g_synth, (const char*)song.sysex_bytes + song.sysex_at[n],
                          (int)song.sysex_length[n], nullptr, nullptr, &handled, 0);
        // Both counts in one word, so that a report never sees one without the other.
        g_sysex += handled ? 1 + ((int64_t)1 << 32) : 1;
        return;
    }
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

bool is_note_on(const MidiEvent& e) { return (e.status >> 4) == 0x9 && e.data2 != 0; }

// The events due now, within the block's budget.
void send_due(const MidiSong& song)
{
    while (t_next < song.event_count && song.events[t_next].frame <= t_pos) {
        const MidiEvent& e = song.events[t_next];
        if (t_block_spent) {
            if (!is_note_on(e)) return;  // it waits for the next block
            g_dropped++;
            t_next++;
            continue;
        }
        send(song, e);
        t_next++;
        // A system-exclusive message may reset the synthesiser: it weighs as 16 events.
        int before = t_block_events;
        t_block_events += e.status == 0xF0 ? 16 : 1;
        if (before < events_unmeasured && t_block_events >= events_unmeasured)
            t_block_cpu = thread_seconds();
        else if (before >= events_unmeasured && before / 8 != t_block_events / 8 &&
                 thread_seconds() - t_block_cpu > event_budget_s)
            t_block_spent = true;
    }
}

// The next `frames` of the song playing, stereo float.
void render(float* out, int frames)
{
    const MidiSong& song = g_songs[t_song];
    for (int done = 0; done < frames;) {
        if (t_pos >= t_block_end) {
            t_block_end = (t_pos / 64 + 1) * 64;
            t_block_events = 0;
            t_block_spent = false;
        }
        send_due(song);
        bool behind = t_next < song.event_count && song.events[t_next].frame <= t_pos;
        if (t_pos >= song.length && !behind) {
            // The loop: straight on from the top, with what still rings going on.
            t_pos = 0;
            t_next = 0;
            t_block_end = 0;
            g_loops++;
            continue;
        }
        // Events that wait for the next block wait; time goes on meanwhile.
        uint32_t until = behind ? t_block_end
                         : t_next < song.event_count ? song.events[t_next].frame : song.length;
        uint32_t n = (uint32_t)(frames - done);
        if (n > t_block_end - t_pos) n = t_block_end - t_pos;
        if (n > until - t_pos) n = until - t_pos;
        fluid_synth_write_float(g_synth, (int)n, out + 2 * done, 0, 2, out + 2 * done, 1, 2);
        t_pos += n;
        done += (int)n;
    }
    // The synthesiser's own count strays once voices have been taken for new notes: the
    // voices that sound are counted instead.
    fluid_voice_t* sounding[2 * polyphony + 1];
    fluid_synth_get_voicelist(g_synth, sounding, 2 * polyphony + 1, -1);
    int voices = 0;
    while (voices < 2 * polyphony && sounding[voices]) voices++;
    if (voices > g_voices_peak) g_voices_peak = voices;
}

void publish_level()
{
    double lufs;
    if (!loudness_integrated(&t_meter, &lufs)) return;  // silent so far: as it was
    double db = tune_lufs - lufs;
    db = db > level_range_db ? level_range_db : db < -level_range_db ? -level_range_db : db;
    g_level = (float)std::pow(10.0, db / 20);
}

// Renders up to `frames` more into the ring, as far as it has room; the frames made.
int fill(int frames)
{
    uint64_t w = g_written.load(std::memory_order_relaxed);
    uint64_t room = ring_frames - (w - g_read.load(std::memory_order_acquire));
    if ((uint64_t)frames > room) frames = (int)room;
    float buf[2 * 256];
    int made = 0;
    while (made < frames) {
        int n = frames - made < 256 ? frames - made : 256;
        render(buf, n);
        loudness_add(&t_meter, buf, n);
        size_t at = (size_t)((w + made) % ring_frames);
        size_t first = at + n <= (size_t)ring_frames ? (size_t)n : ring_frames - at;
        std::memcpy(g_ring + 2 * at, buf, first * 2 * sizeof(float));
        std::memcpy(g_ring, buf + 2 * first, (n - first) * 2 * sizeof(float));
        made += n;
    }
    g_written.store(w + made, std::memory_order_release);
    g_rendered += made;
    return made;
}

uint64_t ahead() { return g_written.load() - std::max(g_read.load(), g_cut.load()); }

bool take_request(int* slot, int* start)
{
    std::lock_guard<std::mutex> hold(g_handoff);
    if (!g_request) return false;
    *slot = g_pending;
    *start = g_pending_start;
    g_playing = g_pending;
    g_pending = no_song;
    g_request = false;
    return true;
}

bool request_waiting()
{
    std::lock_guard<std::mutex> hold(g_handoff);
    return g_request;
}

// A new song (or none): what the ring holds of the one before is skipped, and the new one
// is heard once its first frames are made and measured.
void begin(int slot, int start)
{
    g_live.store(0, std::memory_order_release);
    g_cut.store(g_written.load(), std::memory_order_release);
    fluid_synth_system_reset(g_synth);  // no note of the song before rings on
    t_song = slot;
    t_pos = 0;
    t_next = 0;
    t_block_end = 0;
    g_loops = 0;
    loudness_reset(&t_meter, g_rate);
    g_level = 1;
    if (slot == no_song) return;
    uint64_t preroll = (uint64_t)(ahead_s * g_rate);
    double until = wall_seconds() + preroll_wall_s;
    while (ahead() < preroll && !g_quit && !request_waiting()) {
        if (!g_lockstep && wall_seconds() > until) break;
        if (fill(1024) == 0) SDL_SemWaitTimeout(g_wake, 2);  // the hook has yet to skip
    }
    publish_level();
    g_live.store(start, std::memory_order_release);
}

void thread_main()
{
    while (!g_quit) {
        int slot, start;
        if (take_request(&slot, &start)) begin(slot, start);
        if (t_song != no_song && !g_held) {
            while (!g_quit && !g_held && ahead() < (uint64_t)(ahead_s * g_rate) &&
                   !request_waiting()) {
                if (fill(1024) == 0) break;
                if (t_meter.block_count < loudness_max_blocks) publish_level();
            }
        }
        SDL_SemWaitTimeout(g_wake, 10);
    }
}

// In a recording, the mixer waits until the song asked for is there and has the frames.
void wait_in_lockstep(uint64_t frames)
{
    for (int i = 0; i < 20000 && !g_quit; i++) {
        int live = g_live.load(std::memory_order_acquire);
        bool ready = live == g_asked.load() &&
                     (live == 0 || g_written.load() - std::max(h_read, g_cut.load()) >= frames);
        if (ready || g_held) return;
        wake();
        SDL_Delay(0);
        if (i > 100) usleep(100);
    }
}

void write_frames(int16_t* out, const float* in, int frames, float gain)
{
    for (int i = 0; i < frames; i++) {
        float l = in[2 * i] * gain * 32767.0f, r = in[2 * i + 1] * gain * 32767.0f;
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

// The mixer's music hook, the first thing of each of its calls: the live song's next
// frames out of the ring, 16-bit, or silence where they are not there yet.
void music_hook(void*, Uint8* stream, int len)
{
    mixer_call_begins();
    int frames = len / (2 * g_channels);
    int16_t* out = (int16_t*)stream;
    if (g_lockstep) wait_in_lockstep((uint64_t)frames);
    uint64_t cut = g_cut.load(std::memory_order_acquire);
    int live = g_live.load(std::memory_order_acquire);
    if (h_read < cut) h_read = cut;
    int got = 0;
    if (live) {
        if (live != h_live) {
            h_gain = g_level;  // a new song starts at its own level
            h_live = live;
        }
        if (live != g_counted) {
            g_played = 0;
            g_counted = live;
        }
        uint64_t have = g_written.load(std::memory_order_acquire) - h_read;
        got = have < (uint64_t)frames ? (int)have : frames;
        // The level glides, a decibel a second at most: a step of a call is not heard.
        float target = g_level, step = 1.0f + 1.0f / 8.7f * frames / g_rate;
        h_gain = h_gain < target ? std::min(target, h_gain * step)
                                 : std::max(target, h_gain / step);
        g_heard = h_gain;
        for (int done = 0; done < got;) {
            size_t at = (size_t)((h_read + done) % ring_frames);
            int n = std::min(got - done, (int)(ring_frames - at));
            write_frames(out + (size_t)done * g_channels, g_ring + 2 * at, n, h_gain);
            done += n;
        }
        h_read += (uint64_t)got;
        g_played += got;
        g_missing += frames - got;
    }
    std::memset(out + (size_t)got * g_channels, 0, (size_t)(frames - got) * g_channels * 2);
    g_read.store(h_read, std::memory_order_release);
    // The thread is two seconds ahead and looks every 10 ms: the hook need not wake it,
    // and makes no call that could keep it a moment.
}

void quiet_log(int, const char*, void*) {}

}  // namespace

bool synth_startup(int rate, int channels)
{
    g_rate = rate;
    g_channels = channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    g_lockstep = driver && std::strcmp(driver, "disk") == 0;
    // Touched now, so that the first tune does not pay for the pages of its buffers.
    std::memset((void*)g_songs, 0, sizeof g_songs);
    std::memset(g_ring, 0, sizeof g_ring);
    g_written = g_read = g_cut = 0;
    h_read = 0;
    g_live = g_asked = g_counted = h_live = 0;
    g_heard = 1;
    g_pending = g_playing = t_song = no_song;
    g_request = false;
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, quiet_log, nullptr);
    // The hook runs whatever happens: without a synthesiser it gives silence.
    Mix_HookMusic(music_hook, nullptr);
    const char* sf = soundfont_path();
    if (!sf) {
        std::fprintf(stderr, "kurumoara: no music: no General MIDI soundfont in "
                             "/usr/share/sounds (Debian's timgm6mb-soundfont has one)\n");
        return false;
    }
    // FluidSynth loads soundfont samples on an OpenMP team, which then idles in the
    // process for the whole run: one thread loads them as fast for a soundfont this small.
    if (auto set_threads = (void (*)(int))dlsym(RTLD_DEFAULT, "omp_set_num_threads"))
        set_threads(1);
    g_settings = new_fluid_settings();
    if (g_settings) {
        fluid_settings_setnum(g_settings, "synth.sample-rate", g_rate);
        fluid_settings_setint(g_settings, "synth.cpu-cores", 1);
        fluid_settings_setint(g_settings, "synth.polyphony", polyphony);
        // GS and XG set-up messages are sent to device 16, as their modules answer.
        fluid_settings_setint(g_settings, "synth.device-id", 16);
        // Only the synthesiser's thread plays it once it is made.
        fluid_settings_setint(g_settings, "synth.threadsafe-api", 0);
        g_synth = new_fluid_synth(g_settings);
    }
    if (!g_synth || fluid_synth_sfload(g_synth, sf, 1) == FLUID_FAILED) {
        std::fprintf(stderr, "kurumoara: no music: the synthesiser cannot load %s\n", sf);
        if (g_synth) delete_fluid_synth(g_synth);
        if (g_settings) delete_fluid_settings(g_settings);
        g_synth = nullptr;
        g_settings = nullptr;
        return false;
    }
    fluid_synth_set_gain(g_synth, synth_gain);
    g_wake = SDL_CreateSemaphore(0);
    g_quit = false;
    g_held = false;
    g_thread = std::thread(thread_main);
    return true;
}

void synth_shutdown()
{
    Mix_HookMusic(nullptr, nullptr);  // returns once the mixer has left the hook
    if (!g_synth) return;
    g_quit = true;
    SDL_SemPost(g_wake);
    g_thread.join();
    SDL_DestroySemaphore(g_wake);
    delete_fluid_synth(g_synth);
    delete_fluid_settings(g_settings);
    g_synth = nullptr;
    g_settings = nullptr;
    g_wake = nullptr;
}

bool synth_running() { return g_synth != nullptr; }

MidiSong* synth_free_slot()
{
    std::lock_guard<std::mutex> hold(g_handoff);
    int slot = 0;
    while (slot == g_playing || slot == g_pending) slot++;
    return &g_songs[slot];
}

void synth_play(MidiSong* song, int start)
{
    if (!g_synth) return;
    {
        std::lock_guard<std::mutex> hold(g_handoff);
        g_pending = (int)(song - g_songs);
        g_pending_start = start;
        g_request = true;
    }
    g_asked = start;
    wake();
}

void synth_stop()
{
    if (!g_synth) return;
    {
        std::lock_guard<std::mutex> hold(g_handoff);
        g_pending = no_song;
        g_pending_start = 0;
        g_request = true;
    }
    g_asked = 0;
    wake();
}

long synth_frames_played(int start) { return g_counted == start ? (long)g_played : 0; }
int synth_loops(int start) { return g_live == start ? (int)g_loops : 0; }

void audio_hold_synth(int hold)
{
    g_held = hold != 0;
    wake();
}

void synth_probe(AudioProbe* p)
{
    p->music_frames_played = g_played;
    p->music_frames_missing = g_missing;
    p->music_frames_rendered = g_rendered;
    p->notes_dropped = g_dropped;
    p->voices_peak = g_voices_peak;
    int64_t sysex = g_sysex;
    p->sysex_sent = (long)(sysex & 0xFFFFFFFF);
    p->sysex_handled = (long)(sysex >> 32);
    p->music_level_db = 20 * std::log10((float)g_heard);
}

void synth_probe_reset()
{
    g_missing = 0;
    g_rendered = 0;
    g_dropped = 0;
    g_voices_peak = 0;
    g_sysex = 0;
}
