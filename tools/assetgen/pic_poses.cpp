// The shared cells of every humanoid sheet: idle, walk, air, hurt, story and victory poses.
#include "tools/assetgen/pic.h"

namespace {

constexpr int open2 = pf_open_b | pf_open_f;

// dx dy lean tilt | back arm | front arm | back leg | front leg | face | flags
const Pose k_idle_relaxed[4] = {
    {0, 0, 0, 0, -8, -3, 8, 18, -5, -2, 6, 3, ex_normal, 0, 0, 0, 0},
    {0, 0, 1, 2, -9, -4, 9, 21, -5, -2, 6, 3, ex_normal, 0, 0, 0, 0},
    {0, 0, 2, 3, -10, -5, 10, 24, 10, -12, 18, -8, ex_normal, 0, 0, 0, 0},
    {0, 0, 1, 2, -9, -4, 9, 21, -5, -2, 6, 3, ex_blink, 0, 0, 0, 0},
};

// The second and fourth cells share one pose and differ only in the blink, so the body sways out
// and back over the four cells.
const Pose k_idle_guard[4] = {
    {0, 0, 6, 0, 22, 138, 42, 150, -24, -8, 24, 4, ex_fierce, 0, 0, 0, 0},
    {0, 0, 7, 2, 24, 136, 44, 146, -25, -9, 25, 3, ex_fierce, 0, 0, 0, 0},
    {0, 0, 8, 3, 26, 134, 46, 143, -16, -22, 34, -6, ex_fierce, 0, 0, 0, 0},
    {0, 0, 7, 2, 24, 136, 44, 146, -25, -9, 25, 3, ex_blink, 0, 0, 0, 0},
};

// The last two cells are the first two with front and back limbs exchanged: the back arm's 28, 50
// in cell 0 is the front arm's in cell 2. Change both halves together or the stride will limp.
const Pose k_walk[4] = {
    {0, 0, 5, 0, 28, 50, -28, -14, -24, -34, 26, 8, ex_normal, 0, 0, 0, 0},
    {0, 0, 5, 0, 6, 24, -6, 10, 18, -44, 2, 0, ex_normal, 0, 0, 0, 0},
    {0, 0, 5, 0, -28, -14, 28, 50, 26, 8, -24, -34, ex_normal, 0, 0, 0, 0},
    {0, 0, 5, 0, -6, 10, 6, 24, 2, 0, 18, -44, ex_normal, 0, 0, 0, 0},
};

// The leg angles are those of k_walk, so both walks step alike; just the raised arms, the lean and
// the face differ.
const Pose k_walk_guard[4] = {
    {0, 0, 8, 0, 26, 130, 40, 140, -24, -34, 26, 8, ex_fierce, 0, 0, 0, 0},
    {0, 0, 8, 0, 22, 134, 44, 146, 18, -44, 2, 0, ex_fierce, 0, 0, 0, 0},
    {0, 0, 8, 0, 30, 126, 36, 136, 26, 8, -24, -34, ex_fierce, 0, 0, 0, 0},
    {0, 0, 8, 0, 22, 134, 44, 146, 2, 0, 18, -44, ex_fierce, 0, 0, 0, 0},
};

// This holds cells 8 to 27, so a cell's index is its number minus 8 and no entry may be dropped or
// inserted without moving the rest. The air pose fills four entries so that each cell of that row
// is valid.
const Pose k_common[20] = {
    // 8 in the air
    {0, -6, 6, 0, -60, -30, 70, 140, 8, -72, 78, -6, ex_fierce, pf_air, 0, 0, 0},
    {0, -6, 6, 0, -60, -30, 70, 140, 8, -72, 78, -6, ex_fierce, pf_air, 0, 0, 0},
    {0, -6, 6, 0, -60, -30, 70, 140, 8, -72, 78, -6, ex_fierce, pf_air, 0, 0, 0},
    {0, -6, 6, 0, -60, -30, 70, 140, 8, -72, 78, -6, ex_fierce, pf_air, 0, 0, 0},
    // 12 flinch, 13 knocked flying, 14 down, 15 getting up
    {-3, 0, -20, -18, -40, -70, 50, 82, -12, -4, 20, 12, ex_hurt, open2, 0, 0, 0},
    {0, -6, -62, -20, 120, 150, 100, 128, 52, 24, 72, 52, ex_hurt, pf_air | open2, 0, 0, 0},
    {4, 0, -90, 0, 70, 84, 96, 80, 86, 92, 92, 86, ex_ko, fx_stars, 0, 0, 0},
    {0, 0, 22, 16, 14, 20, 48, 104, 4, -88, 86, 2, ex_sad, fx_sweat, 0, 0, 0},
    // 16-17 talking with gestures
    {0, 0, 3, -4, -10, -4, 62, 140, -5, -2, 6, 3, ex_talk, pf_open_f, 0, 0, 0},
    {0, 0, 2, 2, -10, -4, 82, 96, -5, -2, 6, 3, ex_normal, pf_open_f, 0, 0, 0},
    // 18-19 laughing, nodding
    {0, 0, -6, -16, 24, 84, 30, 88, -5, -2, 6, 3, ex_laugh, 0, 0, 0, 0},
    {0, 0, 5, 10, 20, 76, 26, 82, -5, -2, 6, 3, ex_happy, 0, 0, 0, 0},
    // 20 surprised, 21 happy, 22 determined, 23 troubled
    {-1, 0, -12, -10, -34, -150, 48, 152, -9, -4, 12, 8, ex_surprised, open2 | fx_exclaim, 0, 0, 0},
    {0, -3, 0, -12, -125, -160, 128, 166, -10, -20, 14, -12, ex_happy, pf_air | open2 | fx_sparkle, 0, 0, 0},
    {0, 0, 10, 4, 34, 140, 56, 122, -30, -10, 30, 6, ex_fierce, 0, 0, 0, 0},
    {0, 0, 8, 18, 8, 44, 12, 48, -3, -1, 4, 2, ex_sad, fx_sweat, 0, 0, 0},
    // 24-27 victory: gather, punch up, leap, the held pose
    {0, 0, 16, 12, 30, 122, 40, 128, 38, -32, 56, -12, ex_fierce, 0, 0, 0, 0},
    {0, 0, 4, -6, -20, 30, 110, 150, -10, -5, 16, 6, ex_happy, 0, 0, 0, 0},
    {0, -7, 0, -10, -40, -20, 115, 160, -10, -52, 40, -30, ex_happy, pf_air | fx_sparkle, 0, 0, 0},
    {0, 0, 0, -6, -32, 46, 116, 162, -12, -4, 14, 5, ex_happy, fx_sparkle, 0, 0, 0},
};

}  // namespace

// Cells 0 to 7 depend on who is drawn, 8 to 27 are the same for everybody, and from 28 on each
// fighter has its own rows. The cell must not be negative.
Pose humanoid_cell_pose(int id, int cell)
{
    const Look& L = cast_look(id);
    // This must come before the lookups below, since k_common ends at cell 27. The move functions
    // may call back here, but with a cell below 4, so the recursion ends at once.
    if (cell >= 28) {
        if (id == ca_pimo) return pimo_move_pose(cell);
        if (id == ca_robber || id == ca_robber2) return robber_move_pose(id, cell);
        // Anyone without attack rows idles instead: cell 41 becomes cell 1.
        return humanoid_cell_pose(id, cell % 4);
    }
    if (cell < 4) return L.fighter ? k_idle_guard[cell] : k_idle_relaxed[cell];
    // The guarded walk is chosen by id and not by the fighter flag, so another character with that
    // flag idles on guard but walks relaxed.
    if (cell < 8) return id == ca_robber || id == ca_robber2 ? k_walk_guard[cell - 4] : k_walk[cell - 4];
    // Cell 20 reads entry 12, the surprised pose.
    return k_common[cell - 8];
}
