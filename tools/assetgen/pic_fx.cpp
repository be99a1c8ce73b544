// Marks and motion drawn with a figure: "!", sweat, sparkles, speed lines, auras, swooshes.
#include "tools/assetgen/pic.h"

#include <cmath>

namespace {

constexpr Rgba k_streak = {255, 255, 255, 170};
constexpr Rgba k_energy = {255, 214, 90, 255};

// Index 1 is the front limb and 0 the back one. Any other reach yields the front hand, so effects
// have a place to go even in a pose without a strike.
Pt strike_point(const Pose& P, const Skeleton& k)
{
    switch (P.reach) {
    case rc_back_arm: return k.hand[0];
    case rc_front_leg: return k.toe[1];
    case rc_back_leg: return k.toe[0];
    default: return k.hand[1];
    }
}

Pt body_mid(const Skeleton& k) { return Pt{(k.hip.x + k.neck.x) * 0.5f, (k.hip.y + k.neck.y) * 0.5f}; }

// x is the middle column and y the top row. Dots in the pattern are skipped, so the picture shows
// through around the drop.
void draw_drop(Canvas& c, int x, int y)
{
    Rgba rim = rgb(50, 80, 150), fill = rgb(170, 214, 255), shine = rgb(245, 252, 255);
    static const char* shape[] = {"..o..", ".o#o.", "o#s#o", "o###o", ".ooo."};
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 5; i++) {
            char ch = shape[j][i];
            if (ch == 'o') put_px(c, x + i - 2, y + j, rim);
            if (ch == '#') put_px(c, x + i - 2, y + j, fill);
            if (ch == 's') put_px(c, x + i - 2, y + j, shine);
        }
}

// Unlike the drop, x and y are the top left corner here.
void draw_anger(Canvas& c, int x, int y)
{
    Rgba red = rgb(230, 40, 50);
    static const char* shape[] = {".#.#.", "##.##", ".....", "##.##", ".#.#."};
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 5; i++)
            if (shape[j][i] == '#') put_px(c, x + i, y + j, red);
}

void draw_note(Canvas& c, int x, int y)
{
    Rgba ink = rgb(60, 50, 120);
    fill_rect(c, x + 2, y, 1, 5, ink);
    fill_rect(c, x + 3, y, 2, 1, ink);
    fill_rect(c, x, y + 4, 3, 2, ink);
}

// The arc is a chain of blended dots 4 degrees apart, with width as their radius. Where neighbours
// overlap the colour builds up, so the line looks denser than the alpha of col alone. Angles grow
// clockwise on screen because y points down.
void draw_arc(Canvas& c, Pt centre, float rx, float ry, float from, float to, float width, Rgba col)
{
    for (float a = from; a <= to; a += 4.0f) {
        Pt p = {centre.x + std::cos(a / 57.29578f) * rx, centre.y + std::sin(a / 57.29578f) * ry};
        blend_ellipse(c, p.x, p.y, width, width, col);
    }
}

}  // namespace

void draw_exclaim(Canvas& c, int x, int y)
{
    // The mark is inset on its small canvas to leave room for the outline. Its columns are 3 to 5,
    // so the shift of -4 when blending centres it on x, while y is the top of the canvas.
    Canvas mark = make_canvas(10, 14);
    fill_rect(mark, 3, 1, 3, 7, rgb(255, 226, 60));
    fill_rect(mark, 3, 1, 1, 7, rgb(255, 250, 190));
    fill_rect(mark, 3, 10, 3, 3, rgb(255, 226, 60));
    Canvas under = make_canvas(10, 14);
    stamp_layer(under, mark, 0, 0, rgb(150, 30, 30));
    blend_canvas(c, under, x - 4, y);
}

void draw_sparkle(Canvas& c, int x, int y, int size, Rgba col)
{
    for (int i = -size; i <= size; i++) {
        put_px(c, x + i, y, col);
        put_px(c, x, y + i, col);
    }
    // The centre is set last, as both arms of the cross have just coloured it. Size 1 gives five
    // pixels: four in col and a white one.
    put_px(c, x, y, rgb(255, 255, 255));
}

// Runs before any body part is stamped, so the figure covers the middle of these shapes and they
// appear to lie behind it.
void draw_fx_back(Canvas& work, const Look& L, const Pose& P, const Skeleton& k)
{
    Pt mid = body_mid(k);
    if (P.flags & fx_aura) {
        // Half the height of the glow: half the distance from head to hip, plus the head and a
        // border of 7. With the head at 30, the hip at 60 and a head radius of 8 it is 30, around
        // a centre at row 47.
        float h = (k.hip.y - k.head.y) * 0.5f + L.head_r + 7;
        Pt c = {mid.x, (k.head.y + k.hip.y) * 0.5f + 2};
        blend_ellipse(work, c.x, c.y, L.shoulder_w + 11, h, rgba(255, 190, 60, 60));
        blend_ellipse(work, c.x, c.y + 1, L.shoulder_w + 7, h - 4, rgba(255, 226, 120, 80));
        for (int i = 0; i < 5; i++) {
            // Five flames 6 apart. The parity of fa / 9 + i moves every other one by 2: with fa =
            // 0 flames 1 and 3 shift, with fa = 9 flames 0, 2 and 4 do, so changing poses make the
            // fire flicker.
            float x = c.x - 12 + i * 6 + ((P.fa / 9 + i) % 2) * 2;
            float base = c.y - h + 8 + (i % 2) * 3;
            Pt flame[3] = {{x - 3, base + 4}, {x + 3, base + 4}, {x + (i % 2 ? 1.0f : -1.0f), base - 6}};
            blend_polygon(work, flame, 3, rgba(255, 160, 40, 130));
        }
    }
    if (P.flags & fx_speed) {
        // Streaks end 9 to the left of whichever is further back, hip or neck, so a leaning body
        // doesn't run into them. Lengths alternate between 8 and 13.
        float x0 = std::fmin(k.hip.x, k.neck.x) - 9;
        float ys[4] = {k.head.y - 2, k.neck.y + 3, k.hip.y - 2, k.hip.y + 7};
        for (int i = 0; i < 4; i++) {
            float len = 8.0f + (i % 2) * 5;
            blend_line(work, x0 - len - i % 3, ys[i], x0 - i % 3, ys[i], 0.5f, k_streak);
        }
    }
    if (P.flags & fx_dive) {
        for (int i = 0; i < 4; i++) {
            Pt a = {mid.x - 10 + i * 5.0f, mid.y - 12 - i * 2.0f};
            blend_line(work, a.x - 8, a.y - 8, a.x, a.y, 0.5f, k_streak);
        }
    }
    if (P.flags & fx_lines_up) {
        for (int i = 0; i < 3; i++) {
            float x = mid.x - 6 + i * 6.0f;
            // Measured from the lower foot, so the lines start beneath both.
            float y = std::fmax(k.toe[0].y, k.toe[1].y) + 3 + (i % 2) * 2;
            blend_line(work, x, y, x, y + 7, 0.5f, k_streak);
        }
    }
    if (P.flags & fx_spin) {
        // 200 to 340 degrees is the upper side of a flat ellipse, which reads as the far half of a
        // ring around the body.
        draw_arc(work, Pt{mid.x, mid.y + 4}, 17, 6, 200, 340, 0.7f, rgba(255, 255, 255, 120));
    }
}

// Runs after the last stamp, so these marks lie over the figure and get no outline from it. Most
// are tied either to the striking limb or to the head, and several flags may be set at once.
void draw_fx_front(Canvas& work, const Look& L, const Pose& P, const Skeleton& k)
{
    Pt head = k.head;
    float r = L.head_r;
    Pt hit = strike_point(P, k);
    if (P.flags & fx_fist_glow) {
        blend_ellipse(work, hit.x, hit.y, 7, 7, rgba(255, 200, 70, 90));
        blend_ellipse(work, hit.x, hit.y, 4.5f, 4.5f, rgba(255, 245, 180, 140));
    }
    if (P.flags & fx_swoosh) {
        // The trail starts at the joint behind the striking hand or foot. The comparison used as
        // an index gives 1 for the front leg and 0 for the back leg.
        Pt from = P.reach == rc_front_leg || P.reach == rc_back_leg ? k.knee[P.reach == rc_front_leg]
                                                                   : k.elbow[P.reach == rc_back_arm ? 0 : 1];
        for (int i = -1; i <= 1; i++) {
            float off = i * 2.5f;
            blend_line(work, from.x - 3, from.y + off + 1, hit.x - 3, hit.y + off, 0.5f, k_streak);
        }
    }
    if (P.flags & fx_flurry) {
        // Bare hands have a glove colour with zero alpha, so the ghost fists use skin instead.
        Rgba ghost = with_alpha(L.glove.a ? L.glove : L.skin, 120);
        float oy[3] = {-6, 0, 6};
        for (int i = 0; i < 3; i++) {
            // The middle fist is 3 further back than the other two, and ba / 5 nudges the group up
            // or down so that successive poses differ.
            Pt g = {hit.x + 1 - (i == 1) * 3.0f, hit.y + oy[i] + ((P.ba / 5) % 3 - 1)};
            blend_ellipse(work, g.x, g.y, L.hand_r + 0.5f, L.hand_r + 0.5f, ghost);
            blend_line(work, g.x - 9, g.y, g.x - 4, g.y, 0.5f, k_streak);
        }
    }
    if (P.flags & fx_wave) {
        Pt c = {hit.x - 3, hit.y};
        draw_arc(work, c, 6, 8, -55, 55, 0.6f, rgba(220, 240, 255, 190));
        draw_arc(work, c, 10, 12, -50, 50, 0.6f, rgba(220, 240, 255, 130));
    }
    if (P.flags & fx_dust) {
        // The row is fixed and does not follow the limb; only the horizontal position comes from
        // the strike.
        float y = k_margin + 61.0f;
        for (int i = 0; i < 4; i++) {
            float x = hit.x - 9 + i * 6.0f;
            blend_ellipse(work, x, y - (i % 2) * 2.0f, 3.5f, 2.5f, rgba(214, 196, 160, 190));
        }
    }
    if (P.flags & fx_exclaim) {
        // Tall heads push the mark forward rather than off the top of the cell.
        int y = (int)(head.y - r - 14), x = (int)(head.x + r * 0.5f);
        // A mark that would start 10 rows above the margin moves 10 / 2 + 3 = 8 pixels forward and
        // sits on the margin row.
        if (y < k_margin) {
            x += (k_margin - y) / 2 + 3;
            y = k_margin;
        }
        draw_exclaim(work, x, y);
    }
    // Behind the head, since the figure faces right; the anger mark goes toward the front.
    if (P.flags & fx_sweat) draw_drop(work, (int)(head.x - r * 0.9f), (int)(head.y - r * 0.9f));
    if (P.flags & fx_anger) draw_anger(work, (int)(head.x + r * 0.3f), (int)(head.y - r - 5));
    if (P.flags & fx_notes) {
        draw_note(work, (int)(head.x + r + 1), (int)(head.y - r - 4));
        draw_note(work, (int)(head.x - r - 5), (int)(head.y - r - 1));
    }
    if (P.flags & fx_sparkle) {
        Rgba gold = rgb(255, 224, 80);
        draw_sparkle(work, (int)(head.x + r + 4), (int)(head.y - r), 2, gold);
        draw_sparkle(work, (int)(head.x - r - 4), (int)(head.y - 2), 1, gold);
        draw_sparkle(work, (int)(head.x + r + 1), (int)(head.y + r + 3), 1, gold);
    }
    if (P.flags & fx_stars) {
        Rgba gold = rgb(255, 230, 90);
        // Three stars at 30, 150 and 270 degrees on an ellipse 3 high around the top of the head.
        // With r = 8 the first is about 9.5 right of the head centre and 5.5 above it, the last
        // straight above by 10.
        for (int i = 0; i < 3; i++) {
            float a = (float)(i * 120 + 30);
            Pt p = pt_add(head, Pt{std::cos(a / 57.3f) * (r + 3), std::sin(a / 57.3f) * 3 - r + 1});
            draw_sparkle(work, (int)p.x, (int)p.y, 1, gold);
        }
    }
}
