// Hit sparks, the boss's attack effects and the projectiles.
#include "tools/assetgen/pic.h"

#include <cmath>

namespace {

// Draws three sheets of small animations and writes each as a PNG: hit sparks, attack effects and
// projectiles. Sheets are grids in which a column is a frame and, where there are several rows, a
// row is one effect. The sheet builders pass each painter a cell corner or centre plus, for
// animated effects, a frame number f from 0 to 3, which indexes the painter's tables or turns its
// shapes. Random placement uses a fixed seed per frame, so repeated runs draw the same picture.
void star(Canvas& c, Pt centre, float outer, float inner, int points, float rot, Rgba col, bool blend)
{
    // Each point needs an outer and an inner corner, so points may be at most 16.
    Pt p[32];
    for (int i = 0; i < points * 2; i++) {
        float r = i % 2 ? inner : outer;
        // Corners are 180 / points degrees apart, 45 for a four-pointed star, with even ones on
        // the outer radius.
        p[i] = pt_add(centre, pt_scale(dir_of(rot + i * 180.0f / points), r));
    }
    if (blend)
        blend_polygon(c, p, points * 2, col);
    else
        fill_polygon(c, p, points * 2, flat(col));
}

Canvas make_sparks()
{
    Canvas c = make_canvas(96, 32);
    Rgba gold = rgb(255, 206, 60), pale = rgb(255, 250, 200), white = rgb(255, 255, 255);
    // Small, then full, then breaking apart.
    star(c, Pt{16, 16}, 8, 3, 4, 45, gold, false);
    star(c, Pt{16, 16}, 5, 2, 4, 45, white, false);
    // The translucent halo goes down first so that the star covers its middle.
    blend_ellipse(c, 48, 16, 13, 13, rgba(255, 230, 120, 90));
    star(c, Pt{48, 16}, 15, 4.5f, 8, 0, gold, false);
    star(c, Pt{48, 16}, 10, 3.5f, 8, 22.5f, pale, false);
    fill_circle(c, 48, 16, 3.5f, flat(white));
    Canvas frag = make_canvas(96, 32);
    for (int i = 0; i < 8; i++) {
        // Eight spokes set off by 22.5 degrees. Their tips lie 13 from the centre at 80, which
        // keeps them inside the third cell, 64 to 95.
        Pt d = dir_of(i * 45.0f + 22.5f);
        Pt a = pt_add(Pt{80, 16}, pt_scale(d, 7)), b = pt_add(Pt{80, 16}, pt_scale(d, 13));
        blend_line(frag, a.x, a.y, b.x, b.y, 1.0f, rgba(255, 226, 110, 200));
    }
    blend_ellipse(frag, 80, 16, 4, 4, rgba(255, 255, 230, 140));
    blend_canvas(c, frag, 0, 0);
    return c;
}

// A ring of pixels between two radii, drawn with alpha.
void ring(Canvas& c, Pt m, float r0, float r1, float squash, float from, float to, Rgba col)
{
    for (int y = (int)(m.y - r1 - 1); y <= (int)(m.y + r1 + 1); y++)
        for (int x = (int)(m.x - r1 - 1); x <= (int)(m.x + r1 + 1); x++) {
            // Distance is measured from the pixel's centre. Dividing dy by squash flattens the
            // ring: at 0.3, a radius of 20 reaches only 6 pixels up and down.
            float dx = x + 0.5f - m.x, dy = (y + 0.5f - m.y) / squash;
            float d = std::sqrt(dx * dx + dy * dy);
            // Angles here differ from dir_of: 0 is right and -90 is up. They run from -180 to 180,
            // so one call cannot draw an arc across the left side.
            float a = std::atan2(dy, dx) * 57.29578f;
            if (d >= r0 && d <= r1 && a >= from && a <= to) blend_px(c, x, y, col);
        }
}

void punch_swoosh(Canvas& c, int ox, int oy, int f)
{
    Pt m = {ox + 32.0f, oy + 32.0f};
    const float size[4] = {6, 13, 18, 22};
    const int alpha[4] = {120, 220, 160, 80};
    float s = size[f];
    ring(c, m, s - 3.5f, s, 1, -180, 180, rgba(255, 240, 190, alpha[f]));
    if (f == 1) star(c, m, 10, 3, 4, 45, rgba(255, 255, 255, 200), true);
    for (int i = 0; i < 8; i++) {
        Pt d = dir_of(i * 45.0f + 22.5f);
        // Spokes start just outside the ring and grow with f; in the last frame they end at 22 + 4
        // + 3 = 29, within the 32 from centre to cell edge.
        Pt a = pt_add(m, pt_scale(d, s + 1)), b = pt_add(m, pt_scale(d, s + 4 + f));
        blend_line(c, a.x, a.y, b.x, b.y, 0.7f, rgba(255, 255, 255, alpha[f]));
    }
}

void dash_wind(Canvas& c, int ox, int oy, int f)
{
    const int alpha[4] = {110, 200, 150, 70};
    const float len[4] = {14, 34, 44, 50};
    for (int i = 0; i < 7; i++) {
        float y = oy + 14.0f + i * 6 + (i % 2) * 2;
        // i * 37 % 7 visits 0, 2, 4, 6, 1, 3, 5, so the seven streaks get seven different lengths,
        // from 55 to 100 percent, in a scattered order without random numbers.
        float l = len[f] * (0.55f + 0.45f * ((i * 37 % 7) / 6.0f));
        // Centres each streak, then shifts it sideways by -4 to 4 pixels.
        float x0 = ox + 32 - l * 0.5f + ((i * 13) % 5 - 2) * 2;
        blend_line(c, x0, y, x0 + l, y, i % 3 ? 0.5f : 1.0f, rgba(230, 244, 255, alpha[f]));
    }
    if (f >= 1 && f <= 2) ring(c, Pt{ox + 32.0f, oy + 32.0f}, 14 + f * 4, 17 + f * 4, 0.5f, -180, 180,
                               rgba(200, 230, 255, 90));
}

void smash_arc(Canvas& c, int ox, int oy, int f)
{
    Pt m = {ox + 32.0f, oy + 38.0f};
    const float r[4] = {18, 22, 25, 27};
    const int alpha[4] = {120, 230, 170, 80};
    const float spread[4] = {100, 160, 170, 175};
    // Half the spread lies on each side of straight up: in frame 1, 80 degrees each way, from -170
    // to -10.
    float half = spread[f] * 0.5f;
    ring(c, m, r[f] - 6, r[f], 1, -90 - half, -90 + half, rgba(255, 170, 60, alpha[f]));
    // A thin pale band painted over the orange one, inside its outer edge, gives the arc a bright
    // core.
    ring(c, m, r[f] - 3, r[f] - 1, 1, -90 - half, -90 + half, rgba(255, 246, 200, alpha[f]));
    if (f == 1) {
        star(c, Pt{m.x, m.y - 4}, 12, 4, 6, 0, rgba(255, 220, 120, 170), true);
        star(c, Pt{m.x, m.y - 4}, 7, 2.5f, 6, 30, rgba(255, 255, 240, 220), true);
    }
}

void shockwave(Canvas& c, int ox, int oy, int f)
{
    float ground = oy + 46.0f;
    const float w[4] = {10, 20, 27, 31};
    const int alpha[4] = {140, 230, 170, 90};
    ring(c, Pt{ox + 32.0f, ground}, w[f] - 4, w[f], 0.3f, -180, 180, rgba(255, 236, 180, alpha[f]));
    // Each frame has its own fixed seed. Every puff draws three numbers in turn, so an added or
    // reordered call changes all the puffs after it.
    Rng rng{(uint32_t)(77 + f)};
    int puffs = 4 + f * 2;
    for (int i = 0; i < puffs; i++) {
        float side = i % 2 ? 1.0f : -1.0f;
        float x = ox + 32 + side * (4 + rng_unit(rng) * w[f]);
        float y = ground - 2 - rng_unit(rng) * (6 + f * 5);
        float r = 2.5f + rng_unit(rng) * (2 + f);
        blend_ellipse(c, x, y, r, r * 0.85f, rgba(206, 182, 140, alpha[f]));
        blend_ellipse(c, x - 0.8f, y - 0.8f, r * 0.6f, r * 0.5f, rgba(236, 220, 190, alpha[f]));
    }
    if (f >= 1)
        for (int i = 0; i < 5; i++) {
            // Five chips spaced 7 pixels apart, rising 4 pixels per frame, with every second one 5
            // higher.
            float x = ox + 32 + (i - 2) * 7.0f;
            float y = ground - 8 - f * 4 - (i % 2) * 5;
            fill_rect(c, (int)x, (int)y, 2, 2, rgb(140, 120, 96));
        }
}

Canvas make_attack_effects()
{
    Canvas c = make_canvas(256, 256);
    for (int f = 0; f < 4; f++) {
        punch_swoosh(c, f * 64, 0, f);
        dash_wind(c, f * 64, 64, f);
        smash_arc(c, f * 64, 128, f);
        shockwave(c, f * 64, 192, f);
    }
    return c;
}

void knife(Canvas& layer, Pt m, float deg)
{
    Pt d = dir_of(deg);
    Pt tip = pt_add(m, pt_scale(d, 7.5f)), guard = pt_add(m, pt_scale(d, -1.5f));
    Pt butt = pt_add(m, pt_scale(d, -6.5f));
    // Blade, handle and guard are painted in this order so that the guard covers the joint.
    fill_limb(layer, guard, 1.7f, tip, 0.4f, glossy(rgb(206, 216, 230)));
    fill_capsule(layer, butt, guard, 1.2f, shaded(rgb(120, 74, 40)));
    Pt n = dir_of(deg + 90);
    fill_capsule(layer, pt_add(guard, pt_scale(n, -3)), pt_add(guard, pt_scale(n, 3)), 0.8f,
                 flat(rgb(220, 180, 70)));
}

void seed(Canvas& layer, Pt m, int f)
{
    fill_ellipse(layer, m.x, m.y, 5.5f, 5.0f, 0, glossy(rgb(150, 96, 50)));
    // The stripe and leaf turn 45 degrees per frame while the round body stays put, which makes it
    // look as if it rolls.
    Pt a = pt_add(m, pt_scale(dir_of(f * 45.0f), 4)), b = pt_add(m, pt_scale(dir_of(f * 45.0f + 180), 4));
    fill_capsule(layer, a, b, 0.7f, flat(rgb(236, 210, 150)));
    Pt leaf = pt_add(m, pt_scale(dir_of(f * 45.0f + 90), 4.5f));
    fill_ellipse(layer, leaf.x, leaf.y, 2.2f, 1.3f, f * 45.0f, flat(rgb(112, 200, 70)));
}

void fireball(Canvas& c, Pt m, int f)
{
    const float flick[4] = {0, 1, 0.5f, -0.5f};
    for (int i = 0; i < 6; i++) {
        // Six lobes 60 degrees apart turn 15 per frame, so after four frames they are back at the
        // starting angles and the loop has no jump in rotation.
        Pt d = dir_of(i * 60.0f + f * 15);
        Pt p = pt_add(m, pt_scale(d, 4.5f + flick[(i + f) % 4]));
        blend_ellipse(c, p.x, p.y, 3, 3, rgba(255, 110, 40, 200));
    }
    fill_circle(c, m.x, m.y, 5, flat(rgb(255, 170, 50)));
    fill_circle(c, m.x - 0.5f, m.y - 0.5f, 3, flat(rgb(255, 240, 150)));
}

Canvas make_shots()
{
    Canvas c = make_canvas(128, 96);
    for (int f = 0; f < 4; f++) {
        Canvas layer = make_canvas(32, 32);
        knife(layer, Pt{16, 16}, f * 45.0f + 90);
        stamp_layer(c, layer, f * 32, 0, k_ink);
        // Without this the knife would be stamped again under the seed.
        clear_canvas(layer);
        seed(layer, Pt{16, 16}, f);
        stamp_layer(c, layer, f * 32, 32, k_ink);
        // Painted straight onto the sheet, not through the layer, so the fire gets no ink outline.
        fireball(c, Pt{f * 32 + 16.0f, 80}, f);
    }
    return c;
}

}  // namespace

// Stops at the first sheet that fails to write; sheets written before it stay on disk.
int make_effects(const char* img_dir)
{
    if (write_png(img_dir, "effect01.png", make_sparks(), false) != 0) return -1;
    if (write_png(img_dir, "effect02.png", make_attack_effects(), false) != 0) return -1;
    return write_png(img_dir, "tama.png", make_shots(), false);
}
