// The title screen and the two-item menu that also serves the game-over box.
#include "shell/shell.h"
#include "action/action.h"
#include "story/story.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/timing.h"

#include <cstdlib>

// Draws the title and a two-item menu whose cursor is shared with the game-over box. menu_input
// reads the pad, then lets g_state decide what a confirm press means: retry or title during play,
// start or quit on the title. title_state calls it before drawing the menu, so the bar shows a
// move on the same frame.
int32_t g_menu_cursor;

void title_state()
{
    RenderBox(0, 0, 320, 240, MakeColour(55, 55, 55), 1);
    menu_input();
    BlitPicture(0, 0, g_title_image, 1);
    title_menu_draw("-PUSH Z KEY-", "はじめる", "おわる");
}

void title_menu_draw(const char* prompt, const char* item0, const char* item1)
{
    RenderBox(0, 140, 320, 175, g_dark_colour, 1);
    // Half a second on, half a second off; a 12-byte prompt starts at (40 - 12) * 8 / 2 = 112.
    uint32_t t = (uint32_t)CurrentTimeMs(0);
    // Centred at 8 pixels a byte on the 320-pixel line.
    if ((t / 500) % 2 == 0)
        RenderTextFormatted((40 - bounded_length(prompt)) * 8 / 2, 150, g_text_colour, "%s",
                            prompt);
    RenderBox(0, 185 + 20 * g_menu_cursor, 320, 205 + 20 * g_menu_cursor, g_red_colour, 1);
    RenderTextFormatted(135, 190, g_text_colour, "%s", item0);
    RenderTextFormatted(140, 210, g_text_colour, "%s", item1);
}

void menu_input()
{
    if (ReadPadState(0x1001) & pad_up) g_menu_cursor = 0;
    else if (ReadPadState(0x1001) & pad_down) g_menu_cursor = 1;

    // Must come before the fade test, so a press made during a fade sets the latch and cannot act
    // later while still held.
    if (!confirm_pressed()) return;
    if (g_fading) return;  // the press is used up

    if (g_state == state_play) {
        if (g_menu_cursor == 0) {
            retry_stage();
            g_state = state_play;
        } else {
            new_game(-1);
            g_state = state_title;
        }
    } else if (g_state == state_title) {
        if (g_menu_cursor == 0) {
            int32_t stage = g_stage;
            // Held together with the confirm press, these buttons start at stage 1 or 2.
            if (ReadPadState(0x1001) & pad_button3) stage = 1;
            else if (ReadPadState(0x1001) & pad_button4) stage = 2;
            g_stage = stage;
            new_game(g_stage);
            g_state = state_story;
        } else {
            std::exit(1);
        }
    }
}
