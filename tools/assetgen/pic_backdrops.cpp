// The four stage backdrops, drawn opaque and seamless across their left and right edges.
#include "tools/assetgen/pic.h"

void draw_backdrop(Canvas& c, int which)
{
    switch (which) {
    case 0: draw_village(c); break;
    case 1: draw_meadow(c); break;
    case 2: draw_pass(c, false); break;
    default: draw_pass(c, true); break;
    }
}

int make_backdrops(const char* img_dir)
{
    const char* names[4] = {"haikei.png", "haikei2.png", "haikei3.png", "haikei_eve.png"};
    for (int i = 0; i < 4; i++) {
        Canvas c = make_canvas(k_screen_w, k_screen_h);
        fill_canvas(c, rgb(0, 0, 0));
        draw_backdrop(c, i);
        if (write_png(img_dir, names[i], c, true) != 0) return -1;
    }
    return 0;
}
