// The RGBA canvas, colour helpers and the fixed-seed random numbers.
#include "tools/assetgen/pic.h"

#include <algorithm>
#include <cmath>

// Holds the painting surface for sprites, with the colour arithmetic, small vector helpers and
// seeded random numbers that go with it. A canvas is a row-major pixel array plus an inclusive
// box, x0 to x1 and y0 to y1, around the pixels written since the last clear; x1 below x0 means
// empty. The pixel writers here widen that box, and clear_canvas and stamp_layer rely on it to
// limit their work, so code that writes px directly must widen it too. Shapes can be drawn on a
// spare layer, stamped onto a destination with an ink outline, and the layer then reused.
static uint8_t clamp8(float v) { return (uint8_t)std::min(255.0f, std::max(0.0f, v + 0.5f)); }

// k is the brightness kept, not the amount removed: opaque white at 0.74 becomes 181, 177, 199.
Rgba darker(Rgba c, float k)
{
    // Shadows lean cool so that dark skin and dark cloth stay apart.
    return Rgba{clamp8(c.r * k * 0.96f), clamp8(c.g * k * 0.94f),
                clamp8(c.b * k + (1.0f - k) * 40.0f), c.a};
}

Rgba lighter(Rgba c, float k)
{
    return Rgba{clamp8(c.r + (255 - c.r) * k), clamp8(c.g + (255 - c.g) * k * 0.97f),
                clamp8(c.b + (255 - c.b) * k * 0.9f), c.a};
}

Rgba mix(Rgba a, Rgba b, float t)
{
    return Rgba{clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t),
                clamp8(a.b + (b.b - a.b) * t), clamp8(a.a + (b.a - a.a) * t)};
}

Rgba with_alpha(Rgba c, int a) { return Rgba{c.r, c.g, c.b, (uint8_t)a}; }

Canvas make_canvas(int w, int h)
{
    Canvas c;
    c.w = w;
    c.h = h;
    c.px.assign((size_t)w * h, k_clear);
    return c;
}

// Wipes only the box, so clearing a large layer that holds a small shape stays cheap.
void clear_canvas(Canvas& c)
{
    if (c.x1 >= c.x0 && c.y1 >= c.y0) {
        for (int y = c.y0; y <= c.y1; y++)
            std::fill(c.px.begin() + (size_t)y * c.w + c.x0,
                      c.px.begin() + (size_t)y * c.w + c.x1 + 1, k_clear);
    }
    // Resetting to the empty state has to follow the loop, which still needs the old box.
    c.x0 = c.y0 = 0;
    c.x1 = c.y1 = -1;
}

void fill_canvas(Canvas& c, Rgba col)
{
    std::fill(c.px.begin(), c.px.end(), col);
    c.x0 = c.y0 = 0;
    c.x1 = c.w - 1;
    c.y1 = c.h - 1;
}

// Outside reads count as transparent, so the neighbour tests in the outline code need no bounds
// checks of their own.
Rgba get_px(const Canvas& c, int x, int y)
{
    if (x < 0 || y < 0 || x >= c.w || y >= c.h) return k_clear;
    return c.px[(size_t)y * c.w + x];
}

static void touch(Canvas& c, int x, int y)
{
    // The first pixel replaces the empty box, since merging with its 0 and -1 would wrongly
    // stretch it to the corner.
    if (c.x1 < c.x0) {
        c.x0 = c.x1 = x;
        c.y0 = c.y1 = y;
        return;
    }
    c.x0 = std::min(c.x0, x);
    c.x1 = std::max(c.x1, x);
    c.y0 = std::min(c.y0, y);
    c.y1 = std::max(c.y1, y);
}

void put_px(Canvas& c, int x, int y, Rgba col)
{
    if (x < 0 || y < 0 || x >= c.w || y >= c.h) return;
    c.px[(size_t)y * c.w + x] = col.a ? col : k_clear;
    touch(c, x, y);
}

void blend_px(Canvas& c, int x, int y, Rgba col)
{
    if (x < 0 || y < 0 || x >= c.w || y >= c.h || col.a == 0) return;
    Rgba& d = c.px[(size_t)y * c.w + x];
    if (col.a == 255 || d.a == 0) {
        d = col;
    } else {
        // Source-over for colours not premultiplied by alpha. Alpha 128 over alpha 128 gives 192.
        // The division is sound because a source alpha of 0 has already returned.
        float sa = col.a / 255.0f, da = d.a / 255.0f;
        float oa = sa + da * (1 - sa);
        d = Rgba{clamp8((col.r * sa + d.r * da * (1 - sa)) / oa),
                 clamp8((col.g * sa + d.g * da * (1 - sa)) / oa),
                 clamp8((col.b * sa + d.b * da * (1 - sa)) / oa), clamp8(oa * 255)};
    }
    touch(c, x, y);
}

Paint flat(Rgba c) { return Paint{c, k_none, k_none}; }
Paint shaded(Rgba c) { return Paint{c, darker(c, 0.74f), k_none}; }
Paint glossy(Rgba c) { return Paint{c, darker(c, 0.74f), lighter(c, 0.35f)}; }

Paint dimmed(const Paint& p, float k)
{
    Paint q = p;
    q.base = darker(p.base, k);
    // A tone with alpha 0 counts as absent and must stay so; darkening it would alter its colour
    // for nothing.
    if (p.dark.a) q.dark = darker(p.dark, k);
    if (p.light.a) q.light = darker(p.light, k);
    return q;
}

Paint part_paint(Rgba c, bool far) { return far ? dimmed(shaded(c), k_back_dim) : shaded(c); }

Pt pt_add(Pt a, Pt b) { return Pt{a.x + b.x, a.y + b.y}; }
Pt pt_scale(Pt a, float k) { return Pt{a.x * k, a.y * k}; }
Pt lerp(Pt a, Pt b, float t) { return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Angle 0 points towards increasing y and 90 towards increasing x; angle_of is the inverse, which
// is why it passes x first to atan2.
Pt dir_of(float deg)
{
    float r = deg * 3.14159265f / 180.0f;
    return Pt{std::sin(r), std::cos(r)};
}

float angle_of(Pt d) { return std::atan2(d.x, d.y) * 180.0f / 3.14159265f; }

// Turns the opposite way to dir_of: rotating dir_of(90) by 90 gives dir_of(0).
Pt rotate_pt(Pt p, float deg)
{
    float r = deg * 3.14159265f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return Pt{p.x * cs - p.y * sn, p.x * sn + p.y * cs};
}

uint32_t rng_next(Rng& r)
{
    // xorshift32: small, fast and the same on every machine.
    uint32_t x = r.s ? r.s : 0x9E3779B9u;
    // Zero would stay zero through these shifts, hence the substitute seed above.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    r.s = x;
    return x;
}

// Keeps the top 24 bits, which a float holds exactly, so the result never reaches 1.
float rng_unit(Rng& r) { return (rng_next(r) >> 8) / 16777216.0f; }

// Both ends are included, and hi must not be below lo.
int rng_range(Rng& r, int lo, int hi)
{
    return lo + (int)(rng_next(r) % (uint32_t)(hi - lo + 1));
}

void stamp_layer(Canvas& dst, const Canvas& layer, int dx, int dy, Rgba ink)
{
    if (layer.x1 < layer.x0) return;
    // The one-pixel margin leaves room for the outline, which falls just outside the drawn shape.
    for (int y = layer.y0 - 1; y <= layer.y1 + 1; y++) {
        for (int x = layer.x0 - 1; x <= layer.x1 + 1; x++) {
            Rgba s = get_px(layer, x, y);
            if (is_solid(s)) {
                blend_px(dst, x + dx, y + dy, s);
                continue;
            }
            bool edge = is_solid(get_px(layer, x - 1, y)) || is_solid(get_px(layer, x + 1, y)) ||
                        is_solid(get_px(layer, x, y - 1)) || is_solid(get_px(layer, x, y + 1));
            if (!edge) continue;
            Rgba under = get_px(dst, x + dx, y + dy);
            // Inner lines a shade softer than the silhouette keep overlaps readable.
            put_px(dst, x + dx, y + dy, under.a == 255 ? mix(darker(under, 0.45f), ink, 0.6f) : ink);
        }
    }
}

void stamp_and_clear(Canvas& dst, Canvas& layer)
{
    stamp_layer(dst, layer, 0, 0, k_ink);
    clear_canvas(layer);
}

void outline_canvas(Canvas& c, Rgba ink)
{
    // Neighbours are tested on a copy; otherwise fresh ink would count as solid and the outline
    // would spread across the canvas.
    Canvas copy = c;
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            if (is_solid(copy.px[(size_t)y * c.w + x])) continue;
            if (is_solid(get_px(copy, x - 1, y)) || is_solid(get_px(copy, x + 1, y)) ||
                is_solid(get_px(copy, x, y - 1)) || is_solid(get_px(copy, x, y + 1)))
                put_px(c, x, y, ink);
        }
}

// Copies transparent pixels too, so it erases what was there, unlike blit_mirrored and
// blend_canvas, which skip pixels that are not solid.
void blit_canvas(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int dx, int dy)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            Rgba s = get_px(src, sx + x, sy + y);
            int tx = dx + x, ty = dy + y;
            if (tx < 0 || ty < 0 || tx >= dst.w || ty >= dst.h) continue;
            dst.px[(size_t)ty * dst.w + tx] = s;
            touch(dst, tx, ty);
        }
}

void blit_mirrored(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int dx, int dy)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            Rgba s = get_px(src, sx + w - 1 - x, sy + y);
            if (is_solid(s)) blend_px(dst, dx + x, dy + y, s);
        }
}

void blend_canvas(Canvas& dst, const Canvas& src, int dx, int dy)
{
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) {
            Rgba s = src.px[(size_t)y * src.w + x];
            if (is_solid(s)) blend_px(dst, dx + x, dy + y, s);
        }
}
