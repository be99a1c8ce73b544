// Platform time and chance: the millisecond clock, waits and the MT19937 generator.
#include "platform/internal.h"
#include "platform/timing.h"

#include <random>

static std::mt19937 g_random;

void random_seed(uint32_t seed) { g_random.seed(seed); }

int CurrentTimeMs(int unused)
{
    if (g_pf.headless) return (int)(uint32_t)(g_pf.virtual_ms_x3 / 3);
    return (int)SDL_GetTicks();
}

int WaitMilliseconds(int ms)
{
    if (ms <= 0) return 0;
    if (g_pf.headless) {
        g_pf.virtual_ms_x3 += (uint64_t)ms * 3;
        pump_events();
        return 0;
    }
    Uint32 end = SDL_GetTicks() + (Uint32)ms;
    for (;;) {
        pump_events();
        Sint32 left = (Sint32)(end - SDL_GetTicks());
        if (left <= 0) break;
        SDL_Delay(left < 5 ? (Uint32)left : 5);
    }
    return 0;
}

int RandomUpTo(int n)
{
    if (n <= 0) return 0;
    // Rejection keeps every outcome equally likely, and the sequence the same everywhere.
    uint32_t range = (uint32_t)n + 1;
    uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % range + 1) % range;
    uint32_t r;
    do {
        r = (uint32_t)g_random();
    } while (r > limit);
    return (int)(r % range);
}
