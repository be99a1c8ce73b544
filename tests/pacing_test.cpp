// The 60 Hz grid that paces frames by the clock, the wake-up margin it learns, and the
// check of a retrace that presents are trusted to wait for.
#include "platform/pacing.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

const uint64_t k_freq = 1000000;  // the clock counts microseconds
const uint64_t k_frame = k_freq / 60;
const uint64_t k_present = 300;   // what a present takes

struct Frame {
    uint64_t work = 4000;     // from the end of the last present to the frame being ready
    uint64_t woken_late = 0;  // how late the wait for its slot ends
    uint64_t present = k_present;
};

// A display whose retrace every present waits for, as a compositor or a driver that
// always syncs makes it: `period` apart (0 for presents that do not wait), the first at
// `phase`.
struct Retrace {
    uint64_t period = 0, phase = 0;
};

// When each frame's present began and ended, paced by the grid.
struct Presents {
    std::vector<uint64_t> start, shown;
};
Presents presents(int count, const std::function<Frame(int)>& frame_at, Retrace retrace = {})
{
    Presents out;
    uint64_t t = 1000;
    FrameGrid grid{};
    for (int i = 0; i < count; i++) {
        Frame f = frame_at(i);
        uint64_t ready = t + f.work;
        uint64_t start = grid.due != 0 && ready < grid.due ? grid.due + f.woken_late : ready;
        t = start + f.present;
        if (retrace.period != 0)
            t += retrace.period - (t + retrace.period - retrace.phase % retrace.period) % retrace.period;
        out.start.push_back(start);
        out.shown.push_back(t);
        next_frame_slot(&grid, start, t, k_frame);
    }
    return out;
}

// A number from 0 to below `range` that looks random, the same for the same `i`.
uint64_t scatter(uint64_t i, uint64_t range)
{
    uint64_t x = (i + 1) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 32;
    return x % range;
}

TEST(Pacing, LateWakeUpsCostNothingAndAMissedSlotCostsWholeSlots)
{
    struct Case {
        const char* name;
        std::function<Frame(int)> frame;
        int slots_lost;  // over the run
    } cases[] = {
        {"on time", [](int) { return Frame{}; }, 0},
        {"every frame woken 0.3 ms late", [](int) { return Frame{4000, 300}; }, 0},
        {"every frame woken 1 ms late", [](int) { return Frame{4000, 1000}; }, 0},
        {"every third frame woken 3 ms late",
         [](int i) { return Frame{4000, i % 3 ? 0u : 3000u}; }, 0},
        {"every frame woken 8 ms late", [](int) { return Frame{4000, 8000}; }, 0},
        {"presents of 7 ms, 2 ms of work", [](int) { return Frame{2000, 0, 7000}; }, 0},
        {"a frame of a frame and a half",
         [](int i) { return Frame{i == 30 ? k_frame * 3 / 2 : 4000}; }, 1},
        {"a frame of three frames", [](int i) { return Frame{i == 30 ? 3 * k_frame : 4000}; }, 2},
        {"a 400 ms reload", [](int i) { return Frame{i == 30 ? 400000u : 4000}; }, 23},
        {"a present held back 5 ms",
         [](int i) { return Frame{4000, 0, i == 30 ? 5000u : k_present}; }, 0},
        {"a present held back 10 ms",
         [](int i) { return Frame{4000, 0, i == 30 ? 10000u : k_present}; }, 1},
        {"a present held back 25 ms",
         [](int i) { return Frame{4000, 0, i == 30 ? 25000u : k_present}; }, 2},
    };
    const int n = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Presents p = presents(n, c.frame);
        // From the second present on (the first starts the grid), every frame that is not
        // late is shown in its slot, and the run spans its presents and the lost slots.
        uint64_t span = p.shown[n - 1] - p.shown[1];
        EXPECT_EQ(span, (uint64_t)(n - 2 + c.slots_lost) * k_frame);
        double per_second = (n - 2) * (double)k_freq / (double)span;
        EXPECT_NEAR(per_second, 60.0 * (n - 2) / (n - 2 + c.slots_lost), 0.01);
        for (int i = 2; i < n; i++) {
            SCOPED_TRACE(i);
            uint64_t before = p.shown[i - 1] - p.shown[i - 2], interval = p.shown[i] - p.shown[i - 1];
            // Nothing comes early to make up for a frame shown late.
            if (before > k_frame * 3 / 2) {
                EXPECT_GE(interval, k_frame * 3 / 4);
            }
            EXPECT_GE(p.start[i] - p.start[i - 1], k_frame / 2);
        }
    }
}

// Intervals between the ends of presents, in the clock's ticks.
std::vector<uint64_t> intervals(const Presents& p)
{
    std::vector<uint64_t> out;
    for (size_t i = 1; i < p.shown.size(); i++) out.push_back(p.shown[i] - p.shown[i - 1]);
    return out;
}

// Frames as the software renderer makes them: some work, a present of 0.9-2.3 ms, a
// wake-up up to 0.3 ms late, and every 250th frame a frame and a half of work.
Frame software_frame(int i)
{
    uint64_t work = i % 250 == 249 ? k_frame * 3 / 2 : 2500 + scatter(i, 1500);
    return Frame{work, scatter(i + 7777, 300), 900 + scatter(i + 3333, 1400)};
}
// OpenGL drawn on the CPU: the present draws the picture, 2.6-8.4 ms.
Frame cpu_opengl_frame(int i)
{
    Frame f = software_frame(i);
    f.present = 2600 + scatter(i + 5555, 5800);
    return f;
}

TEST(Pacing, PresentsThatWaitForARetraceKeepSixtyUpdatesAtAnyPhase)
{
    struct Case {
        const char* name;
        uint64_t period;
        Frame (*frame)(int);
        double long_intervals;  // the largest share of intervals of 30 ms or more, < 0 for any
    } cases[] = {
        {"60 Hz, software", k_freq / 60, software_frame, 0.01},
        {"60 Hz, OpenGL on the CPU", k_freq / 60, cpu_opengl_frame, 0.01},
        {"59.94 Hz, software", k_freq * 1001 / 60000, software_frame, 0.01},
        {"59.94 Hz, OpenGL on the CPU", k_freq * 1001 / 60000, cpu_opengl_frame, 0.01},
        {"75 Hz, software", k_freq / 75, software_frame, -1},
        {"75 Hz, OpenGL on the CPU", k_freq / 75, cpu_opengl_frame, -1},
    };
    const int n = 1800;  // 30 s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double worst_rate = 1e9, worst_share = 0;
        for (uint64_t phase = 0; phase < c.period; phase += 250) {
            Presents p = presents(n, c.frame, Retrace{c.period, phase});
            // From the second second on: the waits are seen within the first.
            p.shown.erase(p.shown.begin(), p.shown.begin() + 60);
            std::vector<uint64_t> iv = intervals(p);
            double rate = iv.size() * (double)k_freq / (double)(p.shown.back() - p.shown[0]);
            double share = std::count_if(iv.begin(), iv.end(), [](uint64_t x) { return x >= 30000; }) /
                           (double)iv.size();
            worst_rate = std::min(worst_rate, rate);
            worst_share = std::max(worst_share, share);
        }
        EXPECT_GE(worst_rate, 59.5);
        if (c.long_intervals >= 0) {
            EXPECT_LE(worst_share, c.long_intervals);
        }
    }
}

// A machine whose other work keeps the game off the CPU for good: a lone late frame
// still costs whole slots (above), but under lasting starvation a frame that has missed
// its slot does not keep the next waiting for a slot of the grid.
TEST(Pacing, UnderLastingStarvationAFrameThatMissedItsSlotDoesNotWaitForTheNext)
{
    struct Case {
        const char* name;
        Frame (*frame)(int);
        double at_least;  // updates a second; whole slots give 48-49
    } cases[] = {
        {"two frames of five woken 4-16 ms late",
         [](int i) {
             uint64_t late = scatter(i + 9, 5) < 2 ? 4000 + scatter(i + 1, 12000) : scatter(i + 2, 2000);
             return Frame{3000 + scatter(i, 2000), late, 1000 + scatter(i + 3, 1000)};
         },
         51},
        {"one present of four held back 9-20 ms",
         [](int i) {
             uint64_t present = scatter(i + 9, 4) == 0 ? 9000 + scatter(i + 1, 11000) : 1000 + scatter(i + 3, 1000);
             return Frame{3000 + scatter(i, 2000), scatter(i + 2, 1000), present};
         },
         51},
    };
    const int n = 3600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Presents p = presents(n, c.frame);
        double rate = (n - 1) * (double)k_freq / (double)(p.start[n - 1] - p.start[0]);
        EXPECT_GE(rate, c.at_least);
        // Still no early frame after a late one.
        for (int i = 2; i < n; i++) {
            if (p.start[i - 1] - p.start[i - 2] > k_frame * 3 / 2) {
                EXPECT_GE(p.start[i] - p.start[i - 1], k_frame * 3 / 4) << i;
            }
        }
    }
}

TEST(Pacing, TheWakeUpMarginFollowsTheSleepsAndForgetsAnOutlier)
{
    uint64_t m = k_freq / 5000;
    for (int i = 0; i < 500; i++) m = learn_wake_margin(m, 60, k_freq);
    EXPECT_NEAR((double)m, 110, 10);  // the usual lateness and 50 us to spare
    m = learn_wake_margin(m, 20000, k_freq);
    EXPECT_LT(m, 130u);        // a lone late wake-up moves it little
    for (int i = 0; i < 100; i++) m = learn_wake_margin(m, 3000, k_freq);
    EXPECT_EQ(m, 1000u);       // many rise it, but it never spins more than a millisecond
    for (int i = 0; i < 200; i++) m = learn_wake_margin(m, 60, k_freq);
    EXPECT_LT(m, 200u);        // and it comes back down
    for (int i = 0; i < 50; i++) m = learn_wake_margin(m, 0, k_freq);
    EXPECT_GE(m, 100u);
}

TEST(Pacing, ARetraceIsTrustedOnlyWhilePresentsComeAt59To61Hertz)
{
    struct Present {
        uint64_t work;      // from the end of the last present to the start of this one
        uint64_t interval;  // between the ends of presents
    };
    struct Case {
        const char* name;
        std::function<Present(int)> present;
        VsyncVerdict verdict;  // after 200 presents
    } cases[] = {
        {"a 60 Hz retrace",
         [](int i) { return Present{3000, k_frame + (i % 5) * 40 - 80}; }, vsync_holds},
        {"a 60 Hz retrace, reloads now and then",
         [](int i) { return i % 10 == 9 ? Present{400000, 400000 + k_frame} : Present{3000, k_frame}; },
         vsync_holds},
        {"a 59.5 Hz retrace", [](int) { return Present{3000, k_freq * 2 / 119}; }, vsync_holds},
        {"a present that does not wait",
         [](int i) { return Present{900u + (i % 7) * 500, 1000u + (i % 7) * 500}; }, vsync_fails},
        {"a retrace of 62.9 Hz", [](int) { return Present{3000, k_freq * 10 / 629}; }, vsync_fails},
        {"a retrace of 75 Hz", [](int) { return Present{3000, k_freq / 75}; }, vsync_fails},
        {"a retrace of 57 Hz", [](int) { return Present{3000, k_freq / 57}; }, vsync_fails},
        {"a present that waits for two retraces",
         [](int) { return Present{3000, 2 * k_frame}; }, vsync_fails},
        {"a game too slow to tell", [](int) { return Present{25000, 2 * k_frame}; }, vsync_unsure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VsyncCheck check{};
        uint64_t t = 5000;
        VsyncVerdict last = vsync_unsure;
        int first_failure = -1;
        for (int i = 0; i < 200; i++) {
            Present p = c.present(i);
            uint64_t start = t + p.work;
            t += p.interval;
            VsyncVerdict v = vsync_check(&check, start, t, k_freq);
            if (v != vsync_unsure) last = v;
            if (v == vsync_fails && first_failure < 0) first_failure = i;
        }
        EXPECT_EQ(last, c.verdict);
        // A present that does not wait is found out within about half a second.
        if (c.verdict == vsync_fails) {
            EXPECT_LE(first_failure, 31);
        } else {
            EXPECT_EQ(first_failure, -1);
        }
    }
}

// The platform's own pacing, on the real clock, trusting a present that does not wait:
// no sooner than three quarters of a frame apart until it is found out, then vsync is
// given up and the grid paces the presents.
TEST(Pacing, ATrustedPresentThatDoesNotWaitIsFoundOutAndTheClockTakesOver)
{
    using clock = std::chrono::steady_clock;
    auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const double frame = 1000.0 / 60;
    pacing_start(1);
    clock::time_point first{};
    int gave_up_at = -1;
    for (int presents = 0; presents < 300 && gave_up_at < 0; presents++) {
        pacing_before_present();
        if (presents == 0) first = clock::now();
        if (pacing_after_present()) gave_up_at = presents;
    }
    ASSERT_NE(gave_up_at, -1);
    EXPECT_GE(gave_up_at, 29);
    EXPECT_EQ(pacing_trusts_vsync(), 0);
    // No sooner than three quarters of a frame apart meanwhile; the margin is for a test
    // thread put off on a busy machine between a present and its reading of the clock.
    EXPECT_GE(ms(clock::now() - first), gave_up_at * frame * 3 / 4 * 0.9);
    // Now on the grid: 30 presents take 29 frames, well over the 22 they would at three
    // quarters of a frame (the same margin again).
    for (int i = 0; i < 30; i++) {
        pacing_before_present();
        if (i == 0) first = clock::now();
        pacing_after_present();
    }
    EXPECT_GE(ms(clock::now() - first), 25 * frame);
}

}  // namespace
