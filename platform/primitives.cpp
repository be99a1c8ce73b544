// Platform drawing settings and primitives: clear, brightness, colours, boxes, ellipses.
#include "platform/internal.h"
#include "platform/graphics.h"

#include <cmath>

static int clamp_channel(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// A colour code with the drawing brightness applied, as the renderer's draw colour.
static void set_draw_colour(unsigned colour)
{
    int r = (int)(colour >> 16 & 0xFF) * g_pf.draw.bright_r / 255;
    int g = (int)(colour >> 8 & 0xFF) * g_pf.draw.bright_g / 255;
    int b = (int)(colour & 0xFF) * g_pf.draw.bright_b / 255;
    SDL_SetRenderDrawBlendMode(g_pf.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(g_pf.renderer, (Uint8)r, (Uint8)g, (Uint8)b, 255);
}

int ClearTargetScreen()
{
    log_call(op_clear, 0, 0, 0, 0, 0, -1, 0, nullptr);
    if (!g_pf.started) return -1;
    SDL_SetRenderDrawColor(g_pf.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_pf.renderer);
    after_draw();
    return 0;
}

int SelectDrawTarget(int target)
{
    log_call(op_select_target, target, 0, 0, 0, 0, -1, 0, nullptr);
    g_pf.draw.target_back = target == draw_target_back ? 1 : 0;
    return 0;
}

int SetDrawingBrightness(int r, int g, int b)
{
    log_call(op_brightness, r, g, b, 0, 0, -1, 0, nullptr);
    g_pf.draw.bright_r = clamp_channel(r);
    g_pf.draw.bright_g = clamp_channel(g);
    g_pf.draw.bright_b = clamp_channel(b);
    return 0;
}

int SetKeyColour(int r, int g, int b)
{
    log_call(op_key_colour, r, g, b, 0, 0, -1, 0, nullptr);
    g_pf.draw.key_r = clamp_channel(r);
    g_pf.draw.key_g = clamp_channel(g);
    g_pf.draw.key_b = clamp_channel(b);
    return 0;
}

unsigned MakeColour(int r, int g, int b)
{
    return (unsigned)clamp_channel(r) << 16 | (unsigned)clamp_channel(g) << 8 |
           (unsigned)clamp_channel(b);
}

int RenderBox(int x1, int y1, int x2, int y2, unsigned colour, int filled)
{
    log_call(op_box, x1, y1, x2, y2, filled, -1, colour, nullptr);
    if (!g_pf.started) return -1;
    // A box whose far corner is not beyond its near one covers nothing.
    if (x2 <= x1 || y2 <= y1) return 0;
    set_draw_colour(colour);
    SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    if (filled) SDL_RenderFillRect(g_pf.renderer, &r);
    else SDL_RenderDrawRect(g_pf.renderer, &r);
    after_draw();
    return 0;
}

int RenderEllipse(int cx, int cy, int rx, int ry, unsigned colour, int filled)
{
    log_call(op_ellipse, cx, cy, rx, ry, filled, -1, colour, nullptr);
    if (!g_pf.started || rx < 0 || ry < 0) return -1;
    set_draw_colour(colour);
    // Half the width of each row, measured half a pixel out so the ends are not pointed.
    int half[512];
    if (ry >= 512) ry = 511;
    for (int a = 0; a <= ry; a++) {
        double t = ry == 0 ? 0.0 : (double)a / (ry + 0.5);
        half[a] = (int)std::lround(rx * std::sqrt(1.0 - t * t));
    }
    for (int dy = -ry; dy <= ry; dy++) {
        int a = dy < 0 ? -dy : dy;
        int w = half[a];
        if (filled || a == ry) {
            SDL_RenderDrawLine(g_pf.renderer, cx - w, cy + dy, cx + w, cy + dy);
            continue;
        }
        // An outline row covers only what the row further out does not.
        int inner = half[a + 1] + 1;
        if (inner > w) inner = w;
        SDL_RenderDrawLine(g_pf.renderer, cx - w, cy + dy, cx - inner, cy + dy);
        SDL_RenderDrawLine(g_pf.renderer, cx + inner, cy + dy, cx + w, cy + dy);
    }
    after_draw();
    return 0;
}
