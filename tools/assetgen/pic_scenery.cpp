// Scenery helpers for the backdrops: wrapped shapes, wave ridges, skies, clouds and trees.
#include "tools/assetgen/pic.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints backdrop parts straight onto a Canvas and keeps no state between calls. The wrap_
// functions, wrap_px aside, draw a shape three times, one k_screen_w apart, so that what leaves by
// one side comes in at the other; clouds and trees are built from these alone. Within a cloud or
// tree the order of calls matters, because later shapes cover earlier ones.
const int k_bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

// A wave with a whole number of cycles has the same height at x = 0 and x = k_screen_w, so its
// ridge joins up with itself.
float wave_height(float x, const Wave* w, int n)
{
    float h = 0;
    for (int i = 0; i < n; i++)
        h += w[i].amp * std::sin(6.2831853f * (w[i].cycles * x / k_screen_w) + w[i].phase);
    return h;
}

void fill_waves(Canvas& c, float base, const Wave* w, int n, int y_end, Rgba col, Rgba rim)
{
    for (int x = 0; x < c.w; x++) {
        int top = (int)std::floor(base + wave_height(x + 0.5f, w, n));
        for (int y = std::max(0, top); y < y_end && y < c.h; y++)
            put_px(c, x, y, y < top + 2 && rim.a ? rim : col);
    }
}

void dither_gradient(Canvas& c, int y0, int y1, const Rgba* stops, int n)
{
    // Flat bands with an ordered-dither seam between them, as pixel art skies are painted.
    int bands = (n - 1) * 4;
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < c.w; x++) {
            float t = (y - y0) / (float)(y1 - y0) * bands;
            // The offset d lies between -0.47 and 0.47. At t = 2.5 every pixel lands in band 2,
            // while at t = 3.0 half the matrix gives band 2 and half band 3, which makes the seam.
            float d = (k_bayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
            int b = (int)std::floor(t + d);
            b = b < 0 ? 0 : (b > bands ? bands : b);
            // The last band must stay in the last segment: with n = 3, b = 8 gives seg 1 and f =
            // 1, which is stops[2] exactly. This needs n of at least 2.
            int seg = std::min(b / 4, n - 2);
            float f = (b - seg * 4) / 4.0f;
            put_px(c, x, y, mix(stops[seg], stops[seg + 1], f));
        }
}

void wrap_ellipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& p)
{
    for (int k = -1; k <= 1; k++) fill_ellipse(c, cx + k * k_screen_w, cy, rx, ry, 0, p);
}

void wrap_rect(Canvas& c, int x, int y, int w, int h, Rgba col)
{
    for (int k = -1; k <= 1; k++) fill_rect(c, x + k * k_screen_w, y, w, h, col);
}

void wrap_polygon(Canvas& c, const Pt* pts, int n, const Paint& p)
{
    Pt moved[16];
    if (n > 16) n = 16;
    for (int k = -1; k <= 1; k++) {
        for (int i = 0; i < n; i++) moved[i] = Pt{pts[i].x + k * k_screen_w, pts[i].y};
        fill_polygon(c, moved, n, p);
    }
}

void wrap_blend_polygon(Canvas& c, const Pt* pts, int n, Rgba col)
{
    Pt moved[16];
    if (n > 16) n = 16;
    for (int k = -1; k <= 1; k++) {
        for (int i = 0; i < n; i++) moved[i] = Pt{pts[i].x + k * k_screen_w, pts[i].y};
        blend_polygon(c, moved, n, col);
    }
}

// The % of a negative x is negative or zero, so the width is added before a second %: x = -3 gives
// k_screen_w - 3.
void wrap_px(Canvas& c, int x, int y, Rgba col) { put_px(c, ((x % k_screen_w) + k_screen_w) % k_screen_w, y, col); }

void draw_cloud(Canvas& c, float x, float y, float w, Rgba col)
{
    Rgba under = mix(col, rgb(170, 190, 220), 0.35f);
    const float puffs[5][3] = {{0, 0, 0.22f}, {0.22f, -0.12f, 0.2f}, {0.45f, -0.04f, 0.24f},
                               {0.66f, 0.02f, 0.18f}, {-0.2f, 0.06f, 0.16f}};
    // All undersides go down before any face, or one puff's shade would cut across its neighbour.
    for (const auto& p : puffs)
        wrap_ellipse(c, x + p[0] * w, y + p[1] * w + 1.5f, p[2] * w, p[2] * w * 0.7f, flat(under));
    for (const auto& p : puffs)
        wrap_ellipse(c, x + p[0] * w, y + p[1] * w, p[2] * w * 0.96f, p[2] * w * 0.62f, flat(col));
    wrap_rect(c, (int)(x - 0.3f * w), (int)(y + 0.1f * w), (int)(1.1f * w), 2, under);
}

void draw_round_tree(Canvas& c, float x, float ground, float size, Rgba leaf, Rgba trunk)
{
    float h = size * 1.9f;
    wrap_rect(c, (int)(x - size * 0.16f), (int)(ground - h * 0.55f), (int)std::fmax(2, size * 0.32f),
              (int)(h * 0.55f), trunk);
    // The crown is drawn after the trunk and hides its top.
    wrap_rect(c, (int)(x - size * 0.16f), (int)(ground - h * 0.55f), 1, (int)(h * 0.55f), lighter(trunk, 0.2f));
    Rgba dark = darker(leaf, 0.72f), light = lighter(leaf, 0.25f);
    float cy = ground - h * 0.62f;
    wrap_ellipse(c, x + size * 0.12f, cy + size * 0.12f, size, size * 0.92f, flat(dark));
    wrap_ellipse(c, x, cy, size * 0.95f, size * 0.86f, flat(leaf));
    wrap_ellipse(c, x - size * 0.3f, cy - size * 0.32f, size * 0.42f, size * 0.34f, flat(light));
    wrap_ellipse(c, x + size * 0.45f, cy + size * 0.35f, size * 0.25f, size * 0.2f, flat(dark));
}
