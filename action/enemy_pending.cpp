// The enemies' and projectiles' routines still to be written; they do nothing until then.
#include "action/action.h"

Enemy g_enemies[4];
Shot g_shots[3];

void spawn_wave() {}
void spawn_enemy() {}
void enemy_reset(int32_t i) {}
void enemies_update() {}
int32_t distance_class(int32_t a, int32_t b) { return 0; }
void enemy_choose_attack(int32_t i, int32_t roll, int32_t cls) {}
void enemy_attack_box(int32_t dx, int32_t dy, int32_t size, int32_t i) {}
void draw_shots_and_enemies() {}
int32_t enemy_face(int32_t type) { return 0; }
void reset_shots() {}
void spawn_shot(float cx, float cy, int32_t size, int32_t dir, int32_t row) {}
void shots_pass() {}
