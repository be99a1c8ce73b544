// Frame pacing without a retrace to trust: a fixed schedule that never catches up.
#pragma once
#include <cstdint>

// The deadline of the next frame, for a frame due at `due` (0 for the first frame) whose
// present began at `start` and ended at `shown`, a present usually taking `usual`.
// The schedule holds while frames begin their present on time (half a millisecond's
// leeway at 60 Hz) and no present stalls for more than a quarter of a frame beyond its
// usual time; the next is then due one frame after `due`. A frame that is late either way
// starts the schedule again from its own present, so that no early frames follow it.
uint64_t next_frame_deadline(uint64_t due, uint64_t start, uint64_t shown, uint64_t usual,
                             uint64_t frame);
// The usual time of a present (0 before the first), followed slowly: a present that
// stalls moves it by at most `limit` / 16, one that has grown dearer for good moves it
// all the way in time.
uint64_t follow_present_time(uint64_t usual, uint64_t took, uint64_t limit);
