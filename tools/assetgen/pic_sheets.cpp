// The character sheets: every cell of every cast member rendered and cut into place.
#include "tools/assetgen/pic.h"

#include <algorithm>

namespace {

bool is_fighter_sheet(int id)
{
    return id == ca_pimo || id == ca_marubo || id == ca_golen || id == ca_robber ||
           id == ca_robber2;
}

Canvas g_work = make_canvas(k_work, k_work);
Canvas g_layer = make_canvas(k_work, k_work);

// Slides a drawing that spills over the cell's sides back in where there is room; an
// airborne one may also come down, but a grounded one keeps its feet where they are.
void fit_in_cell(Canvas& c, bool air)
{
    int x0 = c.w, x1 = -1, y0 = c.h, y1 = -1;
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (is_solid(c.px[(size_t)y * c.w + x])) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return;
    const int lo = k_margin, hi = k_margin + 63;
    int dx = 0, dy = 0;
    if (x0 < lo) dx = std::min(lo - x0, std::max(0, hi - x1));
    else if (x1 > hi) dx = -std::min(x1 - hi, std::max(0, x0 - lo));
    if (air && y0 < lo) dy = std::min(lo - y0, std::max(0, hi - y1));
    if (dx == 0 && dy == 0) return;
    Canvas moved = make_canvas(c.w, c.h);
    blit_canvas(moved, c, 0, 0, c.w, c.h, dx, dy);
    c = moved;
}

void render_cell(int id, int cell)
{
    clear_canvas(g_work);
    clear_canvas(g_layer);
    bool air;
    if (id == ca_marubo) {
        BallPose p = marubo_cell_pose(cell);
        air = (p.flags & pf_air) != 0;
        draw_marubo(g_work, g_layer, p);
    } else {
        Pose p = id == ca_golen ? golen_cell_pose(cell) : humanoid_cell_pose(id, cell);
        air = (p.flags & pf_air) != 0;
        draw_figure(g_work, g_layer, cast_look(id), p);
    }
    fit_in_cell(g_work, air);
}

}  // namespace

Canvas render_sheet_cell(int id, int cell)
{
    render_cell(id, cell);
    Canvas out = make_canvas(64, 64);
    blit_canvas(out, g_work, k_margin, k_margin, 64, 64, 0, 0);
    return out;
}

int make_sheets(const char* img_dir)
{
    for (int id = ca_pimo; id < ca_count; id++) {
        int cells = is_fighter_sheet(id) ? 76 : 28;
        Canvas sheet = make_canvas(256, cells / 4 * 64);
        for (int cell = 0; cell < cells; cell++) {
            render_cell(id, cell);
            blit_canvas(sheet, g_work, k_margin, k_margin, 64, 64, cell % 4 * 64, cell / 4 * 64);
        }
        if (write_png(img_dir, cast_sheet_file(id), sheet, false) != 0) return -1;
    }
    return 0;
}
