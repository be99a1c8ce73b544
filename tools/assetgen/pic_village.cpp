// Stage 1 backdrop: a village street by day, with houses, a picket fence and a dirt road.
#include "tools/assetgen/pic.h"

namespace {

// Paints the village street back to front, with no depth sorting: whatever is drawn later covers
// what is already there. Sky, clouds, hills and trees go down first, then a grass band, the
// houses, the barrel and crate, the fence, and last the road. Each House record holds the
// measurements and colours of one building, and house() turns it into wall, roof, door, windows
// and sign in that order. Walls end at the shared ground row k_house_base, so houses differ in
// height only through their top and roof_h.
enum WallKind { wk_timber, wk_planks, wk_stone };

struct House {
    // Pixels. The wall fills rows top to k_house_base and the roof rises roof_h above top: with
    // top 124 and roof_h 22 the ridge is at row 102 and the wall is 58 rows high.
    int x, w, top, roof_h;
    WallKind kind;
    Rgba wall, roof, shutter;
    int windows;
    bool chimney, sign;
};

constexpr int k_house_base = 182;

void wall(Canvas& c, const House& h)
{
    Rgba dark = darker(h.wall, 0.78f);
    wrap_rect(c, h.x, h.top, h.w, k_house_base - h.top, h.wall);
    wrap_rect(c, h.x + h.w - 3, h.top, 3, k_house_base - h.top, dark);
    // Seams stop short of the last 3 columns, which already hold the shaded edge.
    if (h.kind == wk_planks)
        for (int x = h.x + 6; x < h.x + h.w - 3; x += 6) wrap_rect(c, x, h.top, 1, k_house_base - h.top, dark);
    if (h.kind == wk_stone)
        for (int y = h.top + 5, row = 0; y < k_house_base; y += 6, row++) {
            wrap_rect(c, h.x, y, h.w, 1, dark);
            // Each course draws its upright joints in the 5 rows above its mortar line. Odd
            // courses shift by 5, half of the 10 pixel block, so joints never line up from one
            // course to the next.
            for (int x = h.x + (row % 2) * 5 + 3; x < h.x + h.w; x += 10) wrap_rect(c, x, y - 5, 1, 5, dark);
        }
    if (h.kind == wk_timber) {
        Rgba beam = rgb(104, 70, 46);
        wrap_rect(c, h.x, h.top, h.w, 3, beam);
        wrap_rect(c, h.x, (h.top + k_house_base) / 2, h.w, 2, beam);
        wrap_rect(c, h.x, h.top, 3, k_house_base - h.top, beam);
        wrap_rect(c, h.x + h.w - 3, h.top, 3, k_house_base - h.top, beam);
        int mid = (h.top + k_house_base) / 2;
        // Rows the corner braces have to cross, from under the top beam to the middle one. It must
        // stay above zero because the loop divides by it. With top 124, mid is 153 and rise is 26,
        // so step runs from 0 to 10 and each brace leans 10 pixels inwards.
        int rise = mid - h.top - 3;
        for (int i = 0; i <= rise; i++) {
            int step = i * 10 / rise;
            wrap_rect(c, h.x + 3 + step, h.top + 3 + i, 2, 1, beam);
            wrap_rect(c, h.x + h.w - 5 - step, h.top + 3 + i, 2, 1, beam);
        }
    }
    // Drawn last so the footing covers the lower ends of seams, joints and beams.
    wrap_rect(c, h.x - 1, k_house_base - 3, h.w + 2, 3, darker(h.wall, 0.6f));
}

void roof(Canvas& c, const House& h)
{
    Rgba dark = darker(h.roof, 0.72f), light = lighter(h.roof, 0.2f);
    Pt r[4] = {{h.x - 5.0f, h.top + 1.0f}, {h.x + h.w + 5.0f, h.top + 1.0f},
               {h.x + h.w - 10.0f, (float)h.top - h.roof_h}, {h.x + 10.0f, (float)h.top - h.roof_h}};
    // The chimney goes in before the roof polygon, which then hides its lower part and leaves 6
    // rows of the stack above the ridge.
    if (h.chimney) wrap_rect(c, h.x + h.w - 22, h.top - h.roof_h - 6, 8, h.roof_h, rgb(150, 110, 90));
    if (h.chimney) wrap_rect(c, h.x + h.w - 23, h.top - h.roof_h - 8, 10, 3, rgb(110, 80, 70));
    wrap_polygon(c, r, 4, flat(h.roof));
    for (int y = h.top - h.roof_h + 3, row = 0; y <= h.top; y += 4, row++) {
        // t is 0 at the ridge and 1 at the eaves, so x0 and x1 follow the sloping sides of the
        // polygon above; the 10 and 15 here must change together with its corners. For x 36, w 64,
        // top 124 and roof_h 22, the first row is 105, t is about 0.14 and the line runs from 43
        // to 92.
        float t = (y - (h.top - h.roof_h)) / (float)h.roof_h;
        int x0 = (int)(h.x + 10 - 15 * t), x1 = (int)(h.x + h.w - 10 + 15 * t);
        wrap_rect(c, x0, y, x1 - x0, 1, dark);
        for (int x = x0 + (row % 2) * 3; x < x1; x += 6) wrap_rect(c, x, y - 3, 1, 3, dark);
    }
    wrap_rect(c, h.x + 10, h.top - h.roof_h, h.w - 20, 1, light);
    wrap_rect(c, h.x - 5, h.top + 1, h.w + 10, 2, darker(h.roof, 0.55f));
}

void window(Canvas& c, int x, int y, Rgba shutter)
{
    Rgba frame = rgb(96, 66, 44);
    wrap_rect(c, x - 4, y, 4, 13, shutter);
    wrap_rect(c, x + 12, y, 4, 13, shutter);
    wrap_rect(c, x - 4, y + 6, 4, 1, darker(shutter, 0.7f));
    wrap_rect(c, x + 12, y + 6, 4, 1, darker(shutter, 0.7f));
    wrap_rect(c, x, y, 12, 13, frame);
    wrap_rect(c, x + 1, y + 1, 10, 11, rgb(150, 196, 226));
    wrap_rect(c, x + 1, y + 1, 4, 3, rgb(214, 236, 250));
    // The bars go over the glass and its highlight, splitting the pane into four.
    wrap_rect(c, x + 5, y + 1, 2, 11, frame);
    wrap_rect(c, x + 1, y + 6, 10, 1, frame);
    wrap_rect(c, x - 1, y + 13, 14, 2, rgb(120, 84, 56));
}

void door(Canvas& c, int x)
{
    Rgba wood = rgb(132, 86, 52);
    // The upper half of the ellipse forms the arch; the rectangle covers the lower half.
    wrap_ellipse(c, x + 7, k_house_base - 22, 7, 5, flat(wood));
    wrap_rect(c, x, k_house_base - 22, 14, 20, wood);
    for (int i = 3; i < 14; i += 4) wrap_rect(c, x + i, k_house_base - 24, 1, 22, darker(wood, 0.7f));
    wrap_rect(c, x + 10, k_house_base - 12, 2, 2, rgb(230, 200, 90));
    wrap_rect(c, x - 2, k_house_base - 3, 18, 2, rgb(150, 140, 130));
}

void sign(Canvas& c, int x, int y)
{
    wrap_rect(c, x, y, 14, 2, rgb(70, 50, 40));
    wrap_rect(c, x + 3, y + 2, 1, 3, rgb(70, 50, 40));
    wrap_rect(c, x + 11, y + 2, 1, 3, rgb(70, 50, 40));
    wrap_rect(c, x + 1, y + 5, 13, 9, rgb(190, 140, 80));
    wrap_rect(c, x + 1, y + 13, 13, 1, rgb(130, 90, 50));
    wrap_ellipse(c, x + 7.5f, y + 9.5f, 3, 2.5f, flat(rgb(250, 240, 220)));
}

void house(Canvas& c, const House& h)
{
    wall(c, h);
    roof(c, h);
    int door_x = h.x + h.w / 2 - 7;
    door(c, door_x);
    int slots = h.windows;
    for (int i = 0; i < slots; i++) {
        // Spreads the window centres evenly over the width; the 6 is half a window.
        int wx = h.x + (i + 1) * h.w / (slots + 1) - 6;
        // Pushes a window that would land on the door 14 pixels to its side. With x 36, w 64 and
        // two windows the door is at 61, so 51 becomes 37 and 72 becomes 86. A single window sits
        // one pixel right of door_x and so moves right.
        if (wx > door_x - 16 && wx < door_x + 16) wx += wx < door_x ? -14 : 14;
        window(c, wx, h.top + 10, h.shutter);
    }
    if (h.sign) sign(c, h.x + h.w - 2, h.top + 18);
}

void fence(Canvas& c)
{
    Rgba wood = rgb(214, 176, 122), shade = rgb(170, 132, 88), edge = rgb(120, 88, 58);
    for (int x = 0; x < k_screen_w; x += 10) {
        Pt tip[3] = {{x - 0.5f, 170}, {x + 5.5f, 170}, {x + 2.5f, 165}};
        wrap_polygon(c, tip, 3, flat(wood));
        wrap_rect(c, x, 170, 5, 22, wood);
        wrap_rect(c, x + 4, 168, 1, 24, shade);
        wrap_rect(c, x - 1, 168, 1, 24, edge);
    }
    // Rails come after the pickets so that they cross in front of them.
    for (int y : {175, 185}) {
        wrap_rect(c, 0, y, k_screen_w, 3, wood);
        wrap_rect(c, 0, y + 2, k_screen_w, 1, shade);
        wrap_rect(c, 0, y + 3, k_screen_w, 1, edge);
    }
}

void road(Canvas& c)
{
    const Rgba stops[3] = {rgb(218, 186, 134), rgb(208, 172, 120), rgb(192, 154, 104)};
    dither_gradient(c, 196, 240, stops, 3);
    Rgba rut = rgb(180, 144, 98);
    for (int x = 0; x < k_screen_w; x++) {
        // Dashes of 28 pixels with gaps of 7; the other rut uses 45 and 9, so the gaps do not keep
        // step.
        if ((x / 7) % 5 != 4) put_px(c, x, 210 + (x / 40) % 2, rut);
        if ((x / 9) % 6 != 5) put_px(c, x, 231 - (x / 53) % 2, rut);
    }
    // The fixed seed keeps the scattered pebbles in the same places on each run.
    Rng rng{11};
    for (int i = 0; i < 160; i++) {
        int x = rng_range(rng, 0, k_screen_w - 1), y = rng_range(rng, 199, 238);
        Rgba col = i % 3 ? rgb(170, 134, 92) : rgb(238, 214, 166);
        wrap_px(c, x, y, col);
        if (i % 4 == 0) wrap_px(c, x + 1, y, col);
    }
    for (int x = 0; x < k_screen_w; x++) {
        put_px(c, x, 196, rgb(96, 150, 70));
        // Of every five columns, the first and fourth get a second grass pixel, which makes the
        // verge ragged.
        if ((x * 7) % 5 < 2) put_px(c, x, 197, rgb(96, 150, 70));
    }
}

}  // namespace

void draw_village(Canvas& c)
{
    const Rgba sky[4] = {rgb(104, 164, 232), rgb(140, 192, 242), rgb(190, 222, 248), rgb(222, 238, 250)};
    dither_gradient(c, 0, 150, sky, 4);
    draw_cloud(c, 40, 34, 60, rgb(252, 252, 255));
    draw_cloud(c, 160, 58, 40, rgb(248, 250, 255));
    draw_cloud(c, 250, 26, 70, rgb(252, 252, 255));
    const Wave hills[2] = {{6, 2, 0.5f}, {4, 5, 1.3f}};
    fill_waves(c, 136, hills, 2, 160, rgb(150, 190, 154), rgb(176, 206, 172));
    for (int x : {26, 108, 178, 274}) draw_round_tree(c, (float)x, 162, 13, rgb(92, 152, 84), rgb(110, 80, 56));
    // Covers whatever part of the hills and trees reaches below row 156, and gives the houses
    // ground to stand on.
    fill_rect(c, 0, 156, k_screen_w, 40, rgb(124, 174, 92));
    const House houses[4] = {
        {36, 64, 124, 22, wk_timber, rgb(238, 226, 198), rgb(192, 72, 52), rgb(70, 120, 170), 2, true, false},
        {118, 50, 134, 18, wk_planks, rgb(182, 132, 86), rgb(92, 104, 136), rgb(200, 80, 70), 1, false, false},
        {188, 76, 116, 24, wk_timber, rgb(244, 234, 210), rgb(176, 110, 60), rgb(80, 140, 90), 2, false, true},
        {284, 56, 130, 20, wk_stone, rgb(204, 196, 178), rgb(120, 150, 80), rgb(160, 90, 140), 1, true, false}};
    for (const House& h : houses) house(c, h);
    // A barrel and crates by the doors.
    wrap_ellipse(c, 110, 176, 5, 7, shaded(rgb(150, 100, 60)));
    wrap_rect(c, 105, 172, 10, 1, rgb(90, 70, 60));
    wrap_rect(c, 105, 179, 10, 1, rgb(90, 70, 60));
    wrap_rect(c, 270, 170, 12, 12, rgb(190, 150, 96));
    wrap_rect(c, 270, 170, 12, 1, rgb(130, 96, 60));
    wrap_rect(c, 275, 170, 1, 12, rgb(130, 96, 60));
    // Has to follow the houses, barrel and crate, since the pickets stand in front of them.
    fence(c);
    // Fills rows 192 to 195, between the feet of the pickets and the first row of the road.
    fill_rect(c, 0, 192, k_screen_w, 4, rgb(112, 166, 80));
    road(c);
}
