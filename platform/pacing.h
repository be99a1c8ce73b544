// Frame pacing: a 60 Hz grid of present slots kept by the clock, or a retrace that is checked.
#pragma once
#include <cstdint>

// The slot of the next frame, for a frame due in slot `due` (0 for the first frame) whose
// present began at `start`, slots being `frame` apart. A frame that begins its present
// within half a frame of its slot keeps the grid, so a late wake-up costs nothing; one
// that begins later has missed its slot, and the next comes in the first slot at least
// three quarters of a frame after it: whole slots are lost, and no early frames follow.
uint64_t next_frame_deadline(uint64_t due, uint64_t start, uint64_t frame);

// How long before a deadline to stop sleeping and read the clock, followed from how late
// each sleep wakes (`overshoot`); `freq` is the clock's ticks a second. It rises with late
// wake-ups faster than it falls, between 0.1 and 1 ms.
uint64_t learn_wake_margin(uint64_t margin, uint64_t overshoot, uint64_t freq);

// The check of a retrace that presents are trusted to wait for: the intervals between the
// ends of presents, those longer than a frame and a half left out (the game's own late
// frames), judged 30 at a time by their median.
struct VsyncCheck {
    uint64_t last_shown;
    int count;
    uint64_t intervals[30];
};
enum VsyncVerdict { vsync_unsure, vsync_holds, vsync_fails };
// One present that ended at `shown`: vsync_fails once the intervals are not those of a
// 59-61 Hz retrace, vsync_holds when they are, vsync_unsure until 30 have been seen.
VsyncVerdict vsync_check(VsyncCheck* check, uint64_t shown, uint64_t freq);

// The running platform's pacing. With a trusted retrace the present itself waits and
// every present is checked; otherwise each present waits for its slot.
void pacing_start(int trust_vsync);
int pacing_trusts_vsync();
// Before the present: waits for the frame's slot when pacing by the clock.
void pacing_before_present();
// After the present. Returns 1 when the retrace has just been found not to hold: the
// caller turns vsync off, and pacing goes on by the clock.
int pacing_after_present();
