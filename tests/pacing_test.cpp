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

// When each frame's present began and ended, paced by the grid.
struct Presents {
    std::vector<uint64_t> start, shown;
};
Presents presents(int count, const std::function<Frame(int)>& frame_at)
{
    Presents out;
    uint64_t t = 1000, due = 0, usual = 0;
    for (int i = 0; i < count; i++) {
        Frame f = frame_at(i);
        uint64_t ready = t + f.work;
        uint64_t start = due != 0 && ready < due ? due + f.woken_late : ready;
        t = start + f.present;
        out.start.push_back(start);
        out.shown.push_back(t);
        due = next_frame_deadline(due, start, t, usual, k_frame);
        usual = follow_present_time(usual, f.present, k_frame / 8);
    }
    return out;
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
