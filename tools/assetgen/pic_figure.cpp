// Humanoid figures: limbs, torso and garments drawn back to front, each part outlined.
#include "tools/assetgen/pic.h"

#include <algorithm>
#include <cmath>

namespace {

// A garment colour with zero alpha means the part is bare.
Rgba or_skin(Rgba c, const Look& L) { return c.a ? c : L.skin; }
// The angle on the canvas in degrees, where y grows downward: 0 points right and 90 straight down.
// It serves ellipse rotation, while limb directions go through angle_of and dir_of.
float screen_deg(Pt a, Pt b) { return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f; }

// The handle runs from 1.5 behind the hand to 1.2 in front, so it passes through the fist.
// draw_arm calls this before painting the hand, which then covers the grip.
void draw_knife(Canvas& c, Pt hand, float deg)
{
    Pt d = dir_of(deg);
    Pt tip = pt_add(hand, pt_scale(d, 6.5f));
    fill_limb(c, pt_add(hand, pt_scale(d, 1.5f)), 1.2f, tip, 0.5f, flat(rgb(214, 222, 232)));
    fill_capsule(c, pt_add(hand, pt_scale(d, -1.5f)), pt_add(hand, pt_scale(d, 1.2f)), 1.0f,
                 flat(rgb(110, 70, 40)));
}

// Index 0 is the far arm and 1 the near one; part_paint is told which, so the two can be toned
// apart. Within the arm later shapes cover earlier ones: knife, shoulder plate, upper arm,
// forearm, hand.
void draw_arm(Canvas& c, const Look& L, const Skeleton& k, int i, const Pose& P)
{
    bool far = i == 0;
    bool open = (P.flags & (far ? pf_open_b : pf_open_f)) != 0;
    Paint sleeve = part_paint(or_skin(L.sleeve, L), far);
    Paint fore = part_paint(or_skin(L.fore, L), far);
    Paint glove = part_paint(or_skin(L.glove, L), far);
    float fore_deg = angle_of(Pt{k.hand[i].x - k.elbow[i].x, k.hand[i].y - k.elbow[i].y});
    if (!far && (P.flags & fx_knife)) draw_knife(c, k.hand[i], fore_deg + 15);
    // The plate lies under the sleeve but is 1.3 wider in radius, so it shows as a metal rim round
    // the shoulder.
    if (!far && has(L, ft_armour))
        fill_circle(c, k.shoulder[i].x, k.shoulder[i].y, L.arm_r + 1.6f, glossy(L.accent2));
    fill_limb(c, k.shoulder[i], L.arm_r + 0.3f, k.elbow[i], L.arm_r, sleeve);
    fill_limb(c, k.elbow[i], L.arm_r, k.hand[i], L.arm_r * 0.85f, fore);
    if (open) {
        // An open hand is moved 0.8 past the wrist point and stretched along the forearm, so it
        // reads as a flat palm instead of a fist.
        Pt h = pt_add(k.hand[i], pt_scale(dir_of(fore_deg), 0.8f));
        fill_ellipse(c, h.x, h.y, L.hand_r * 1.2f, L.hand_r * 0.85f, screen_deg(k.elbow[i], k.hand[i]),
                     glove);
    } else {
        fill_circle(c, k.hand[i].x, k.hand[i].y, L.hand_r, glove);
    }
}

void draw_leg(Canvas& c, const Look& L, const Skeleton& k, int i)
{
    bool far = i == 0;
    // These garments leave the legs bare. The short cloth legs of gm_shorts are added later by
    // draw_torso.
    Rgba leg_col = L.garment == gm_shorts || L.garment == gm_skirt || L.garment == gm_dress
                       ? L.skin
                       : L.legs;
    Paint leg = part_paint(leg_col, far), boot = part_paint(L.boots, far);
    fill_limb(c, k.hip_j[i], L.leg_r + 0.4f, k.knee[i], L.leg_r, leg);
    fill_limb(c, k.knee[i], L.leg_r, k.ankle[i], L.leg_r * 0.9f, leg);
    // The boot shaft begins 36% of the way from ankle to knee, and is a little thicker than the
    // leg so that no leg colour shows at its sides.
    Pt top = lerp(k.ankle[i], k.knee[i], 0.36f);
    fill_limb(c, top, L.leg_r + 0.2f, k.ankle[i], L.leg_r, boot);
    fill_limb(c, k.ankle[i], L.leg_r * 0.95f, k.toe[i], L.leg_r * 0.8f, boot);
}

void draw_scarf_tail(Canvas& c, const Look& L, const Skeleton& k, const Pose& P)
{
    // Airborne, fast or strongly leaning poses stream the tail out; otherwise it hangs at the
    // calmer angle.
    bool wind = (P.flags & (pf_air | fx_speed | fx_dive)) != 0 || P.lean > 20;
    float deg = wind ? -78.0f : -28.0f;
    // The bend comes from the pose's own numbers, so a pose draws the same way every time while
    // neighbouring poses differ. A sum of 35 gives 5, remainder 2, and a bend of 10 degrees; a sum
    // of 21 gives -10.
    float wave = (float)(((P.ba + P.fa + P.bt) / 7) % 3 - 1) * 10.0f;
    Frame f = torso_frame(k);
    Pt p = f.at(L.torso_len - 1.5f, L.shoulder_w * 0.6f);
    Paint paint = shaded(L.scarf);
    float r = 1.9f;
    // Four links of length 4, each starting where the last one ended. The bend changes sign from
    // link to link, and the radius falls from 1.9 to 0.7 at the tip. Without wind each link also
    // turns 6 degrees further.
    for (int seg = 0; seg < 4; seg++) {
        float a = deg + (seg % 2 ? wave : -wave) + (wind ? 0 : seg * 6.0f);
        Pt q = pt_add(p, pt_scale(dir_of(a), 4.0f));
        fill_limb(c, p, r, q, r - 0.3f, paint);
        p = q;
        r -= 0.3f;
    }
}

void draw_pack(Canvas& c, const Look& L, const Skeleton& k)
{
    Frame f = torso_frame(k);
    // In the torso frame the first number runs from hip to neck and the second across the body,
    // positive toward the back. An offset beyond shoulder_w therefore puts the pack behind the
    // wearer.
    Pt m = f.at(L.torso_len * 0.55f, L.shoulder_w + 2.5f);
    fill_ellipse(c, m.x, m.y, 5.0f, 6.5f, k.lean, shaded(L.accent2));
    Pt roll = f.at(L.torso_len * 0.95f, L.shoulder_w + 2.5f);
    fill_ellipse(c, roll.x, roll.y, 4.5f, 2.0f, k.lean, shaded(L.hat2));
}

void draw_lute(Canvas& c, const Look& L, const Skeleton& k)
{
    Frame f = torso_frame(k);
    Pt body = f.at(L.torso_len * 0.3f, L.shoulder_w + 1.5f);
    Pt neck = f.at(L.torso_len + 4, L.shoulder_w - 1.0f);
    fill_capsule(c, body, neck, 1.0f, flat(rgb(120, 76, 40)));
    fill_ellipse(c, body.x, body.y, 4.0f, 3.2f, k.lean + 60, shaded(rgb(196, 132, 60)));
}

// Everything lands on one layer, so order decides what is visible: neck, shirt, pattern, plates
// and belly, hips, lower garment, belt, scarf. The torso frame tilts with the body, while long
// hems on an upright figure are tied to knees or ankles.
void draw_torso(Canvas& c, const Look& L, const Skeleton& k)
{
    Frame f = torso_frame(k);
    float w = L.waist_w, sw = L.shoulder_w;
    // Up to 40 degrees of lean, hems hang down to the legs on screen. Beyond that those points
    // would twist the shape, so the hem follows the torso's own axis instead.
    bool upright = std::fabs(k.lean) < 40;
    float low_y = std::max(k.ankle[0].y, k.ankle[1].y);
    float front_x = std::max(k.ankle[0].x, k.ankle[1].x), back_x = std::min(k.ankle[0].x, k.ankle[1].x);
    fill_capsule(c, k.neck, f.at(L.torso_len + 2.0f, 0), 1.7f, shaded(L.skin));

    if (L.garment == gm_cloak) {
        Pt pts[5] = {f.at(L.torso_len + 1.0f, sw + 0.5f), f.at(L.torso_len + 1.0f, -sw * 0.8f),
                     upright ? Pt{front_x + 2.5f, low_y - 2.5f} : f.at(-L.thigh - L.shin, -w - 3),
                     upright ? Pt{back_x - 4.5f, low_y - 1.5f} : f.at(-L.thigh - L.shin, w + 4),
                     f.at(L.torso_len * 0.2f, sw + 2.5f)};
        fill_polygon(c, pts, 5, shaded(L.top));
        Pt edge_a = f.at(L.torso_len - 1.0f, -sw * 0.6f);
        Pt edge_b = upright ? Pt{front_x + 1.5f, low_y - 3.5f} : f.at(-L.thigh - L.shin + 1, -w - 2);
        fill_capsule(c, edge_a, edge_b, 0.7f, flat(L.trim));
        // A cloak hides the rest, so belt, shirt pattern and scarf collar are skipped. The tail of
        // a scarf still appears, as draw_figure draws it separately.
        return;
    }
    fill_limb(c, f.at(2.5f, 0), w, f.at(L.torso_len - 1.5f, 0), sw, shaded(L.top));
    if (has(L, ft_stripes)) {
        Rgba band = L.trim;
        // Must run right after the shirt: it finds cloth by comparing red values with the top's
        // base and shaded tones, and anything painted later, such as the belly or the plate, stays
        // unstriped.
        for (int y = c.y0; y <= c.y1; y++)
            for (int x = c.x0; x <= c.x1; x++) {
                Rgba p = get_px(c, x, y);
                bool cloth = p.a && (p.r == L.top.r || p.r == darker(L.top, 0.74f).r);
                // Bands are two rows on, two rows off, counted from the hip so they move with the
                // body. The mask also works above the hip: one row up is -1, and -1 & 3 is 3, a
                // plain row; three rows up gives 1, a band.
                if (cloth && ((y - (int)k.hip.y) & 3) < 2)
                    put_px(c, x, y, p.r == L.top.r ? band : darker(band, 0.74f));
            }
    }
    if (has(L, ft_armour)) {
        Pt chest = f.at(L.torso_len * 0.62f, -1.0f);
        fill_ellipse(c, chest.x, chest.y, sw - 0.5f, L.torso_len * 0.3f, k.lean, glossy(L.accent2));
    }
    if (has(L, ft_belly)) {
        Pt b = f.at(L.torso_len * 0.4f, -w * 0.55f);
        fill_ellipse(c, b.x, b.y, w + 1.6f, L.torso_len * 0.36f, k.lean, shaded(L.top));
    }
    fill_limb(c, k.hip, w + 0.1f, f.at(3.0f, 0), w, shaded(L.bottom));
    // Sleeves of cloth over the top 30% of each thigh join the legs to the hips. The i == 0 test
    // gives the far one the same toning as in draw_leg.
    if (L.garment == gm_shorts)
        for (int i = 0; i < 2; i++)
            fill_limb(c, k.hip_j[i], L.leg_r + 0.6f, lerp(k.hip_j[i], k.knee[i], 0.3f), L.leg_r + 0.3f,
                      part_paint(L.bottom, i == 0));
    if (L.garment == gm_trousers)
        for (int i = 0; i < 2; i++)
            fill_limb(c, k.hip_j[i], L.leg_r + 0.5f, lerp(k.hip_j[i], k.knee[i], 0.3f), L.leg_r + 0.4f,
                      part_paint(L.bottom, i == 0));
    if (L.garment == gm_skirt || L.garment == gm_dress) {
        // Lengths are measured from the hip: with a thigh of 10 a dress ends 10.5 below it and a
        // skirt 6.2. The hem also flares wider than the waist on both sides.
        float hem = L.garment == gm_dress ? L.thigh * 1.05f : L.thigh * 0.62f;
        float flare = L.garment == gm_dress ? 4.5f : 3.2f;
        Pt pts[4] = {f.at(4, w + 0.3f), f.at(4, -w - 0.3f), f.at(-hem, -w - flare), f.at(-hem, w + flare)};
        fill_polygon(c, pts, 4, shaded(L.bottom));
        if (has(L, ft_apron)) {
            Pt ap[4] = {f.at(L.torso_len * 0.65f, -w * 0.1f), f.at(L.torso_len * 0.65f, -w - 0.4f),
                        f.at(-hem + 1.2f, -w - flare - 0.2f), f.at(-hem + 1.2f, -w * 0.3f)};
            fill_polygon(c, ap, 4, shaded(L.trim));
        }
    }
    if (L.garment == gm_coat || L.garment == gm_robe) {
        bool robe = L.garment == gm_robe;
        float knee_y = std::max(k.knee[0].y, k.knee[1].y);
        float fx = std::max(k.knee[0].x, k.knee[1].x), bx = std::min(k.knee[0].x, k.knee[1].x);
        // A coat ends 2 below the lower knee. A robe reuses the same four points but takes its
        // width from the ankles and ends 0.5 below the lower one.
        if (robe) {
            fx = front_x;
            bx = back_x;
            knee_y = low_y - 1.5f;
        }
        Rgba col = robe ? L.bottom : L.top;
        Pt pts[4] = {f.at(4, w + 0.6f), f.at(4, -w - 0.6f),
                     upright ? Pt{fx + 2.5f, knee_y + 2.0f} : f.at(-L.thigh - 1, -w - 3),
                     upright ? Pt{bx - 3.0f, knee_y + 2.0f} : f.at(-L.thigh - 1, w + 3)};
        fill_polygon(c, pts, 4, shaded(col));
        fill_capsule(c, lerp(pts[0], pts[1], 0.5f), lerp(pts[2], pts[3], 0.35f), 0.5f, flat(L.trim));
    }
    // An open coat gets no belt unless there is a sash; every other garment that gets this far has
    // one, in a darker tone of the bottom if no sash colours it.
    if (has(L, ft_sash) || L.garment != gm_coat) {
        Rgba belt = has(L, ft_sash) ? L.trim : darker(L.bottom, 0.6f);
        fill_capsule(c, f.at(3.4f, w + 0.6f), f.at(3.4f, -w - 0.6f), 0.9f, flat(belt));
        if (has(L, ft_sash))
            fill_limb(c, f.at(3.2f, w + 0.5f), 1.1f, f.at(-1.5f, w + 3.0f), 0.6f, shaded(L.trim));
    }
    if (has(L, ft_scarf)) {
        Pt n = f.at(L.torso_len - 0.5f, 0.3f);
        fill_ellipse(c, n.x, n.y, sw * 0.75f + 0.8f, 2.0f, k.lean - 8, shaded(L.scarf));
    }
}

}  // namespace

// Paints from back to front. Each part is drawn on layer and stamped onto work before the next, so
// overlapping limbs keep an outline between them. A golem has its own routine and skips all of
// this; for the others, effects go straight onto work, before and after the body.
void draw_figure(Canvas& work, Canvas& layer, const Look& L, const Pose& P)
{
    Skeleton k = pose_skeleton(L, P);
    if (L.body == bk_golem) {
        draw_golem(work, layer, L, P, k);
        return;
    }
    draw_fx_back(work, L, P, k);
    // The layer may still hold an earlier drawing, which the first stamp would copy into this
    // figure.
    clear_canvas(layer);
    // The rear part of the head shares one stamp with scarf tail, pack and lute, so they merge
    // into a single outlined shape behind the body.
    draw_head(layer, k.head, L.head_r, k.head_rot, L, P.face, 0);
    if (has(L, ft_scarf)) draw_scarf_tail(layer, L, k, P);
    if (has(L, ft_pack)) draw_pack(layer, L, k);
    if (has(L, ft_lute)) draw_lute(layer, L, k);
    stamp_and_clear(work, layer);
    draw_arm(layer, L, k, 0, P);
    stamp_and_clear(work, layer);
    draw_leg(layer, L, k, 0);
    stamp_and_clear(work, layer);
    draw_leg(layer, L, k, 1);
    stamp_and_clear(work, layer);
    // After both legs, so that shorts, skirts and coats cover the thighs.
    draw_torso(layer, L, k);
    stamp_and_clear(work, layer);
    draw_head(layer, k.head, L.head_r, k.head_rot, L, P.face, 1);
    stamp_and_clear(work, layer);
    // The near arm comes last of the body parts, so a raised fist passes in front of the face.
    draw_arm(layer, L, k, 1, P);
    stamp_and_clear(work, layer);
    draw_fx_front(work, L, P, k);
}
