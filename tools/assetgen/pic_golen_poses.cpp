// Golen's cells: heavy idle and stomp, tumbles, story poses, roar and its boss attacks.
#include "tools/assetgen/pic.h"

namespace {

constexpr int open2 = pf_open_b | pf_open_f;

// dx dy lean tilt | back arm | front arm | back leg | front leg | face | flags | reach
const Pose k_cells[28] = {
    // 0-3 idle: a slow heave of the shoulders
    {0, 0, 10, 0, -8, 6, 12, 20, -14, -4, 16, 4, ex_normal, 0, 0, 0, 0},
    {0, 0, 11, 2, -9, 5, 13, 22, -14, -4, 16, 4, ex_normal, 0, 0, 0, 0},
    {0, 0, 12, 3, -10, 4, 14, 24, -6, -16, 24, -6, ex_normal, 0, 0, 0, 0},
    {0, 0, 11, 2, -9, 5, 13, 22, -14, -4, 16, 4, ex_blink, 0, 0, 0, 0},
    // 4-7 stomping walk
    {0, 0, 12, 0, 14, 30, -14, 0, -22, -12, 24, 6, ex_normal, 0, 0, 0, 0},
    {0, 0, 12, 0, 4, 16, -4, 12, 12, -30, 2, 0, ex_normal, 0, 0, 0, 0},
    {0, 0, 12, 0, -14, 0, 14, 30, 24, 6, -22, -12, ex_normal, 0, 0, 0, 0},
    {0, 0, 12, 0, -4, 12, 4, 16, 2, 0, 12, -30, ex_normal, 0, 0, 0, 0},
    // 8-11 in the air
    {0, -4, 6, 0, -120, -150, 95, 150, 20, -50, 60, -10, ex_shout, pf_air, 0, 0, 0},
    {0, -4, 6, 0, -120, -150, 95, 150, 20, -50, 60, -10, ex_shout, pf_air, 0, 0, 0},
    {0, -4, 6, 0, -120, -150, 95, 150, 20, -50, 60, -10, ex_shout, pf_air, 0, 0, 0},
    {0, -4, 6, 0, -120, -150, 95, 150, 20, -50, 60, -10, ex_shout, pf_air, 0, 0, 0},
    // 12 flinch, 13 knocked flying, 14 down, 15 getting up
    {-3, 0, -16, -14, -40, -60, 40, 70, -14, -4, 20, 10, ex_hurt, 0, 0, 0, 0},
    {0, -4, -55, -20, 110, 140, 90, 120, 50, 20, 70, 50, ex_hurt, pf_air, 0, 0, 0},
    {4, 0, -90, 0, 70, 84, 96, 80, 86, 92, 92, 86, ex_ko, fx_stars, 0, 0, 0},
    {0, 0, 25, 15, 10, 15, 40, 5, 4, -88, 86, 2, ex_hurt, 0, 0, 0, 0},
    // 16-17 talking, 18-19 rumbling laugh
    {0, 0, 8, -4, -8, 6, 60, 130, -14, -4, 16, 4, ex_shout, pf_open_f, 0, 0, 0},
    {0, 0, 8, 0, -8, 6, 75, 95, -14, -4, 16, 4, ex_normal, pf_open_f, 0, 0, 0},
    {0, 0, -8, -14, 30, 70, 35, 75, -14, -4, 16, 4, ex_laugh, 0, 0, 0, 0},
    {0, 0, 12, 8, 25, 65, 30, 70, -14, -4, 16, 4, ex_laugh, 0, 0, 0, 0},
    // 20 surprised, 21 pleased, 22 fighting stance, 23 downcast
    {-2, 0, -10, -8, -50, -130, 50, 130, -16, -4, 18, 6, ex_surprised, open2 | fx_exclaim, 0, 0, 0},
    {0, 0, 0, -8, -140, -165, 100, 155, -14, -4, 16, 4, ex_shout, 0, 0, 0, 0},
    {0, 0, 16, 4, 30, 120, 50, 120, -26, -10, 28, 6, ex_normal, 0, 0, 0, 0},
    {0, 0, 20, 20, -4, 4, 4, 8, -10, -3, 12, 3, ex_blink, 0, 0, 0, 0},
    // 24-27 victory: gathering, then a roar with both arms raised
    {0, 0, 18, 8, 20, 100, 30, 110, -24, -20, 28, -6, ex_normal, 0, 0, 0, 0},
    {0, 0, 4, -4, -110, -140, 90, 140, -16, -4, 18, 4, ex_shout, 0, 0, 0, 0},
    {0, 0, -4, -10, -140, -165, 100, 158, -16, -4, 18, 4, ex_shout, 0, 0, 0, 0},
    {0, 0, -4, -10, -140, -165, 100, 158, -16, -4, 18, 4, ex_shout, 0, 0, 0, 0},
};

const Pose k_moves[5][4] = {
    {  // 32 stone punch, lands on the third cell
     {0, 0, 6, 0, -8, 6, -30, 40, -16, -4, 18, 4, ex_normal, 0, 0, 0, 0},
     {-2, 0, 0, 0, -8, 6, -70, -20, -20, -6, 20, 4, ex_normal, 0, 0, 0, 0},
     {2, 0, 22, 6, -20, 10, 0, 0, -30, -10, 34, 8, ex_shout, fx_swoosh, rc_front_arm, 22, 8},
     {2, 0, 14, 2, -10, 6, 40, 60, -20, -6, 24, 6, ex_normal, 0, 0, 0, 0}},
    {  // 36 charging tackle
     {-2, 0, 24, 8, -20, 30, -20, 40, -30, -30, 40, -10, ex_normal, 0, 0, 0, 0},
     {2, 0, 34, 10, -30, 20, 20, 60, -44, -24, 40, 0, ex_normal, fx_speed, 0, 0, 0},
     {4, 0, 40, 10, -30, 20, 0, 0, -50, -20, 44, 4, ex_shout, fx_speed, rc_front_arm, 22, 10},
     {4, 0, 38, 10, -30, 20, 0, 0, -30, -50, 50, -6, ex_shout, fx_speed, rc_front_arm, 22, 10}},
    {  // 60 roar
     {0, 0, -8, -12, -120, -150, 95, 150, -20, -6, 22, 6, ex_shout, 0, 0, 0, 0},
     {0, 0, -10, -16, -135, -165, 102, 160, -20, -6, 22, 6, ex_shout, 0, 0, 0, 0},
     {1, 0, -10, -16, -135, -165, 102, 160, -20, -6, 22, 6, ex_shout, 0, 0, 0, 0},
     {-1, 0, -10, -16, -135, -165, 102, 160, -20, -6, 22, 6, ex_shout, 0, 0, 0, 0}},
    {  // 64 sweeping smash, lands on the second cell
     {-2, 0, -10, -4, -40, 30, -130, -160, -16, -4, 18, 4, ex_normal, 0, 0, 0, 0},
     {1, 0, 30, 8, -30, 20, 0, 0, -40, -16, 40, 6, ex_shout, fx_swoosh, rc_front_arm, 26, 12},
     {1, 0, 30, 8, -30, 20, 60, 30, -40, -16, 40, 6, ex_normal, 0, 0, 0, 0},
     {2, 0, 12, 2, -10, 6, 20, 30, -20, -6, 22, 6, ex_normal, 0, 0, 0, 0}},
    {  // 68 jumping body press, the last cell held while it comes down
     {0, 0, 20, 10, 20, 60, 30, 70, 40, -40, 55, -20, ex_normal, 0, 0, 0, 0},
     {0, -2, 0, -6, -110, -140, 90, 130, 10, -30, 40, -10, ex_shout, pf_air, 0, 0, 0},
     {0, -4, -6, -10, -120, -150, 95, 140, 20, -40, 50, -20, ex_shout, pf_air, 0, 0, 0},
     {0, -4, 30, 10, 40, 80, 50, 80, 30, -40, 60, -30, ex_shout, pf_air, 0, 0, 0}},
};

}  // namespace

Pose golen_cell_pose(int cell)
{
    if (cell < 28) return k_cells[cell];
    int f = cell % 4;
    switch (cell - f) {
    case 32: return k_moves[0][f];
    case 36: return k_moves[1][f];
    case 60: return k_moves[2][f];
    case 64: return k_moves[3][f];
    case 68: return k_moves[4][f];
    default: return k_cells[f];
    }
}
