// Filled shapes with hard edges and a top-left light: ellipses, limbs, polygons, lines.
#include "tools/assetgen/pic.h"

#include <algorithm>
#include <cmath>

namespace {

// Light falls from the upper left, so shadow sits on the lower right of every shape.
constexpr float k_lx = 0.55f, k_ly = 0.835f;

// rim is the offset from the shape's middle, as a share of its radius, measured along the light:
// -1 faces the light and 1 faces away. A dark or light colour with zero alpha switches that band
// off and leaves base.
Rgba pick(const Paint& p, float rim)
{
    if (p.dark.a && rim > 0.42f) return p.dark;
    if (p.light.a && rim < -0.62f) return p.light;
    return p.base;
}

// Counts the edges that a ray running right from the point crosses; an odd count means inside. j
// trails i by one, starting at the last point, so the outline closes itself.
bool inside_polygon(const Pt* pts, int n, float x, float y)
{
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // One strict test used for both ends counts a corner on the ray once for each edge that
        // goes above it, and skips level edges, so the division below never meets a zero height.
        if ((pts[i].y > y) != (pts[j].y > y)) {
            // For an edge from (0, 0) to (10, 10) and y = 4, cross is 4, so a point at x = 3 flips
            // the state and one at x = 5 does not.
            float cross = pts[j].x + (y - pts[j].y) * (pts[i].x - pts[j].x) / (pts[i].y - pts[j].y);
            if (x < cross) in = !in;
        }
    }
    return in;
}

struct PixelBox {
    int x0, y0, x1, y1;  // inclusive
};

// Every pixel the polygon may cover.
PixelBox polygon_box(const Pt* pts, int n)
{
    // Reads pts[0] at once, so callers must first turn away an empty outline.
    float xa = pts[0].x, xb = pts[0].x, ya = pts[0].y, yb = pts[0].y;
    for (int i = 1; i < n; i++) {
        xa = std::min(xa, pts[i].x);
        xb = std::max(xb, pts[i].x);
        ya = std::min(ya, pts[i].y);
        yb = std::max(yb, pts[i].y);
    }
    return PixelBox{(int)std::floor(xa), (int)std::floor(ya), (int)std::ceil(xb), (int)std::ceil(yb)};
}

}  // namespace

void fill_rect(Canvas& c, int x, int y, int w, int h, Rgba col)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) put_px(c, i, j, col);
}

void blend_rect(Canvas& c, int x, int y, int w, int h, Rgba col)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) blend_px(c, i, j, col);
}

void fill_ellipse(Canvas& c, float cx, float cy, float rx, float ry, float rot, const Paint& p)
{
    if (rx <= 0 || ry <= 0) return;
    // A turned ellipse still fits in a circle of its larger radius, so this box serves any rot.
    float big = std::max(rx, ry) + 1;
    int xa = (int)std::floor(cx - big), xb = (int)std::ceil(cx + big);
    int ya = (int)std::floor(cy - big), yb = (int)std::ceil(cy + big);
    // A shape this thin has no room for shade bands and is painted in base alone.
    bool small = std::min(rx, ry) < 2.4f;
    for (int y = ya; y <= yb; y++)
        for (int x = xa; x <= xb; x++) {
            // Turns the pixel centre's offset back by rot into the ellipse's own axes, where the
            // test is a plain unit circle.
            Pt d = rotate_pt(Pt{x + 0.5f - cx, y + 0.5f - cy}, -rot);
            float u = d.x / rx, v = d.y / ry;
            if (u * u + v * v > 1.0f) continue;
            // The scaled offset is turned forward again before shading, so the light stays at the
            // upper left however the ellipse is turned.
            Pt n = rotate_pt(Pt{u, v}, rot);
            put_px(c, x, y, small ? p.base : pick(p, n.x * k_lx + n.y * k_ly));
        }
}

void fill_circle(Canvas& c, float cx, float cy, float r, const Paint& p)
{
    fill_ellipse(c, cx, cy, r, r, 0, p);
}

void blend_ellipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba col)
{
    int xa = (int)std::floor(cx - rx - 1), xb = (int)std::ceil(cx + rx + 1);
    int ya = (int)std::floor(cy - ry - 1), yb = (int)std::ceil(cy + ry + 1);
    for (int y = ya; y <= yb; y++)
        for (int x = xa; x <= xb; x++) {
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) blend_px(c, x, y, col);
        }
}

// Each pixel is measured against the nearest point of the segment from a to b, which gives round
// ends and a width that tapers from r0 to r1.
void fill_limb(Canvas& c, Pt a, float r0, Pt b, float r1, const Paint& p)
{
    float big = std::max(r0, r1) + 1;
    int xa = (int)std::floor(std::min(a.x, b.x) - big), xb = (int)std::ceil(std::max(a.x, b.x) + big);
    int ya = (int)std::floor(std::min(a.y, b.y) - big), yb = (int)std::ceil(std::max(a.y, b.y) + big);
    float ex = b.x - a.x, ey = b.y - a.y;
    float len2 = ex * ex + ey * ey;
    bool small = std::max(r0, r1) < 2.2f;
    for (int y = ya; y <= yb; y++)
        for (int x = xa; x <= xb; x++) {
            float px = x + 0.5f - a.x, py = y + 0.5f - a.y;
            // When a and b coincide t stays 0, which avoids a division by zero and leaves a disc
            // of radius r0.
            float t = len2 > 0 ? (px * ex + py * ey) / len2 : 0;
            t = std::min(1.0f, std::max(0.0f, t));
            // With r0 = 4 and r1 = 2, a pixel level with the middle has t = 0.5 and is tested
            // against radius 3.
            float r = r0 + (r1 - r0) * t;
            float vx = px - ex * t, vy = py - ey * t;
            float d2 = vx * vx + vy * vy;
            if (d2 > r * r) continue;
            put_px(c, x, y, small ? p.base : pick(p, (vx * k_lx + vy * k_ly) / r));
        }
}

void fill_capsule(Canvas& c, Pt a, Pt b, float r, const Paint& p) { fill_limb(c, a, r, b, r, p); }

void fill_polygon(Canvas& c, const Pt* pts, int n, const Paint& p)
{
    if (n < 3) return;
    PixelBox b = polygon_box(pts, n);
    for (int y = b.y0; y <= b.y1; y++)
        for (int x = b.x0; x <= b.x1; x++) {
            float fx = x + 0.5f, fy = y + 0.5f;
            if (!inside_polygon(pts, n, fx, fy)) continue;
            Rgba col = p.base;
            // Probes a point about 0.9 right and 1.3 down; if that falls outside, the pixel is on
            // the shadow edge. The light edge is the same probe the other way. Shadow is tested
            // first, so it wins where a part is too thin for both.
            if (p.dark.a && !inside_polygon(pts, n, fx + 1.6f * k_lx, fy + 1.6f * k_ly))
                col = p.dark;
            else if (p.light.a && !inside_polygon(pts, n, fx - 1.6f * k_lx, fy - 1.6f * k_ly))
                col = p.light;
            put_px(c, x, y, col);
        }
}

// One test per pixel over the whole shape means a translucent colour is blended just once at each
// place.
void blend_polygon(Canvas& c, const Pt* pts, int n, Rgba col)
{
    if (n < 3) return;
    PixelBox b = polygon_box(pts, n);
    for (int y = b.y0; y <= b.y1; y++)
        for (int x = b.x0; x <= b.x1; x++)
            if (inside_polygon(pts, n, x + 0.5f, y + 0.5f)) blend_px(c, x, y, col);
}

void draw_line(Canvas& c, int x0, int y0, int x1, int y1, Rgba col)
{
    // dy is kept negative, so err can hold the balance of both axes in one sum.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put_px(c, x0, y0, col);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use the same e2, so one pass may step in x and y together. From (0, 0) to (4,
        // 2) the pixels are (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2). Both ends are drawn, and
        // equal ends give one pixel.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// r is half the thickness, and the ends are round. Going over the box once, rather than stamping
// dots along the line, keeps a translucent colour even.
void blend_line(Canvas& c, float x0, float y0, float x1, float y1, float r, Rgba col)
{
    float big = r + 1;
    int xa = (int)std::floor(std::min(x0, x1) - big), xb = (int)std::ceil(std::max(x0, x1) + big);
    int ya = (int)std::floor(std::min(y0, y1) - big), yb = (int)std::ceil(std::max(y0, y1) + big);
    float ex = x1 - x0, ey = y1 - y0, len2 = ex * ex + ey * ey;
    for (int y = ya; y <= yb; y++)
        for (int x = xa; x <= xb; x++) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            float t = len2 > 0 ? std::min(1.0f, std::max(0.0f, (px * ex + py * ey) / len2)) : 0;
            float vx = px - ex * t, vy = py - ey * t;
            if (vx * vx + vy * vy <= r * r) blend_px(c, x, y, col);
        }
}
