// Eyes, brows, mouths and glasses: pixel patterns on sprites, drawn shapes on portraits.
#include "tools/assetgen/pic.h"

#include <cmath>

namespace {

// An offset in pixels from the anchor of an eye. Rows grow downward, so {0, -1} is the pixel just
// above it.
struct Dot {
    int x, y;
};

void dots(Canvas& c, int x, int y, const Dot* d, int n, Rgba col)
{
    for (int i = 0; i < n; i++) put_px(c, x + d[i].x, y + d[i].y, col);
}

// Sprite scale: every eye is two or three pixels, every mouth two to four.
void sprite_eye(Canvas& c, int x, int y, int face, bool front, const Look& L, Rgba ink)
{
    // The two ends sit on the anchor row and the middle one a row higher, giving the arched line
    // of a shut, smiling eye.
    static const Dot caret[] = {{-1, 0}, {0, -1}, {1, 0}};
    static const Dot cross[] = {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    static const Dot gt[] = {{-1, -1}, {0, 0}, {-1, 1}};
    static const Dot lt[] = {{1, -1}, {0, 0}, {1, 1}};
    // ft_domino swaps the eye colour for near-white. The upper pixel of the open eye takes the
    // same colour further down, so such an eye is two pale pixels instead of ink over iris.
    Rgba iris = has(L, ft_domino) ? rgb(250, 250, 240) : L.eye;
    switch (face) {
    case ex_blink:
        put_px(c, x, y, ink);
        put_px(c, x + 1, y, ink);
        return;
    case ex_happy:
    case ex_laugh:
        dots(c, x, y, caret, 3, ink);
        return;
    case ex_hurt:
        // The back eye lies left of the front one, so ">" there and "<" here make the pair squeeze
        // toward each other.
        dots(c, x, y, front ? lt : gt, 3, ink);
        return;
    case ex_ko:
        dots(c, x, y, cross, 5, ink);
        return;
    // A wink: the front eye closes to a flat line, while the back eye breaks out of the switch and
    // is drawn open like the default.
    case ex_smirk:
        if (front) {
            put_px(c, x, y, ink);
            put_px(c, x + 1, y, ink);
            return;
        }
        break;
    // A column four pixels tall, from y - 2 to y + 1. It returns because the brow rows, y - 2 and
    // y - 3, would run into its upper rim.
    case ex_surprised:
        put_px(c, x, y - 2, ink);
        put_px(c, x, y - 1, iris);
        put_px(c, x, y, iris);
        put_px(c, x, y + 1, ink);
        return;
    default:
        break;
    }
    put_px(c, x, y - 1, has(L, ft_domino) ? iris : ink);
    put_px(c, x, y, iris);
    if (front && has(L, ft_lashes)) put_px(c, x + 1, y - 1, ink);
    // With hs_none there is no hair colour to borrow, so the brow is derived from the hat.
    Rgba brow = darker(L.hair_style == hs_none ? L.hat : L.hair, 0.55f);
    // Each brow is two pixels, one over the eye and one beside it on the outer side. Fierce sets
    // the inner pixel low and the outer one high, which makes a V over both eyes; sad swaps the
    // two heights.
    if (face == ex_fierce || face == ex_shout) {
        put_px(c, x + (front ? 1 : -1), y - 3, brow);
        put_px(c, x, y - 2, brow);
    } else if (face == ex_sad) {
        put_px(c, x + (front ? 1 : -1), y - 2, brow);
        put_px(c, x, y - 3, brow);
    }
}

// The mouth covers rows y and y + 1 and at most one column to either side of x. The lips are a
// darker skin tone, so they suit any complexion, while the open part is a fixed red. Faces without
// a case, such as ex_normal and ex_fierce, get a single pixel.
void sprite_mouth(Canvas& c, int x, int y, int face, const Look& L)
{
    Rgba line = darker(L.skin, 0.5f);
    Rgba open = rgb(150, 36, 52);
    switch (face) {
    case ex_talk:
        put_px(c, x, y, line);
        put_px(c, x + 1, y, line);
        put_px(c, x, y + 1, open);
        break;
    case ex_happy:
        put_px(c, x - 1, y, line);
        put_px(c, x, y + 1, line);
        put_px(c, x + 1, y, line);
        break;
    case ex_laugh:
    case ex_shout:
    case ex_hurt:
        put_px(c, x - 1, y, line);
        put_px(c, x, y, line);
        put_px(c, x + 1, y, line);
        put_px(c, x, y + 1, open);
        // A laugh keeps one open pixel; shouting and pain get a second one to the left, which
        // makes the mouth look wider.
        if (face != ex_laugh) put_px(c, x - 1, y + 1, open);
        break;
    case ex_surprised:
        put_px(c, x, y, line);
        put_px(c, x, y + 1, open);
        break;
    // The happy mouth upside down: the corners drop to y + 1 and the middle stays on y.
    case ex_sad:
        put_px(c, x - 1, y + 1, line);
        put_px(c, x, y, line);
        put_px(c, x + 1, y + 1, line);
        break;
    case ex_smirk:
        put_px(c, x - 1, y, line);
        put_px(c, x, y + 1, line);
        put_px(c, x + 1, y + 1, line);
        break;
    case ex_ko:
        put_px(c, x, y, line);
        put_px(c, x + 1, y + 1, line);
        break;
    default:
        put_px(c, x, y, line);
        break;
    }
}

// Portrait scale: a tall iris, dark at the top, under a heavy upper lid.
void big_eye(Canvas& c, Pt e, float r, int face, bool front, const Look& L, Rgba ink)
{
    float rx = (front ? 0.15f : 0.12f) * r, ry = 0.25f * r;
    Rgba iris = has(L, ft_domino) ? rgb(250, 250, 240) : lighter(L.eye, 0.3f);
    if (face == ex_blink || face == ex_happy || face == ex_laugh) {
        // The middle of a closed lid sits 0.06 r above the centre. Happy and laughing lids also
        // drop their ends by 0.1 r, so they arch; a blink leaves the ends level with the centre
        // and looks almost flat.
        float bow = face == ex_blink ? 0 : 0.1f * r;
        fill_capsule(c, Pt{e.x - rx, e.y + bow}, Pt{e.x, e.y - 0.06f * r}, 0.7f, flat(ink));
        fill_capsule(c, Pt{e.x, e.y - 0.06f * r}, Pt{e.x + rx, e.y + bow}, 0.7f, flat(ink));
        return;
    }
    // Painted before the iris and slightly larger, so a white rim stays visible all round it.
    if (face == ex_surprised) fill_ellipse(c, e.x, e.y, rx + 1.0f, ry + 0.8f, 0, flat(rgb(252, 252, 248)));
    fill_ellipse(c, e.x, e.y, rx, ry, 0, flat(iris));
    if (!has(L, ft_domino))
        fill_ellipse(c, e.x + rx * 0.15f, e.y - ry * 0.1f, rx * 0.55f, ry * 0.5f, 0, flat(darker(L.eye, 0.5f)));
    int gx = (int)std::floor(e.x - rx * 0.35f), gy = (int)std::floor(e.y - ry * 0.4f);
    put_px(c, gx, gy, rgb(255, 255, 255));
    // Larger heads get a highlight two pixels tall. A radius of 13.5 qualifies, a radius of 9 does
    // not.
    if (r >= 12) put_px(c, gx, gy + 1, rgb(255, 255, 255));
    // For a fierce face the inner end of each lid goes down and the outer end up by this amount,
    // about 0.8 pixel at r = 13.5. The sign flips with front because the inner end is on the left
    // of the front eye and on the right of the back one.
    float drop = face == ex_fierce ? 0.06f * r : 0;
    fill_capsule(c, Pt{e.x - rx - 0.4f, e.y - ry + (front ? drop : -drop)},
                 Pt{e.x + rx + 0.5f, e.y - ry - 0.3f + (front ? -drop : drop)}, 0.85f, flat(ink));
    if (front && has(L, ft_lashes))
        fill_capsule(c, Pt{e.x + rx, e.y - ry}, Pt{e.x + rx + 0.12f * r, e.y - ry - 0.08f * r}, 0.6f,
                     flat(ink));
}

}  // namespace

// Features are placed in units of the head radius from the head centre and then turned by rot, so
// they follow a tilted head. The face looks right: the front eye is at 0.5, the back eye almost on
// the centre line. A helmet or a shadowed face returns early and ignores the expression; otherwise
// the radius picks the pixel patterns or the drawn shapes.
void draw_face_details(Canvas& c, Pt centre, float r, float rot, const Look& L, int face)
{
    auto at = [&](float s, float t) { return pt_add(centre, rotate_pt(Pt{s * r, t * r}, rot)); };
    Rgba ink = k_ink;
    // The limit is inclusive: a head of radius 9 already gets the drawn shapes.
    bool big = r >= 9;
    Pt fe = at(0.5f, 0.14f), be = at(0.02f, 0.14f), mo = at(0.56f, 0.6f);
    if (L.hat_style == ht_helmet) {
        Rgba glint = rgb(255, 240, 190);
        put_px(c, (int)fe.x, (int)std::floor(at(0.5f, 0.06f).y), glint);
        if (big) put_px(c, (int)fe.x + 1, (int)std::floor(at(0.5f, 0.06f).y), glint);
        return;
    }
    if (has(L, ft_shadow_face)) {
        Rgba glow = rgb(255, 196, 60);
        for (Pt e : {fe, be}) {
            if (big) {
                fill_ellipse(c, e.x, e.y, 0.13f * r, 0.07f * r, 0, flat(glow));
                put_px(c, (int)e.x, (int)e.y, rgb(255, 250, 210));
            } else {
                put_px(c, (int)e.x, (int)e.y, glow);
                put_px(c, (int)e.x + 1, (int)e.y, glow);
            }
        }
        return;
    }
    // A covered mouth also loses the nose pixel at portrait scale, as both are drawn under this
    // flag.
    bool mouth = !has(L, ft_mouth_mask) && L.hat_style != ht_ninja;
    if (!big) {
        // The back eye goes first, so the front eye wins wherever their pixels meet.
        sprite_eye(c, (int)std::floor(be.x), (int)std::floor(be.y), face, false, L, ink);
        sprite_eye(c, (int)std::floor(fe.x), (int)std::floor(fe.y), face, true, L, ink);
        if (has(L, ft_glasses)) {
            Rgba frame = rgb(70, 52, 40), glass = rgb(206, 232, 252);
            for (Pt e : {be, fe}) {
                int x = (int)std::floor(e.x), y = (int)std::floor(e.y);
                for (int i = -1; i <= 1; i++) {
                    put_px(c, x + i, y - 2, frame);
                    // The lens tint fills pixels that are not solid or have red above 120, and
                    // leaves darker ones, so eye lines already drawn stay visible. The centre is
                    // then set to ink, since a pale iris there would have been tinted over.
                    if (!is_solid(get_px(c, x + i, y)) || get_px(c, x + i, y).r > 120)
                        put_px(c, x + i, y, glass);
                }
                put_px(c, x, y, ink);
            }
        }
        if (mouth) sprite_mouth(c, (int)std::floor(mo.x), (int)std::floor(mo.y), face, L);
        if (has(L, ft_mustache)) {
            Pt m = at(0.62f, 0.45f);
            Rgba hair = darker(L.hair, 0.8f);
            for (int i = -1; i <= 1; i++) put_px(c, (int)m.x + i, (int)m.y, hair);
        }
        if (has(L, ft_lashes) && (face == ex_happy || face == ex_laugh || face == ex_surprised)) {
            Pt b = at(0.78f, 0.42f);
            put_px(c, (int)b.x, (int)b.y, rgb(255, 140, 160));
        }
        return;
    }
    big_eye(c, be, r, face, false, L, ink);
    big_eye(c, fe, r, face, true, L, ink);
    if (has(L, ft_glasses)) {
        Rgba frame = rgb(90, 64, 40);
        for (Pt e : {be, fe}) {
            float lr = 0.25f * r;
            // Sixty points make the rim. At r = 13.5 the lens radius is about 3.4 and neighbours
            // are about 0.35 pixel apart, so the ring has no gaps.
            for (int a = 0; a < 360; a += 6) {
                Pt p = pt_add(e, rotate_pt(Pt{0, -lr}, (float)a));
                put_px(c, (int)std::floor(p.x), (int)std::floor(p.y), frame);
            }
            put_px(c, (int)(e.x + lr * 0.4f), (int)(e.y - lr * 0.5f), rgb(240, 250, 255));
        }
        // The bridge, two pixels close to halfway between the eyes.
        Pt a = at(0.24f, 0.1f);
        put_px(c, (int)a.x, (int)a.y, frame);
        put_px(c, (int)a.x + 1, (int)a.y, frame);
    }
    Pt nose = at(0.93f, 0.36f);
    if (mouth) {
        put_px(c, (int)nose.x, (int)nose.y, darker(L.skin, 0.72f));
        Rgba line = darker(L.skin, 0.48f);
        // Portraits know two mouths: a V with a low middle for these three faces, and one nearly
        // level stroke for every other expression.
        if (face == ex_happy || face == ex_laugh || face == ex_smirk) {
            fill_capsule(c, at(0.42f, 0.58f), at(0.56f, 0.66f), 0.6f, flat(line));
            fill_capsule(c, at(0.56f, 0.66f), at(0.68f, 0.56f), 0.6f, flat(line));
        } else {
            fill_capsule(c, at(0.46f, 0.62f), at(0.64f, 0.61f), 0.6f, flat(line));
        }
    }
    // Outside the mouth test and after it, so the mustache covers the upper lip and is drawn even
    // when the mouth is hidden.
    if (has(L, ft_mustache)) {
        Rgba hair = darker(L.hair, 0.85f);
        fill_ellipse(c, at(0.62f, 0.5f).x, at(0.62f, 0.5f).y, 0.26f * r, 0.09f * r, -8, shaded(hair));
    }
    if (has(L, ft_stubble)) {
        Rgba dot = darker(L.skin, 0.68f);
        // Six dots from 0.2 to 0.8 across the chin, alternating between two heights so they don't
        // form a line.
        for (int i = 0; i < 6; i++) {
            Pt p = at(0.2f + 0.12f * i, 0.78f + 0.06f * (i % 2));
            put_px(c, (int)p.x, (int)p.y, dot);
        }
    }
    if (has(L, ft_lashes)) {
        Pt b = at(0.72f, 0.44f);
        blend_ellipse(c, b.x, b.y, 0.13f * r, 0.07f * r, rgba(255, 120, 150, 150));
    }
}
