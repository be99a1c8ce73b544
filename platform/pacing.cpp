// Frame pacing: the slot grid, the learned wake-up margin, the retrace check and the wait.
#include "platform/internal.h"
#include "platform/pacing.h"

#include <algorithm>
#include <ctime>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Pacing {
    int trust_vsync = 0;
    uint64_t freq = 1;
    uint64_t frame = 1;      // clock ticks a slot
    uint64_t due = 0;        // the slot of the next present, 0 before the first
    uint64_t start = 0;      // when this frame's present began
    uint64_t margin = 0;     // how early to wake before a slot
    VsyncCheck check{};
};

Pacing g_pacing;

// Sleeps until the clock reaches `due`: the sleep ends the learned margin early, and only
// that last stretch is spent reading the clock.
void wait_until(uint64_t due)
{
    Pacing& p = g_pacing;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now >= due) return;
    if (due - now > p.margin) {
        uint64_t wake = due - p.margin;
        uint64_t ns = (wake - now) * 1000000000ull / p.freq;
        timespec t{(time_t)(ns / 1000000000ull), (long)(ns % 1000000000ull)};
        nanosleep(&t, nullptr);
        now = SDL_GetPerformanceCounter();
        p.margin = learn_wake_margin(p.margin, now > wake ? now - wake : 0, p.freq);
    }
    while (now < due) now = SDL_GetPerformanceCounter();
}

// Short turns on the CPU: since Linux 6.12 a thread that asks for them is let run sooner
// when it wakes on a busy machine (older kernels take the request and ignore it). Only
// the frame loop's thread asks; it needs no privilege.
void ask_for_short_turns()
{
#if defined(__linux__) && defined(SYS_sched_setattr)
    struct {
        uint32_t size, policy;
        uint64_t flags;
        int32_t nice;
        uint32_t priority;
        uint64_t runtime, deadline, period;
    } attr{};
    attr.size = sizeof attr;
    attr.policy = 0;            // SCHED_OTHER, as before
    attr.nice = getpriority(PRIO_PROCESS, 0);
    attr.runtime = 300 * 1000;  // 0.3 ms, in nanoseconds
    syscall(SYS_sched_setattr, 0, &attr, 0);
#endif
}

}  // namespace

uint64_t next_frame_deadline(uint64_t due, uint64_t start, uint64_t frame)
{
    if (due == 0) return start + frame;
    if (start <= due + frame / 2) return due + frame;
    uint64_t earliest = start + frame * 3 / 4;
    return due + (earliest - due + frame - 1) / frame * frame;
}

uint64_t learn_wake_margin(uint64_t margin, uint64_t overshoot, uint64_t freq)
{
    uint64_t low = freq / 10000, high = freq / 1000;
    uint64_t want = overshoot + freq / 20000;  // and 50 us to spare
    // An outlier should not keep the thread spinning for long after it.
    if (want > margin) margin += (want - margin + 15) / 16;
    else margin -= (margin - want + 31) / 32;
    return std::min(std::max(margin, low), high);
}

VsyncVerdict vsync_check(VsyncCheck* c, uint64_t shown, uint64_t freq)
{
    uint64_t last = c->last_shown;
    c->last_shown = shown;
    if (last == 0 || shown <= last) return vsync_unsure;
    uint64_t interval = shown - last;
    if (interval * 40 > freq) return vsync_unsure;  // over 25 ms: the game was late
    c->intervals[c->count++] = interval;
    if (c->count < (int)(sizeof c->intervals / sizeof c->intervals[0])) return vsync_unsure;
    uint64_t* end = c->intervals + c->count;
    std::nth_element(c->intervals, c->intervals + c->count / 2, end);
    uint64_t median = c->intervals[c->count / 2];
    c->count = 0;
    // 59 to 61 Hz.
    return median * 61 >= freq && median * 59 <= freq ? vsync_holds : vsync_fails;
}

void pacing_start(int trust_vsync)
{
    Pacing& p = g_pacing;
    uint64_t margin = p.margin;
    p = Pacing();
    p.trust_vsync = trust_vsync;
    p.freq = SDL_GetPerformanceFrequency();
    p.frame = p.freq / 60;
    p.margin = margin ? margin : p.freq / 5000;
    // The kernel may otherwise let a sleep run 50 us long to batch its timers.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    ask_for_short_turns();
}

int pacing_trusts_vsync() { return g_pacing.trust_vsync; }

void pacing_before_present()
{
    Pacing& p = g_pacing;
    if (!p.trust_vsync && p.due != 0) wait_until(p.due);
    p.start = SDL_GetPerformanceCounter();
}

int pacing_after_present()
{
    Pacing& p = g_pacing;
    if (!p.trust_vsync) {
        p.due = next_frame_deadline(p.due, p.start, p.frame);
        return 0;
    }
    if (vsync_check(&p.check, SDL_GetPerformanceCounter(), p.freq) != vsync_fails) return 0;
    p.trust_vsync = 0;
    p.due = 0;
    return 1;
}
