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
    FrameGrid grid{};
    uint64_t start = 0;      // when this frame's present began
    uint64_t last_start = 0; // when the last frame's did
    uint64_t margin = 0;     // how early to wake before a slot
    VsyncCheck check{};
};

Pacing g_pacing;

// Sleeps until the clock reaches `due`: the sleep ends the learned margin early, and only
// that last stretch is spent reading the clock. A starved thread wakes later than any
// margin makes up for, and reading the clock would only spend its share of the CPU.
void wait_until(uint64_t due)
{
    Pacing& p = g_pacing;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now >= due) return;
    uint64_t margin = grid_starved(&p.grid) ? 0 : p.margin;
    if (due - now > margin) {
        uint64_t wake = due - margin;
        uint64_t ns = (wake - now) * 1000000000ull / p.freq;
        timespec t{(time_t)(ns / 1000000000ull), (long)(ns % 1000000000ull)};
        while (nanosleep(&t, &t) != 0 && errno == EINTR) {
        }
        now = SDL_GetPerformanceCounter();
        if (margin != 0) p.margin = learn_wake_margin(p.margin, now > wake ? now - wake : 0, p.freq);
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

int waited_for_retrace(RetraceCheck* c, uint64_t start, uint64_t shown, uint64_t frame)
{
    uint64_t last = c->last_shown, last_took = c->last_took;
    c->last_shown = shown;
    c->last_took = shown - start;
    if (last == 0 || shown <= last) return 0;
    uint64_t interval = shown - last;
    const int kept = (int)(sizeof c->intervals / sizeof c->intervals[0]);
    uint64_t period = 0;
    if (c->count >= kept / 2) {
        // The lower quartile: presents that miss a retrace make longer intervals, never
        // shorter ones.
        uint64_t sorted[sizeof c->intervals / sizeof c->intervals[0]];
        std::copy(c->intervals, c->intervals + c->count, sorted);
        std::nth_element(sorted, sorted + c->count / 4, sorted + c->count);
        period = sorted[c->count / 4];
    }
    c->intervals[c->next] = interval;
    c->next = (c->next + 1) % kept;
    c->count = std::min(c->count + 1, kept);
    if (period < frame / 4) return 0;
    uint64_t near = frame / 16;  // a millisecond at 60 Hz
    // How far `gap` after the last end is from the nearest retrace, over at most a few
    // periods (over more the period's error adds up); more than `near` for none.
    auto off = [&](uint64_t gap) {
        uint64_t periods = (gap + period / 2) / period;
        if (periods == 0 || periods > 3) return near * 4;
        uint64_t at = periods * period;
        return gap > at ? gap - at : at - gap;
    };
    if (interval < period / 2) {
        // Presents that wait end a period apart or more.
        c->score = -8;
        return 0;
    }
    if (interval > 3 * period + period / 2) return 0;
    if (off(interval) <= near) {
        // Ended on the retrace though it would have ended elsewhere, had it taken as long
        // as the last present did: it waited.
        if (start + last_took > last && off(start + last_took - last) >= 2 * near)
            c->score = std::min(c->score + 1, 8);
        return c->score > 0;
    }
    if (off(interval) >= 2 * near) c->score = std::max(c->score - 1, -8);
    return 0;
}

int grid_starved(const FrameGrid* g)
{
    return __builtin_popcountll(g->late & ((1ull << 60) - 1)) >= 6;
}

uint64_t next_frame_slot(FrameGrid* g, uint64_t start, uint64_t shown, uint64_t frame)
{
    uint64_t usual = g->usual;
    int waited = waited_for_retrace(&g->retrace, start, shown, frame);
    g->usual = follow_present_time(usual, shown - start, frame / 8);
    uint64_t held = g->held;
    g->held = waited ? shown : 0;
    uint64_t due = g->due;
    if (due == 0) return g->due = start + frame;
    uint64_t began = waited || shown <= start + usual ? start : shown - usual;
    uint64_t from = held > due && began < due + frame ? held : due;
    int late = began > from + frame / 2;
    g->late = g->late << 1 | (uint64_t)late;
    if (!late) return g->due = due + frame;
    // A retrace that the presents wait for keeps the frames apart by itself: a slot three
    // quarters of a frame on would only miss the next retrace too.
    uint64_t earliest = waited ? began : began + frame * 3 / 4;
    // Under lasting starvation no slot is waited for, so no slot keeps the next frame
    // apart from a present that stalled: it comes three quarters of a frame after the
    // present ended.
    if (grid_starved(g)) return g->due = waited ? earliest : shown + frame * 3 / 4;
    return g->due = due + (earliest - due + frame - 1) / frame * frame;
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
    if (!p.trust_vsync && p.grid.due != 0) wait_until(p.grid.due);
    p.start = SDL_GetPerformanceCounter();
}

int pacing_after_present()
{
    Pacing& p = g_pacing;
    uint64_t shown = SDL_GetPerformanceCounter();
    p.last_start = p.start;
    if (!p.trust_vsync) {
        next_frame_slot(&p.grid, p.start, shown, p.frame);
        return 0;
    }
    if (vsync_check(&p.check, p.start, shown, p.freq) != vsync_fails) return 0;
    p.trust_vsync = 0;
    p.grid.due = p.start + p.frame;
    return 1;
}
