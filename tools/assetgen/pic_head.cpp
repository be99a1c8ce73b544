// Heads at any scale: skull, hair, hats and masks decided pixel by pixel in head units.
#include "tools/assetgen/pic.h"

#include <cmath>

namespace {

// Paints a head by asking, for each pixel, which material covers it. draw_head undoes the head's
// rotation, scales the pixel to head radii and calls head_mat, which tries ribbon, hat, masks and
// then hair or skin; the first match wins and m_none leaves the canvas alone. Part 0 asks for the
// pieces hanging behind the body instead, and part 1 ends with the face details. The material
// functions keep no state, so draw_head can also probe nearby points and shade a pixel by what
// lies next to it.
enum Mat {
    m_none, m_skin, m_ear, m_hair, m_hat, m_hat2, m_ribbon, m_accent, m_cloth, m_shadow,
    m_jewel, m_feather
};

// s runs forward (the way the figure faces), t downward, both in head radii.
bool in_ell(float s, float t, float cs, float ct, float rs, float rt, float rot = 0)
{
    // Turning the point back by rot lines it up with the ellipse's own axes, so the plain test
    // works. Points on the edge count as inside, and both radii must be above zero.
    Pt d = rotate_pt(Pt{s - cs, t - ct}, -rot);
    float u = d.x / rs, v = d.y / rt;
    return u * u + v * v <= 1.0f;
}

bool near_seg(float s, float t, float s0, float t0, float s1, float t1, float w)
{
    float ex = s1 - s0, ey = t1 - t0, px = s - s0, py = t - t0;
    // k is how far along the segment the nearest point lies, as a fraction. The two ends must
    // differ, or this divides by zero.
    float k = (px * ex + py * ey) / (ex * ex + ey * ey);
    // Clamping to the ends gives the stroke round caps instead of letting it run on as an endless
    // line.
    k = k < 0 ? 0 : (k > 1 ? 1 : k);
    float dx = px - ex * k, dy = py - ey * k;
    return dx * dx + dy * dy <= w * w;
}

float zigzag(float x)
{
    // A triangle wave of period 1: 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again. Using
    // floor keeps it regular below zero, so -0.25 also gives 0.5.
    float f = x - std::floor(x);
    return f < 0.5f ? f * 2 : 2 - f * 2;
}

// Bangs: a jagged line across the forehead, the teeth about three pixels apart.
float fringe(const Look& L, float s, float r)
{
    // Multiplying s by r turns it into pixels, so the teeth keep their width at any head size. The
    // result is the height of the hairline, between -0.42 and -0.32 for short hair and ponytails.
    float teeth = zigzag(s * r / 3.2f + 0.25f);
    if (L.hair_style == hs_short || L.hair_style == hs_ponytail) return -0.42f + 0.1f * teeth;
    if (L.hair_style == hs_curly) return -0.36f + 0.1f * teeth;
    return -0.36f + 0.17f * teeth;
}

Mat hair_mat(const Look& L, float s, float t, float r, bool in_head)
{
    HairStyle hs = L.hair_style;
    // Wherever no hair lies, in_head decides between bare skin and an empty pixel.
    if (hs == hs_none) return in_head ? m_skin : m_none;
    bool full = hs == hs_bob || hs == hs_braids || hs == hs_long || hs == hs_curly;
    if (full) {
        // Curls are nine bumps that swing the outline between 1.08 and 1.2. The factor must be a
        // whole number so that the wave meets itself where atan2 jumps from pi to -pi.
        float grow = hs == hs_curly ? 1.14f + 0.06f * std::sin(std::atan2(t, s) * 9) : 1.1f;
        // Braided hair is cut off higher, since behind_mat draws the braids that carry on from
        // there.
        bool volume = in_ell(s, t, -0.07f, -0.05f, grow, grow * 0.98f) &&
                      t < (hs == hs_braids ? 0.45f : 0.72f);
        bool face = in_head && s > -0.08f && t > fringe(L, s, r);
        // A narrow lock beside the face, which stays hair even where the face test would open it
        // to skin.
        bool lock = s > -0.1f && s < 0.1f && t < 0.62f && t > -0.2f && hs != hs_braids;
        if (in_head && face && !lock) return m_skin;
        if (volume) return m_hair;
        return in_head ? m_skin : m_none;
    }
    // Short cuts leave the ear and the nape bare.
    bool cap = in_ell(s, t, -0.03f, -0.02f, 1.05f, 1.05f) &&
               (t < fringe(L, s, r) || (s < -0.3f && t < 0.32f));
    // The ear comes before the cap because the two overlap slightly behind s = -0.3, and the cap
    // would bite into it.
    if (in_ell(s, t, -0.14f, 0.14f, 0.2f, 0.24f)) return m_ear;
    if (cap) return m_hair;
    if (hs == hs_spiky && !in_head && t < -0.1f && s < 0.5f) {
        float a = std::atan2(t, s);
        // Spikes reach from 1.05 to 1.37 radii and are tried only outside the skull, above t =
        // -0.1 and behind s = 0.5.
        float reach = 1.05f + 0.32f * zigzag(a * 2.2f);
        if (s * s + t * t < reach * reach) return m_hair;
    }
    return in_head ? m_skin : m_none;
}

// m_none alone can't tell a missing hat from a hole in one. face_open marks the hole, and head_mat
// then decides what shows through.
Mat hat_mat(const Look& L, float s, float t, bool in_head, bool* face_open)
{
    *face_open = false;
    switch (L.hat_style) {
    case ht_cap:
        // The straight limits trim the ellipse to a flat peak, tested before the crown so that it
        // lies on top.
        if (s > 0.1f && s < 1.5f && t > -0.44f && t < -0.22f && in_ell(s, t, 0.7f, -0.33f, 0.85f, 0.2f))
            return m_hat2;
        if (in_ell(s, t, -0.1f, -1.02f, 0.14f, 0.12f)) return m_hat2;
        if (in_ell(s, t, -0.02f, -0.05f, 1.07f, 1.07f) && t < -0.26f) return m_hat;
        break;
    case ht_bandana:
        if (in_ell(s, t, -1.22f, -0.36f, 0.34f, 0.14f, 35) || in_ell(s, t, -1.16f, -0.1f, 0.3f, 0.12f, 65))
            return m_hat;
        // The edge slopes down towards the front: t is -0.26 at s = -1 and -0.14 at s = 1.
        if (in_ell(s, t, -0.02f, -0.04f, 1.08f, 1.08f) && t < -0.2f + 0.06f * s) {
            if (in_ell(s, t, 0.35f, -0.72f, 0.12f, 0.12f) || in_ell(s, t, -0.35f, -0.55f, 0.11f, 0.11f))
                return m_hat2;
            return m_hat;
        }
        break;
    case ht_hood:
    case ht_veil: {
        bool veil = L.hat_style == ht_veil;
        bool outer = in_ell(s, t, -0.14f, -0.02f, 1.3f, 1.28f) ||
                     (!veil && in_ell(s, t, -0.55f, -1.0f, 0.4f, 0.5f, -30));
        // The opening counts only inside the skull. Points in it but beyond the skull fall through
        // to the lining, an ellipse 0.14 larger in both radii.
        bool opening = in_ell(s, t, 0.45f, 0.22f, veil ? 0.66f : 0.6f, veil ? 0.8f : 0.72f);
        if (opening && in_head) {
            *face_open = true;
            return m_none;
        }
        if (in_ell(s, t, 0.45f, 0.22f, veil ? 0.8f : 0.74f, veil ? 0.94f : 0.86f) && outer)
            return m_hat2;
        if (outer) return m_hat;
        break;
    }
    case ht_ninja:
        if (in_ell(s, t, -1.3f, -0.3f, 0.4f, 0.13f, 20) || in_ell(s, t, -1.2f, -0.05f, 0.38f, 0.12f, 50))
            return m_accent;
        if (in_ell(s, t, 0, 0, 1.08f, 1.08f)) {
            // The band is tested before the eye slot and the cloth, so it runs unbroken round the
            // head.
            if (t > -0.56f && t < -0.36f) return m_accent;
            if (s > -0.02f && t > -0.2f && t < 0.3f) {
                *face_open = true;
                return m_none;
            }
            return m_hat;
        }
        break;
    case ht_helmet:
        // Four overlapping ellipses form the plume from the crown down the back. They come before
        // the shell and so lie over it.
        if (has(L, ft_plume) && (in_ell(s, t, -0.35f, -1.2f, 0.3f, 0.22f) ||
                                 in_ell(s, t, -0.85f, -1.15f, 0.32f, 0.24f, 20) ||
                                 in_ell(s, t, -1.25f, -0.9f, 0.26f, 0.22f, 50) ||
                                 in_ell(s, t, -1.45f, -0.55f, 0.2f, 0.18f)))
            return m_accent;
        if (in_ell(s, t, -0.02f, -0.04f, 1.14f, 1.14f)) {
            if (s > 0.12f && t > -0.02f && t < 0.2f) return m_shadow;
            if (s > -0.06f && s < 0.08f && t < -0.2f) return m_hat2;
            return m_hat;
        }
        break;
    case ht_turban:
        if (in_ell(s, t, 0.72f, -0.62f, 0.18f, 0.21f)) return m_jewel;
        if (in_ell(s, t, -0.05f, -0.62f, 1.18f, 0.72f) && t < -0.2f)
            return zigzag((s - t * 1.4f) * 2.2f) < 0.22f ? m_hat2 : m_hat;
        break;
    case ht_beret:
        if (has(L, ft_feather) && near_seg(s, t, -0.7f, -1.02f, -1.55f, -1.75f, 0.14f))
            return m_feather;
        if (in_ell(s, t, -0.22f, -0.84f, 1.08f, 0.36f, -10) || in_ell(s, t, -0.2f, -1.2f, 0.12f, 0.12f))
            return m_hat;
        break;
    default:
        break;
    }
    return m_none;
}

// Pimo's bow: two loops and a knot perched on the back of the crown.
Mat ribbon_mat(float s, float t)
{
    // The knot is tested first so that it stays whole where the loops and tails meet it.
    if (in_ell(s, t, -0.38f, -0.98f, 0.22f, 0.22f)) return m_accent;
    if (in_ell(s, t, -0.95f, -1.22f, 0.58f, 0.34f, -28)) return m_ribbon;
    if (in_ell(s, t, 0.12f, -1.42f, 0.56f, 0.32f, 32)) return m_ribbon;
    if (near_seg(s, t, -0.45f, -0.9f, -0.95f, -0.3f, 0.13f)) return m_ribbon;
    if (near_seg(s, t, -0.4f, -0.9f, -0.62f, -0.2f, 0.12f)) return m_ribbon;
    return m_none;
}

// Hair and cloth that hang behind the body.
Mat behind_mat(const Look& L, float s, float t)
{
    // A veil returns in both cases, so long hair, braids or a ponytail never show behind it.
    if (L.hat_style == ht_veil) {
        if (s > -1.3f && s < -0.1f && t > 0 && t < 2.1f && in_ell(s, t, -0.7f, 1.0f, 0.62f, 1.15f))
            return m_hat;
        return m_none;
    }
    switch (L.hair_style) {
    case hs_long:
        if (in_ell(s, t, -0.55f, 0.75f, 0.6f, 1.0f) && s < 0.05f) return m_hair;
        break;
    case hs_braids:
        for (int k = 0; k < 3; k++) {
            // The centres step from (-0.52, 0.62) to (-0.68, 1.3). They are 0.34 apart in t and
            // each lobe is 0.4 tall, so the lobes join into one braid.
            float bs = -0.52f - k * 0.08f, bt = 0.62f + k * 0.34f;
            if (in_ell(s, t, bs, bt, 0.22f, 0.2f)) return m_hair;
        }
        if (in_ell(s, t, -0.76f, 1.62f, 0.15f, 0.13f)) return m_accent;
        break;
    case hs_ponytail:
        if (in_ell(s, t, -0.92f, -0.5f, 0.17f, 0.17f)) return m_accent;
        if (in_ell(s, t, -1.22f, -0.28f, 0.36f, 0.28f, 30) || in_ell(s, t, -1.42f, 0.12f, 0.28f, 0.3f) ||
            in_ell(s, t, -1.45f, 0.5f, 0.2f, 0.26f))
            return m_hair;
        break;
    default:
        break;
    }
    return m_none;
}

Mat head_mat(const Look& L, float s, float t, float r, int part)
{
    if (part == 0) return behind_mat(L, s, t);
    // The factor 1.06 flattens the skull a little, so it ends at about t = 0.97 rather than 1.
    bool in_head = s * s + t * t * 1.06f <= 1.0f;
    if (has(L, ft_ribbon)) {
        Mat m = ribbon_mat(s, t);
        if (m != m_none) return m;
    }
    bool face_open = false;
    Mat hat = hat_mat(L, s, t, in_head, &face_open);
    if (hat != m_none) return hat;
    if (has(L, ft_domino) && in_head && s > -0.28f && t > -0.1f && t < 0.24f) return m_cloth;
    if (has(L, ft_mouth_mask) && in_head && s > -0.22f && t > 0.3f) return m_cloth;
    bool hooded = L.hat_style == ht_hood || L.hat_style == ht_ninja;
    // Shadow has to be settled before skin, or a hood would always show a bare face.
    if (face_open && has(L, ft_shadow_face)) return m_shadow;
    // A hood or ninja mask hides the hair, so its opening is plain skin. A veil goes on to
    // hair_mat and can show a fringe.
    if (face_open && hooded) return m_skin;
    Mat m = hair_mat(L, s, t, r, in_head);
    if (face_open && m == m_none) return m_skin;
    return m;
}

Rgba mat_colour(const Look& L, Mat m)
{
    switch (m) {
    case m_skin:
    case m_ear: return L.skin;
    case m_hair: return L.hair;
    case m_hat: return L.hat;
    case m_hat2: return L.hat2;
    case m_ribbon: return L.accent;
    case m_accent: return L.accent;
    case m_cloth: return L.accent2;
    case m_shadow: return rgb(42, 30, 58);
    case m_jewel: return L.accent;
    case m_feather: return L.accent2;
    default: return k_clear;
    }
}

bool shiny(Mat m) { return m == m_hair || m == m_hat || m == m_ribbon; }

}  // namespace

void draw_head(Canvas& c, Pt centre, float r, float rot, const Look& look, int face, int part)
{
    // Whatever lies outside this box is cut off. With r = 10 it spans 23 pixels to each side and
    // above, and 25.3 below for pieces that hang down.
    float reach = r * 2.3f;
    int xa = (int)std::floor(centre.x - reach), xb = (int)std::ceil(centre.x + reach);
    int ya = (int)std::floor(centre.y - reach), yb = (int)std::ceil(centre.y + reach * 1.1f);
    // The probe distance is 1.4 pixels in head units, so shaded edges stay equally thick on small
    // and large heads.
    float step = 1.4f / r;
    for (int y = ya; y <= yb; y++)
        for (int x = xa; x <= xb; x++) {
            // Sampling at the pixel's centre and turning back by rot means the material tests
            // never have to know about the tilt.
            Pt d = rotate_pt(Pt{x + 0.5f - centre.x, y + 0.5f - centre.y}, -rot);
            float s = d.x / r, t = d.y / r;
            Mat m = head_mat(look, s, t, r, part);
            if (m == m_none) continue;
            Rgba col = mat_colour(look, m);
            // A canvas direction down and to the right, turned into head space, so the light keeps
            // coming from the upper left when the head tilts.
            Pt lo = rotate_pt(Pt{0.55f * step, 0.83f * step}, -rot);
            Mat below = head_mat(look, s + lo.x, t + lo.y, r, part);
            if (m == m_skin) {
                // Skin looks towards the light instead: hair, a hat or a ribbon there casts a
                // shadow on it.
                Mat above = head_mat(look, s - lo.x, t - lo.y, r, part);
                if (above == m_hair || above == m_hat || above == m_hat2 || above == m_ribbon)
                    col = darker(col, 0.8f);
            } else if (m == m_ear) {
                if (below != m_ear) col = darker(col, 0.8f);
            } else if (below != m) {
                col = darker(col, 0.72f);
            } else if (shiny(m)) {
                // A highlight arc across the crown, as on glossy hair.
                float rad = std::sqrt(s * s + t * t);
                float ang = std::atan2(t, s) * 57.3f;
                // The arc is 1.3 pixels thick at any size: with r = 10 it runs from 0.58 to 0.71.
                // As t points down, these angles lie up and to the back.
                if (rad > 0.58f && rad < 0.58f + 1.3f / r && ang < -95 && ang > -150)
                    col = lighter(col, 0.4f);
            }
            put_px(c, x, y, col);
        }
    if (part == 1) draw_face_details(c, centre, r, rot, look, face);
}
