// Drawing the projectiles and enemies, the boss's attack effect, and the target display.
#include "action/action.h"
#include "shell/shell.h"
#include "platform/graphics.h"
#include "platform/text.h"

int32_t enemy_face(int32_t type)
{
    switch (type) {
    case 0: return 14;
    case 1: return 15;
    case 2: return 3;
    case 3: return 4;
    default: return 0;
    }
}

static void debug_overlay(int32_t i, int32_t sx, int32_t sy)
{
    const Enemy& e = g_enemies[i];
    RenderTextFormatted(sx + 10, sy - 20, g_red_colour, "アニメ%d/%d", e.anim_timer, e.anim_cell);
    RenderTextFormatted(sx + 10, sy - 40, g_red_colour, "技種別:%d", (int)e.move.type);
    RenderTextFormatted(sx + 10, sy - 60, g_red_colour, "アニメ番号:%d", e.action);
    RenderTextFormatted(sx + 10, sy - 80, g_red_colour, "インパクト:%d", e.move.active_cell);
    RenderTextFormatted(sx, sy, g_red_colour, "%d", i);
    RenderTextFormatted(sx, sy + 20, g_red_colour, "%d", e.state_frames);
    RenderBox(sx, sy + 20 - e.aggression, sx + 10, sy + 20, g_text_colour, 1);
    RenderBox(sx, sy + 20 - e.threshold, sx + 10, sy + 20, g_text_colour, 0);
    int32_t c = e.move.active_cell;
    if (e.attacking && (e.anim_cell == c || e.anim_cell == c + 1))
        debug_box(e.attack_box, 1, g_orange_colour);
    debug_box(e.body_box, e.move.invulnerable, g_red_colour);
}

static void debug_distance(int32_t i, int32_t sx, int32_t sy)
{
    switch (enemy_distance_class(i)) {
    case 0: RenderTextFormatted(sx, sy, g_red_colour, "近い"); break;
    case 1: RenderTextFormatted(sx, sy, g_orange_colour, "ふつう"); break;
    default: RenderTextFormatted(sx, sy, g_text_colour, "遠い"); break;
    }
}

// Only the boss shows its moves' effect, in every cell of the move.
static void boss_effect(const Enemy& e, int32_t o, int32_t sy)
{
    int32_t p = e.move.power;
    if (e.type != 3 || !e.attacking || p < 1 || p > 4) return;
    int32_t picture = g_effect_images[(p - 1) * 4 + e.anim_cell];
    int32_t ex = (int32_t)e.x + o;
    if (e.dir == -1) BlitPictureMirrored(ex - e.move.box_dx, sy + e.move.box_dy, picture, 1);
    else BlitPicture(ex + e.move.box_dx, sy + e.move.box_dy, picture, 1);
}

// The enemy hit last, while its hit still stands; it may already be gone.
static void target_display()
{
    if (g_last_hit < 0 || g_last_hit > 3) return;
    const Enemy& e = g_enemies[g_last_hit];
    if (!e.hit_by_swing) return;
    BlitPicture(184, g_hud_y, g_face_mini_images[enemy_face(e.type)], 1);
    draw_bar(216, g_hud_y, e.hp, e.hp_max, 100, 3);
    RenderTextFormatted(216, g_hud_y + 12, g_text_colour, "%s", e.name);
}

void draw_shots_and_enemies()
{
    shots_pass();
    int32_t o = (int32_t)g_scroll;
    bool any_drawn = false;
    for (int32_t i = 0; i < 4; i++) {
        const Enemy& e = g_enemies[i];
        if (!e.active) continue;
        // The left bound ignores the camera, so enemies far off to the left count as drawn.
        if (!(e.x >= -64.0f && e.x <= 320.0f - g_scroll)) continue;
        int32_t sx = (int32_t)e.x + o, sy = (int32_t)e.y;
        if (g_debug_flag) debug_overlay(i, sx, sy);
        // A dying enemy blinks two frames off, two on.
        if (e.hp <= 0 && e.action == action_down && (e.state_frames / 2) % 2 == 0) continue;
        any_drawn = true;
        int32_t picture = g_enemy_sheets[e.type * 76 + e.action + e.anim_cell];
        if (e.dir == -1) BlitPictureMirrored(sx, sy, picture, 1);
        else BlitPicture(sx, sy, picture, 1);
        boss_effect(e, o, sy);
        draw_shadow(sx);
        if (g_debug_flag) debug_distance(i, sx, sy);
    }
    if (any_drawn) target_display();
}
