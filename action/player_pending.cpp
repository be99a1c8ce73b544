// The heroine's routines still to be written; they do nothing until then.
#include "action/action.h"

Player g_player;
int32_t g_hitstop;
uint8_t g_button_latch;
uint8_t g_confirm_latch;
uint8_t g_debug_flag;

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
int32_t player_move_row(int32_t id) { return -1; }
