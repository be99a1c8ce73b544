// HUD pieces: the digits, the special-stock icon, the hit-point bar layers, rank badges.
#include "tools/assetgen/pic.h"

#include <cmath>

namespace {

// Bold digits, 8 x 12 with two-pixel strokes.
const char* const k_digits[10][12] = {
    {"..####..", ".######.", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
     "##....##", "##....##", ".######.", "..####.."},
    {"...##...", "..###...", ".####...", "...##...", "...##...", "...##...", "...##...", "...##...",
     "...##...", "...##...", ".######.", ".######."},
    {"..####..", ".######.", "##....##", "......##", ".....##.", "....##..", "...##...", "..##....",
     ".##.....", "##......", "########", "########"},
    {".######.", "########", "......##", ".....##.", "...###..", "...####.", "......##", "......##",
     "......##", "##....##", ".######.", "..####.."},
    {"....###.", "...####.", "..##.##.", ".##..##.", "##...##.", "##...##.", "########", "########",
     ".....##.", ".....##.", ".....##.", ".....##."},
    {"########", "########", "##......", "##......", "#######.", "########", "......##", "......##",
     "......##", "##....##", ".######.", "..####.."},
    {"..#####.", ".######.", "##......", "##......", "#######.", "########", "##....##", "##....##",
     "##....##", "##....##", ".######.", "..####.."},
    {"########", "########", "......##", ".....##.", ".....##.", "....##..", "....##..", "...##...",
     "...##...", "...##...", "...##...", "...##..."},
    {"..####..", ".######.", "##....##", "##....##", ".##..##.", "..####..", ".######.", "##....##",
     "##....##", "##....##", ".######.", "..####.."},
    {"..####..", ".######.", "##....##", "##....##", "##....##", "########", ".#######", "......##",
     "......##", ".....##.", ".#####..", ".####..."}};

// Rank letters, 6 x 7, drawn at double size.
const char* const k_letters[5][7] = {
    {"#####.", "##..##", "##..##", "##..##", "##..##", "##..##", "#####."},
    {".####.", "##..##", "##....", "##....", "##....", "##..##", ".####."},
    {"#####.", "##..##", "##..##", "#####.", "##..##", "##..##", "#####."},
    {"..##..", ".####.", "##..##", "##..##", "######", "##..##", "##..##"},
    {".#####", "##....", "##....", ".####.", "....##", "....##", "#####."}};

// Adds a one-pixel outline and a second pixel of it below and to the right.
void bold_outline(Canvas& dst, const Canvas& glyph, int dx, int dy)
{
    // The shadow is a copy of the glyph in ink, moved one pixel right and down. It is stamped
    // first, so the glyph and its own outline lie over it and only the extra edge shows.
    Canvas shadow = make_canvas(glyph.w, glyph.h);
    for (int y = 0; y < glyph.h; y++)
        for (int x = 0; x < glyph.w; x++)
            if (is_solid(get_px(glyph, x, y))) put_px(shadow, x + 1, y + 1, k_ink);
    stamp_layer(dst, shadow, dx, dy, k_ink);
    stamp_layer(dst, glyph, dx, dy, k_ink);
}

Canvas make_numbers()
{
    Canvas sheet = make_canvas(160, 16);
    for (int d = 0; d < 10; d++) {
        // Each digit gets a 16 by 16 canvas of its own. It fills columns 3 to 10 and rows 1 to 12,
        // and its shadow with outline reaches column 12 and row 14, so nothing spills into the
        // next cell.
        Canvas glyph = make_canvas(16, 16);
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 8; x++)
                if (k_digits[d][y][x] == '#')
                    put_px(glyph, 3 + x, 1 + y, y < 6 ? rgb(255, 255, 248) : rgb(255, 226, 140));
        bold_outline(sheet, glyph, d * 16, 0);
    }
    return sheet;
}

Canvas make_life()
{
    Canvas c = make_canvas(24, 24);
    Canvas layer = make_canvas(24, 24);
    // A radius of 11 about the centre leaves a free pixel on every side of the 24 by 24 canvas for
    // the outline.
    fill_circle(layer, 12, 12, 11, glossy(rgb(240, 196, 70)));
    for (int i = 0; i < 4; i++) {
        // Four studs sit on the ring a quarter turn apart, 10.2 from the centre.
        Pt p = pt_add(Pt{12, 12}, pt_scale(dir_of(i * 90.0f), 10.2f));
        fill_circle(layer, p.x, p.y, 1.6f, flat(rgb(255, 244, 190)));
    }
    // The ring is stamped and the layer emptied before the orb is drawn, so that the orb gets an
    // outline of its own against the gold.
    stamp_and_clear(c, layer);
    // A deep, even orb: the stock count is drawn right over its middle.
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 24; x++) {
            float dx = x + 0.5f - 12, dy = y + 0.5f - 12;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 8.2f) continue;
            // Pixel centres inside the orb have dy from -7.5 to 7.5, so the factor runs from about
            // 0.03 to 0.97 and needs no clamp.
            Rgba col = mix(rgb(120, 70, 230), rgb(50, 26, 120), (dy + 8) / 16.0f);
            // Darkens a thin crescent on the lower right, in keeping with light from the upper
            // left.
            if (d > 6.8f && dx + dy > 2) col = darker(col, 0.75f);
            put_px(layer, x, y, col);
        }
    fill_ellipse(layer, 8.5f, 7.5f, 2.2f, 1.3f, -40, flat(rgb(220, 210, 255)));
    put_px(layer, 16, 17, rgb(170, 150, 255));
    stamp_layer(c, layer, 0, 0, rgb(70, 40, 20));
    return c;
}

Canvas make_bars()
{
    const Rgba tiers[5] = {rgb(255, 228, 60), rgb(80, 222, 96), rgb(70, 146, 255), rgb(196, 96, 244),
                           rgb(255, 255, 255)};
    Canvas c = make_canvas(100, 30);
    // Tier k takes rows k * 6 to k * 6 + 5. Only its frame, ticks and pips are painted; the rest
    // stays clear for the fill to show through.
    for (int k = 0; k < 5; k++) {
        int y0 = k * 6;
        Rgba t = tiers[k];
        for (int x = 0; x < 100; x++) {
            put_px(c, x, y0, t);
            put_px(c, x, y0 + 5, darker(t, 0.7f));
        }
        // Skips the first and last rows, so the corners keep the colours of the horizontal edges.
        for (int y = 1; y < 5; y++) {
            put_px(c, 0, y0 + y, t);
            put_px(c, 99, y0 + y, darker(t, 0.7f));
        }
        // Ticks every ten points help read the fill that shows through.
        for (int x = 10; x < 100; x += 10) {
            // x % 50 is zero only at 50 in this range, so the middle tick is stronger and gets a
            // second mark at the foot.
            put_px(c, x, y0 + 1, with_alpha(t, x % 50 ? 150 : 230));
            if (x % 50 == 0) put_px(c, x, y0 + 4, with_alpha(t, 150));
        }
        // Each tier above the first adds pips at the left so colour is not the only cue.
        for (int p = 0; p < k; p++) put_px(c, 2 + p * 2, y0 + 4, with_alpha(t, 230));
    }
    return c;
}

// rank runs from 0 to 4 and indexes both metal and k_letters; ox is the left edge of the badge's
// 32-pixel cell. Parts are stamped from back to front: wings, shield, letter, sparkles, crown.
void shield(Canvas& c, int ox, int rank)
{
    const Rgba metal[5] = {rgb(150, 112, 82), rgb(206, 130, 62), rgb(206, 212, 224), rgb(250, 204, 64),
                           rgb(250, 250, 250)};
    Canvas layer = make_canvas(32, 32);
    // Higher ranks are wider: half is 9.5 for rank 0 and 11.9 for rank 4. The top two also start
    // 1.5 pixels higher.
    float top = rank >= 3 ? 3.5f : 5.0f, half = 9.5f + rank * 0.6f;
    Pt s[7] = {{16 - half, top},        {16 + half, top},      {16 + half, top + 12},
               {16 + half * 0.6f, 25},  {16, 30.5f},            {16 - half * 0.6f, 25},
               {16 - half, top + 12}};
    if (rank >= 3) {
        // Wings for the top two ranks.
        for (int side = -1; side <= 1; side += 2) {
            // side is -1 or 1 and mirrors the wing about x = 16. The inner points lie on the
            // shield's edge, so the two parts meet.
            Pt w[4] = {{16 + side * half, top + 2}, {16 + side * (half + 5.5f), top - 1.5f},
                       {16 + side * (half + 4.5f), top + 6}, {16 + side * half, top + 10}};
            fill_polygon(layer, w, 4, shaded(rank == 4 ? rgb(180, 230, 255) : rgb(255, 244, 200)));
        }
        stamp_layer(c, layer, ox, 0, k_ink);
        // The shield reuses this layer, and the colour bands below tint every solid pixel in it,
        // so wings left here would be tinted too.
        clear_canvas(layer);
    }
    fill_polygon(layer, s, 7, glossy(metal[rank]));
    if (rank == 4) {
        const Rgba bands[6] = {rgb(255, 90, 90), rgb(255, 170, 60), rgb(255, 236, 80),
                               rgb(100, 220, 110), rgb(90, 160, 255), rgb(190, 110, 250)};
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                Rgba p = get_px(layer, x, y);
                if (!is_solid(p)) continue;
                // The x term slants the bands so that they climb to the right. With top = 3.5, row
                // 10 gives band 1 at x = 16 and band 2 at x = 26. The clamp below covers both
                // ends.
                int band = (int)((y - top + (x - 16) * 0.3f) / 4.5f);
                band = band < 0 ? 0 : (band > 5 ? 5 : band);
                put_px(layer, x, y, mix(p, bands[band], 0.6f));
            }
    }
    Pt inner[7];
    // Shrinks the outline toward (16, 17) for an inner line: for rank 3 the top left corner moves
    // from (4.7, 3.5) to about (7.2, 6.2).
    for (int i = 0; i < 7; i++) inner[i] = Pt{16 + (s[i].x - 16) * 0.78f, 17 + (s[i].y - 17) * 0.8f};
    for (int i = 0; i < 7; i++) {
        // The % 7 joins the last point back to the first.
        Pt a = inner[i], b = inner[(i + 1) % 7];
        draw_line(layer, (int)a.x, (int)a.y, (int)b.x, (int)b.y, lighter(metal[rank], 0.5f));
    }
    if (rank >= 1 && rank <= 2)
        for (int side = -1; side <= 1; side += 2)
            put_px(layer, (int)(16 + side * (half - 2)), (int)top + 2, lighter(metal[rank], 0.7f));
    stamp_layer(c, layer, ox, 0, k_ink);
    // The letter has its own canvas so that bold_outline traces the letter and not the shield. At
    // double size it fills columns 10 to 21 and rows 9 to 22.
    Canvas glyph = make_canvas(32, 32);
    Rgba ink_col = rank == 4 ? rgb(255, 255, 255) : lighter(metal[rank], 0.75f);
    for (int y = 0; y < 7; y++)
        for (int x = 0; x < 6; x++)
            if (k_letters[rank][y][x] == '#') fill_rect(glyph, 10 + x * 2, 9 + y * 2, 2, 2, ink_col);
    bold_outline(c, glyph, ox, 0);
    // Sparkles go straight onto c after the stamping, so they get no ink outline.
    if (rank >= 3) {
        Rgba spark = rank == 4 ? rgb(255, 255, 255) : rgb(255, 250, 200);
        draw_sparkle(c, ox + 4, 26, 2, spark);
        draw_sparkle(c, ox + 27, 24, 1, spark);
    }
    if (rank == 4) {
        // The crown is stamped last because its foot, at row 5, overlaps the shield's top at 3.5.
        Pt crown[7] = {{10, 5}, {11, 0.5f}, {13.5f, 3}, {16, 0}, {18.5f, 3}, {21, 0.5f}, {22, 5}};
        Canvas cr = make_canvas(32, 32);
        fill_polygon(cr, crown, 7, glossy(rgb(255, 214, 60)));
        stamp_layer(c, cr, ox, 0, k_ink);
    }
}

Canvas make_ranks()
{
    Canvas c = make_canvas(160, 32);
    for (int r = 0; r < 5; r++) shield(c, r * 32, r);
    return c;
}

}  // namespace

int make_ui(const char* img_dir)
{
    // Stops at the first file that fails and returns -1; files already written stay on disk.
    if (write_png(img_dir, "number.png", make_numbers(), false) != 0) return -1;
    if (write_png(img_dir, "life.png", make_life(), false) != 0) return -1;
    if (write_png(img_dir, "bar.png", make_bars(), false) != 0) return -1;
    return write_png(img_dir, "rank.png", make_ranks(), false);
}
