// How far an enemy stands from the heroine, which move it makes and where that move hits.
#include "action/action.h"
#include "platform/timing.h"

// The boss's ninth roll up close depends on how hurt it is.
enum { boss_hp_pick = -1 };

// Move id by roll (rows 0-9, then every roll above 9); columns: types 0-2 near,
// types 0-2 middle or far, the boss near, the boss middle or far.
static const int32_t choice_table[11][4] = {
    {32, 32, 32, 36},
    {32, 36, 32, 36},
    {32, 36, 32, 36},
    {32, 36, 32, 36},
    {32, 36, 32, 36},
    {32, 36, 32, 36},
    {36, 36, 32, 36},
    {36, 60, 32, 36},
    {36, 60, 36, 36},
    {36, 64, boss_hp_pick, 36},
    {60, 60, 68, 32},
};

int32_t distance_class(int32_t a, int32_t b)
{
    int32_t d = a - b;
    if (d < 0) d = -d;
    if (d < 50) return 0;
    if (d < 100) return 1;
    return 2;
}

int32_t enemy_distance_class(int32_t i)
{
    return distance_class((int32_t)g_enemies[i].x, (int32_t)g_player.x);
}

// Row of a move id in an enemy type's block of enemy_moves.
static int32_t enemy_move_row(int32_t id)
{
    switch (id) {
    case 32: return 0;
    case 36: return 1;
    case 60: return 2;
    case 64: return 3;
    default: return 4;  // 68
    }
}

void enemy_choose_attack(int32_t i, int32_t roll, int32_t cls)
{
    Enemy& e = g_enemies[i];
    int32_t row = roll > 9 ? 10 : (roll < 0 ? 0 : roll);
    int32_t column = (e.type == 3 ? 2 : 0) + (cls == 0 ? 0 : 1);
    int32_t id = choice_table[row][column];
    if (id == boss_hp_pick) id = e.hp >= 100 ? 32 : 68;

    e.action = id;
    // The record's own invulnerable byte becomes the enemy's invulnerability.
    e.move = enemy_moves[e.type * 5 + enemy_move_row(id)];
    e.anim_cell = 0;
    e.hold_repeats = 0;
    e.anim_timer = 0;
    e.attacking = 1;
    e.aggression = 0;
    // Stronger moves, and earlier stages, make it wait longer before the next one.
    e.threshold = RandomUpTo(30) + 20 * e.move.power * (3 - g_stage);
    enemy_attack_box(e.move.box_dx, e.move.box_dy, e.move.box_size, i);
}

// Only the centre and size: the corners are rebuilt at the end of the update.
void enemy_attack_box(int32_t dx, int32_t dy, int32_t size, int32_t i)
{
    Enemy& e = g_enemies[i];
    e.attack_box.centre_x = (int32_t)e.x + e.dir * dx + 32;
    e.attack_box.centre_y = (int32_t)e.y + dy + 32;
    e.attack_box.size = size;
}
