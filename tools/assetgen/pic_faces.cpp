// Portraits for the message window (48 x 48) and the HUD (32 x 32): head and shoulders.
#include "tools/assetgen/pic.h"

#include <cmath>

namespace {

// A tint behind each speaker, picked to sit apart from their own colours.
const Rgba k_backdrop[ca_count] = {
    rgb(120, 112, 140), rgb(255, 208, 214), rgb(190, 226, 190), rgb(255, 236, 170),
    rgb(196, 186, 170), rgb(180, 190, 220), rgb(236, 220, 170), rgb(200, 210, 240),
    rgb(210, 236, 226), rgb(200, 214, 250), rgb(214, 220, 250), rgb(236, 214, 190),
    rgb(110, 92, 120),  rgb(240, 226, 200), rgb(226, 200, 180), rgb(200, 210, 190)};

// Used for the heads that draw_portrait builds with draw_head; ca_marubo and ca_golen have
// branches of their own and never ask for it.
int face_of(int id)
{
    switch (id) {
    case ca_pimo: return ex_happy;
    case ca_robber:
    case ca_robber2: return ex_smirk;
    case ca_vanta: return ex_fierce;
    default: return ex_normal;
    }
}

void draw_panel(Canvas& c, int size, Rgba bg)
{
    // The cast makes the ratio a fraction; integer division would give 0 on every row and a flat
    // panel. At size 48 it runs from 0 to 47/48.
    for (int y = 0; y < size; y++) {
        Rgba row = mix(lighter(bg, 0.25f), darker(bg, 0.86f), y / (float)size);
        fill_rect(c, 0, y, size, 1, row);
    }
}

// Drawn last in draw_portrait, so it trims whatever reaches the border. The shine runs along the
// top and left only, as if lit from that corner.
void draw_frame(Canvas& c, int size, Rgba bg)
{
    Rgba edge = darker(bg, 0.35f), shine = lighter(bg, 0.6f);
    for (int i = 0; i < size; i++) {
        put_px(c, i, 0, edge);
        put_px(c, i, size - 1, edge);
        put_px(c, 0, i, edge);
        put_px(c, size - 1, i, edge);
    }
    // Starts at 1 and stops before size - 1, so the shine never overwrites the dark edge.
    for (int i = 1; i < size - 1; i++) {
        put_px(c, i, 1, shine);
        put_px(c, 1, i, shine);
    }
}

// Positions are written for a 48-pixel picture and multiplied by k, which is 1 at that size and
// 2/3 at 32. The body ellipse is centred on row 50, below the picture, so what shows is its upper
// curve, starting at row 39.
void draw_shoulders(Canvas& c, const Look& L, float k)
{
    // The neck starts at row 30, above the chin of a head centred on 21 with radius 13.5. The
    // overlap prevents a gap, and the second head pass goes over it.
    Pt neck_top = {23 * k, 30 * k}, neck_low = {23 * k, 40 * k};
    fill_capsule(c, neck_top, neck_low, 3.4f * k, shaded(L.skin));
    // A veil hangs down to the shoulders, so they take its colour rather than the top's.
    Rgba cloth = L.hat_style == ht_veil ? L.hat : L.top;
    fill_ellipse(c, 22 * k, 50 * k, 16 * k, 11 * k, 0, shaded(cloth));
    // The first match wins, so armour on a coat wearer hides the lapels, and the plain neckline
    // appears when nothing above it applies.
    if (L.features & ft_armour) {
        fill_ellipse(c, 22 * k, 50 * k, 16 * k, 11 * k, 0, glossy(L.accent2));
        fill_ellipse(c, 31 * k, 44 * k, 6 * k, 5 * k, 0, glossy(L.accent2));
        // Painted after the plate, so cloth shows in the middle with metal on both sides.
        fill_ellipse(c, 22 * k, 52 * k, 6 * k, 8 * k, 0, shaded(L.top));
    } else if (L.garment == gm_coat || L.garment == gm_cloak) {
        Pt a[3] = {{18 * k, 39 * k}, {28 * k, 39 * k}, {23 * k, 48 * k}};
        fill_polygon(c, a, 3, flat(L.garment == gm_coat ? rgb(244, 242, 236) : L.trim));
        fill_capsule(c, Pt{17 * k, 39 * k}, Pt{23 * k, 48 * k}, 0.7f * k, flat(L.trim));
        fill_capsule(c, Pt{29 * k, 39 * k}, Pt{23 * k, 48 * k}, 0.7f * k, flat(L.trim));
    } else if (L.features & ft_apron) {
        fill_ellipse(c, 26 * k, 52 * k, 7 * k, 9 * k, 0, shaded(L.trim));
    } else if (L.features & ft_stripes) {
        // Recolours pixels whose red equals that of the top's base colour, so its shaded parts
        // keep their tone. The step of 3 does not scale: size 48 gets rows 41, 44 and 47, size 32
        // gets 27 and 30.
        for (int y = (int)(41 * k); y < (int)(48 * k); y += 3)
            for (int x = 0; x < (int)(48 * k); x++)
                if (is_solid(get_px(c, x, y)) && get_px(c, x, y).r == L.top.r)
                    put_px(c, x, y, L.trim);
    } else {
        // A trim with zero alpha counts as no trim, and the neckline falls back to the top's
        // colour.
        fill_capsule(c, Pt{17 * k, 39.5f * k}, Pt{29 * k, 39.5f * k}, 1.2f * k, flat(L.trim.a ? L.trim : L.top));
    }
    if (L.features & ft_scarf) {
        fill_ellipse(c, 23 * k, 39 * k, 9 * k, 3.6f * k, -6, shaded(L.scarf));
        fill_limb(c, Pt{17 * k, 40 * k}, 2.6f * k, Pt{11 * k, 47 * k}, 2.0f * k, shaded(L.scarf));
    }
}

void draw_question(Canvas& c, int size)
{
    static const char* glyph[] = {".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......",
                                  "..##.."};
    // The glyph is 6 by 8 cells. At size 48 a cell is 3 pixels, so the mark is 18 by 24 and starts
    // at (17, 12); at 32 it is 12 by 16 and starts at (12, 8).
    int cell = size >= 48 ? 3 : 2;
    int ox = size / 2 - 3 * cell + 2, oy = size / 2 - 4 * cell;
    // The cells are gathered on their own canvas first, so that the outline follows the whole
    // glyph and not each square.
    Canvas mark = make_canvas(size, size);
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < 6; i++)
            if (glyph[j][i] == '#') fill_rect(mark, ox + i * cell, oy + j * cell, cell, cell, rgb(255, 236, 120));
    stamp_layer(c, mark, 0, 0, k_ink);
}

// Built in three parts, body, raised fist and head, each stamped before the next begins. That
// gives every part its own outline and lets later ones overlap earlier ones.
void draw_golen_bust(Canvas& c, Canvas& layer, float k)
{
    const Look& L = cast_look(ca_golen);
    fill_ellipse(layer, 24 * k, 50 * k, 22 * k, 14 * k, 0, glossy(L.top));
    fill_ellipse(layer, 14 * k, 40 * k, 4 * k, 2 * k, 0, shaded(L.trim));
    stamp_and_clear(c, layer);
    fill_circle(layer, 39 * k, 40 * k, 8 * k, glossy(L.skin));
    fill_ellipse(layer, 38 * k, 33 * k, 4 * k, 2 * k, 0, shaded(L.trim));
    stamp_and_clear(c, layer);
    Pt block[8] = {{13 * k, 8 * k},  {33 * k, 8 * k},  {38 * k, 13 * k}, {38 * k, 32 * k},
                   {33 * k, 37 * k}, {13 * k, 37 * k}, {9 * k, 32 * k},  {9 * k, 13 * k}};
    fill_polygon(layer, block, 8, glossy(L.skin));
    Pt brow[4] = {{16 * k, 15 * k}, {38 * k, 14 * k}, {38 * k, 19 * k}, {16 * k, 20 * k}};
    fill_polygon(layer, brow, 4, flat(darker(L.skin, 0.7f)));
    // Each eye is a soft glow, a bar and one bright pixel, in that order. The casts round down:
    // the bar is 5 by 2 pixels at size 48 and 3 by 1 at 32.
    for (float ex : {22.0f, 32.0f}) {
        blend_ellipse(layer, ex * k, 23 * k, 4.5f * k, 3 * k, rgba(255, 200, 80, 120));
        fill_rect(layer, (int)((ex - 2.5f) * k), (int)(22 * k), (int)(5 * k), (int)(2.4f * k), L.accent);
        put_px(layer, (int)(ex * k), (int)(22 * k), rgb(255, 250, 210));
    }
    // At size 32 the height would be 1.4 * 2/3, about 0.93, which the cast turns into 0 and the
    // mouth would vanish. The lower bound of 1 keeps it.
    fill_rect(layer, (int)(24 * k), (int)(31 * k), (int)(8 * k), (int)std::fmax(1, 1.4f * k), darker(L.skin, 0.5f));
    draw_line(layer, (int)(14 * k), (int)(26 * k), (int)(17 * k), (int)(33 * k), darker(L.skin, 0.6f));
    fill_ellipse(layer, 18 * k, 9 * k, 5 * k, 2 * k, 0, shaded(L.trim));
    stamp_and_clear(c, layer);
}

// id indexes k_backdrop directly, so it must lie from 0 to ca_count - 1. The panel goes down
// first, then the subject part by part through one scratch layer, then the frame.
void draw_portrait(Canvas& c, int id, int size)
{
    float k = size / 48.0f;
    Rgba bg = k_backdrop[id];
    draw_panel(c, size, bg);
    Canvas layer = make_canvas(size, size);
    if (id == ca_marubo) {
        float r = 17 * k;
        draw_marubo_body(layer, Pt{24 * k, 29 * k}, r, r * 0.96f, 0, ex_happy, bm_open, false);
        stamp_and_clear(c, layer);
        // The stalk and leaves go on after the body has been stamped, so they overlap it with an
        // outline of their own.
        Pt top = {21 * k, 12 * k};
        fill_capsule(layer, top, Pt{21 * k, 8 * k}, 0.9f * k, flat(rgb(70, 140, 50)));
        fill_ellipse(layer, 16 * k, 7 * k, 5 * k, 2.4f * k, 20, shaded(rgb(112, 200, 70)));
        fill_ellipse(layer, 26 * k, 5 * k, 4.6f * k, 2.2f * k, -28, shaded(rgb(112, 200, 70)));
        stamp_and_clear(c, layer);
    } else if (id == ca_golen) {
        draw_golen_bust(c, layer, k);
    } else {
        const Look& L = cast_look(id);
        float r = 13.5f * k;
        Pt head = {22 * k, 21 * k};
        // draw_head runs twice, pass 0 before the shoulders and pass 1 after them, so what it
        // draws in pass 0 ends up behind the body. Both calls need the same centre, radius and
        // face or the halves won't line up.
        draw_head(layer, head, r, 0, L, face_of(id), 0);
        stamp_and_clear(c, layer);
        draw_shoulders(layer, L, k);
        stamp_and_clear(c, layer);
        draw_head(layer, head, r, 0, L, face_of(id), 1);
        stamp_and_clear(c, layer);
        if (id == ca_unknown) draw_question(c, size);
    }
    draw_frame(c, size, bg);
}

// The sheet is 8 columns by 2 rows, room for 16 portraits. id 11 lands in column 3 of row 1, at
// (144, 48) when size is 48. Each portrait has its own canvas, so nothing spills into a
// neighbour's cell.
int write_faces(const char* img_dir, const char* name, int size)
{
    Canvas sheet = make_canvas(size * 8, size * 2);
    for (int id = 0; id < ca_count; id++) {
        Canvas cell = make_canvas(size, size);
        draw_portrait(cell, id, size);
        blit_canvas(sheet, cell, 0, 0, size, size, id % 8 * size, id / 8 * size);
    }
    return write_png(img_dir, name, sheet, false);
}

}  // namespace

// Both sheets are drawn afresh at their own size instead of shrinking one. A nonzero result from
// the first write ends the run with -1 before the small sheet is started.
int make_faces(const char* img_dir)
{
    if (write_faces(img_dir, "face.png", 48) != 0) return -1;
    return write_faces(img_dir, "face_mini.png", 32);
}
