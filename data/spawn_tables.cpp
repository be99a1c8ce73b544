// Which enemy types each stage sends in, and how many enemies each stage has.
#include "action/action.h"

// Entry k of a stage's row is the type of its enemy number n whenever n mod 4 = k.
const int32_t spawn_types[3][4] = {
    {0, 1, 0, 0},
    {2, 2, 2, 2},
    {3, 0, 0, 0},
};

const int32_t stage_enemy_counts[3] = {2, 10, 1};
