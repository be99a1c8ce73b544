// The stage overlay: frame counters, the clear test, the banner, the clear sequence and
// the game-over box.
#include "action/action.h"
#include "shell/shell.h"
#include "platform/graphics.h"
#include "platform/text.h"

#include <cstdint>

static void band() { RenderBox(0, 105, 320, 140, g_dark_colour, 1); }

void stage_overlay()
{
    uint8_t locked = g_input_lock;
    // Readers expect one more every frame; stop short of overflowing in a run of months.
    if (g_frame < INT32_MAX) g_frame += 1;
    if (locked) g_line_timer += 1;

    if (!g_stage_cleared && g_killed >= g_stage_total && !g_player.attacking &&
        !g_player.airborne) {
        g_stage_cleared = 1;
        end_attack();
        g_player.action = action_victory;
        g_input_lock = 1;
        g_slow_motion = 0;
    }

    // The banner's timer stands still once the game is over, so that it cannot unlock
    // input under the game-over menu.
    if (locked && !g_stage_cleared && !g_player.game_over) {
        if (g_line_timer >= 90) {
            g_bright = 255;
            g_input_lock = 0;
            g_line_timer = 0;
        } else {
            band();
            if ((g_frame / 9) % 2 == 0)
                RenderTextFormatted(125, 115, g_text_colour, "STAGE %d", g_stage + 1);
        }
    }

    if (g_stage_cleared) {
        band();
        RenderTextFormatted(100, 115, g_text_colour, "STAGE %d CLEAR", g_stage + 1);
        // The victory pose holds its last cell; then fade out, and at dark, the story.
        if (g_player.anim_cell >= g_player.anim_cells - 1) {
            if (g_bright > 10) g_fading = 1;
            else go_story(0);
        }
    }

    if (g_player.game_over) {
        band();
        RenderTextFormatted(115, 115, g_text_colour, "GAME OVER");
        RenderBox(0, 150 + 20 * g_menu_cursor, 320, 170 + 20 * g_menu_cursor, g_red_colour, 1);
        RenderTextFormatted(135, 155, g_text_colour, "RETRY");
        RenderTextFormatted(140, 175, g_text_colour, "EXIT");
    }
}
