// Recording the mixer's output through SDL's disk audio driver.
#include "tests/audio/capture.h"
#include "platform/audio_probe.h"
#include "platform/headless.h"
#include "platform/window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
std::string g_raw_path;
}

int capture_start(const std::string& raw_path)
{
    g_raw_path = raw_path;
    std::remove(raw_path.c_str());
    setenv("SDL_DISKAUDIOFILE", raw_path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as the mixer renders
    headless_enable(1);
    headless_use_audio("disk");
    headless_set_seed(1);
    return StartupRuntime();
}

// As the mixer counts them: the file lags by what its writer keeps in its buffer.
long capture_frames() { return audio_probe().frames_mixed; }

bool capture_wait(long frames, double timeout_s)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    while (capture_frames() < frames) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void capture_hold() { audio_hold(1); }

bool capture_run_to(long frames, double timeout_s)
{
    audio_hold(0);
    bool reached = capture_wait(frames, timeout_s);
    audio_hold(1);
    return reached;
}

std::vector<int16_t> capture_stop()
{
    ShutdownRuntime();
    headless_use_audio(nullptr);
    // The device writes silence before the mixer is let go at start-up, which the mixer
    // never counts: the recording is taken from where its count begins.
    long counted = audio_probe().frames_mixed;
    std::vector<int16_t> out;
    if (FILE* f = std::fopen(g_raw_path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        out.resize((size_t)size / 2);
        size_t got = std::fread(out.data(), 2, out.size(), f);
        out.resize(got);
        std::fclose(f);
    }
    size_t before = out.size() / 2 > (size_t)counted ? out.size() / 2 - (size_t)counted : 0;
    out.erase(out.begin(), out.begin() + 2 * (long)before);
    std::remove(g_raw_path.c_str());
    return out;
}

Level measure(const int16_t* s, size_t n)
{
    Level l;
    double sum = 0;
    int peak = 0;
    for (size_t i = 0; i < n; i++) {
        int v = s[i];
        sum += (double)v * v;
        if (std::abs(v) > peak) peak = std::abs(v);
        if (v >= 32767 || v <= -32768) l.clipped++;
    }
    l.rms = n ? std::sqrt(sum / n) / 32768.0 : 0;
    l.peak = peak / 32768.0;
    return l;
}

std::vector<std::pair<size_t, size_t>> sounds(const int16_t* s, size_t n, long gap)
{
    std::vector<std::pair<size_t, size_t>> out;
    size_t quiet = 0;
    for (size_t i = 0; i < n; i++) {
        if (s[i] == 0) {
            quiet++;
            continue;
        }
        if (out.empty() || quiet >= (size_t)gap * 2) out.push_back({i, i + 1});
        out.back().second = i + 1;
        quiet = 0;
    }
    return out;
}

size_t first_sound(const int16_t* s, size_t n)
{
    size_t i = 0;
    while (i < n && s[i] == 0) i++;
    return i;
}

double decibels(double ratio) { return ratio > 0 ? 20.0 * std::log10(ratio) : -999.0; }

double true_peak(const int16_t* s, size_t n)
{
    // Windowed sinc, 32 frames each side: finer than a meter's, to check one.
    const int half = 32, over = 8;
    const double pi = 3.14159265358979323846;
    static double taps[over][2 * half];
    for (int p = 0; p < over; p++) {
        double sum = 0;
        for (int k = 0; k < 2 * half; k++) {
            double t = (double)p / over - (k - (half - 1));
            double sinc = t == 0 ? 1 : std::sin(pi * t) / (pi * t);
            double w = 0.42 + 0.5 * std::cos(pi * t / half) + 0.08 * std::cos(2 * pi * t / half);
            sum += taps[p][k] = sinc * w;
        }
        for (double& t : taps[p]) t /= sum;
    }
    int sample_peak = 0;
    for (size_t i = 0; i < n; i++) sample_peak = std::max(sample_peak, std::abs((int)s[i]));
    size_t frames = n / 2;
    double peak = sample_peak / 32768.0;
    // Between two samples a signal rises far less than 12 dB over them: only loud spans
    // need the work.
    for (size_t f = half; f + half < frames; f++)
        for (int c = 0; c < 2; c++) {
            int here = std::max(std::abs((int)s[2 * f + c]), std::abs((int)s[2 * f + 2 + c]));
            if (here * 4 < sample_peak) continue;
            for (int p = 1; p < over; p++) {
                double v = 0;
                const int16_t* window = s + 2 * (f - (half - 1)) + c;
                for (int k = 0; k < 2 * half; k++) v += taps[p][k] * window[2 * k];
                peak = std::max(peak, std::fabs(v) / 32768.0);
            }
        }
    return peak;
}
