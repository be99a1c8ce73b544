// Platform time and chance: the millisecond clock, waiting and the random generator.
#pragma once

int CurrentTimeMs(int unused);
// Waits while still pumping the window's events.
int WaitMilliseconds(int ms);
// Uniform over 0..n inclusive (MT19937, seeded from the clock at start-up).
int RandomUpTo(int n);
