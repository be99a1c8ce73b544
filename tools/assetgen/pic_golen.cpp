// Golen, the stone golem: boulder fists, a block of a body and eyes that glow.
#include "tools/assetgen/pic.h"

#include <cmath>

namespace {

// Draws the stone golem for one pose, painting it part by part from back to front. draw_golem gets
// a finished skeleton, and each part helper reads its joints from that and its sizes and colours
// from the Look, so nothing here works out a pose. Parts are painted on the scratch canvas and
// handed to the picture by stamp_and_clear before the next part starts. Joint index 0 is the far
// side, painted early and dimmed, and index 1 is the near side.
Paint stone(const Look& L, bool far)
{
    Paint p = glossy(L.skin);
    return far ? dimmed(p, k_back_dim) : p;
}

// A crack across a stone segment so that each block reads as carved rock.
void crack(Canvas& c, Pt a, Pt b, float r, Rgba col)
{
    Pt d = {b.x - a.x, b.y - a.y};
    // The small addition keeps the divisions below finite when both joints coincide; n is then
    // zero and the crack shrinks to a dot.
    float len = std::sqrt(d.x * d.x + d.y * d.y) + 0.001f;
    Pt n = {-d.y / len, d.x / len};
    Pt p = lerp(a, b, 0.45f);
    // The line crosses the limb at 45% of its length, from 0.7 r on one side to 0.2 r on the
    // other. With r = 5 that is 3.5 and 1 pixels, so it stops short of both edges.
    draw_line(c, (int)(p.x + n.x * r * 0.7f), (int)(p.y + n.y * r * 0.7f), (int)(p.x - n.x * r * 0.2f),
              (int)(p.y - n.y * r * 0.2f + 1), col);
}

void draw_shoulder(Canvas& c, const Look& L, const Skeleton& k, int i)
{
    Pt m = k.shoulder[i];
    fill_circle(c, m.x, m.y - 0.5f, L.arm_r + 2.4f, stone(L, i == 0));
    fill_ellipse(c, m.x - 1, m.y - L.arm_r - 1.6f, 2.6f, 1.3f, 0, shaded(L.trim));
}

void draw_stone_arm(Canvas& c, const Look& L, const Skeleton& k, int i)
{
    bool far = i == 0;
    Paint p = stone(L, far);
    Rgba seam = darker(L.skin, far ? 0.5f : 0.62f);
    fill_limb(c, k.shoulder[i], L.arm_r, k.elbow[i], L.arm_r - 0.3f, p);
    // The forearm widens towards the fist while the upper arm narrows towards the elbow, which
    // makes the arm heavy at its end.
    fill_limb(c, k.elbow[i], L.arm_r - 0.2f, k.hand[i], L.arm_r + 0.8f, p);
    crack(c, k.shoulder[i], k.elbow[i], L.arm_r, seam);
    crack(c, k.elbow[i], k.hand[i], L.arm_r, seam);
    // The far shoulder belongs to the arm's own layer, over the upper arm and under the fist. The
    // near one is left to draw_golem, which has to put it beneath the head.
    if (far) draw_shoulder(c, L, k, i);
    fill_ellipse(c, k.hand[i].x, k.hand[i].y, L.hand_r, L.hand_r * 0.92f, 0, p);
    // Finger grooves at -2.2, 0 and 2.2 pixels from the hand's centre. They run along the canvas x
    // axis whatever the angle of the arm.
    for (int f = -1; f <= 1; f++)
        draw_line(c, (int)(k.hand[i].x + 1), (int)(k.hand[i].y + f * 2.2f),
                  (int)(k.hand[i].x + L.hand_r - 0.5f), (int)(k.hand[i].y + f * 2.2f), seam);
}

void draw_stone_leg(Canvas& c, const Look& L, const Skeleton& k, int i)
{
    bool far = i == 0;
    Paint p = stone(L, far);
    fill_limb(c, k.hip_j[i], L.leg_r + 0.5f, k.knee[i], L.leg_r, p);
    fill_limb(c, k.knee[i], L.leg_r, k.ankle[i], L.leg_r + 0.6f, p);
    crack(c, k.knee[i], k.ankle[i], L.leg_r, darker(L.skin, far ? 0.5f : 0.62f));
    Pt toe = lerp(k.ankle[i], k.toe[i], 0.6f);
    fill_ellipse(c, toe.x, toe.y + 0.8f, L.foot_len + 2.2f, L.leg_r * 0.75f, k.foot_deg[i] - 90,
                 part_paint(L.bottom, far));
}

void draw_stone_body(Canvas& c, const Look& L, const Skeleton& k)
{
    Frame f = torso_frame(k);
    float w = L.waist_w, sw = L.shoulder_w, t = L.torso_len;
    // Points are given as distance along the torso, then across it. They go round the outline
    // once, and changing their order would make the edges cross.
    Pt body[8] = {f.at(-2, w - 1),         f.at(-2, -w + 1),       f.at(t * 0.5f, -sw - 0.5f),
                  f.at(t - 2, -sw + 0.5f), f.at(t + 1.5f, -sw + 3), f.at(t + 1.5f, sw - 3),
                  f.at(t - 2, sw - 0.5f),  f.at(t * 0.5f, sw + 0.5f)};
    fill_polygon(c, body, 8, glossy(L.top));
    Rgba seam = darker(L.top, 0.6f);
    // The slightly different heights tilt the seam: a torso of 20 gives 7.6 at one side and 8.4 at
    // the other.
    Pt s0 = f.at(t * 0.38f, sw), s1 = f.at(t * 0.42f, -sw);
    draw_line(c, (int)s0.x, (int)s0.y, (int)s1.x, (int)s1.y, seam);
    Pt v0 = f.at(t * 0.4f, 2), v1 = f.at(-1, 3);
    draw_line(c, (int)v0.x, (int)v0.y, (int)v1.x, (int)v1.y, seam);
    // The rune on the chest glows like the eyes.
    Pt r = f.at(t * 0.66f, -2);
    // The corners are plain canvas offsets, so the diamond stays upright when the torso leans.
    Pt rune[4] = {{r.x, r.y - 3}, {r.x + 2.5f, r.y}, {r.x, r.y + 3}, {r.x - 2.5f, r.y}};
    fill_polygon(c, rune, 4, flat(L.accent));
    put_px(c, (int)r.x, (int)r.y, rgb(255, 250, 210));
    Pt moss[3] = {f.at(t + 1.2f, sw - 4), f.at(t + 0.8f, 1), f.at(t * 0.5f, sw + 0.2f)};
    for (Pt m : moss) fill_ellipse(c, m.x, m.y, 2.6f, 1.4f, k.lean, shaded(L.trim));
}

void draw_stone_head(Canvas& c, const Look& L, const Skeleton& k, int face)
{
    Pt up = dir_of(180.0f - k.lean), fwd = {-up.y, up.x};
    float r = L.head_r;
    // The block sits 0.8 of a radius up from the neck and 3 pixels forward. k.head is not used
    // here, which is why draw_golem moves it for the front effects.
    Pt h = {k.neck.x + up.x * r * 0.8f + fwd.x * 3.0f, k.neck.y + up.y * r * 0.8f + fwd.y * 3.0f};
    float rot = k.head_rot;
    // Takes head units, scales them to pixels and then turns them with the head: s = 1.1 at a
    // radius of 10 is 11 pixels before the turn.
    auto at = [&](float s, float t) { return pt_add(h, rotate_pt(Pt{s * r, t * r}, rot)); };
    Pt block[8] = {at(-0.7f, -0.95f), at(0.7f, -0.95f), at(1.1f, -0.55f), at(1.15f, 0.6f),
                   at(0.8f, 0.95f),   at(-0.8f, 0.95f), at(-1.1f, 0.6f),  at(-1.05f, -0.6f)};
    fill_polygon(c, block, 8, glossy(L.skin));
    Pt brow[4] = {at(-0.2f, -0.42f), at(1.15f, -0.5f), at(1.15f, -0.2f), at(-0.2f, -0.12f)};
    fill_polygon(c, brow, 4, flat(darker(L.skin, 0.7f)));
    Rgba glow = face == ex_ko ? rgb(90, 80, 70) : L.accent;
    Pt eyes[2] = {at(0.2f, 0.08f), at(0.78f, 0.08f)};
    for (Pt e : eyes) {
        // The halo goes down before the solid eye pixels, which would otherwise be tinted by it.
        if (face != ex_ko) blend_ellipse(c, e.x, e.y, 2.6f, 1.8f, rgba(255, 200, 80, 110));
        int x = (int)e.x, y = (int)e.y;
        if (face == ex_hurt || face == ex_blink) {
            fill_rect(c, x - 1, y, 3, 1, glow);
        } else {
            fill_rect(c, x - 1, y - 1, 3, 2, glow);
            put_px(c, x, y - 1, rgb(255, 250, 210));
        }
    }
    Pt m = at(0.55f, 0.6f);
    if (face == ex_shout || face == ex_laugh || face == ex_surprised) {
        fill_rect(c, (int)m.x - 2, (int)m.y - 1, 5, 3, rgb(60, 30, 20));
        fill_rect(c, (int)m.x - 1, (int)m.y, 3, 1, rgb(255, 150, 50));
    } else {
        fill_rect(c, (int)m.x - 2, (int)m.y, 4, 1, darker(L.skin, 0.5f));
    }
}

}  // namespace

void draw_golem(Canvas& work, Canvas& layer, const Look& L, const Pose& P, const Skeleton& k)
{
    draw_fx_back(work, L, P, k);
    // The first part needs an empty layer, whatever the caller left in it; after that each stamp
    // does the clearing.
    clear_canvas(layer);
    draw_stone_arm(layer, L, k, 0);
    stamp_and_clear(work, layer);
    draw_stone_leg(layer, L, k, 0);
    stamp_and_clear(work, layer);
    draw_stone_leg(layer, L, k, 1);
    stamp_and_clear(work, layer);
    draw_stone_body(layer, L, k);
    stamp_and_clear(work, layer);
    draw_shoulder(layer, L, k, 1);
    stamp_and_clear(work, layer);
    draw_stone_head(layer, L, k, P.face);
    stamp_and_clear(work, layer);
    // The near arm comes last of the parts so that its fist can pass in front of the body and
    // head.
    draw_stone_arm(layer, L, k, 1);
    stamp_and_clear(work, layer);
    // The caller's skeleton is const, so the head is moved in a copy. With head_r = 10 the marks
    // centre on a point 2 pixels right of the neck and 6 above it.
    Skeleton marks = k;
    marks.head = Pt{k.neck.x + 2, k.neck.y - L.head_r * 0.6f};
    draw_fx_front(work, L, P, marks);
}
