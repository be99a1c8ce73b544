/* Frame-pacing probe, preloaded into the real game (see pacing_run.sh): the time of every
 * present, how long it took, the process's CPU time so far, how late the main thread's
 * last sleep before it woke (0 when it did not sleep), and how long the main thread
 * spun between presents, that is, read the clock again within 20 us with no sleep in
 * between. Written to $PRESENT_PROBE_OUT at exit.
 * With $PRESENT_PROBE_STALL=N, every Nth present is held back 25 ms, as a busy display
 * or a preempted thread would, to see what the frames after a late one do.
 * With $PRESENT_PROBE_WAIT_HZ=R (60, 59.94, 75...), every present, after it is made,
 * sleeps to the next point of an R Hz grid, as a compositor or a driver that always
 * syncs would make it wait for the retrace. The grid's phase is
 * $PRESENT_PROBE_WAIT_PHASE ms, or set by chance at the first present. This part works
 * in any process that presents (the bare programs too), PRESENT_PROBE_OUT or not.
 * With $PRESENT_PROBE_CHILD_DELAY=S, a child process the program forks takes S seconds
 * longer to make its renderer, as on a machine too busy to answer in time. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <sys/syscall.h>

#define MAX_FRAMES (1 << 20)

static uint64_t g_present[MAX_FRAMES], g_spin[MAX_FRAMES], g_took[MAX_FRAMES], g_cpu[MAX_FRAMES];
static int64_t g_woke_late[MAX_FRAMES];
static int64_t g_late_now;
static int g_frames;
static pid_t g_main;
static uint64_t g_last_read, g_spin_now;
static int g_slept;

static uint64_t now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

static uint64_t cpu_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

static int on_main(void) { return g_main && (pid_t)syscall(SYS_gettid) == g_main; }

// Sleeps to the next point of the retrace grid, if there is one.
static void wait_for_retrace(void)
{
    static double period = -1, phase;
    if (period < 0) {
        const char* hz = getenv("PRESENT_PROBE_WAIT_HZ");
        period = hz && atof(hz) > 0 ? 1e9 / atof(hz) : 0;
        const char* at = getenv("PRESENT_PROBE_WAIT_PHASE");
        phase = at ? atof(at) * 1e6 : (double)(now_ns() % 1000003u) / 1000003.0 * period;
    }
    if (period == 0) return;
    double now = (double)now_ns();
    double point = phase + period * (double)(uint64_t)((now - phase) / period + 1);
    struct timespec t = {(time_t)(point / 1e9), (long)(point - (double)(uint64_t)(point / 1e9) * 1e9)};
    static int (*sleep_real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!sleep_real)
        sleep_real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(
            RTLD_NEXT, "clock_nanosleep");
    while (sleep_real(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, NULL) == EINTR) {
    }
}

void SDL_RenderPresent(void* renderer)
{
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (!g_main) g_main = (pid_t)syscall(SYS_gettid);
    static int stall_every = -1;
    if (stall_every < 0) stall_every = getenv("PRESENT_PROBE_STALL") ? atoi(getenv("PRESENT_PROBE_STALL")) : 0;
    if (on_main() && stall_every > 0 && g_frames % stall_every == stall_every - 1) {
        struct timespec t = {0, 25000000};
        static int (*sleep_real)(const struct timespec*, struct timespec*);
        if (!sleep_real) sleep_real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
        sleep_real(&t, NULL);
    }
    int frame = -1;
    if (on_main() && g_frames < MAX_FRAMES) {
        frame = g_frames++;
        g_present[frame] = now_ns();
        g_spin[frame] = g_spin_now;
        g_cpu[frame] = cpu_ns();
        g_woke_late[frame] = g_late_now;
        g_late_now = 0;
        g_spin_now = 0;
    }
    real(renderer);
    wait_for_retrace();
    if (frame >= 0) g_took[frame] = now_ns() - g_present[frame];
}

static pid_t g_first_pid;
__attribute__((constructor)) static void note_pid(void) { g_first_pid = getpid(); }

void* SDL_CreateRenderer(void* window, int index, unsigned flags)
{
    static void* (*real)(void*, int, unsigned);
    if (!real) real = (void* (*)(void*, int, unsigned))dlsym(RTLD_NEXT, "SDL_CreateRenderer");
    const char* delay = getenv("PRESENT_PROBE_CHILD_DELAY");
    if (delay && getpid() != g_first_pid) {
        struct timespec t = {(time_t)atoi(delay), 0};
        while (nanosleep(&t, &t) != 0 && errno == EINTR) {
        }
    }
    return real(window, index, flags);
}

uint64_t SDL_GetPerformanceCounter(void)
{
    static uint64_t (*real)(void);
    if (!real) real = (uint64_t (*)(void))dlsym(RTLD_NEXT, "SDL_GetPerformanceCounter");
    if (on_main()) {
        uint64_t t = now_ns();
        if (!g_slept && g_last_read && t - g_last_read < 20000) g_spin_now += t - g_last_read;
        g_last_read = t;
        g_slept = 0;
    }
    return real();
}

int nanosleep(const struct timespec* req, struct timespec* rem)
{
    static int (*real)(const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    if (!on_main()) return real(req, rem);
    g_slept = 1;
    uint64_t t0 = now_ns();
    int r = real(req, rem);
    g_late_now = (int64_t)(now_ns() - t0) - (int64_t)(req->tv_sec * 1000000000ll + req->tv_nsec);
    return r;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* req, struct timespec* rem)
{
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!real)
        real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(
            RTLD_NEXT, "clock_nanosleep");
    if (on_main()) g_slept = 1;
    return real(clock, flags, req, rem);
}

__attribute__((destructor)) static void write_out(void)
{
    const char* path = getenv("PRESENT_PROBE_OUT");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (!f) return;
    for (int i = 0; i < g_frames; i++)
        fprintf(f, "%llu %llu %llu %llu %lld\n", (unsigned long long)g_present[i],
                (unsigned long long)g_spin[i], (unsigned long long)g_took[i],
                (unsigned long long)g_cpu[i], (long long)g_woke_late[i]);
    fclose(f);
}
