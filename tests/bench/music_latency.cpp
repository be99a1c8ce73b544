// How soon a tune is heard and a stopped one is gone, with the real mixer open on SDL's
// dummy audio driver, which calls the mixer in real time as a sound card does.
//   api:  from StartMusicFile to the first mixer call that carries the new tune, when it
//         follows another tune and when it starts from silence; from HaltMusic to the
//         first call that leaves the tune out.
//   game: the whole game at 60 frames a second: from the start of the frame in which Z
//         starts a game at the title to the first call that carries the story's tune.
// Run from the build folder: ./music_latency [api|game|all] [--rounds N] [--load N]
// (--load N runs N busy loops beside it, one per core with --load $(nproc)).
// It watches the audio probe from a thread of its own, every 0.1 ms.
#include "platform/audio_probe.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/shell.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void sleep_ms(double ms)
{
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// The probe's count of the song playing restarts from 0 when a new song is first heard,
// and stands still after a stop. Waits until it has (a count below `before`, or above 0
// when there was none); -1 after 2 s.
double wait_heard(Clock::time_point t0, long before)
{
    while (ms_since(t0) < 2000) {
        long played = audio_probe().music_frames_played;
        if (before == 0 ? played > 0 : played < before) return ms_since(t0);
        sleep_ms(0.1);
    }
    return -1;
}

// After HaltMusic at t0: the end of the first mixer call that carried nothing of the tune,
// found as the first call to end more than 3 ms after the count last moved (a call ends
// well within that of its start); -1 after 2 s.
double wait_gone(Clock::time_point t0)
{
    AudioProbe p = audio_probe();
    long played = p.music_frames_played, calls = p.callbacks;
    double moved = -10;
    while (ms_since(t0) < 2000) {
        p = audio_probe();
        double now = ms_since(t0);
        if (p.music_frames_played != played) {
            played = p.music_frames_played;
            moved = now;
        } else if (p.callbacks != calls && now > moved + 3) {
            return now;
        }
        calls = p.callbacks;
        sleep_ms(0.1);
    }
    return -1;
}

struct Figures {
    std::vector<double> v;
    void add(double x) { v.push_back(x); }
    void print(const char* what) const
    {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        if (s.empty()) return;
        int missed = (int)std::count(s.begin(), s.end(), -1.0);
        std::printf("%-34s n=%-3zu min %6.1f  median %6.1f  max %6.1f ms%s\n", what, s.size(),
                    s[missed], s[missed + (s.size() - missed) / 2], s.back(),
                    missed ? "  (some never came)" : "");
    }
};

const char* const k_tunes[] = {"48sere", "today_xg", "rinbo2", "hare", "motome", "ai"};

void api(int rounds)
{
    headless_enable(1);
    headless_use_audio("dummy");
    if (StartupRuntime() != 0) std::exit(1);
    Figures after_tune, from_silence, halt;
    for (int r = 0; r < rounds; r++) {
        std::string a = std::string("./bgm/") + k_tunes[r % 6] + ".mid";
        std::string b = std::string("./bgm/") + k_tunes[(r + 1) % 6] + ".mid";
        StartMusicFile(a.c_str(), 3);
        wait_heard(Clock::now(), 0);
        sleep_ms(300 + 7 * (r % 5));  // at another point of the mixer's period each time
        long before = audio_probe().music_frames_played;
        Clock::time_point t0 = Clock::now();
        StartMusicFile(b.c_str(), 3);
        after_tune.add(wait_heard(t0, before));
        sleep_ms(200 + 7 * (r % 5));
        t0 = Clock::now();
        HaltMusic();
        halt.add(wait_gone(t0));
        sleep_ms(300 + 7 * (r % 5));
        before = audio_probe().music_frames_played;  // the stopped tune's
        t0 = Clock::now();
        StartMusicFile(a.c_str(), 3);
        from_silence.add(wait_heard(t0, before));
        sleep_ms(100);
        HaltMusic();
        sleep_ms(50);
    }
    after_tune.print("StartMusicFile after a tune");
    from_silence.print("StartMusicFile from silence");
    halt.print("HaltMusic to silence");
    ShutdownRuntime();
}

// The game at 60 frames a second, as the pacing would keep it.
Clock::time_point g_frame_due, g_key_frame_start;
std::atomic<int> g_pressed{0};

void game_frame(int frame)
{
    g_frame_due += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(g_frame_due);
    headless_release_all_keys();
    // Each round: R back to the title, its fade-in, a second of its tune, then Z.
    int at = frame % 240;
    if (at == 0) headless_set_key(0x13, 1);
    if (at == 150) {
        headless_set_key(0x2C, 1);
        g_key_frame_start = Clock::now();
        g_pressed = 1;
    }
    if (at == 151) headless_set_key(0x2C, 1);
}

void game(int rounds)
{
    headless_enable(1);
    headless_use_audio("dummy");
    headless_set_seed(1);
    headless_set_frame_limit(240 * rounds + 1);
    headless_on_frame_start(game_frame);
    Figures key_to_tune;
    std::atomic<bool> done{false};
    std::thread watch([&] {
        while (!done) {
            if (!g_pressed) {
                sleep_ms(0.1);
                continue;
            }
            Clock::time_point t0 = g_key_frame_start;
            long before = audio_probe().music_frames_played;
            double heard = wait_heard(t0, before);
            key_to_tune.add(heard);
            g_pressed = 0;
        }
    });
    g_frame_due = Clock::now();
    game_main();
    done = true;
    watch.join();
    key_to_tune.print("game: Z at the title to the story");
}

std::vector<pid_t> g_load;

void start_load(int n)
{
    for (int i = 0; i < n; i++) {
        pid_t p = fork();
        if (p < 0) break;
        if (p == 0) {
            volatile unsigned long x = 0;
            for (;;) x = x + 1;
        }
        g_load.push_back(p);
    }
}

void stop_load()
{
    for (pid_t p : g_load) kill(p, SIGKILL);
    for (pid_t p : g_load) waitpid(p, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string what = "all";
    int rounds = 20, load = 0;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
        else if (a == "--load" && i + 1 < argc) load = std::atoi(argv[++i]);
        else what = a;
    }
    start_load(load);
    std::printf("music_latency: %d rounds, %d busy loops beside it\n", rounds, load);
    if (what == "api" || what == "all") api(rounds);
    if (what == "game" || what == "all") game(rounds);
    stop_load();
    return 0;
}
