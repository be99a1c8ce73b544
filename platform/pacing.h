// Frame pacing: a 60 Hz grid of present slots kept by the clock, or a retrace that is checked.
#pragma once
#include <cstdint>

// Whether presents wait for a retrace, told by where they end: one that waits ends on
// the retrace whatever time it took, one that does not ends as late as it took. The
// retrace's period is taken from the last 16 intervals between ends (the grid's own
// when presents do not wait, which tells nothing either way).
struct RetraceCheck {
    uint64_t last_shown, last_took;
    uint64_t intervals[16];
    int count, next;
    // -8..8: above 0 while presents are taken to wait. They are until seen not to: a
    // present that crosses a retrace at a steady phase looks like one that stalled for
    // a frame, and only the frames after it tell them apart.
    int score = 1;
};
// One present that began at `start` and ended at `shown`, slots being `frame` apart: 1
// when presents are seen to wait and it ended on the retrace, within a few periods of
// the last end.
int waited_for_retrace(RetraceCheck* check, uint64_t start, uint64_t shown, uint64_t frame);

// The usual time of a present (0 before the first), followed slowly: a present that
// stalls moves it by at most `limit` / 16, one that has grown dearer for good moves it
// all the way in time.
uint64_t follow_present_time(uint64_t usual, uint64_t took, uint64_t limit);

// The 60 Hz grid of slots that paces frames by the clock.
// A frame counts as shown when its present began, if the present waited for a retrace
// (the wait is not lateness), and otherwise when it ended, less the usual time, or when
// it began if that is later. Shown within half a frame of its slot, it keeps the grid,
// so a late wake-up costs nothing; shown later, by a late start or a present that
// stalled, it has missed its slot, and the next comes in the first slot at least three
// quarters of a frame after it (after it began, when it waited for a retrace, which
// keeps the frames apart by itself): whole slots are lost, and no early frames follow.
// A frame held back past its slot by the last present's wait for a retrace counts from
// that present's end, while it is less than a frame behind its slot. Under lasting
// starvation (six late frames of the last sixty) a late frame's successor does not wait
// for a slot of the grid: it comes three quarters of a frame after the late frame's
// present ended (or, when that waited for a retrace, in the first slot after it began).
struct FrameGrid {
    uint64_t due;    // the slot of the next frame, 0 before the first
    uint64_t usual;  // what a present usually takes
    uint64_t held;   // the end of the last present, when it waited for a retrace
    uint64_t late;   // one bit a frame, the newest lowest: which of the last 64 were late
    RetraceCheck retrace;
};
// One frame whose present began at `start` and ended at `shown`: the slot of the next.
uint64_t next_frame_slot(FrameGrid* grid, uint64_t start, uint64_t shown, uint64_t frame);
// Whether the grid sees lasting starvation.
int grid_starved(const FrameGrid* grid);
// How long before a deadline to stop sleeping and read the clock, followed from how late
// each sleep wakes (`overshoot`); `freq` is the clock's ticks a second. It rises with late
// wake-ups faster than it falls, a lone late one moving it little, between 0.1 and 1 ms.
uint64_t learn_wake_margin(uint64_t margin, uint64_t overshoot, uint64_t freq);

// The check of a retrace that presents are trusted to wait for: the intervals between the
// ends of presents, judged 30 at a time by their median. An interval is left out when
// the game itself took more than a frame between the end of a present and the start of
// the next (a load): it says nothing of the retrace.
struct VsyncCheck {
    uint64_t last_shown;
    int count;
    uint64_t intervals[30];
};
enum VsyncVerdict { vsync_unsure, vsync_holds, vsync_fails };
// One present that began at `start` and ended at `shown`: vsync_fails once the intervals
// are not those of a 59-61 Hz retrace, vsync_holds when they are, vsync_unsure until 30
// have been seen.
VsyncVerdict vsync_check(VsyncCheck* check, uint64_t start, uint64_t shown, uint64_t freq);

// The running platform's pacing. With a trusted retrace the present itself waits (and no
// present comes sooner than three quarters of a frame after the last), and every present
// is checked; otherwise each present waits for its slot on the grid.
void pacing_start(int trust_vsync);
int pacing_trusts_vsync();
// Before the present: waits for the frame's slot.
void pacing_before_present();
// After the present. Returns 1 when the retrace has just been found not to hold: the
// caller turns vsync off, and pacing goes on by the clock.
int pacing_after_present();
