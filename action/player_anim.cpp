// The heroine's animation step and what happens when a row runs out.
#include "action/action.h"
#include "shell/shell.h"

// Cells in the sheet row that starts at `base`; 0 for a row the sheet does not have.
static int32_t row_cells(int32_t base)
{
    switch (base) {
    case 0: case 4: case 24:
        return 4;
    case 8: case 12: case 13: case 14: case 15:
        return 1;
    case 28: case 32:
        return 3;
    case 36: case 40: case 44: case 48: case 56: case 60: case 64: case 68: case 72:
        return 4;
    default:
        return 0;
    }
}

static void advance_cell()
{
    Player& p = g_player;
    const MoveRecord& m = p.move;
    if (p.attacking && p.anim_base == 28 && p.anim_cell <= m.active_cell && p.anim_timer >= 5) {
        // The jab's start-up runs at double speed.
        p.anim_cell += 1;
        p.anim_timer = 0;
    } else if (p.anim_timer >= 10 || (p.hold_repeats > 0 && p.anim_timer >= 5)) {
        if (m.hold > 0 && p.attacking && p.anim_cell == m.active_cell && p.hold_repeats <= m.hold) {
            p.hold_repeats += 1;
            p.anim_timer = 0;
        } else {
            p.anim_cell += 1;
            p.anim_timer = 0;
            p.hold_repeats = 0;
        }
    }
}

static void row_ran_out()
{
    Player& p = g_player;
    if (p.action == action_getting_up) {
        idle_reset();
    } else if (p.action == action_down) {
        if (p.hp > 0 || g_debug_flag) {
            p.action = action_getting_up;
        } else {
            p.game_over = 1;
            g_input_lock = 1;
        }
        end_attack();
    } else if ((p.attacking && p.move.type == move_leap) || p.action == action_flinch ||
               p.action == action_knocked || p.action == action_victory) {
        // Held on the last cell until the update or the stage ends it.
        p.anim_cell = p.anim_cells - 1;
        p.anim_timer = 9;
    } else if (p.airborne) {
        p.anim_base = 8;
        end_attack();
    } else if (p.attacking) {
        p.move.invulnerable = 0;
        end_attack();
        idle_reset();
    } else {
        p.hurt = 0;
        p.move.invulnerable = 0;
        end_attack();
    }
}

void player_anim_step()
{
    Player& p = g_player;
    p.state_frames += 1;
    p.anim_timer += 1;
    int32_t cells = row_cells(p.anim_base);
    if (cells > 0) p.anim_cells = cells;
    advance_cell();
    if (p.anim_cell < p.anim_cells) return;
    row_ran_out();
}
