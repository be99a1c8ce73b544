// Measures the mix as the player hears it: every tune and effect played through the real
// mixer (SDL's disk audio driver, faster than real time), with RMS, peak and clipped
// samples. Run from the build folder: ./mix_measure [seconds of each tune, default 50]
#include "tests/audio/capture.h"
#include "data/assets.h"
#include "platform/sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#ifdef HAVE_EBUR128
#include <ebur128.h>
#endif

namespace {

const char* const k_tunes[] = {
    "48sere", "rinbo2", "rinbo3", "motome", "today_xg", "hare", "ai", "loop007",
};
const long k_second = capture_rate;

std::string g_raw = "/tmp/kurumoara-mix-" + std::to_string(getpid()) + ".raw";

void load_effects(int* handles)
{
    for (int i = 0; i < 9; i++) {
        handles[i] = LoadSoundFile(sound_effect_files[i], 3, -1);
        SetSoundVolume(1, handles[i]);  // the game's volume
    }
}

// EBU R128 integrated loudness and true peak, when the build found libebur128.
void loudness(const int16_t* s, size_t n, double* lufs, double* true_peak)
{
    *lufs = *true_peak = -999;
#ifdef HAVE_EBUR128
    ebur128_state* st = ebur128_init(2, capture_rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    ebur128_add_frames_short(st, s, n / 2);
    ebur128_loudness_global(st, lufs);
    double tp = 0;
    for (unsigned c = 0; c < 2; c++) {
        double p = 0;
        ebur128_true_peak(st, c, &p);
        tp = std::max(tp, p);
    }
    *true_peak = decibels(tp);
    ebur128_destroy(&st);
#endif
}

bool wait_for(long frames)
{
    if (capture_wait(frames, 120)) return true;
    std::fprintf(stderr, "mix_measure: the mixer stopped writing\n");
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? std::atof(argv[1]) : 50;
    if (seconds <= 0) seconds = 50;

    // Each effect alone, one voice, at the game's volume, a second of audio apart; the
    // mixer runs ahead of this thread, so the effects are found in the recording.
    if (capture_start(g_raw) != 0) return 1;
    int fx[9];
    load_effects(fx);
    for (int i = 0; i < 9; i++) {
        StartSound(fx[i], 1, 1);
        wait_for(capture_frames() + k_second);
    }
    std::vector<int16_t> fx_samples = capture_stop();
    auto found = sounds(fx_samples.data(), fx_samples.size(), k_second / 10);
    if (found.size() != 9) {
        std::fprintf(stderr, "mix_measure: heard %zu effects, not 9\n", found.size());
        return 1;
    }
    double effect_peak_min = 1, effect_peak_max = 0;
    std::printf("effect          peak     dBFS\n");
    for (int i = 0; i < 9; i++) {
        Level l = measure(fx_samples.data() + found[i].first, found[i].second - found[i].first);
        std::printf("%-14s %6.4f  %6.1f\n", sound_effect_files[i] + 5, l.peak,
                    decibels(l.peak));
        effect_peak_min = std::min(effect_peak_min, l.peak);
        effect_peak_max = std::max(effect_peak_max, l.peak);
    }

    // Each tune alone.
    std::printf("\ntune            RMS      dBFS   peak    clipped     LUFS   dBTP  (%.0f s)\n",
                seconds);
    double rms_max = 0, music_peak_max = 0;
    long clipped_total = 0;
    for (const char* tune : k_tunes) {
        if (capture_start(g_raw) != 0) return 1;
        long start = capture_frames();
        std::string path = std::string("./bgm/") + tune + ".mid";
        int ok = StartMusicFile(path.c_str(), 3);
        if (ok == 0) wait_for(start + (long)(seconds * k_second) + k_second);
        std::vector<int16_t> s = capture_stop();
        size_t from = first_sound(s.data(), s.size());
        size_t n = std::min(s.size() - from, (size_t)(seconds * k_second * 2));
        Level l = measure(s.data() + from, n);
        double lufs, tp;
        loudness(s.data() + from, n, &lufs, &tp);
        std::printf("%-14s %6.4f  %6.1f  %6.4f  %7ld  %7.1f %6.1f%s\n", tune, l.rms,
                    decibels(l.rms), l.peak, l.clipped, lufs, tp,
                    ok == 0 ? "" : "  (did not start)");
        rms_max = std::max(rms_max, l.rms);
        music_peak_max = std::max(music_peak_max, l.peak);
        clipped_total += l.clipped;
    }

    // The title tune with three voices of an effect every quarter of a second.
    if (capture_start(g_raw) != 0) return 1;
    load_effects(fx);
    long start = capture_frames();
    StartMusicFile("./bgm/48sere.mid", 3);
    long end = start + (long)(seconds * k_second);
    for (int k = 0; capture_frames() < end; k++) {
        wait_for(start + (k + 1) * k_second / 4);
        for (int v = 0; v < 3; v++) StartSound(fx[k % 9], 1, 1);
    }
    std::vector<int16_t> s = capture_stop();
    size_t from = first_sound(s.data(), s.size());
    Level mixed = measure(s.data() + from, s.size() - from);

    std::printf("\nmusic with three voices of effects: peak %.4f, clipped %ld\n", mixed.peak,
                mixed.clipped);
    std::printf("loudest tune RMS %.1f dBFS; quietest effect peak %.1f dBFS: the effects "
                "stand %.1f dB over the music (goal: 6 or more)\n",
                decibels(rms_max), decibels(effect_peak_min),
                decibels(effect_peak_min) - decibels(rms_max));
    std::printf("worst case, loudest music peak + three voices of the loudest effect: %.4f "
                "of full scale\n", music_peak_max + 3 * effect_peak_max);
    std::printf("clipped samples: %ld in the tunes alone, %ld with effects\n", clipped_total,
                mixed.clipped);
    return 0;
}
