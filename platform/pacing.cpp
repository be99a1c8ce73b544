// Frame pacing: the slot grid, the learned wake-up margin, the retrace check and the wait.
#include "platform/internal.h"
#include "platform/pacing.h"

#include <algorithm>
#include <cerrno>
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
    uint64_t last_start = 0; // when the last frame's did
    uint64_t usual = 0;      // what a present usually takes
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
        while (nanosleep(&t, &t) != 0 && errno == EINTR) {
        }
        now = SDL_GetPerformanceCounter();
        p.margin = learn_wake_margin(p.margin, now > wake ? now - wake : 0, p.freq);
    }
    while (now < due) now = SDL_GetPerformanceCounter();
}

// Short turns on the CPU: since Linux 6.12 a thread that asks for them is let run sooner
// when it wakes on a busy machine (older kernels take the request and ignore it), and no
// privilege is needed. Threads made afterwards (sound, picture helpers) inherit it, and
// they too wake for short work. A policy other than the normal one is left as it is.
void ask_for_short_turns()
{
#if defined(__linux__) && defined(SYS_sched_setattr) && defined(SYS_sched_getattr)
    struct {
        uint32_t size, policy;
        uint64_t flags;
        int32_t nice;
        uint32_t priority;
        uint64_t runtime, deadline, period;
    } attr{};
    if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0 || attr.policy != 0) return;
    attr.size = sizeof attr;
    attr.runtime = 300 * 1000;  // 0.3 ms, in nanoseconds
    syscall(SYS_sched_setattr, 0, &attr, 0);
#endif
}

}  // namespace

uint64_t next_frame_deadline(uint64_t due, uint64_t start, uint64_t shown, uint64_t usual,
                             uint64_t frame)
{
    if (due == 0) return start + frame;
    uint64_t began = shown > start + usual ? shown - usual : start;
    if (began <= due + frame / 2) return due + frame;
    uint64_t earliest = began + frame * 3 / 4;
    return due + (earliest - due + frame - 1) / frame * frame;
}

uint64_t follow_present_time(uint64_t usual, uint64_t took, uint64_t limit)
{
    if (usual == 0) return took < 4 * limit ? took : 4 * limit;  // the first present
    if (took > usual + limit) took = usual + limit;
    return usual + took / 16 - usual / 16;
}

uint64_t learn_wake_margin(uint64_t margin, uint64_t overshoot, uint64_t freq)
{
    uint64_t low = freq / 10000, high = freq / 1000;
    // One wake-up far later than the rest says little of the next.
    overshoot = std::min(overshoot, 2 * std::max(margin, low));
    uint64_t want = overshoot + freq / 20000;  // and 50 us to spare
    if (want > margin) margin += (want - margin + 15) / 16;
    else margin -= (margin - want + 31) / 32;
    return std::min(std::max(margin, low), high);
}

VsyncVerdict vsync_check(VsyncCheck* c, uint64_t start, uint64_t shown, uint64_t freq)
{
    uint64_t last = c->last_shown;
    c->last_shown = shown;
    if (last == 0 || shown <= last) return vsync_unsure;
    if ((start > last ? start - last : 0) * 60 > freq) return vsync_unsure;  // the game was late
    c->intervals[c->count++] = shown - last;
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
    // A retrace not yet found out still cannot run the game unpaced.
    if (p.trust_vsync && p.last_start != 0) wait_until(p.last_start + p.frame * 3 / 4);
    if (!p.trust_vsync && p.due != 0) wait_until(p.due);
    p.start = SDL_GetPerformanceCounter();
}

int pacing_after_present()
{
    Pacing& p = g_pacing;
    uint64_t shown = SDL_GetPerformanceCounter();
    p.last_start = p.start;
    if (!p.trust_vsync) {
        p.due = next_frame_deadline(p.due, p.start, shown, p.usual, p.frame);
        p.usual = follow_present_time(p.usual, shown - p.start, p.frame / 8);
        return 0;
    }
    if (vsync_check(&p.check, p.start, shown, p.freq) != vsync_fails) return 0;
    p.trust_vsync = 0;
    p.due = p.start + p.frame;
    return 1;
}
