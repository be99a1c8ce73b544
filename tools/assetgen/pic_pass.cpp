// Stage 3 backdrop: a rocky mountain pass with old stone ruins, by day or at sunset.
#include "tools/assetgen/pic.h"

#include <cmath>

namespace {

// Both palettes below are filled by position, so a field added or moved here must be added or
// moved in each of them, or colours shift silently to the wrong parts.
struct PassColours {
    Rgba sky[5];
    Rgba far, far_rim, near, near_rim, stone, stone_dark, stone_lit, ground, ground_dark, pebble;
    // It carries an alpha because column blends it over the ground, where the other colours are
    // painted solid.
    Rgba shadow;
};

const PassColours k_day = {
    {rgb(120, 164, 222), rgb(150, 186, 230), rgb(182, 206, 236), rgb(210, 224, 240), rgb(226, 232, 240)},
    rgb(152, 162, 190), rgb(214, 222, 238), rgb(132, 122, 112), rgb(164, 152, 136),
    rgb(198, 186, 162), rgb(150, 138, 118), rgb(226, 216, 194),
    rgb(156, 136, 110), rgb(132, 112, 90), rgb(186, 170, 146), rgba(60, 50, 60, 70)};

// stone_lit is orange here, so the edges that look sunlit by day take on the glow of sunset with
// no separate drawing code.
const PassColours k_evening = {
    {rgb(64, 46, 112), rgb(120, 62, 130), rgb(200, 90, 110), rgb(244, 140, 90), rgb(255, 196, 110)},
    rgb(112, 70, 120), rgb(190, 110, 120), rgb(88, 56, 84), rgb(150, 84, 90),
    rgb(176, 124, 116), rgb(104, 70, 86), rgb(255, 176, 110),
    rgb(140, 92, 86), rgb(110, 70, 76), rgb(196, 140, 110), rgba(40, 20, 60, 120)};

// The shaft is 14 wide from top to base. Its foot and capital reach 3 further on each side, making
// 20, and the capital stands 5 rows above top, so an unbroken column is base - top + 5 high.
void column(Canvas& c, const PassColours& p, int x, int top, int base, bool broken, bool evening)
{
    int w = 14;
    wrap_rect(c, x, top, w, base - top, p.stone);
    // Flutes fall at g = 3, 7 and 11. Each is base - top - 8 high, so the shaft must be taller
    // than 8 rows to show any.
    for (int g = 3; g < w - 2; g += 4) wrap_rect(c, x + g, top + 4, 1, base - top - 8, p.stone_dark);
    wrap_rect(c, x + w - 2, top, 2, base - top, p.stone_dark);
    wrap_rect(c, x, top, 1, base - top, p.stone_lit);
    wrap_rect(c, x - 3, base - 5, w + 6, 5, p.stone_dark);
    wrap_rect(c, x - 3, base - 5, w + 6, 1, p.stone_lit);
    if (broken) {
        // The jagged top starts and ends on the shaft's own edges, 0 and 14, and peaks 7 rows
        // above top, so it joins the shaft without a gap.
        Pt jag[5] = {{(float)x, (float)top}, {x + 4.0f, top - 5.0f}, {x + 8.0f, top - 1.0f},
                     {x + 11.0f, top - 7.0f}, {x + 14.0f, (float)top}};
        wrap_polygon(c, jag, 5, flat(p.stone));
    } else {
        wrap_rect(c, x - 3, top - 5, w + 6, 5, p.stone);
        wrap_rect(c, x - 3, top - 5, w + 6, 1, p.stone_lit);
        wrap_rect(c, x - 3, top - 1, w + 6, 1, p.stone_dark);
    }
    if (evening) {
        // The sun sits low to the right: a warm rim and a long shadow thrown to the left.
        wrap_rect(c, x + w - 3, top, 1, base - top, p.stone_lit);
        // The shadow starts as wide as the shaft and slides left over 12 rows: for x = 150 it ends
        // between 92 and 110. It is blended over whatever is already there, so the ground must be
        // painted first.
        Pt sh[4] = {{x + 0.0f, (float)base}, {x + w + 0.0f, (float)base}, {x - 40.0f, base + 12.0f},
                    {x - 58.0f, base + 12.0f}};
        wrap_blend_polygon(c, sh, 4, p.shadow);
    }
}

// The columns stand at x and x + 46, so the pair spans x to x + 60 and the ring is centred at x +
// 30. Its outer radius of 27 reaches x + 3 and x + 57, which keeps both ends on the capitals.
void arch(Canvas& c, const PassColours& p, int x, int base, bool evening)
{
    column(c, p, x, base - 58, base, false, evening);
    column(c, p, x + 46, base - 58, base, false, evening);
    // A half ring of wedge stones resting on the two capitals.
    float cx = x + 30.0f, cy = base - 62.0f, r_in = 17, r_out = 27;
    for (int y = (int)(cy - r_out); y <= (int)cy; y++)
        for (int px = (int)(cx - r_out); px <= (int)(cx + r_out); px++) {
            // Distances are measured from pixel centres, hence the added 0.5.
            float dx = px + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < r_in || d > r_out) continue;
            // dy is negated because y grows downward on screen, so the angle runs from about 0 at
            // the right over 90 at the top to about 180 at the left.
            float a = std::atan2(-dy, dx) * 57.29578f;
            Rgba col = p.stone;
            // This draws a joint every 20 degrees. atan2 gives -180 at the least, so adding 200
            // keeps fmod's argument positive, and as a multiple of 20 it leaves the joints in
            // place: 41 gives 241 and remainder 1, dark; 50 gives remainder 10, plain stone.
            if (std::fmod(a + 200, 20.0f) < 2.2f) col = p.stone_dark;
            // The two rim tests come after the joint test so that the edges run unbroken across
            // the joints.
            if (d > r_out - 1.5f) col = p.stone_lit;
            if (d < r_in + 1.5f) col = p.stone_dark;
            wrap_px(c, px, y, col);
        }
}

void boulder(Canvas& c, const PassColours& p, float x, float y, float r)
{
    wrap_ellipse(c, x + 1, y + 1, r, r * 0.7f, flat(p.ground_dark));
    wrap_ellipse(c, x, y, r, r * 0.68f, flat(p.stone_dark));
    wrap_ellipse(c, x - r * 0.3f, y - r * 0.25f, r * 0.5f, r * 0.3f, flat(p.stone));
}

}  // namespace

// Both times of day share one layout; evening swaps the palette, puts a sun in place of the
// clouds, tints the peaks and adds the column shadows. Layers go from far to near.
void draw_pass(Canvas& c, bool evening)
{
    const PassColours& p = evening ? k_evening : k_day;
    dither_gradient(c, 0, 160, p.sky, 5);
    if (evening) {
        // The wide faint halo comes before the narrower one so that their overlap brightens toward
        // the sun, whose solid discs then cover the middle.
        blend_ellipse(c, 250, 92, 34, 30, rgba(255, 210, 140, 60));
        blend_ellipse(c, 250, 92, 26, 23, rgba(255, 220, 150, 70));
        fill_circle(c, 250, 92, 17, flat(rgb(255, 222, 150)));
        fill_circle(c, 250, 92, 13, flat(rgb(255, 242, 200)));
        // Five bars, at y = 80 to 104, cross the sun as haze and must follow its discs.
        for (int y = 80; y < 110; y += 6) fill_rect(c, 212, y, 76, 1, rgb(250, 170, 110));
    } else {
        draw_cloud(c, 90, 30, 56, rgb(250, 250, 252));
        draw_cloud(c, 250, 48, 44, rgb(246, 248, 252));
    }
    const Wave peaks[3] = {{22, 2, 0.9f}, {10, 5, 2.1f}, {5, 11, 0.4f}};
    fill_waves(c, 112, peaks, 3, 200, p.far, p.far_rim);
    // Snow on the highest peaks by day, rose light at dusk.
    for (int x = 0; x < k_screen_w; x++) {
        float top = 112 + wave_height(x + 0.5f, peaks, 3);
        if (top < 100)
            for (int y = (int)top; y < (int)top + 4; y++) put_px(c, x, y, evening ? rgb(236, 150, 140) : rgb(244, 246, 252));
    }
    const Wave cliffs[3] = {{14, 3, 2.4f}, {8, 7, 0.6f}, {3, 17, 1.1f}};
    fill_waves(c, 150, cliffs, 3, 200, p.near, p.near_rim);
    for (int x = 0; x < k_screen_w; x += 23) {
        float top = 150 + wave_height(x + 0.5f, cliffs, 3);
        // Stepping y by 9 lowers y % 5 by one each time, so the marks slant: 159 shifts by 4, 168
        // by 3, 177 by 2.
        for (int y = (int)top + 6; y < 190; y += 9) wrap_px(c, x + (y % 5), y, darker(p.near, 0.8f));
    }
    const Rgba ground[3] = {p.ground, mix(p.ground, p.ground_dark, 0.5f), p.ground_dark};
    dither_gradient(c, 194, 240, ground, 3);
    for (int x = 0; x < k_screen_w; x++) put_px(c, x, 194, p.pebble);
    // A fixed seed keeps the pebbles in the same places on every run and at both times of day.
    Rng rng{23};
    for (int i = 0; i < 120; i++) {
        int x = rng_range(rng, 0, k_screen_w - 1), y = rng_range(rng, 198, 238);
        wrap_px(c, x, y, i % 2 ? p.pebble : p.ground_dark);
        if (i % 3 == 0) wrap_px(c, x + 1, y, p.pebble);
    }
    // The ruins stand on row 194, where the ground begins, and follow it so that their shadows
    // fall on finished ground.
    arch(c, p, 40, 194, evening);
    column(c, p, 150, 150, 194, true, evening);
    column(c, p, 176, 138, 194, false, evening);
    column(c, p, 260, 160, 194, true, evening);
    // Fallen blocks.
    wrap_rect(c, 200, 184, 22, 10, p.stone);
    wrap_rect(c, 200, 184, 22, 1, p.stone_lit);
    wrap_rect(c, 210, 184, 1, 10, p.stone_dark);
    wrap_rect(c, 300, 186, 16, 8, p.stone);
    wrap_rect(c, 300, 186, 16, 1, p.stone_lit);
    // Position also varies depth and size: x = 238 gives y 204 and radius 8, while x = 20 gives y
    // 210 and radius 6.
    for (float x : {20.0f, 128.0f, 238.0f, 292.0f}) boulder(c, p, x, 204 + ((int)x % 7), 6 + ((int)x % 4));
    for (int x = 0; x < k_screen_w; x += 37) {
        // The multiplication scatters the cracks over rows 212 to 231: x = 37 gives 481 % 20 = 1,
        // so y is 213.
        int y = 212 + (x * 13) % 20;
        for (int i = 0; i < 8; i++) wrap_px(c, x + i, y + (i % 3 == 0), p.ground_dark);
    }
}
