// The title picture: the "クルモアラ！" logo over a vignette of the meadow, Pimo and Marubo.
#include "tools/assetgen/pic.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace {

// Composes title.png in layers: a framed piece of backdrop, two figures at double size, then the
// logo and sparkles on top. The letters travel as a Mask, a grid of on and off pixels taken from a
// font or, failing that, from hand-set glyphs, so the colouring steps need not know the source.
// Grown copies of that mask, painted from widest to narrowest, become the shadow and outlines
// around the letters.
const char* const k_name = "\xE3\x82\xAF\xE3\x83\xAB\xE3\x83\xA2\xE3\x82\xA2\xE3\x83\xA9\xEF\xBC\x81";
constexpr int k_logo_w = 250;  // leaves the right side to Pimo

struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> on;
    // Anything outside the grid reads as off, so grow and draw_logo can look past the edges
    // without checks of their own.
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[(size_t)y * w + x]; }
};

std::string find_font()
{
    std::string path;
    // An empty path means no font was found, and draw_logo then falls back on pixel_mask.
    if (!FcInit()) return path;
    FcPattern* pat = FcNameParse((const FcChar8*)"IPAGothic:lang=ja");
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcChar8* file = nullptr;
    // The string belongs to match, so it is copied into path before the pattern is destroyed.
    // Fontconfig gives its closest match, which may be some other font than the one asked for.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = (const char*)file;
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return path;
}

// The logo's letters as hard-edged pixels, at the largest size that fits.
bool font_mask(Mask* m)
{
    std::string path = find_font();
    // The path is tested first, so TTF_Init runs only when there is a font to open, and the
    // TTF_Quit below pairs with an init that succeeded.
    if (path.empty() || TTF_Init() != 0) return false;
    bool ok = false;
    for (int pt = 60; pt >= 24 && !ok; pt -= 2) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), pt);
        if (!font) break;
        int w = 0, h = 0;
        // The 12 spare pixels leave room for the outlines: growing by 1 and then 4 adds 5 on each
        // side, so 238 becomes 248, within k_logo_w.
        if (TTF_SizeUTF8(font, k_name, &w, &h) == 0 && w <= k_logo_w - 12) {
            SDL_Surface* s = TTF_RenderUTF8_Solid(font, k_name, SDL_Color{255, 255, 255, 255});
            if (s && s->format->BytesPerPixel == 1) {
                if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
                m->w = s->w;
                m->h = s->h;
                m->on.assign((size_t)s->w * s->h, 0);
                // A solid render has one byte per pixel with 0 as background. Rows are pitch bytes
                // apart, which can be more than the width.
                for (int y = 0; y < s->h; y++)
                    for (int x = 0; x < s->w; x++)
                        m->on[(size_t)y * s->w + x] = ((uint8_t*)s->pixels)[y * s->pitch + x] != 0;
                if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
                ok = true;
            }
            if (s) SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return ok;
}

// Hand-set letters for a machine without the font, ten by ten, drawn at four times size.
void pixel_mask(Mask* m)
{
    static const char* const glyphs[6][10] = {
        {"..##......", "..#######.", ".##....##.", "##.....##.", "......##..", ".....##...", "....##....",
         "...##.....", ".##.......", "##........"},
        {".##...##..", ".##...##..", ".##...##..", ".##...##..", ".##...##..", ".##...##.#", ".##...####",
         "##....###.", "#.....##..", ".........."},
        {".########.", "....##....", "....##....", "##########", "....##....", "....##....", "....##....",
         "....##...#", ".....#####", ".........."},
        {"##########", "........##", "....#.##..", "....###...", "....##....", "....##....", "...##.....",
         "..##......", ".##.......", ".........."},
        {".#######..", "..........", "##########", "........##", ".......##.", "......##..", ".....##...",
         "...##.....", ".##.......", ".........."},
        {"....##....", "....##....", "....##....", "....##....", "....##....", "....##....", "..........",
         "....##....", "....##....", ".........."}};
    const int scale = 4, advance = 40;
    m->w = advance * 6;
    m->h = 10 * scale;
    m->on.assign((size_t)m->w * m->h, 0);
    // Dividing by scale turns each glyph cell into a 4 by 4 block: x = 13, y = 5 reads column 3 of
    // row 1.
    for (int g = 0; g < 6; g++)
        for (int y = 0; y < 10 * scale; y++)
            for (int x = 0; x < 10 * scale; x++)
                if (glyphs[g][y / scale][x / scale] == '#') m->on[(size_t)y * m->w + g * advance + x] = 1;
}

// The result is r pixels larger on every side, so it must be drawn r further left and up to stay
// centred on the original.
Mask grow(const Mask& m, int r)
{
    Mask g;
    g.w = m.w + 2 * r;
    g.h = m.h + 2 * r;
    g.on.assign((size_t)g.w * g.h, 0);
    for (int y = 0; y < g.h; y++)
        for (int x = 0; x < g.w; x++)
            for (int dy = -r; dy <= r && !g.on[(size_t)y * g.w + x]; dy++)
                for (int dx = -r; dx <= r; dx++)
                    if (dx * dx + dy * dy <= r * r + r && m.at(x - r + dx, y - r + dy)) {
                        g.on[(size_t)y * g.w + x] = 1;
                        break;
                    }
    return g;
}

void paint_mask(Canvas& c, const Mask& m, int ox, int oy, Rgba col)
{
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++)
            if (m.at(x, y)) blend_px(c, ox + x, oy + y, col);
}

void draw_logo(Canvas& c, int ox, int oy)
{
    Mask m;
    if (!font_mask(&m)) pixel_mask(&m);
    m = grow(m, 1);  // the font's strokes are thin for a logo
    Mask thin = grow(m, 1), thick = grow(m, 3), rim = grow(m, 4);
    // Each offset takes back that mask's growth, so the layers share one centre; only this shadow
    // is pushed, 3 right and 4 down.
    paint_mask(c, rim, ox - 4 + 3, oy - 4 + 4, rgba(30, 16, 40, 170));
    paint_mask(c, rim, ox - 4, oy - 4, rgb(40, 18, 48));
    paint_mask(c, thick, ox - 3, oy - 3, rgb(255, 250, 236));
    paint_mask(c, thin, ox - 1, oy - 1, rgb(120, 20, 50));
    // Warm letters, pink at the foot, with a shine along every upper edge.
    const Rgba stops[3] = {rgb(255, 236, 110), rgb(255, 150, 60), rgb(240, 60, 110)};
    for (int y = 0; y < m.h; y++) {
        // t runs from 0 to 2 over the rows, and the last row gives seg 1 with a factor of 1, the
        // final stop. The grow above adds two rows, so the divisor is not zero.
        float t = y / (float)(m.h - 1) * 2;
        int seg = t < 1 ? 0 : 1;
        Rgba row = mix(stops[seg], stops[seg + 1], t - seg);
        for (int x = 0; x < m.w; x++) {
            if (!m.at(x, y)) continue;
            Rgba col = m.at(x, y - 1) ? row : lighter(row, 0.7f);
            // Comes second so that a lower or right edge wins over the shine where a stroke is one
            // pixel thick.
            if (!m.at(x, y + 1) || !m.at(x + 1, y)) col = darker(row, 0.82f);
            put_px(c, ox + x, oy + y, col);
        }
    }
}

void blit_scaled(Canvas& dst, const Canvas& src, int dx, int dy, int k)
{
    for (int y = 0; y < src.h * k; y++)
        for (int x = 0; x < src.w * k; x++) {
            Rgba p = get_px(src, x / k, y / k);
            if (is_solid(p)) blend_px(dst, dx + x, dy + y, p);
        }
}

void draw_vignette(Canvas& c)
{
    // x1 and y1 are exclusive, so the panel is 308 by 75.
    const int x0 = 6, y0 = 62, x1 = 314, y1 = 137;
    Canvas scene = make_canvas(k_screen_w, k_screen_h);
    draw_backdrop(scene, 1);
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            bool corner = (x - x0 < 3 || x1 - 1 - x < 3) && (y - y0 < 3 || y1 - 1 - y < 3);
            // dx and dy count inward from 3 at the border, so in a corner they measure the
            // distance from the rounding centre. The outermost pixel has 9 + 9 = 18 and is
            // dropped, (2, 2) has 8 and becomes frame, and (1, 1) has 2 and shows the scene.
            int dx = x - x0 < 3 ? 3 - (x - x0) : (x1 - 1 - x < 3 ? 3 - (x1 - 1 - x) : 0);
            int dy = y - y0 < 3 ? 3 - (y - y0) : (y1 - 1 - y < 3 ? 3 - (y1 - 1 - y) : 0);
            if (corner && dx * dx + dy * dy > 9) continue;
            // The panel shows rows 134 to 208 of the backdrop.
            Rgba p = get_px(scene, x, y + 72);
            bool edge = x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1 || (corner && dx * dx + dy * dy > 4);
            put_px(c, x, y, edge ? rgb(40, 18, 48) : p);
        }
    for (int x = x0 + 3; x < x1 - 3; x++) put_px(c, x, y0 + 1, rgb(255, 250, 236));
}

}  // namespace

int make_title(const char* img_dir)
{
    Canvas c = make_canvas(k_screen_w, k_screen_h);
    draw_vignette(c);
    // A 64-pixel cell doubled is 128 tall, so this one ends on row 135 and the next on row 136,
    // the panel's last row.
    blit_scaled(c, render_sheet_cell(ca_marubo, 16), 10, 136 - 128, 2);
    blit_scaled(c, render_sheet_cell(ca_pimo, 22), 206, 136 - 127, 2);
    draw_logo(c, 10, 5);
    draw_sparkle(c, 262, 20, 3, rgb(255, 240, 150));
    draw_sparkle(c, 8, 58, 2, rgb(255, 240, 150));
    return write_png(img_dir, "title.png", c, false);
}
