// Routines of the action stage still to be written; they do nothing until then.
#include "action/action.h"

// Holds the action stage's shared state and gives its routines bodies that change nothing. Static
// storage starts zeroed, so every enemy, spark and shot slot begins inactive. A definition here
// must go once another file in the same build defines that name, or the link fails.
Player g_player;
int32_t g_hitstop;
uint8_t g_button_latch;
uint8_t g_confirm_latch;
uint8_t g_debug_flag;
Enemy g_enemies[4];
// Zero is a real slot index, so this starts at the first enemy, not at none.
int32_t g_last_hit;
Spark g_sparks[3];
Shot g_shots[3];

void stage_overlay() {}
void reset_sparks() {}
void spawn_spark(int32_t x, int32_t y, int32_t hits) {}
void sparks_update_draw() {}
void player_init(int32_t character) {}
void player_input() {}
void request_move(int32_t id) {}
void start_move(int32_t id) {}
void clear_buffer() {}
void end_attack() {}
void idle_reset() {}
void player_walk(int32_t dir) {}
void player_jump(uint8_t new_jump) {}
void set_attack_box(int32_t dx, int32_t dy, int32_t size) {}
void player_update() {}
void player_anim_step() {}
void draw_player_and_hud() {}
// -1 means the id has no row, so test it before indexing player_moves.
int32_t player_move_row(int32_t id) { return -1; }
void spawn_wave() {}
void spawn_enemy() {}
void enemy_reset(int32_t i) {}
void enemies_update() {}
// 0 is the class for gaps under 50, so any two positions count as close.
int32_t distance_class(int32_t a, int32_t b) { return 0; }
void enemy_choose_attack(int32_t i, int32_t roll, int32_t cls) {}
void enemy_attack_box(int32_t dx, int32_t dy, int32_t size, int32_t i) {}
void draw_shots_and_enemies() {}
int32_t enemy_face(int32_t type) { return 0; }
void reset_shots() {}
void spawn_shot(float cx, float cy, int32_t size, int32_t dir, int32_t row) {}
void shots_pass() {}
void hits_on_enemies() {}
void enemy_attacks_on_player() {}
// 0 reports that enemies still stand.
uint8_t all_down() { return 0; }
