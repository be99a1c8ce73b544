// Attack rows of the human fighters: Pimo's moves and the two robbers'.
#include "tools/assetgen/pic.h"

namespace {

// Both hands open; a single flag opens just one.
constexpr int open2 = pf_open_b | pf_open_f;
// Airborne with the front toe pointed, for kicks made with the front leg.
constexpr int air_toe = pf_air | pf_toe_f;

// These are all 17 values of a Pose without braces, so {GUARD} makes a whole entry. They equal the
// first cell of k_idle_guard in pic_poses.cpp; change both together, or a move that ends on GUARD
// will jump when the fighter returns to idle.
#define GUARD 0, 0, 6, 0, 22, 138, 42, 150, -24, -8, 24, 4, ex_fierce, 0, 0, 0, 0

// One row per move, from cell 28: wind-up, the active cell, recovery, last.
// dx dy lean tilt | back arm | front arm | back leg | front leg | face | flags | reach
const Pose k_pimo[12][4] = {
    {  // 28 jab with the lead hand
     {0, 0, 4, 0, 24, 136, 30, 128, -26, -8, 26, 4, ex_fierce, 0, 0, 0, 0},
     {2, 0, 12, 2, 26, 132, 0, 0, -30, -10, 28, 6, ex_shout, fx_swoosh, rc_front_arm, 16, 8},
     {1, 0, 8, 0, 24, 136, 56, 112, -28, -9, 26, 5, ex_fierce, 0, 0, 0, 0},
     {GUARD}},
    {  // 32 the other hand
     {0, 0, 4, 0, -24, 70, 40, 148, -26, -8, 26, 4, ex_fierce, 0, 0, 0, 0},
     {3, 0, 18, 2, 0, 0, 24, 150, -36, -14, 30, 8, ex_shout, fx_swoosh, rc_back_arm, 16, 8},
     {2, 0, 10, 0, 30, 110, 40, 148, -30, -10, 28, 6, ex_fierce, 0, 0, 0, 0},
     {GUARD}},
    {  // 36 lunging high kick
     {0, 0, -6, 0, -10, 60, 30, 140, -6, -3, 96, 12, ex_fierce, 0, 0, 0, 0},
     {4, 0, -24, -6, -50, 10, 20, 140, -6, -2, 0, 0, ex_shout, fx_swoosh | fx_speed, rc_front_leg, 16, 8},
     {3, 0, -8, 0, -10, 60, 30, 140, -6, -3, 96, 12, ex_fierce, 0, 0, 0, 0},
     {2, 0, 6, 0, 22, 138, 42, 150, -24, -8, 24, 4, ex_fierce, 0, 0, 0, 0}},
    {  // 40 knock-away: both palms
     {-2, 0, -6, 0, -40, 110, -30, 112, -22, -8, 20, 4, ex_fierce, open2, 0, 0, 0},
     {3, 0, 16, 0, 0, 0, 0, 0, -38, -12, 36, 2, ex_shout, open2 | fx_wave, rc_both_arms, 13, 4},
     {3, 0, 14, 0, 0, 0, 0, 0, -38, -12, 36, 2, ex_fierce, open2, rc_both_arms, 12, 6},
     {1, 0, 6, 0, 22, 138, 42, 150, -24, -8, 24, 4, ex_fierce, 0, 0, 0, 0}},
    {  // 44 flying kick, held
     {-4, -13, -25, -4, -70, -40, 110, 150, 60, -70, 0, 0, ex_shout, air_toe | fx_dive, rc_front_leg, 8, 14},
     {-4, -13, -25, -4, -74, -44, 112, 152, 60, -70, 0, 0, ex_shout, air_toe | fx_dive, rc_front_leg, 8, 14},
     {-4, -13, -25, -4, -70, -40, 110, 150, 60, -70, 0, 0, ex_shout, air_toe | fx_dive, rc_front_leg, 8, 14},
     {-4, -13, -25, -4, -74, -44, 112, 152, 60, -70, 0, 0, ex_shout, air_toe | fx_dive, rc_front_leg, 8, 14}},
    {  // 48 spinning air kick
     {0, -10, 20, 6, 30, 130, 50, 140, 70, -30, 100, -20, ex_fierce, pf_air, 0, 0, 0},
     {0, -10, -30, -6, -60, -20, 60, 140, 40, -40, 0, 0, ex_shout, air_toe | fx_spin | fx_swoosh,
      rc_front_leg, 14, -1},
     {0, -10, -12, 0, -40, 0, 80, 150, 50, -40, 70, 40, ex_fierce, pf_air | fx_spin, 0, 0, 0},
     {0, -10, 20, 6, 30, 130, 50, 140, 70, -30, 100, -20, ex_fierce, pf_air, 0, 0, 0}},
    {  // 52 unused: the jump pose
     {0, -6, 6, 0, -60, -30, 70, 140, 8, -72, 78, -6, ex_fierce, pf_air, 0, 0, 0},
     {0, -6, 6, 0, -60, -30, 70, 140, 8, -72, 78, -6, ex_fierce, pf_air, 0, 0, 0},
     {0, -6, 6, 0, -60, -30, 70, 140, 8, -72, 78, -6, ex_fierce, pf_air, 0, 0, 0},
     {0, -6, 6, 0, -60, -30, 70, 140, 8, -72, 78, -6, ex_fierce, pf_air, 0, 0, 0}},
    {  // 56 air slam: both fists hammer down
     {0, -10, -10, -10, -150, -175, 140, 180, 30, -40, 60, -10, ex_fierce, pf_air, 0, 0, 0},
     {0, -10, 24, 10, 0, 0, 0, 0, -20, -60, 40, -30, ex_shout, pf_air | fx_swoosh, rc_both_arms, 6, 12},
     {0, -10, 20, 10, 0, 0, 0, 0, -20, -60, 40, -30, ex_fierce, pf_air, rc_both_arms, 4, 14},
     {0, -10, 20, 10, 0, 0, 0, 0, -20, -60, 40, -30, ex_fierce, pf_air, rc_both_arms, 4, 14}},
    {  // 60 special: a charged flurry on the spot
     {-3, 0, 10, 2, 30, 120, 0, 0, -34, -12, 32, 4, ex_shout, fx_aura | fx_flurry, rc_front_arm, 12, 4},
     {-3, 0, 14, 2, 0, 0, 30, 140, -34, -12, 32, 4, ex_shout, fx_aura | fx_flurry, rc_back_arm, 13, 9},
     {-3, 0, 10, 2, 25, 125, 0, 0, -34, -12, 32, 4, ex_shout, fx_aura | fx_flurry, rc_front_arm, 12, 10},
     {-3, 0, 14, 2, 0, 0, 35, 135, -34, -12, 32, 4, ex_shout, fx_aura | fx_flurry, rc_back_arm, 13, 2}},
    {  // 64 special finisher: a dashing energy punch
     {-3, 0, 22, 6, 30, 120, -40, 60, -40, -20, 50, -10, ex_fierce, fx_aura, 0, 0, 0},
     {4, 0, 30, 8, -60, -30, 0, 0, -56, -24, 46, 10, ex_shout, fx_aura | fx_fist_glow | fx_speed,
      rc_front_arm, 15, 9},
     {4, 0, 26, 6, -50, -20, 0, 0, -56, -24, 46, 10, ex_shout, fx_aura | fx_fist_glow, rc_front_arm, 14, 9},
     {2, 0, 10, 0, 22, 138, 42, 150, -24, -8, 24, 4, ex_fierce, 0, 0, 0, 0}},
    {  // 68 special: rising spinning leap kick
     {0, -12, -24, -6, -80, -40, 60, 150, 20, -30, 0, 0, ex_shout, air_toe | fx_spin | fx_lines_up,
      rc_front_leg, 12, -6},
     {0, -14, -50, -10, -120, -80, 100, 170, 30, -20, 0, 0, ex_shout, air_toe | fx_spin | fx_lines_up,
      rc_front_leg, 4, -16},
     {0, -12, 10, 0, 40, 140, -60, -30, 0, 0, 60, -20, ex_shout,
      pf_air | pf_toe_b | fx_spin | fx_lines_up, rc_back_leg, 12, -2},
     {0, -12, 10, 6, 40, 130, 60, 140, 80, -40, 100, -30, ex_fierce, pf_air | fx_spin | fx_lines_up, 0, 0, 0}},
    {  // 72 special: diving kick down and forward
     {0, -10, -10, 0, -40, -10, 140, 160, 10, -70, 80, -10, ex_fierce, pf_air, 0, 0, 0},
     {0, -8, 38, 10, -110, -95, -80, -60, -40, -80, 0, 0, ex_shout, air_toe | fx_dive, rc_front_leg, 10, 18},
     {0, -8, 38, 10, -112, -97, -82, -62, -42, -82, 0, 0, ex_shout, air_toe | fx_dive, rc_front_leg, 10, 18},
     {0, -8, 38, 10, -110, -95, -80, -60, -40, -80, 0, 0, ex_shout, air_toe | fx_dive, rc_front_leg, 10, 18}},
};

// The robbers share a punch, a taunt and a ground-pound; the second move and the
// special differ: haymaker and charge for the big one, uppercut and knife for the thin.
const Pose k_punch[4] = {
    {0, 0, 4, 0, 24, 136, 30, 120, -24, -8, 24, 4, ex_fierce, 0, 0, 0, 0},
    {3, 0, 16, 2, 26, 132, 0, 0, -30, -10, 30, 6, ex_shout, fx_swoosh, rc_front_arm, 18, 4},
    {1, 0, 8, 0, 24, 136, 56, 112, -26, -9, 26, 5, ex_fierce, 0, 0, 0, 0},
    {GUARD}};

// The lean swings from -8 to 42 as the raised fists come down. The two middle cells keep the same
// reach, 10 and 28, so the hands stay planted while the lean eases to 40 and the face calms. The
// last cell is only halfway up and does not return to the guard.
const Pose k_pound[4] = {
    {0, 0, -8, -6, -150, -175, 140, 180, -16, -6, 18, 4, ex_shout, 0, 0, 0, 0},
    {2, 0, 42, 14, 0, 0, 0, 0, -40, -40, 60, -20, ex_shout, fx_dust, rc_both_arms, 10, 28},
    {2, 0, 40, 14, 0, 0, 0, 0, -40, -40, 60, -20, ex_fierce, fx_dust, rc_both_arms, 10, 28},
    {1, 0, 16, 6, 20, 60, 30, 70, -24, -20, 34, -6, ex_fierce, 0, 0, 0, 0}};

// A cell that names a reach limb leaves that limb's two angles at 0, as the front arm does in the
// second cell here. The last cell has the limb angles of GUARD but dx 2 and lean 8, so it is
// written out in full.
const Pose k_haymaker[4] = {
    {-2, 0, -10, -4, 20, 120, -110, -150, -20, -8, 24, 4, ex_fierce, 0, 0, 0, 0},
    {4, 0, 24, 4, 20, 120, 0, 0, -40, -14, 36, 8, ex_shout, fx_swoosh, rc_front_arm, 18, 2},
    {4, 0, 22, 6, 20, 120, 100, 40, -40, -14, 36, 8, ex_fierce, 0, 0, 0, 0},
    {2, 0, 8, 0, 22, 138, 42, 150, -24, -8, 24, 4, ex_fierce, 0, 0, 0, 0}};

// After the wind-up the body holds dx 6 and lean 40 while the legs alternate; the second and
// fourth cells are identical. There is no reach limb and no recovery, so the row ends still
// running.
const Pose k_charge[4] = {
    {-2, 0, 24, 10, -20, 60, 20, 110, -30, -30, 40, -10, ex_fierce, 0, 0, 0, 0},
    {6, 0, 40, 10, -30, 40, 10, 100, -50, -30, 40, 0, ex_shout, fx_speed, 0, 0, 0},
    {6, 0, 40, 10, -30, 40, 10, 100, -20, -60, 50, -10, ex_shout, fx_speed, 0, 0, 0},
    {6, 0, 40, 10, -30, 40, 10, 100, -50, -30, 40, 0, ex_shout, fx_speed, 0, 0, 0}};

// The first two cells differ only in the second front arm angle, 120 against 150, which waves the
// open hand. The last two drop both arms behind the body for the laugh and change by a few
// degrees.
const Pose k_taunt[4] = {
    {0, 0, -4, -6, -30, 40, 70, 120, -8, -3, 10, 4, ex_smirk, pf_open_f, 0, 0, 0},
    {0, 0, -4, -6, -30, 40, 70, 150, -8, -3, 10, 4, ex_smirk, pf_open_f, 0, 0, 0},
    {0, 0, -8, -14, -34, 44, -34, 50, -8, -3, 10, 4, ex_laugh, 0, 0, 0, 0},
    {0, 0, -6, -10, -32, 42, -32, 48, -8, -3, 10, 4, ex_laugh, 0, 0, 0, 0}};

// The lean unwinds from 16 through 4 to -6 while the front arm goes from low behind the body to
// the reach point and then up to 150 and 176, so the rise comes from the whole body.
const Pose k_uppercut[4] = {
    {-1, 0, 16, 6, 24, 136, -20, 40, -30, -30, 40, -20, ex_fierce, 0, 0, 0, 0},
    {2, 0, 4, -6, 24, 136, 0, 0, -26, -10, 28, 4, ex_shout, fx_swoosh, rc_front_arm, 15, 2},
    {2, 0, -6, -10, 24, 136, 150, 176, -20, -6, 22, 4, ex_fierce, 0, 0, 0, 0},
    {GUARD}};

// fx_knife is set only on the wind-up. In the active cell the hand is open and the knife flag is
// gone, so keep those two changes on the same cell. The arm is stretched by its angles, 84 and 96,
// and no reach limb is named.
const Pose k_knife[4] = {
    {-1, 0, -10, -4, 20, 120, -140, -170, -20, -6, 24, 4, ex_fierce, fx_knife, 0, 0, 0},
    {3, 0, 18, 4, 10, 60, 84, 96, -34, -12, 30, 6, ex_shout, pf_open_f | fx_swoosh, 0, 0, 0},
    {3, 0, 20, 6, 10, 60, 60, 40, -34, -12, 30, 6, ex_fierce, pf_open_f, 0, 0, 0},
    {GUARD}};

// Two poses play twice: cells 2 and 3 repeat 0 and 1. Unlike the attack row, every cell carries
// fx_knife, so the knife stays in hand throughout.
const Pose k_knife_taunt[4] = {
    {0, 0, -4, -8, -30, 40, 40, 150, -8, -3, 10, 4, ex_smirk, fx_knife, 0, 0, 0},
    {0, 0, -4, -8, -30, 40, 50, 170, -8, -3, 10, 4, ex_laugh, fx_knife, 0, 0, 0},
    {0, 0, -4, -8, -30, 40, 40, 150, -8, -3, 10, 4, ex_smirk, fx_knife, 0, 0, 0},
    {0, 0, -4, -8, -30, 40, 50, 170, -8, -3, 10, 4, ex_laugh, fx_knife, 0, 0, 0}};

#undef GUARD

}  // namespace

// Cell 57 gives row (57 - 28) / 4 = 7 and column 57 % 4 = 1, the striking cell of the air slam.
// The plain cell % 4 works as the column because 28 is itself a multiple of 4.
Pose pimo_move_pose(int cell)
{
    // Callers must pass 28 or more, as humanoid_cell_pose does. Integer division truncates toward
    // zero, so 27 would give row 0 and not a negative row.
    int row = (cell - 28) / 4;
    // The table covers cells 28 to 75. Cell 76 gives row 12 and gets the first idle cell whatever
    // its column. That call cannot loop back here, since cell 0 is below the range that
    // humanoid_cell_pose passes on.
    if (row < 0 || row >= 12) return humanoid_cell_pose(ca_pimo, 0);
    return k_pimo[row][cell % 4];
}

// Cell 39 gives f = 3 and row 36, so the thin robber returns to the guard there while the big one
// is still at dx 2. Rows 32 and 68 ignore the id.
Pose robber_move_pose(int id, int cell)
{
    // Every id except ca_robber2 gets the big robber's rows.
    bool thin = id == ca_robber2;
    int f = cell % 4;
    switch (cell - f) {
    case 32: return k_punch[f];
    case 36: return thin ? k_uppercut[f] : k_haymaker[f];
    case 60: return thin ? k_knife[f] : k_charge[f];
    case 64: return thin ? k_knife_taunt[f] : k_taunt[f];
    case 68: return k_pound[f];
    // Rows without a case, such as 28 and 40, fall back to idle, so the robbers' moves start at 32
    // where Pimo's start at 28. f is below 4, so the call returns from the idle tables and does
    // not recurse again.
    default: return humanoid_cell_pose(id, f);
    }
}
