/* Preloaded (see pacing_run.sh): SDL reports every display mode at 60 Hz, as a driver
 * that claims a retrace it does not wait for would. */
#define _GNU_SOURCE
#include <dlfcn.h>

typedef struct { unsigned format; int w, h, refresh_rate; void* driverdata; } Mode;

#define WRAP(name, params, args)                                        \
    int name params                                                     \
    {                                                                   \
        static int (*real) params;                                      \
        if (!real) real = (int (*) params)dlsym(RTLD_NEXT, #name);      \
        int r = real args;                                              \
        if (r == 0 && mode) mode->refresh_rate = 60;                    \
        return r;                                                       \
    }

WRAP(SDL_GetCurrentDisplayMode, (int index, Mode* mode), (index, mode))
WRAP(SDL_GetDesktopDisplayMode, (int index, Mode* mode), (index, mode))
WRAP(SDL_GetWindowDisplayMode, (void* window, Mode* mode), (window, mode))
