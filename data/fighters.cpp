// The character table and the move tables of the heroine and the four enemy types.
#include "data/tables.h"

const CharacterStats character_table[8] = {
    //  name            hp   str  spd
    {"ぴも",           100, 3, 2.0f},  // the heroine
    {"ずび",           100, 2, 3.0f},
    {"まるぼ",         100, 2, 5.0f},
    {"ごれん\t",       100, 5, 5.0f},
    {"ごうとう",       200, 4, 1.0f},  // enemy type 0
    {"ごうとう2",      100, 3, 0.5f},  // enemy type 1
    {"まるぼ",         100, 2, 1.5f},  // enemy type 2
    {"ごれん",         800, 4, 5.0f},  // enemy type 3, the last stage's boss
};

// type, power, active cell, hit-stop, re-hit, hold, knock vx, knock vy, box dx, dy, size,
// hit sound, swing sound, invulnerable, launch
#define HEROINE_MOVES                                                                  \
    {move_none,         1, 1,  4, 0, 0, 0.5f, 0.9f,  16,  8, 16, 2,  5, 0, 0}, /* 28 */ \
    {move_none,         2, 1,  8, 0, 0, 1.0f, 1.0f,  16,  8, 20, 3,  6, 0, 0}, /* 32 */ \
    {move_lunge,        3, 1, 12, 0, 0, 1.0f, 1.0f,  16,  8, 32, 4,  7, 0, 1}, /* 36 */ \
    {move_lunge,        4, 1, 12, 0, 0, 3.0f, 1.0f,   4, -4, 32, 4,  7, 0, 1}, /* 40 */ \
    {move_none,         2, 0,  8, 0, 1, 1.2f, 1.0f,   4, 12, 32, 3,  6, 0, 1}, /* 44 */ \
    {move_none,         2, 1,  8, 0, 0, 0.9f, 1.0f,   8,  0, 32, 3,  6, 0, 0}, /* 48 */ \
    {move_none,         2, 1, 12, 0, 1, 0.9f, -2.5f,  0, 10, 32, 4,  7, 0, 0}, /* 56 */ \
    {move_none,         0, 0,  8, 2, 0, 1.5f, 1.2f,  -8,  0, 32, 2, -1, 1, 1}, /* 60 */ \
    {move_dash,         5, 1, 12, 0, 1, 5.0f, 0.9f,  10, 10, 48, 4,  7, 1, 1}, /* 64 */ \
    {move_leap,         1, 0,  8, 2, 0, 1.0f, 1.5f,   0,  2, 40, 4,  7, 1, 1}, /* 68 */ \
    {move_dive_or_shot, 5, 1, 12, 0, 1, 0.9f, -1.5f,  0, 18, 40, 4,  7, 1, 1}, /* 72 */

// Only the heroine is ever played; the other three characters repeat her rows.
const MoveRecord player_moves[4 * 11] = {
    HEROINE_MOVES
    HEROINE_MOVES
    HEROINE_MOVES
    HEROINE_MOVES
};

#undef HEROINE_MOVES

// Enemies never read the hit-stop, re-hit, knock vy and sound columns.
const MoveRecord enemy_moves[4 * 5] = {
    // type 0
    {move_none,         1, 1, 0, 0, 0, 2.0f, 0.0f,  4,  0, 32, -1, -1, 0, 0},  // 32
    {move_lunge,        2, 1, 0, 0, 0, 2.0f, 0.0f, 16,  0, 32, -1, -1, 0, 1},  // 36
    {move_lunge,        3, 1, 0, 0, 0, 2.0f, 0.0f, 16, -4, 32, -1, -1, 1, 1},  // 60
    {move_none,         0, 0, 0, 0, 0, 0.0f, 0.0f,  0,  0,  0, -1, -1, 0, 0},  // 64
    {move_none,         4, 1, 0, 0, 0, 1.0f, 0.0f,  0,  0, 40, -1, -1, 1, 1},  // 68
    // type 1
    {move_none,         1, 1, 0, 0, 0, 2.0f, 0.0f,  4,  0, 32, -1, -1, 0, 0},
    {move_none,         2, 1, 0, 0, 0, 2.0f, 0.0f, 16,  6, 32, -1, -1, 0, 1},
    {move_dive_or_shot, 3, 1, 0, 0, 0, 1.0f, 0.0f, 30,  0,  8, -1, -1, 1, 1},
    {move_none,         0, 0, 0, 0, 0, 0.0f, 0.0f,  0,  0,  0, -1, -1, 0, 0},
    {move_none,         4, 1, 0, 0, 0, 1.0f, 0.0f,  0,  0, 40, -1, -1, 1, 1},
    // type 2
    {move_lunge,        1, 1, 0, 0, 0, 1.0f, 0.0f, 12,  0, 24, -1, -1, 0, 0},
    {move_dash,         2, 1, 0, 0, 1, 1.0f, 0.0f, 16, 16, 24, -1, -1, 0, 1},
    {move_dive_or_shot, 2, 1, 0, 0, 0, 1.0f, 0.0f, 16, 10,  8, -1, -1, 0, 1},
    {move_dash,         2, 2, 0, 0, 1, 1.5f, 0.0f, 12,  0, 24, -1, -1, 1, 0},
    {move_dash,         2, 2, 0, 0, 0, 1.5f, 0.0f, 12,  0, 24, -1, -1, 1, 0},
    // type 3, the boss
    {move_lunge,        1, 2, 0, 0, 0, 2.0f, 0.0f, 20, 10, 36, -1, -1, 1, 0},
    {move_dash,         2, 2, 0, 0, 1, 2.0f, 0.0f, 32, 10, 40, -1, -1, 1, 1},
    {move_none,         0, 1, 0, 0, 0, 1.0f, 0.0f,  0,  0, 40, -1, -1, 1, 1},
    {move_dash,         3, 1, 0, 0, 0, 0.0f, 0.0f, 32, 10, 48, -1, -1, 1, 1},
    {move_leap,         4, 0, 0, 0, 0, 1.0f, 0.0f,  0,  0, 40, -1, -1, 1, 1},
};
