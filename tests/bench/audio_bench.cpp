// How the music holds up the game and the mixer: StartSound on the main thread, one call a
// frame, and the mixer's audio callback, with the real mixer open on SDL's dummy driver
// (which paces it as a sound card would), while each of these tunes plays: none (the bare
// mixer, the baseline), the heaviest game tune, and three made to hurt (chords of 1024
// notes on 16 channels, 4000 tracks striking at one tick, a 960 KB tune).
// Run from the build folder, on a quiet machine: ./audio_bench
#include "tests/audio/smf.h"
#include "platform/headless.h"
#include "platform/sound.h"
#include "platform/window.h"

#include "platform/audio_probe.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Tune {
    const char* name;
    std::string path;  // "" for no music
};

std::string write(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

std::string note(int delta, int status, int key, int velocity)
{
    return smf_vlq((uint32_t)delta) + smf_bytes({status, key, velocity});
}

const std::string k_end = smf_bytes({0x00, 0xFF, 0x2F, 0x00});

// Eight chords of 1024 notes struck at one tick, 64 on each of 16 channels, a beat apart.
std::string chords()
{
    std::string t;
    for (int chord = 0; chord < 8; chord++) {
        for (int i = 0; i < 1024; i++)
            t += note(chord && !i ? 6 : 0, 0x90 | i % 16, 30 + i / 16, 100);
        for (int i = 0; i < 1024; i++) t += note(i ? 0 : 90, 0x80 | i % 16, 30 + i / 16, 0);
    }
    return smf_file(0, 96, {t + smf_bytes({0x06, 0xFF, 0x2F, 0x00})});
}

// 4000 tracks of one note each, all struck at the first tick and never let go, in a loop
// of half a second.
std::string many_tracks()
{
    std::vector<std::string> tracks;
    for (int i = 0; i < 4000; i++)
        tracks.push_back(note(0, 0x90 | i % 16, 24 + i % 80, 100) +
                         smf_bytes({0x60, 0xFF, 0x2F, 0}));
    return smf_file(1, 96, tracks);
}

// 960 KB: 65000 notes, chords of 32 sixteen times a second, and text to fill the rest.
std::string big_tune()
{
    std::string t;
    for (int chord = 0; chord < 1015; chord++) {
        for (int i = 0; i < 32; i++) t += note(chord && !i ? 2 : 0, 0x90 | i % 16, 40 + i, 90);
        for (int i = 0; i < 32; i++) t += note(i ? 0 : 10, 0x80 | i % 16, 40 + i, 0);
        std::string text(690, 'x');
        t += smf_bytes({0x00, 0xFF, 0x01}) + smf_vlq((uint32_t)text.size()) + text;
    }
    return smf_file(0, 192, {t + k_end});
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, (size_t)(p * v.size()))];
}

}  // namespace

int main(int argc, char** argv)
{
    int calls = argc > 1 ? std::atoi(argv[1]) : 300;
    if (calls < 10) calls = 10;
    std::string dir = "/tmp/kurumoara-audio-bench-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0755);
    const Tune tunes[] = {
        {"no music (bare mixer)", ""},
        {"motome.mid", "./bgm/motome.mid"},
        {"chords of 1024 notes", write(dir + "/chords.mid", chords())},
        {"4000 tracks", write(dir + "/tracks.mid", many_tracks())},
        {"960 KB tune", write(dir + "/big.mid", big_tune())},
    };

    headless_enable(1);
    headless_use_audio("dummy");
    if (StartupRuntime() != 0) return 1;
    int hit = LoadSoundFile("./se/hit63.wav", 3, -1);
    SetSoundVolume(1, hit);
    const double period_ms = 1024 * 1000.0 / 44100;

    std::printf("StartSound, %d calls a frame apart, and the mixer's callback (period %.1f ms)\n",
                calls, period_ms);
    std::printf("%-22s %8s %7s %7s %7s %7s %7s %9s %9s\n", "tune", "size KB", "start", "p50",
                "p95", "p99", "max", "callback", "gap-per.");
    std::printf("%-22s %8s %7s %7s %7s %7s %7s %9s %9s\n", "", "", "ms", "ms", "ms", "ms", "ms",
                "max ms", "max ms");
    double bare_p99 = 0;
    for (const Tune& tune : tunes) {
        struct stat st;
        double size_kb = 0;
        if (!tune.path.empty() && stat(tune.path.c_str(), &st) == 0) size_kb = st.st_size / 1024.0;
        Clock::time_point t0 = Clock::now();
        int ok = tune.path.empty() ? 0 : StartMusicFile(tune.path.c_str(), 3);
        double start_ms = ms_since(t0);
        if (ok != 0) std::fprintf(stderr, "audio_bench: %s did not start\n", tune.name);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let it get going
        audio_probe_reset();
        std::vector<double> took;
        Clock::time_point next = Clock::now();
        for (int i = 0; i < calls; i++) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            Clock::time_point s0 = Clock::now();
            StartSound(hit, 1, 1);
            took.push_back(ms_since(s0));
        }
        AudioProbe p = audio_probe();
        double callback_ms = p.longest_callback_ms, gap_ms = p.longest_gap_ms - period_ms;
        double p99 = percentile(took, 0.99);
        if (tune.path.empty()) bare_p99 = p99;
        std::printf("%-22s %8.0f %7.2f %7.3f %7.3f %7.3f %7.3f %9.3f %9.2f\n", tune.name, size_kb,
                    start_ms, percentile(took, 0.5), percentile(took, 0.95), p99,
                    *std::max_element(took.begin(), took.end()), callback_ms, gap_ms);
        if (!tune.path.empty()) {
            std::printf("%-22s p99 / bare p99 = %.1f", "", p99 / bare_p99);
            std::printf("; music frames missing %ld of %ld, notes dropped %ld, voices at most %d",
                        p.music_frames_missing, p.music_frames_missing + p.music_frames_played,
                        p.notes_dropped, p.voices_peak);
            std::printf("\n");
        }
        HaltMusic();
    }
    std::printf("goals: StartSound at most 1 ms, p99 at most 0.2 ms; the callback at most %.1f "
                "ms (half its period). gap-per.: the longest gap between the ends of two "
                "callbacks less the period, which the dummy driver sleeps after each\n",
                period_ms / 2);
    ShutdownRuntime();
    for (const char* f : {"/chords.mid", "/tracks.mid", "/big.mid"}) unlink((dir + f).c_str());
    rmdir(dir.c_str());
    return 0;
}
