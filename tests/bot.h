// The pad of a simple fighter for the tests that play a stage: it walks to the nearest
// standing enemy, turns to it and punches, and fires a special on a full gauge if asked.
#pragma once
#include "action/action.h"
#include "platform/input.h"

#include <cmath>

inline int pad_against_nearest_enemy(int frame, bool specials)
{
    const Player& p = g_player;
    const Enemy* target = nullptr;
    for (const Enemy& e : g_enemies)
        if (e.active && e.hp > 0 && (!target || std::fabs(e.x - p.x) < std::fabs(target->x - p.x)))
            target = &e;
    if (!target) return 0;
    float dx = target->x - p.x;
    int toward = dx > 0 ? pad_right : pad_left;
    if (std::fabs(dx) > 36 || (dx > 0 ? 1 : -1) != p.facing) return toward;
    if (specials && p.gauge >= 100 && frame % 4 == 0) return pad_button3;
    return frame % 2 ? pad_button1 : 0;
}
