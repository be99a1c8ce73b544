// The four enemy slots: the opening wave, later arrivals and the return to standing idle.
#include "action/action.h"

Enemy g_enemies[4];

// Fields a slot's last occupant left (anim_cells, the knock speeds, most of the move)
// are not cleared: each is written before it is next read.
static void enter_slot(int32_t s, int32_t type)
{
    Enemy& e = g_enemies[s];
    const CharacterStats& row = character_table[4 + type];
    e.type = type;
    e.hp = row.hp;
    e.hp_max = row.hp;
    e.strength = row.str;
    e.name = row.name;
    e.walk_speed = row.spd;

    // Once an enemy has fallen, the even slots come in from the left.
    int32_t screen_x;
    if (g_killed > 0 && s % 2 == 0) {
        screen_x = -64 * (s + 1);
        e.dir = 1;
    } else {
        screen_x = 64 * (s + 5);
        e.dir = -1;
    }
    e.x = (float)screen_x - g_scroll;
    enemy_reset(s);
    e.threshold = 60;
    e.active = 1;

    // The box corners wait for the first update, which rebuilds them.
    e.body_box.size = 42;
    e.attack_box.size = 32;
    e.move.type = move_none;
    e.move.active_cell = 0;
    e.move.invulnerable = 0;

    g_spawned += 1;
}

void spawn_wave()
{
    for (int32_t s = 0; s < 4; s++) {
        if (g_spawned < g_spawn_limit) enter_slot(s, spawn_types[g_stage % 3][s % 4]);
        else g_enemies[s].active = 0;
    }
}

void spawn_enemy()
{
    if (g_spawned >= g_spawn_limit) return;
    for (int32_t s = 0; s < 4; s++) {
        if (g_enemies[s].active) continue;
        enter_slot(s, spawn_types[g_stage % 3][g_spawned % 4]);
        return;
    }
}

// Position across, facing, threshold, move and boxes are kept.
void enemy_reset(int32_t i)
{
    Enemy& e = g_enemies[i];
    e.y = 160.0f;
    e.fall_t = 0.0f;
    e.dy = 0.0f;
    e.state_frames = 0;
    e.aggression = 0;
    e.anim_cell = 0;
    e.hold_repeats = 0;
    e.anim_timer = 0;
    e.bounces = 0;
    e.hits_taken = 0;
    e.hit_by_swing = 0;
    e.hit_player = 0;
    e.attacking = 0;
    e.airborne = 0;
    e.action = action_idle;
}
