// Stage 2 backdrop: a grassy meadow with rolling hills and round trees.
#include "tools/assetgen/pic.h"

namespace {

// The generator starts from the seed on each call, so the same arguments scatter the same flowers
// and the backdrop is reproducible.
void flowers(Canvas& c, int y0, int y1, int count, uint32_t seed)
{
    const Rgba petals[4] = {rgb(255, 255, 250), rgb(255, 226, 90), rgb(255, 150, 190), rgb(190, 160, 255)};
    Rng rng{seed};
    for (int i = 0; i < count; i++) {
        // The order of draws is x, y, then petal colour. Adding or reordering a draw moves or
        // recolours the flowers that follow.
        int x = rng_range(rng, 0, k_screen_w - 1), y = rng_range(rng, y0, y1);
        Rgba p = petals[rng_range(rng, 0, 3)];
        wrap_px(c, x, y, p);
        wrap_px(c, x - 1, y, p);
        wrap_px(c, x + 1, y, p);
        wrap_px(c, x, y - 1, p);
        wrap_px(c, x, y + 1, rgb(70, 130, 50));
        // The yellow centre goes last because the first petal pixel was painted on this same spot.
        wrap_px(c, x, y, rgb(255, 214, 80));
    }
}

// Each tuft is a hollow diamond of four pixels from y up to y - 2; the pixel in its middle keeps
// the colour beneath.
void tufts(Canvas& c, int y0, int y1, int count, uint32_t seed, Rgba col)
{
    Rng rng{seed};
    for (int i = 0; i < count; i++) {
        int x = rng_range(rng, 0, k_screen_w - 1), y = rng_range(rng, y0, y1);
        wrap_px(c, x, y, col);
        wrap_px(c, x - 1, y - 1, col);
        wrap_px(c, x + 1, y - 1, col);
        wrap_px(c, x, y - 2, col);
    }
}

// Three ellipses are stacked: a dark one shifted by 1 as shade, the body, then a highlight up and
// to the left. With s = 9 the body radii are 11.25 and 6.75.
void bush(Canvas& c, float x, float y, float s)
{
    wrap_ellipse(c, x + 1, y + 1, s * 1.3f, s * 0.8f, flat(rgb(58, 120, 54)));
    wrap_ellipse(c, x, y, s * 1.25f, s * 0.75f, flat(rgb(84, 156, 66)));
    wrap_ellipse(c, x - s * 0.4f, y - s * 0.3f, s * 0.5f, s * 0.3f, flat(rgb(120, 190, 90)));
}

}  // namespace

// The scene is painted from back to front, so the order of calls is what puts hills over sky and
// trees over hills.
void draw_meadow(Canvas& c)
{
    const Rgba sky[4] = {rgb(96, 160, 238), rgb(132, 190, 246), rgb(184, 222, 250), rgb(226, 242, 250)};
    dither_gradient(c, 0, 150, sky, 4);
    draw_cloud(c, 60, 40, 66, rgb(255, 255, 255));
    draw_cloud(c, 190, 24, 48, rgb(250, 252, 255));
    draw_cloud(c, 284, 62, 40, rgb(250, 252, 255));
    const Wave peaks[3] = {{14, 3, 0.2f}, {7, 7, 2.0f}, {3, 13, 0.7f}};
    fill_waves(c, 116, peaks, 3, 170, rgb(150, 176, 214), rgb(230, 240, 250));
    const Wave far[2] = {{8, 2, 1.7f}, {5, 4, 0.3f}};
    fill_waves(c, 140, far, 2, 200, rgb(140, 198, 118), rgb(170, 216, 140));
    // x % 3 staggers the row: 236 leaves 2 and stands at 152, while the other four divide by 3 and
    // stay at 146.
    for (int x : {30, 96, 150, 236, 300}) draw_round_tree(c, (float)x, 146 + (x % 3) * 3, 7, rgb(96, 166, 96), rgb(110, 86, 60));
    const Wave mid[2] = {{7, 3, 2.6f}, {3, 6, 0.9f}};
    fill_waves(c, 164, mid, 2, 210, rgb(108, 180, 80), rgb(140, 204, 100));
    draw_round_tree(c, 58, 176, 16, rgb(66, 146, 64), rgb(120, 84, 52));
    draw_round_tree(c, 200, 172, 19, rgb(70, 152, 66), rgb(120, 84, 52));
    draw_round_tree(c, 268, 180, 12, rgb(74, 156, 70), rgb(120, 84, 52));
    bush(c, 120, 184, 9);
    bush(c, 310, 186, 8);
    // These flowers come before the ground so that its gradient, starting at 190, can cover the
    // stems of the lowest ones.
    flowers(c, 170, 190, 40, 5);
    const Rgba ground[3] = {rgb(112, 186, 78), rgb(96, 170, 66), rgb(80, 150, 56)};
    dither_gradient(c, 190, 240, ground, 3);
    // The bright edge must follow the gradient, which starts on this same row.
    for (int x = 0; x < k_screen_w; x++) put_px(c, x, 190, rgb(150, 214, 110));
    tufts(c, 194, 238, 90, 9, rgb(70, 136, 50));
    // The seed differs from the call above on purpose: with the same one, these 40 light tufts
    // would land exactly on the first 40 dark ones.
    tufts(c, 194, 238, 40, 13, rgb(150, 214, 110));
    flowers(c, 200, 238, 34, 17);
}
