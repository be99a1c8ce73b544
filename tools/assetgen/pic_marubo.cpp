// Marubo, the round seed-spitting creature: a squashy ball with stubby feet and a sprout.
#include "tools/assetgen/pic.h"

#include <cmath>

namespace {

// Draws a round creature from a ball pose, either standing on its feet or curled up. draw_marubo
// turns squash and offset into radii and a centre, places the limbs around them, and paints far
// limbs, sprout, ball and near limbs in that order through the scratch layer, with effects before
// and after. draw_marubo_body shades the ball pixel by pixel, then places eyes and mouth through
// local so that they follow the roll. It depends on no pose and can be called for a ball of any
// size.
constexpr float k_radius = 13.5f;
constexpr Rgba k_body = {250, 156, 56, 255};
constexpr Rgba k_belly = {255, 230, 172, 255};
constexpr Rgba k_feet = {196, 96, 40, 255};
constexpr Rgba k_leaf = {112, 200, 70, 255};
constexpr Rgba k_stem = {70, 140, 50, 255};
constexpr Rgba k_pupil = {44, 26, 34, 255};
constexpr Rgba k_mouth = {128, 30, 44, 255};

// The direction away from the light, down and to the right. Its length is almost exactly 1, so the
// rim value below runs from -1 to 1 across the ball.
constexpr float k_lx = 0.55f, k_ly = 0.835f;
// Travels in the same int as the ex_ faces, so it has to differ from all of them.
constexpr int k_squint = 100;  // eyes screwed shut, as when rolling

Pt local(Pt centre, float rx, float ry, float roll, float s, float t)
{
    // s and t are in ball radii, with t downward. At roll 0 and rx = 10, s = 0.5 lies 5 pixels
    // right of the centre.
    Pt p = rotate_pt(Pt{s * rx, t * ry}, roll);
    return Pt{centre.x + p.x, centre.y + p.y};
}

void eye(Canvas& c, Pt e, float r, int face, bool front)
{
    float w = 0.15f * r, h = 0.21f * r;
    int x = (int)std::floor(e.x), y = (int)std::floor(e.y);
    switch (face) {
    case ex_blink:
        fill_rect(c, x - 1, y, 3, 1, k_pupil);
        return;
    case ex_happy:
    case ex_laugh:
        put_px(c, x - 2, y + 1, k_pupil);
        fill_rect(c, x - 1, y, 3, 1, k_pupil);
        put_px(c, x + 2, y + 1, k_pupil);
        return;
    case ex_hurt:
    case k_squint: {
        // Mirrors the chevron so that both points face inward and the pair reads as > <.
        int d = front ? -1 : 1;
        put_px(c, x - 2 * d, y - 2, k_pupil);
        put_px(c, x - d, y - 1, k_pupil);
        put_px(c, x, y, k_pupil);
        put_px(c, x - d, y + 1, k_pupil);
        put_px(c, x - 2 * d, y + 2, k_pupil);
        return;
    }
    case ex_ko:
        for (int i = -2; i <= 2; i++) {
            put_px(c, x + i, y + i, k_pupil);
            put_px(c, x + i, y - i, k_pupil);
        }
        return;
    default:
        break;
    }
    float grow = face == ex_surprised ? 1.25f : 1.0f;
    // Dark first, then white 0.8 pixels smaller in each radius, which leaves an even outline.
    fill_ellipse(c, e.x, e.y, w * grow + 0.5f, h * grow + 0.5f, 0, flat(k_pupil));
    fill_ellipse(c, e.x, e.y, w * grow - 0.3f, h * grow - 0.3f, 0, flat(rgb(255, 255, 250)));
    float look_down = face == ex_sad ? 0.3f * h : 0;
    // Surprise enlarges the eye but shrinks the pupil, so much more white shows.
    float pw = face == ex_surprised ? 0.45f : 0.62f;
    fill_ellipse(c, e.x + w * 0.35f, e.y + look_down + h * 0.1f, w * pw, h * pw, 0, flat(k_pupil));
    put_px(c, (int)std::floor(e.x + w * 0.1f), (int)std::floor(e.y - h * 0.35f + look_down), rgb(255, 255, 255));
    // Brows: inner ends down for anger, up for worry.
    bool angry = face == ex_fierce || face == ex_shout;
    if (angry || face == ex_sad) {
        // Picks which end of the brow is lower. Angry front eye: lift is 1.5, so the left, inner
        // end drops to e.y - h while the right stays 1.5 higher. A sad front eye gets 0, and its
        // inner end is the higher one.
        float lift = angry == front ? 1.5f : 0.0f;
        fill_capsule(c, Pt{e.x - w - 0.5f, e.y - h - 1.5f + lift},
                     Pt{e.x + w + 0.5f, e.y - h - lift}, 0.7f, flat(k_pupil));
    }
}

void mouth(Canvas& c, Pt m, float r, int kind)
{
    // Mouth sizes are written for the normal radius, where k is 1, and scale from there.
    float k = r / k_radius;
    switch (kind) {
    case bm_open:
        fill_ellipse(c, m.x, m.y + 0.5f * k, 2.2f * k, 2.0f * k, 0, flat(k_mouth));
        fill_ellipse(c, m.x, m.y + 1.5f * k, 1.3f * k, 0.8f * k, 0, flat(rgb(240, 104, 112)));
        break;
    case bm_bite:
        fill_ellipse(c, m.x + 1, m.y + 0.5f * k, 3.6f * k, 3.0f * k, 0, flat(k_mouth));
        // Three teeth 2.2 k apart, each two pixels tall above and one below.
        for (int i = -1; i <= 1; i++) {
            int tx = (int)(m.x + 1 + i * 2.2f * k);
            put_px(c, tx, (int)(m.y - 2.0f * k), rgb(255, 255, 250));
            put_px(c, tx, (int)(m.y - 2.0f * k) + 1, rgb(255, 255, 250));
            put_px(c, tx, (int)(m.y + 2.6f * k), rgb(255, 255, 250));
        }
        break;
    case bm_o:
        fill_ellipse(c, m.x, m.y, 1.6f * k, 1.8f * k, 0, flat(k_mouth));
        break;
    case bm_frown:
        // Two strokes meet one pixel above their outer ends; the default mouth turns this over
        // into a smile.
        fill_capsule(c, Pt{m.x - 2 * k, m.y + 1}, Pt{m.x, m.y}, 0.6f, flat(k_mouth));
        fill_capsule(c, Pt{m.x, m.y}, Pt{m.x + 2 * k, m.y + 1}, 0.6f, flat(k_mouth));
        break;
    case bm_grin:
        fill_ellipse(c, m.x, m.y, 3.0f * k, 1.8f * k, 0, flat(k_mouth));
        fill_rect(c, (int)(m.x - 2 * k), (int)(m.y - 1.4f * k), (int)(4 * k) + 1, 1, rgb(255, 255, 250));
        break;
    case bm_puff:
        fill_ellipse(c, m.x + 2.5f * k, m.y - 0.5f * k, 2.6f * k, 2.4f * k, 0, shaded(lighter(k_body, 0.15f)));
        put_px(c, (int)(m.x + 4.8f * k), (int)m.y, k_mouth);
        break;
    default:
        fill_capsule(c, Pt{m.x - 2 * k, m.y}, Pt{m.x, m.y + 1}, 0.6f, flat(k_mouth));
        fill_capsule(c, Pt{m.x, m.y + 1}, Pt{m.x + 2 * k, m.y}, 0.6f, flat(k_mouth));
        break;
    }
}

void foot(Canvas& c, Pt p, bool far)
{
    // Feet and arms have fixed radii, so squashing the ball moves them but doesn't stretch them.
    fill_ellipse(c, p.x, p.y, 3.8f, 2.4f, 0, part_paint(k_feet, far));
}

void arm(Canvas& c, Pt p, bool far)
{
    fill_ellipse(c, p.x, p.y, 2.8f, 2.3f, 0, part_paint(k_body, far));
}

void sprout(Canvas& c, Pt centre, float rx, float ry, float roll, int wave)
{
    // The stem starts just inside the ball's edge. The ball is painted afterwards and covers its
    // foot, so no gap shows when it rolls.
    Pt base = local(centre, rx, ry, roll, -0.1f, -0.92f);
    Pt top = local(centre, rx, ry, roll, -0.14f, -1.3f);
    fill_capsule(c, base, top, 0.8f, flat(k_stem));
    // A wave of 1 moves the two leaf centres half a pixel in opposite directions, as a small
    // flutter.
    Pt l1 = pt_add(top, rotate_pt(Pt{-3.2f, -0.6f + wave * 0.5f}, roll));
    Pt l2 = pt_add(top, rotate_pt(Pt{3.0f, -1.6f - wave * 0.5f}, roll));
    fill_ellipse(c, l1.x, l1.y, 3.4f, 1.8f, roll + 20, shaded(k_leaf));
    fill_ellipse(c, l2.x, l2.y, 3.2f, 1.7f, roll - 28, shaded(k_leaf));
}

}  // namespace

void draw_marubo_body(Canvas& c, Pt centre, float rx, float ry, float roll, int face, int mouth_kind,
                      bool curled)
{
    int xa = (int)(centre.x - rx - 1), xb = (int)(centre.x + rx + 1);
    int ya = (int)(centre.y - ry - 1), yb = (int)(centre.y + ry + 1);
    Rgba body_dark = darker(k_body, 0.74f), body_light = lighter(k_body, 0.38f);
    Rgba belly_dark = darker(k_belly, 0.82f);
    for (int y = ya; y <= yb; y++)
        for (int x = xa; x <= xb; x++) {
            float u = (x + 0.5f - centre.x) / rx, v = (y + 0.5f - centre.y) / ry;
            if (u * u + v * v > 1) continue;
            // Shading uses the unrolled position, while belly and seam use st, which rolls. The
            // markings turn but the light stays still.
            float rim = u * k_lx + v * k_ly;
            Pt st = rotate_pt(Pt{u, v}, -roll);
            float bu = (st.x - 0.24f) / 0.62f, bv = (st.y - 0.46f) / 0.46f;
            bool belly = bu * bu + bv * bv <= 1;
            Rgba col = belly ? (rim > 0.5f ? belly_dark : k_belly)
                             : (rim > 0.45f ? body_dark : (rim < -0.55f ? body_light : k_body));
            // The weights 0.8 and 0.6 have length 1, so the seam is a straight band through the
            // centre, 0.14 radii wide or about 2 pixels at normal size.
            if (curled && std::fabs(st.x * 0.8f - st.y * 0.6f) < 0.07f) col = body_dark;
            put_px(c, x, y, col);
        }
    // A shine spot sells the ball.
    Pt shine = {centre.x - rx * 0.45f, centre.y - ry * 0.5f};
    fill_ellipse(c, shine.x, shine.y, rx * 0.16f, ry * 0.11f, -30, flat(rgb(255, 236, 196)));
    // Eyes and mouth scale with the mean radius, so a squash moves them without distorting them.
    float r = (rx + ry) * 0.5f;
    Pt be = local(centre, rx, ry, roll, 0.12f, -0.12f), fe = local(centre, rx, ry, roll, 0.56f, -0.12f);
    // A curled ball ignores face and mouth_kind and gets neither a mouth nor blush.
    if (curled) {
        eye(c, be, r, k_squint, false);
        eye(c, fe, r, k_squint, true);
        return;
    }
    eye(c, be, r, face, false);
    eye(c, fe, r, face, true);
    mouth(c, local(centre, rx, ry, roll, 0.5f, 0.32f), r, mouth_kind);
    if (face == ex_happy || face == ex_laugh) {
        Pt ch = local(centre, rx, ry, roll, 0.78f, 0.16f);
        blend_ellipse(c, ch.x, ch.y, 1.8f, 1.1f, rgba(255, 90, 110, 150));
    }
}

void draw_marubo(Canvas& work, Canvas& layer, const BallPose& P)
{
    float sq = P.squash / 100.0f;
    // The product of the radii stays the same, so the ball seems to keep its volume: squash 81
    // gives 15 by 12.15. Squash must be above zero because of the division.
    float rx = k_radius / std::sqrt(sq), ry = k_radius * std::sqrt(sq);
    float ground = k_margin + 62.6f;
    bool air = (P.flags & pf_air) != 0;
    bool low = P.curl || P.feet == bf_up || P.feet == bf_kneel;
    // In the air the height uses the normal radius, so squash doesn't shift the centre, and dy
    // counts. On the ground the bottom edge is fixed instead, 3 pixels up to leave room for feet
    // unless the pose is low.
    float cy = air ? ground - 3 - k_radius + P.dy : ground - (low ? 0 : 3) - ry;
    Pt c = {k_margin + 32.0f + P.dx, cy};
    float roll = (float)P.roll;

    // Arms and feet by pose; index 0 is the far side.
    Pt feet[2], arms[2];
    float fy = ground - 2.2f;
    switch (P.feet) {
    case bf_step_a: feet[0] = {c.x - 0.45f * rx, fy}; feet[1] = {c.x + 0.55f * rx, fy - 2.5f}; break;
    case bf_step_b: feet[0] = {c.x - 0.05f * rx, fy - 2.5f}; feet[1] = {c.x + 0.3f * rx, fy}; break;
    // Tucked feet hang from the ball's underside rather than the ground line, so they travel with
    // it through the air.
    case bf_tuck: feet[0] = {c.x - 0.3f * rx, c.y + ry - 0.5f}; feet[1] = {c.x + 0.3f * rx, c.y + ry}; break;
    case bf_up: feet[0] = {c.x + 0.6f * rx, c.y - 0.55f * ry}; feet[1] = {c.x + 0.85f * rx, c.y - 0.1f * ry}; break;
    case bf_kneel: feet[0] = {c.x - 0.7f * rx, fy + 0.5f}; feet[1] = {c.x + 0.7f * rx, fy + 0.5f}; break;
    default: feet[0] = {c.x - 0.38f * rx, fy}; feet[1] = {c.x + 0.36f * rx, fy}; break;
    }
    switch (P.arms) {
    case ba_up: arms[0] = {c.x - 0.5f * rx, c.y - 0.92f * ry}; arms[1] = {c.x + 0.45f * rx, c.y - 0.95f * ry}; break;
    case ba_forward: arms[0] = {c.x + 0.7f * rx, c.y + 0.05f * ry}; arms[1] = {c.x + 1.05f * rx, c.y + 0.15f * ry}; break;
    case ba_out: arms[0] = {c.x - 1.02f * rx, c.y - 0.05f * ry}; arms[1] = {c.x + 1.02f * rx, c.y - 0.1f * ry}; break;
    case ba_back: arms[0] = {c.x - 1.0f * rx, c.y - 0.2f * ry}; arms[1] = {c.x - 0.95f * rx, c.y + 0.25f * ry}; break;
    case ba_cheer: arms[0] = {c.x - 0.85f * rx, c.y - 0.82f * ry}; arms[1] = {c.x + 0.85f * rx, c.y - 0.85f * ry}; break;
    default: arms[0] = {c.x - 0.85f * rx, c.y + 0.35f * ry}; arms[1] = {c.x + 0.3f * rx, c.y + 0.8f * ry}; break;
    }

    // The effect functions want a full Look, so a cast one is borrowed and its sizes and skin are
    // replaced by the ball's.
    Look look = cast_look(ca_pimo);
    look.head_r = rx * 0.85f;
    look.shoulder_w = rx * 0.6f;
    look.hand_r = 2.5f;
    look.skin = look.glove = k_body;
    Skeleton k{};
    k.head = Pt{c.x, c.y - ry * 0.1f};
    k.neck = Pt{c.x, c.y - ry * 0.4f};
    k.hip = Pt{c.x, c.y + ry * 0.5f};
    for (int i = 0; i < 2; i++) {
        // The ball has no elbows, knees or ankles; those joints share the hand's or foot's place
        // so that they hold a usable point.
        k.hand[i] = k.elbow[i] = arms[i];
        k.toe[i] = k.ankle[i] = k.knee[i] = feet[i];
    }
    Pose fx{};
    // Only the flags are passed on to the effects; the rest of this pose stays at its initial
    // values.
    fx.flags = P.flags;
    draw_fx_back(work, look, fx, k);
    if (P.curl && P.roll)
        for (int i = 0; i < 3; i++) {
            // The streaks start at 200, 230 and 260 degrees, which is the upper left because y
            // points down. They go straight onto the picture, so the ball covers any overlap.
            float a = 200.0f + i * 30;
            Pt p = {c.x + std::cos(a / 57.3f) * (rx + 3), c.y + std::sin(a / 57.3f) * (ry + 3)};
            blend_line(work, p.x, p.y, p.x + 5, p.y + (i - 1) * 3.0f, 0.6f, rgba(255, 255, 255, 150));
        }

    clear_canvas(layer);
    // Curling hides the limbs and sprout, both here and after the body.
    if (!P.curl) {
        arm(layer, arms[0], true);
        foot(layer, feet[0], true);
        stamp_and_clear(work, layer);
        sprout(layer, c, rx, ry, roll, P.dy % 2);
        stamp_and_clear(work, layer);
    }
    draw_marubo_body(layer, c, rx, ry, roll, P.face, P.mouth, P.curl != 0);
    stamp_and_clear(work, layer);
    if (!P.curl) {
        // Near limbs follow the ball so that they overlap it, as the far ones were overlapped by
        // it.
        foot(layer, feet[1], false);
        arm(layer, arms[1], false);
        stamp_and_clear(work, layer);
    }
    draw_fx_front(work, look, fx, k);
}
