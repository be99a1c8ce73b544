// The 60 Hz schedule that paces frames when no retrace can be trusted: frames on time
// come one frame apart, and nothing catches up after a late one.
#include "platform/pacing.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

const uint64_t k_frame = 16667;  // microseconds
const uint64_t k_present = 300;  // what a present takes

// The times frames begin their present, whose work and present take the given times,
// paced by the schedule.
std::vector<uint64_t> presents(const std::vector<uint64_t>& work,
                               const std::vector<uint64_t>& present = {})
{
    std::vector<uint64_t> out;
    uint64_t t = 1000, due = 0, usual = 0;
    for (size_t i = 0; i < work.size(); i++) {
        t += work[i];                       // the frame is ready
        if (due != 0 && t < due) t = due;   // and waits for its deadline
        uint64_t start = t, took = i < present.size() ? present[i] : k_present;
        t += took;
        out.push_back(start);
        due = next_frame_deadline(due, start, t, usual, k_frame);
        usual = follow_present_time(usual, took, k_frame / 8);
    }
    return out;
}

TEST(Pacing, OnTimeFramesComeOneFrameApartAndALateOneIsNeverCaughtUp)
{
    struct Case {
        const char* name;
        uint64_t late_work;
    } cases[] = {
        {"on time", 9000},
        {"a tenth of a millisecond late", k_frame + 100},
        {"a little late", k_frame + 2500},
        {"a frame and a half late", k_frame * 3 / 2},
        {"three frames late", 3 * k_frame},
        {"a long reload", 400000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint64_t> work(12, 4000);
        work[5] = c.late_work;
        std::vector<uint64_t> p = presents(work);
        // The slow frame's present begins this long after its deadline.
        int64_t lateness = (int64_t)(c.late_work + k_present) - (int64_t)k_frame;
        for (size_t i = 2; i < p.size(); i++) {
            SCOPED_TRACE(i);
            uint64_t interval = p[i] - p[i - 1];
            if (i == 5) {
                EXPECT_EQ(interval, k_frame + std::max<int64_t>(lateness, 0));
            } else if (i == 6 && lateness > 0 && lateness <= (int64_t)k_frame / 32) {
                // Within the leeway of a wake-up: the schedule holds.
                EXPECT_EQ(p[6] - p[4], 2 * k_frame);
            } else {
                // A full frame after the late one too: nothing comes early to make up for
                // the lost time.
                EXPECT_EQ(interval, k_frame);
            }
        }
    }
}

TEST(Pacing, APresentThatStallsMakesItsFrameLateToo)
{
    std::vector<uint64_t> work(10, 4000), present(10, k_present);
    present[4] = 25000;  // the display held the present back
    present[7] = 3000;   // a present somewhat dearer than usual keeps the schedule
    std::vector<uint64_t> p = presents(work, present);
    EXPECT_EQ(p[4] - p[3], k_frame);
    // The next begins a frame after the stalled one was shown, not sooner.
    EXPECT_EQ(p[5] - p[4], 25000 + k_frame - k_present);
    EXPECT_EQ(p[6] - p[5], k_frame);
    EXPECT_EQ(p[8] - p[7], k_frame);
    EXPECT_EQ(p[9] - p[8], k_frame);
}

// Presents dearer than the slack, as a software renderer's are, still keep 60 a second,
// and so do they when they grow dearer for good.
TEST(Pacing, DearPresentsKeepTheFrameRate)
{
    std::vector<uint64_t> work(200, 3000), present(200, 4000);
    for (size_t i = 100; i < 200; i++) present[i] = 7000;
    std::vector<uint64_t> p = presents(work, present);
    for (size_t i = 2; i < 100; i++) EXPECT_EQ(p[i] - p[i - 1], k_frame) << i;
    for (size_t i = 100; i < 200; i++) EXPECT_GE(p[i] - p[i - 1], k_frame) << i;
    for (size_t i = 150; i < 200; i++) EXPECT_NEAR((double)(p[i] - p[i - 1]), k_frame, 20) << i;
}

TEST(Pacing, AFrameThatMeetsItsDeadlineKeepsTheScheduleWhateverItsWork)
{
    // Work of 2 to 16 ms a frame: every present is a whole number of frames after the
    // second (the first frame sets the schedule going).
    std::vector<uint64_t> work;
    for (int i = 0; i < 30; i++) work.push_back(2000 + (i * 7919) % 14000);
    std::vector<uint64_t> p = presents(work);
    for (size_t i = 2; i < p.size(); i++) EXPECT_EQ(p[i] - p[1], (i - 1) * k_frame) << i;
}

}  // namespace
