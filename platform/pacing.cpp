// Frame pacing: the schedule of deadlines, and waiting for one asleep.
#include "platform/internal.h"
#include "platform/pacing.h"

#include <ctime>

uint64_t next_frame_deadline(uint64_t due, uint64_t start, uint64_t shown, uint64_t usual,
                             uint64_t frame)
{
    bool late = due == 0 || start > due + frame / 32 || shown > start + usual + frame / 4;
    if (!late) return due + frame;
    // One frame after the late frame's present, counted from where its present began.
    uint64_t began = shown > usual ? shown - usual : shown;
    return (began > start ? began : start) + frame;
}

uint64_t follow_present_time(uint64_t usual, uint64_t took, uint64_t limit)
{
    if (usual == 0) return took < 4 * limit ? took : 4 * limit;  // the first present
    if (took > usual + limit) took = usual + limit;
    return usual + took / 16 - usual / 16;
}

// Sleeps until the performance counter reaches `due`; only the last stretch, shorter
// than the kernel's usual lateness in waking a thread, is spent reading the clock.
void wait_until(uint64_t due)
{
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t margin = freq / 4000;  // 0.25 ms
    for (;;) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= due) return;
        uint64_t left = due - now;
        if (left <= margin) break;
        uint64_t ns = (left - margin) * 1000000000ull / freq;
        timespec t{(time_t)(ns / 1000000000ull), (long)(ns % 1000000000ull)};
        nanosleep(&t, nullptr);
    }
    while (SDL_GetPerformanceCounter() < due) {
    }
}
