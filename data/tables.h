// Fighter data: hit boxes, action states, move kinds, characters and move tables.
#pragma once
#include <cstdint>

// Covers left <= x < right, top <= y < bottom.
struct HitBox {
    int32_t left, top, right, bottom;
    int32_t centre_x, centre_y;
    int32_t size;
};

// Strict overlap: boxes that only share an edge do not overlap.
bool boxes_overlap(HitBox a, HitBox b);
// Edges from the centre and size: a fighter's box spans centre +- size / 2; a
// projectile's starts at centre - size / 2 and is size across.
void set_fighter_box_edges(HitBox* b);
void set_projectile_box_edges(HitBox* b);

enum MoveType : int32_t {
    move_none = 0,
    move_lunge = 1,
    move_dash = 2,
    move_leap = 3,
    move_dive_or_shot = 4,
    move_approach = 5,
};

// Also the first cell of the state's animation row in a fighter's sheet.
enum ActionState : int32_t {
    action_idle = 0,
    action_walk = 4,
    action_air = 8,
    action_flinch = 12,
    action_knocked = 13,
    action_down = 14,
    action_getting_up = 15,
    action_victory = 24,
};

struct CharacterStats {
    const char* name;  // Shift-JIS
    int32_t hp;
    int32_t str;
    float spd;
};

struct MoveRecord {
    MoveType type;
    int32_t power;
    int32_t active_cell;
    int32_t hitstop;
    int32_t rehit_interval;
    int32_t hold;
    float knock_vx;
    float knock_vy;
    int32_t box_dx;
    int32_t box_dy;
    int32_t box_size;
    int32_t hit_sound;
    int32_t swing_sound;
    uint8_t invulnerable;
    uint8_t launch;
};

// Rows 0-3 the playable characters, rows 4-7 enemy types 0-3.
extern const CharacterStats character_table[8];
// Character k's move of row r at k * 11 + r; rows by move id: 28 32 36 40 44 48 56 60 64 68 72.
extern const MoveRecord player_moves[4 * 11];
// Enemy type t's move of row r at t * 5 + r; rows by move id: 32 36 60 64 68.
extern const MoveRecord enemy_moves[4 * 5];
