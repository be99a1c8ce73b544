// Action stage: stage variables, the heroine, enemies, projectiles, sparks and combat.
#pragma once
#include <cstdint>

#include "data/tables.h"

// ---- Stage set-up and play frame (action/stage.cpp) ----

extern int32_t g_stage;
extern uint8_t g_stage_cleared;
extern int32_t g_frame;
extern int32_t g_line_timer;
extern int32_t g_killed;
extern int32_t g_stage_total;
extern int32_t g_spawned;
extern int32_t g_spawn_limit;
extern float g_scroll;
extern uint8_t g_slow_motion;
extern uint8_t g_evening;

void stage_setup(int32_t stage);
void play_frame();
void draw_background();

// ---- Stage overlay (action/overlay.cpp) ----

void stage_overlay();

// ---- Hit sparks (action/sparks.cpp) ----

struct Spark {
    int32_t x;
    int32_t y;
    int32_t size;
    int32_t timer;
    int32_t frame;
    int32_t frames;
    int32_t hits;
    int32_t age;
    uint8_t active;
};

extern Spark g_sparks[3];

void reset_sparks();
void spawn_spark(int32_t x, int32_t y, int32_t hits);
void sparks_update_draw();

// ---- The heroine (action/player_*.cpp) ----

struct Player {
    const char* name;
    int32_t hp;
    int32_t hp_max;
    int32_t gauge;
    int32_t gauge_max;
    float vx;
    float walk_speed;
    int32_t strength;
    HitBox body_box;
    HitBox attack_box;
    MoveRecord move;        // its invulnerable byte is the player's invulnerability
    float x;
    float y;
    float dy;
    int32_t anim_timer;
    int32_t anim_cell;
    int32_t anim_cells;
    int32_t hold_repeats;
    int32_t anim_base;
    ActionState action;
    int32_t move_id;
    int32_t facing;
    float fall_t;
    uint8_t airborne;
    uint8_t attacking;
    uint8_t buffered;
    uint8_t landed;
    uint8_t hurt;
    uint8_t game_over;
    int32_t jumps;
    int32_t requested_move;
    int32_t combo_step;
    int32_t buffer_age;
    int32_t state_frames;
    int32_t bounces;
};

extern Player g_player;
extern int32_t g_hitstop;
extern uint8_t g_button_latch;
extern uint8_t g_confirm_latch;
extern uint8_t g_debug_flag;

void player_init(int32_t character);
void player_input();
void request_move(int32_t id);
void start_move(int32_t id);
void clear_buffer();
void end_attack();
void idle_reset();
void player_walk(int32_t dir);
void player_jump(uint8_t new_jump);
void set_attack_box(int32_t dx, int32_t dy, int32_t size);
void player_update();
void player_anim_step();
void draw_player_and_hud();
// The row of a move id in a character's block of player_moves, -1 for other ids.
int32_t player_move_row(int32_t id);

// ---- Enemies (action/enemy_*.cpp) ----

struct Enemy {
    float x;
    float y;
    float dy;
    float fall_t;
    int32_t dir;
    int32_t anim_timer;
    int32_t anim_cell;
    int32_t anim_cells;
    int32_t hold_repeats;
    int32_t action;         // an ActionState, or the move id while a move runs
    int32_t state_frames;
    int32_t aggression;
    int32_t threshold;
    int32_t bounces;
    int32_t hits_taken;
    uint8_t active;
    uint8_t hit_by_swing;
    uint8_t attacking;
    uint8_t hit_player;
    uint8_t airborne;
    HitBox body_box;
    HitBox attack_box;
    MoveRecord move;        // its invulnerable byte is the enemy's invulnerability
    int32_t type;
    int32_t hp;
    int32_t hp_max;
    int32_t strength;
    const char* name;
    float walk_speed;
    float knock_vx;
    float knock_vy;
};

extern Enemy g_enemies[4];
extern int32_t g_last_hit;
extern const int32_t spawn_types[3][4];
extern const int32_t stage_enemy_counts[3];

void spawn_wave();
void spawn_enemy();
void enemy_reset(int32_t i);
void enemies_update();
int32_t distance_class(int32_t a, int32_t b);
void enemy_choose_attack(int32_t i, int32_t roll, int32_t cls);
void enemy_attack_box(int32_t dx, int32_t dy, int32_t size, int32_t i);
void draw_shots_and_enemies();
int32_t enemy_face(int32_t type);
// The distance class between enemy i and the heroine, both truncated to whole pixels.
int32_t enemy_distance_class(int32_t i);
// One update's knock-down flight, move motion and animation step of enemy i.
void enemy_knocked_flight(int32_t i);
void enemy_move_motion(int32_t i);
void enemy_anim_step(int32_t i);

// ---- Projectiles (action/shots.cpp) ----

struct Shot {
    float x;
    float y;
    uint8_t active;
    HitBox box;
    int32_t dir;
    float speed;
    int32_t sprite_row;
};

extern Shot g_shots[3];

void reset_shots();
void spawn_shot(float cx, float cy, int32_t size, int32_t dir, int32_t row);
void shots_pass();

// ---- Combat (action/combat.cpp) ----

void hits_on_enemies();
void enemy_attacks_on_player();
uint8_t all_down();
