// The output stage and the tune meter on fixture signals: a quiet mix comes out at the
// master gain and nothing else, a loud one under the ceiling, with the gain back up soon
// after; the loudness meter reads tones as EBU R128 does.
#include "tests/audio/capture.h"
#include "tests/audio/loudness.h"
#include "platform/output_stage.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

const int k_rate = 44100;
const double k_pi = 3.14159265358979323846;

// Stereo 16-bit frames of a sine at `amplitude` of full scale, from `phase` (radians).
std::vector<int16_t> sine(double hz, double amplitude, int frames, double phase = 0)
{
    std::vector<int16_t> s(2 * (size_t)frames);
    for (int i = 0; i < frames; i++)
        s[2 * i] = s[2 * i + 1] =
            (int16_t)std::lrint(32767 * amplitude * std::sin(2 * k_pi * hz * i / k_rate + phase));
    return s;
}

// Runs the samples through in the mixer's calls of 1024 frames.
void run(Limiter* l, std::vector<int16_t>& s)
{
    for (size_t at = 0; at < s.size(); at += 2048)
        limiter_run(l, s.data() + at, (int)std::min<size_t>(1024, (s.size() - at) / 2));
}

TEST(OutputStage, AQuietMixComesOutAtTheMasterGainAndNothingElse)
{
    static Limiter l;
    limiter_init(&l, 2, k_rate, 8.0, -1.5);
    std::mt19937 rng(3);
    std::vector<int16_t> in(2 * 44100);
    for (int16_t& v : in) v = (int16_t)((int)(rng() % 4001) - 2000);  // -24 dBFS at most
    std::vector<int16_t> out = in;
    run(&l, out);
    const double gain = std::pow(10.0, 8.0 / 20);
    for (size_t i = 0; i + 2 * limiter_delay < in.size(); i++)
        ASSERT_NEAR(out[i + 2 * limiter_delay], in[i] * gain, 1.0) << "sample " << i;
    EXPECT_EQ(l.frames_over_3db, 0);
    EXPECT_FLOAT_EQ(l.deepest, 1.0f);
}

// A sine at a quarter of the rate, sampled 45 degrees off its crests: its samples stay at
// 71% of its true peak, which a sample-peak limiter would let through 3 dB too loud.
TEST(OutputStage, ALoudMixStaysUnderTheCeilingBetweenSamplesAndRecovers)
{
    static Limiter l;
    limiter_init(&l, 2, k_rate, 8.0, -1.5);
    std::vector<int16_t> s = sine(k_rate / 4.0, 0.7, k_rate / 2, k_pi / 4);
    std::vector<int16_t> after = sine(1000, 0.05, k_rate);
    s.insert(s.end(), after.begin(), after.end());
    run(&l, s);
    EXPECT_EQ(measure(s.data(), s.size()).clipped, 0);
    EXPECT_LE(decibels(true_peak(s.data(), s.size())), -1.0);
    EXPECT_GT(l.frames_over_3db, k_rate / 3);  // 0.7 at +8 dB is 6.5 dB over the ceiling
    // Half a second after the burst, the quiet tone is at the master gain again.
    size_t tail = s.size() - 2 * (size_t)(k_rate / 4);
    double out = measure(s.data() + tail, 2 * (size_t)(k_rate / 4)).peak;
    EXPECT_NEAR(decibels(out), decibels(0.05) + 8.0, 0.1);
}

// The gain comes down before a peak arrives, not on it: a lone full-scale click in
// silence comes out under the ceiling, its neighbours at the same gain.
TEST(OutputStage, TheGainIsDownBeforeASuddenPeak)
{
    static Limiter l;
    limiter_init(&l, 2, k_rate, 8.0, -1.5);
    std::vector<int16_t> s(2 * 8192, 0);
    s[2 * 4000] = s[2 * 4000 + 1] = 32767;
    run(&l, s);
    EXPECT_LE(decibels(measure(s.data(), s.size()).peak), -1.5 + 0.01);
    EXPECT_EQ(measure(s.data(), s.size()).clipped, 0);
}

// A 1 kHz tone on both channels reads its level in dBFS as LUFS; silence after it is gated
// out (ungated, it would take 3 dB off); a tone 20 dB down reads 20 LU lower.
TEST(Loudness, TonesReadAsAnR128MeterReadsThem)
{
    struct Case {
        const char* what;
        double amplitude;
        bool half_silent;
        double lufs;
    } cases[] = {
        {"-20 dBFS", 0.1, false, -20.0},
        {"-20 dBFS, then as long of silence", 0.1, true, -20.0},
        {"-40 dBFS", 0.01, false, -40.0},
    };
    static LoudnessMeter m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loudness_reset(&m, k_rate);
        std::vector<float> f(2 * 10 * (size_t)k_rate);
        for (size_t i = 0; i < f.size() / 2; i++) {
            bool silent = c.half_silent && i >= f.size() / 4;  // the last five seconds
            f[2 * i] = f[2 * i + 1] =
                silent ? 0.0f : (float)(c.amplitude * std::sin(2 * k_pi * 1000 * i / k_rate));
        }
        loudness_add(&m, f.data(), (int)(f.size() / 2));
        double lufs = 0;
        ASSERT_TRUE(loudness_integrated(&m, &lufs));
        EXPECT_NEAR(lufs, c.lufs, c.half_silent ? 0.2 : 0.05);
    }
    loudness_reset(&m, k_rate);
    std::vector<float> quiet(2 * (size_t)k_rate, 0.0f);
    loudness_add(&m, quiet.data(), k_rate);
    double lufs = 0;
    EXPECT_FALSE(loudness_integrated(&m, &lufs));
}

}  // namespace
