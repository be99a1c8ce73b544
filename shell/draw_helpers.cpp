// Bars, outlines, zero-padded numbers, shadows and debug boxes shared by every screen.
#include "shell/shell.h"
#include "action/action.h"
#include "platform/graphics.h"
#include "platform/text.h"

// A positive margin pushes the frame outwards on all four sides; a style other than 0 or 1 draws
// nothing.
void outline_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t margin, int32_t style)
{
    unsigned colour;
    if (style == 0) colour = g_dark_colour;
    else if (style == 1) colour = g_text_colour;
    else return;
    RenderBox(x1 - margin, y1 - margin, x2 + margin, y2 + margin, colour, 0);
}

void draw_bar(int32_t x, int32_t y, int32_t value, int32_t max, int32_t width, int32_t kind)
{
    int32_t l = x + 2, r = l + width, t = y + 2, b = y + 8;
    if (kind == 1) {
        RenderBox(l, t, r, b, MakeColour(150, 0, 0), 1);
        // At a third or less the background flashes, faster as value falls: p is 16 frames a phase
        // at value 30, but 3 at value 4.
        if (value <= max / 3) {
            int32_t p = (value + 1) / 2 + 1;
            if (p < 1) p = 1;  // hit points never go below 0; stay safe if they did
            if ((g_frame / p) % 2 == 0) RenderBox(l, t, r, b, g_red_colour, 1);
        }
        // Drawn last, so the red shows only in the part that is lost.
        if (max != 0) RenderBox(l, t, l + value * width / max, b, g_orange_colour, 1);
    } else if (kind == 2) {
        RenderBox(l, t, l + 100, b, g_dark_colour, 1);
        // The length wraps at width: with width 100, value 30 fills 30 pixels and 130 fills 30
        // again.
        if (width != 0) RenderBox(l, t, l + (value * width / 100) % width, b, g_green_colour, 1);
    } else if (kind == 3) {
        RenderBox(l, t, r, b, MakeColour(150, 0, 0), 1);
        if (width != 0) {
            // The bar shows the current lap and the picture the laps done. With width 300, value
            // 700 fills 100 pixels and picks picture 2; from 1500 on the picture stays at 4.
            RenderBox(l, t, l + value % width, b, g_orange_colour, 1);
            if (value >= 1500) BlitPicture(l, t, g_bar_images[4], 1);
            else if (value >= width) BlitPicture(l, t, g_bar_images[value / 300], 1);
        }
    }
    outline_box(l, t, r, b, 1, 1);
    outline_box(l, t, r, b, 2, 0);
    if (g_debug_flag) RenderTextFormatted(x, y - 12, g_text_colour, "%d", value);
}

// Works from the lowest digit leftwards, 8 pixels a step, with zeros once value runs out: 42 in 4
// digits gives 0042. Digits beyond the count are dropped.
void draw_number(int32_t x, int32_t y, int32_t value, int32_t digits)
{
    for (int32_t i = 0; i < digits; i++) {
        int32_t px = x + 7 * digits - 8 * i;
        if (value > 0) {
            RenderTextFormatted(px, y, g_text_colour, "%d", value % 10);
            value /= 10;
        } else {
            RenderTextFormatted(px, y, g_text_colour, "0");
        }
    }
}

void draw_shadow(int32_t x)
{
    RenderEllipse(x + 32, 224, 8, 3, g_dark_colour, 1);
}

void debug_box(HitBox box, uint8_t filled, unsigned colour)
{
    // Only the horizontal edges take the scroll, and it is made whole first so both move equally.
    int32_t s = (int32_t)g_scroll;
    RenderBox(box.left + s, box.top, box.right + s, box.bottom, colour, filled);
}
