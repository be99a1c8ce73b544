/* Preloaded (see pacing_run.sh): SDL reports every display mode at $FAKE_REFRESH_HZ Hz
 * (60 when unset), as a driver that claims a retrace it does not wait for, or one that
 * reports none (0), would. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>

typedef struct { unsigned format; int w, h, refresh_rate; void* driverdata; } Mode;

static int reported(void)
{
    const char* hz = getenv("FAKE_REFRESH_HZ");
    return hz ? atoi(hz) : 60;
}

#define WRAP(name, params, args)                                        \
    int name params                                                     \
    {                                                                   \
        static int (*real) params;                                      \
        if (!real) real = (int (*) params)dlsym(RTLD_NEXT, #name);      \
        int r = real args;                                              \
        if (r == 0 && mode) mode->refresh_rate = reported();            \
        return r;                                                       \
    }

WRAP(SDL_GetCurrentDisplayMode, (int index, Mode* mode), (index, mode))
WRAP(SDL_GetDesktopDisplayMode, (int index, Mode* mode), (index, mode))
WRAP(SDL_GetWindowDisplayMode, (void* window, Mode* mode), (window, mode))
