// Combat's routines still to be written; they do nothing until then.
#include "action/action.h"

int32_t g_last_hit;

void hits_on_enemies() {}
void enemy_attacks_on_player() {}
uint8_t all_down() { return 0; }
