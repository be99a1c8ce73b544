// The 60 Hz grid that paces frames by the clock, the wake-up margin it learns, and the
// check of a retrace that presents are trusted to wait for.
#include "platform/pacing.h"

#include <gtest/gtest.h>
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

// The times frames begin their present, paced by the grid.
std::vector<uint64_t> presents(int count, const std::function<Frame(int)>& frame_at)
{
    std::vector<uint64_t> out;
    uint64_t t = 1000, due = 0;
    for (int i = 0; i < count; i++) {
        Frame f = frame_at(i);
        uint64_t ready = t + f.work;
        uint64_t start = due != 0 && ready < due ? due + f.woken_late : ready;
        out.push_back(start);
        t = start + f.present;
        due = next_frame_deadline(due, start, k_frame);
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
        {"a frame of a frame and a half",
         [](int i) { return Frame{i == 30 ? k_frame * 3 / 2 : 4000}; }, 1},
        {"a frame of three frames", [](int i) { return Frame{i == 30 ? 3 * k_frame : 4000}; }, 2},
        {"a 400 ms reload", [](int i) { return Frame{i == 30 ? 400000u : 4000}; }, 23},
        {"a present held back 25 ms",
         [](int i) { return Frame{4000, 0, i == 30 ? 25000u : k_present}; }, 1},
    };
    const int n = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint64_t> p = presents(n, c.frame);
        uint64_t span = p[n - 1] - p[1];
        // From the second present on (the first starts the grid), every present that is
        // not late lands in a slot, and the run spans its presents and the lost slots.
        EXPECT_EQ(span, (uint64_t)(n - 2 + c.slots_lost) * k_frame);
        double per_second = (n - 2) * (double)k_freq / (double)span;
        EXPECT_NEAR(per_second, 60.0 * (n - 2) / (n - 2 + c.slots_lost), 0.01);
        for (int i = 2; i < n; i++) {
            SCOPED_TRACE(i);
            uint64_t before = p[i - 1] - p[i - 2], interval = p[i] - p[i - 1];
            // Nothing comes early to make up for a late frame.
            if (before > k_frame * 3 / 2) {
                EXPECT_GE(interval, k_frame * 3 / 4);
            }
            EXPECT_GE(interval, k_frame / 2);
        }
    }
}

TEST(Pacing, TheWakeUpMarginFollowsTheSleepsAndForgetsAnOutlier)
{
    uint64_t m = k_freq / 5000;
    for (int i = 0; i < 500; i++) m = learn_wake_margin(m, 60, k_freq);
    EXPECT_NEAR((double)m, 110, 10);  // the usual lateness and 50 us to spare
    m = learn_wake_margin(m, 20000, k_freq);
    EXPECT_GT(m, 1000u / 4);   // rises at once after a late wake-up
    EXPECT_LE(m, 1000u);       // but never spins more than a millisecond
    for (int i = 0; i < 200; i++) m = learn_wake_margin(m, 60, k_freq);
    EXPECT_LT(m, 200u);        // and comes back down
    for (int i = 0; i < 50; i++) m = learn_wake_margin(m, 0, k_freq);
    EXPECT_GE(m, 100u);
}

TEST(Pacing, ARetraceIsTrustedOnlyWhilePresentsComeAt59To61Hertz)
{
    struct Case {
        const char* name;
        std::function<uint64_t(int)> interval;  // between the ends of presents
        VsyncVerdict verdict;                   // after 200 presents
    } cases[] = {
        {"a 60 Hz retrace", [](int i) { return k_frame + (i % 5) * 40 - 80; }, vsync_holds},
        {"a 60 Hz retrace, reloads now and then",
         [](int i) { return i % 10 == 9 ? 400000 : k_frame; }, vsync_holds},
        {"a 59.5 Hz retrace", [](int) { return k_freq * 2 / 119; }, vsync_holds},
        {"a present that does not wait", [](int i) { return 1000u + (i % 7) * 500; },
         vsync_fails},
        {"a retrace of 62.9 Hz", [](int) { return k_freq * 10 / 629; }, vsync_fails},
        {"a retrace of 75 Hz", [](int) { return k_freq / 75; }, vsync_fails},
        {"a retrace of 57 Hz", [](int) { return k_freq / 57; }, vsync_fails},
        {"a game too slow to tell", [](int) { return 2 * k_frame; }, vsync_unsure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VsyncCheck check{};
        uint64_t t = 5000;
        VsyncVerdict last = vsync_unsure;
        int first_failure = -1;
        for (int i = 0; i < 200; i++) {
            t += c.interval(i);
            VsyncVerdict v = vsync_check(&check, t, k_freq);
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

}  // namespace
