// Marubo's cells: bouncing idle, waddle, hops, tumbles, story faces and its attacks.
#include "tools/assetgen/pic.h"

namespace {

// dx dy squash roll curl | face mouth feet arms | flags
const BallPose k_cells[28] = {
    // 0-3 idle: a slow squash and stretch
    {0, 0, 100, 0, 0, ex_normal, bm_smile, bf_stand, ba_down, 0},
    {0, 0, 95, 0, 0, ex_normal, bm_smile, bf_stand, ba_down, 0},
    {0, 0, 90, 0, 0, ex_normal, bm_smile, bf_stand, ba_down, 0},
    {0, 0, 95, 0, 0, ex_blink, bm_smile, bf_stand, ba_down, 0},
    // 4-7 waddle, footfalls on the first and third
    {0, 0, 96, 4, 0, ex_normal, bm_smile, bf_step_a, ba_out, 0},
    {0, 0, 104, 0, 0, ex_normal, bm_smile, bf_stand, ba_down, 0},
    {0, 0, 96, -4, 0, ex_normal, bm_smile, bf_step_b, ba_out, 0},
    {0, 0, 104, 0, 0, ex_normal, bm_smile, bf_stand, ba_down, 0},
    // 8-11 in the air
    {0, -6, 112, 0, 0, ex_fierce, bm_open, bf_tuck, ba_up, pf_air},
    {0, -6, 112, 0, 0, ex_fierce, bm_open, bf_tuck, ba_up, pf_air},
    {0, -6, 112, 0, 0, ex_fierce, bm_open, bf_tuck, ba_up, pf_air},
    {0, -6, 112, 0, 0, ex_fierce, bm_open, bf_tuck, ba_up, pf_air},
    // 12 flinch, 13 knocked flying, 14 down on its back, 15 getting up
    {-2, 0, 86, -14, 0, ex_hurt, bm_open, bf_stand, ba_out, 0},
    {0, -6, 100, -40, 0, ex_hurt, bm_open, bf_up, ba_out, pf_air},
    {0, 0, 70, -70, 0, ex_ko, bm_open, bf_up, ba_out, fx_stars},
    {0, 0, 86, -12, 0, ex_sad, bm_frown, bf_kneel, ba_down, fx_sweat},
    // 16-17 hopping along after someone
    {3, -8, 112, 6, 0, ex_happy, bm_open, bf_tuck, ba_up, pf_air},
    {0, 0, 84, 0, 0, ex_happy, bm_smile, bf_stand, ba_out, 0},
    // 18-19 laughing
    {0, 0, 96, -10, 0, ex_laugh, bm_open, bf_stand, ba_cheer, 0},
    {0, 0, 90, 6, 0, ex_laugh, bm_grin, bf_stand, ba_down, 0},
    // 20 surprised, 21 happy, 22 determined, 23 troubled
    {0, -5, 110, -8, 0, ex_surprised, bm_o, bf_tuck, ba_up, pf_air | fx_exclaim},
    {0, 0, 100, 0, 0, ex_happy, bm_open, bf_stand, ba_cheer, fx_sparkle},
    {0, 0, 94, 10, 0, ex_fierce, bm_grin, bf_stand, ba_forward, 0},
    {0, 0, 90, 18, 0, ex_sad, bm_frown, bf_stand, ba_down, fx_sweat},
    // 24-27 victory bounces, the last one held
    {0, 0, 84, 0, 0, ex_happy, bm_grin, bf_stand, ba_down, 0},
    {0, -6, 112, 0, 0, ex_happy, bm_open, bf_tuck, ba_up, pf_air},
    {0, -10, 108, 0, 0, ex_laugh, bm_open, bf_tuck, ba_cheer, pf_air | fx_sparkle},
    {0, 0, 100, 0, 0, ex_happy, bm_grin, bf_stand, ba_cheer, fx_sparkle},
};

// dx tells the attack: it draws back to -2, lunges to 6, eases to 4 and returns to 0. The last
// cell equals the first idle cell, so the change back to idle shows no jump.
const BallPose k_bite[4] = {
    {-2, 0, 90, -10, 0, ex_fierce, bm_frown, bf_stand, ba_back, 0},
    {6, 0, 92, 14, 0, ex_fierce, bm_bite, bf_step_a, ba_back, fx_speed},
    {4, 0, 96, 8, 0, ex_fierce, bm_open, bf_stand, ba_down, 0},
    {0, 0, 100, 0, 0, ex_normal, bm_smile, bf_stand, ba_down, 0},
};

// Cell 0 crouches uncurled. The other three have curl 1 and turn 90 degrees at a time (90, 180,
// 270), so one more equal step would complete the circle, while dx grows 2, 6, 8.
const BallPose k_roll_dash[4] = {
    {0, 0, 84, 20, 0, ex_fierce, bm_frown, bf_kneel, ba_back, 0},
    {2, 0, 100, 90, 1, ex_fierce, bm_smile, bf_stand, ba_down, fx_speed},
    {6, 0, 100, 180, 1, ex_fierce, bm_smile, bf_stand, ba_down, fx_speed},
    {8, 0, 100, 270, 1, ex_fierce, bm_smile, bf_stand, ba_down, fx_speed},
};

// Cheeks puff first, then the mouth opens round while dx moves to 2. The last cell repeats the
// first idle cell.
const BallPose k_spit[4] = {
    {0, 0, 96, -6, 0, ex_fierce, bm_puff, bf_stand, ba_down, 0},
    {2, 0, 104, 4, 0, ex_fierce, bm_o, bf_stand, ba_back, 0},
    {1, 0, 98, 0, 0, ex_normal, bm_smile, bf_stand, ba_down, 0},
    {0, 0, 100, 0, 0, ex_normal, bm_smile, bf_stand, ba_down, 0},
};

// The curled cells turn by thirds, 120 then 240, instead of the quarters of the roll dash. The
// last cell uncurls with a hurt face and dx falls from 6 to 3, which reads as a bounce off the
// target.
const BallPose k_tackle[4] = {
    {-2, 0, 84, 16, 0, ex_fierce, bm_frown, bf_kneel, ba_back, 0},
    {0, 0, 100, 120, 1, ex_fierce, bm_smile, bf_stand, ba_down, 0},
    {6, 0, 100, 240, 1, ex_fierce, bm_smile, bf_stand, ba_down, fx_speed},
    {3, 0, 92, 10, 0, ex_hurt, bm_open, bf_stand, ba_out, 0},
};

// It has the same 120 and 240 turns as the ground tackle, but dy goes -8, -2, 0 and pf_air is set
// just for the two raised cells. Dust appears on the landing cell, where dy is 0 again.
const BallPose k_leap_tackle[4] = {
    {-2, 0, 82, 16, 0, ex_fierce, bm_frown, bf_kneel, ba_back, 0},
    {0, -8, 100, 120, 1, ex_fierce, bm_smile, bf_stand, ba_down, pf_air},
    {6, -2, 100, 240, 1, ex_fierce, bm_smile, bf_stand, ba_down, pf_air | fx_speed},
    {3, 0, 86, 0, 0, ex_happy, bm_grin, bf_kneel, ba_out, fx_dust},
};

}  // namespace

// Cells below 28 index the main table directly; higher ones are split into a row start and a
// column. Cell 62 gives f = 2 and row 60, so it returns k_spit[2].
BallPose marubo_cell_pose(int cell)
{
    // Only the upper bound is tested, so callers must pass 0 or more.
    if (cell < 28) return k_cells[cell];
    int f = cell % 4;
    // The case labels are the first cell of each row and must stay multiples of 4 to be matched.
    switch (cell - f) {
    case 32: return k_bite[f];
    case 36: return k_roll_dash[f];
    case 60: return k_spit[f];
    case 64: return k_tackle[f];
    case 68: return k_leap_tackle[f];
    // Rows without a table of their own show idle: cell 45 gives f = 1 and k_cells[1].
    default: return k_cells[f];
    }
}
