// The heroine's shadow and sprite, the HUD of the top-left corner and her debug overlay.
#include "action/action.h"
#include "shell/shell.h"
#include "platform/graphics.h"
#include "platform/text.h"

// The boxes show the edges player_update last rebuilt, so they stay put during a hit-stop.
static void draw_debug_boxes()
{
    const Player& p = g_player;
    // The attack box stays visible from the active cell to the move's end, not just on that cell.
    if (p.attacking && p.anim_cell >= p.move.active_cell)
        debug_box(p.attack_box, 1, g_orange_colour);
    debug_box(p.body_box, p.move.invulnerable, g_red_colour);
}

static void draw_debug_texts(int32_t sx)
{
    const Player& p = g_player;
    unsigned c = g_red_colour;
    RenderTextFormatted(200, 0, c, "   x:%.f", (double)p.x);
    RenderTextFormatted(200, 20, c, "  sc:%d[%d]", (int32_t)g_scroll, sx);
    RenderTextFormatted(200, 40, c, "time:%d", g_frame / 60);
    if (g_input_lock) RenderTextFormatted(200, 60, c, "デモ中");
    else RenderTextFormatted(200, 60, c, "デモ終了");
    RenderTextFormatted(0, 40, c, "name\t:%s", p.name);
    RenderTextFormatted(0, 55, c, "str\t:%d", p.strength);
    RenderTextFormatted(0, 70, c, "spd\t:%.1f", (double)p.walk_speed);
    RenderTextFormatted((int32_t)(g_scroll + p.x), (int32_t)p.y, c, "アニメ:%d/%d", p.anim_timer,
                        p.anim_cell);
}

// Only reads the heroine's state, so play_frame can call it during a hit-stop to redraw the frozen
// pose.
void draw_player_and_hud()
{
    const Player& p = g_player;
    // Each part is truncated separately, as the backdrop does with the scroll: -10.5 and 100.25
    // give 90, while truncating their sum would give 89.
    int32_t sx = (int32_t)g_scroll + (int32_t)p.x;
    int32_t hx = g_hud_x, hy = g_hud_y;
    draw_shadow(sx);
    if (g_debug_flag) draw_debug_boxes();

    // During a move the base is its id, so cell 1 of move 32 is sheet cell 33.
    int32_t cell = p.anim_base + p.anim_cell;
    int32_t picture = (cell >= 0 && cell < 76) ? g_player_sheet[cell] : -1;
    if (p.facing == 1) BlitPicture(sx, (int32_t)p.y, picture, 1);
    else BlitPictureMirrored(sx, (int32_t)p.y, picture, 1);

    RenderTextFormatted(4, 4, g_text_colour, "STAGE%d", g_stage + 1);
    draw_number(76, 4, g_score, 8);
    // Enemies still to spawn and those lying at 0 count as remaining.
    RenderTextFormatted(4, hy + 32, g_text_colour, "残り %d体", g_stage_total - g_killed);
    draw_bar(hx, hy, p.hp, p.hp_max, 100, 1);
    // The bar shows the part above the last full hundred, the digit the hundreds.
    draw_bar(hx, hy + 12, p.gauge, p.gauge_max, 100, 2);
    // Placed by hp_max, not hp, so it doesn't shift as health drops.
    BlitPicture(hx + p.hp_max + 4, hy, g_life_image, 1);
    // A gauge of 250 picks digit 2.
    BlitPicture(hx + p.hp_max + 8, hy + 4, g_digit_images[(p.gauge / 100) % 10], 1);
    BlitPicture(hx - 32, hy, g_face_mini_images[g_character + 1], 1);

    if (g_debug_flag) draw_debug_texts(sx);
}
