// The music synthesiser: one FluidSynth synthesiser, its soundfont kept for the whole run,
// rendering the song asked for on a thread of its own, two seconds ahead of the mixer,
// into the music ring (music_ring.h), at one fixed gain: a tune sounds as it is written.
// Nothing the main thread or the mixer waits on is held while it renders; a tune too
// heavy for it drops notes or falls silent for a moment.
#include "platform/audio_internal.h"
#include "platform/audio_probe.h"
#include "platform/midi_file.h"
#include "platform/music_ring.h"
#include "platform/sequencer.h"

#include <SDL.h>
#include <fluidsynth.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace {

// Voices sounding at once at most: the oldest and quietest make way, so a block costs
// the synthesiser a bounded time however many notes a song strikes.
const int polyphony = 128;
// The synthesiser's level: with the output stage's master gain, the game's own tunes are
// heard at a normal loudness and well under the effects.
const float synth_gain = 0.25f;
const double ahead_s = 2.0;
const int chunk_frames = 1024;  // rendered at a time: one mixer call
const int tail_frames = 13 * chunk_frames;

const int no_song = -1;

fluid_settings_t* g_settings;
fluid_synth_t* g_synth;
int g_rate = 44100;

MidiSong g_songs[3];

// The hand-over, guarded by g_handoff, which no one holds for more than a few
// instructions: the slot to play next and its start (0 with no slot: a stop).
std::mutex g_handoff;
int g_pending = no_song;
uint32_t g_pending_start;
bool g_request;
int g_playing = no_song;  // the slot the thread plays

SDL_sem* g_wake;
SDL_Thread* g_thread;
std::atomic<bool> g_quit, g_held;

// Reports.
std::atomic<long> g_rendered, g_dropped;
std::atomic<int64_t> g_sysex;  // sent, and handled << 32
std::atomic<uint64_t> g_loops;  // the start played << 32 | its loops
std::atomic<int> g_voices_peak;

// The thread's own.
Sequencer t_seq;
uint32_t t_start;  // of the song playing, 0 for none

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

void send_event(const MidiSong* song, const MidiEvent* e)
{
    if (e->status == 0xF0) {
        int n = e->data1 | e->data2 << 7, handled = 0;
        fluid_synth_sysex(g_synth, (const char*)song->sysex_bytes + song->sysex_at[n],
                          (int)song->sysex_length[n], nullptr, nullptr, &handled, 0);
        // Both counts in one word, so that a report never sees one without the other.
        g_sysex += handled ? 1 + ((int64_t)1 << 32) : 1;
        return;
    }
    int ch = e->status & 15;
    switch (e->status >> 4) {
    case 0x8: fluid_synth_noteoff(g_synth, ch, e->data1); break;
    case 0x9:
        if (e->data2) fluid_synth_noteon(g_synth, ch, e->data1, e->data2);
        else fluid_synth_noteoff(g_synth, ch, e->data1);
        break;
    case 0xA: fluid_synth_key_pressure(g_synth, ch, e->data1, e->data2); break;
    case 0xB: fluid_synth_cc(g_synth, ch, e->data1, e->data2); break;
    case 0xC: fluid_synth_program_change(g_synth, ch, e->data1); break;
    case 0xD: fluid_synth_channel_pressure(g_synth, ch, e->data1); break;
    case 0xE: fluid_synth_pitch_bend(g_synth, ch, e->data1 | e->data2 << 7); break;
    }
}

void render_frames(float* stereo, int frames)
{
    fluid_synth_write_float(g_synth, frames, stereo, 0, 2, stereo, 1, 2);
}

double thread_seconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

const SynthCalls k_calls = {send_event, render_frames, thread_seconds};

// The voices sounding: the synthesiser's own count strays once voices have been taken
// for new notes.
void count_voices()
{
    fluid_voice_t* sounding[2 * polyphony + 1];
    fluid_synth_get_voicelist(g_synth, sounding, 2 * polyphony + 1, -1);
    int voices = 0;
    while (voices < 2 * polyphony && sounding[voices]) voices++;
    if (voices > g_voices_peak) g_voices_peak = voices;
}

// Renders one chunk of the song into the ring, if it has room; false when it has none.
bool fill()
{
    if (ring_room(&g_music_ring) < (uint64_t)chunk_frames) return false;
    float buf[2 * chunk_frames];
    long dropped = t_seq.dropped;
    sequencer_render(&t_seq, &k_calls, buf, chunk_frames);
    ring_write(&g_music_ring, buf, chunk_frames);
    g_rendered += chunk_frames;
    g_dropped += t_seq.dropped - dropped;
    g_loops = (uint64_t)t_start << 32 | (uint32_t)t_seq.loops;
    count_voices();
    return true;
}

bool take_request(int* slot, uint32_t* start)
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

// Nothing of the song before may sound in the next. A reset alone lets its voices fade
// out over a quarter of a second (FluidSynth sets them going again), so they are stopped
// after it; the reverb and chorus keep a tail the reset does not clear, which is rendered
// away: 0.3 s of it takes the thread about a millisecond and leaves it 50 dB down.
void silence_synth()
{
    fluid_synth_system_reset(g_synth);
    fluid_synth_all_sounds_off(g_synth, -1);
    float scratch[2 * chunk_frames];
    for (int n = 0; n < tail_frames; n += chunk_frames)
        fluid_synth_write_float(g_synth, chunk_frames, scratch, 0, 2, scratch, 1, 2);
}

// A new song, or none: the frames written from now on are its own.
void begin(int slot, uint32_t start)
{
    t_start = slot == no_song ? 0 : start;
    if (t_start) {
        silence_synth();
        sequencer_start(&t_seq, &g_songs[slot]);
    }
    g_loops = (uint64_t)t_start << 32;
    ring_begin_track(&g_music_ring, t_start);
}

int thread_main(void*)
{
    const uint64_t ahead = (uint64_t)(ahead_s * g_rate);
    while (!g_quit) {
        int slot;
        uint32_t start;
        if (take_request(&slot, &start)) begin(slot, start);
        while (t_start && !g_quit && !g_held && ring_ahead(&g_music_ring) < ahead &&
               !request_waiting())
            if (!fill()) break;
        // The hook never wakes the thread: two seconds ahead, it looks every 10 ms.
        SDL_SemWaitTimeout(g_wake, 10);
    }
    return 0;
}

void quiet_log(int, const char*, void*) {}

// Whichever way the process ends, the thread ends first: also at exit() without a
// shut-down, as the title's quit item ends the game.
void end_thread()
{
    if (!g_thread) return;
    g_quit = true;
    SDL_SemPost(g_wake);
    SDL_WaitThread(g_thread, nullptr);
    g_thread = nullptr;
}

}  // namespace

void synth_wake()
{
    if (g_wake && SDL_SemValue(g_wake) == 0) SDL_SemPost(g_wake);
}

bool synth_held() { return g_held; }

bool synth_startup(int rate, int channels)
{
    g_rate = rate;
    ring_reset(&g_music_ring);
    g_pending = g_playing = no_song;
    g_request = false;
    t_start = 0;
    // The hook runs whatever happens: without a synthesiser it gives silence.
    music_hook_startup(channels);
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, quiet_log, nullptr);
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
    // Touched now, so that the first tune does not pay for the pages of its buffers.
    std::memset((void*)g_songs, 0, sizeof g_songs);
    std::memset(g_music_ring.frames, 0, sizeof g_music_ring.frames);
    static bool ends_at_exit = false;
    if (!ends_at_exit) ends_at_exit = std::atexit(end_thread) == 0;
    g_wake = SDL_CreateSemaphore(0);
    g_quit = false;
    g_held = false;
    g_thread = SDL_CreateThread(thread_main, "music", nullptr);
    if (!g_thread) {
        std::fprintf(stderr, "kurumoara: no music: %s\n", SDL_GetError());
        SDL_DestroySemaphore(g_wake);
        g_wake = nullptr;
        delete_fluid_synth(g_synth);
        delete_fluid_settings(g_settings);
        g_synth = nullptr;
        g_settings = nullptr;
        return false;
    }
    return true;
}

void synth_shutdown()
{
    music_hook_shutdown();  // returns once the mixer has left the hook
    if (!g_synth) return;
    end_thread();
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

// The ask is made before the thread hears of it: the hook silences the song before at
// its next call, while the thread may still be busy with it.
void synth_play(MidiSong* song, uint32_t start)
{
    if (!g_synth) return;
    g_music_ring.asked.store(start, std::memory_order_release);
    {
        std::lock_guard<std::mutex> hold(g_handoff);
        g_pending = (int)(song - g_songs);
        g_pending_start = start;
        g_request = true;
    }
    synth_wake();
}

void synth_stop()
{
    if (!g_synth) return;
    g_music_ring.asked.store(0, std::memory_order_release);
    {
        std::lock_guard<std::mutex> hold(g_handoff);
        g_pending = no_song;
        g_pending_start = 0;
        g_request = true;
    }
    synth_wake();
}

int synth_loops(uint32_t start)
{
    uint64_t loops = g_loops;
    return start && (uint32_t)(loops >> 32) == start ? (int)(uint32_t)loops : 0;
}

void audio_hold_synth(int hold)
{
    g_held = hold != 0;
    synth_wake();
}

void synth_probe(AudioProbe* p)
{
    music_hook_probe(p);
    p->music_frames_rendered = g_rendered;
    p->notes_dropped = g_dropped;
    p->voices_peak = g_voices_peak;
    int64_t sysex = g_sysex;
    p->sysex_sent = (long)(sysex & 0xFFFFFFFF);
    p->sysex_handled = (long)(sysex >> 32);
}

void synth_probe_reset()
{
    music_hook_probe_reset();
    g_rendered = 0;
    g_dropped = 0;
    g_voices_peak = 0;
    g_sysex = 0;
}
