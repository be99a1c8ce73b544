// Platform text: a Japanese Gothic font found through fontconfig, drawn from a glyph atlas.
#include "platform/internal.h"
#include "platform/text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A glyph's place in the atlas: its fill, and the edge (its eight one-pixel offsets).
struct Glyph {
    // Both rectangles keep zero width when the glyph gave no bitmap, and copy_glyph takes that to
    // mean there is nothing to draw.
    SDL_Rect fill;
    SDL_Rect edge;
    int advance;
};

// One entry per size asked for, failed sizes included. font and atlas are either both set or both
// null, so a null font marks a size that could not be made.
struct SizedFont {
    int size = 0;
    TTF_Font* font = nullptr;
    SDL_Texture* atlas = nullptr;
    // The next free spot and the height of the current row, with its one-pixel gap.
    int pen_x = 0, pen_y = 0, row_h = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

// A whole game's text, every line of the three stories, fills a fifth of it; a 1024 one
// held 3 MB more for nothing on the CPU renderer, which keeps its textures in memory.
const int atlas_size = 512;
std::string g_font_path;
// font_of_size hands out pointers into this vector, and adding a size may move the entries, so
// such a pointer must not be kept across a call with a new size.
std::vector<SizedFont> g_fonts;

// Tests one katakana and one hiragana character as a sample of the whole set.
bool has_kana(FcPattern* font)
{
    FcCharSet* cs = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) == FcResultMatch &&
           FcCharSetHasChar(cs, 0x30AB) && FcCharSetHasChar(cs, 0x3042);
}

// A Gothic font with kana: an unknown family silently falls back to one without them.
std::string find_font()
{
    if (!FcInit()) return "";
    std::string found;
    const char* families[] = {"IPAGothic", "IPAexGothic", "Noto Sans CJK JP", "VL Gothic",
                              "TakaoGothic", "Droid Sans Japanese", "sans-serif"};
    // In order of preference: the first family whose match passes has_kana wins.
    for (const char* family : families) {
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, (const FcChar8*)family);
        FcPatternAddString(pat, FC_LANG, (const FcChar8*)"ja");
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        FcChar8* file = nullptr;
        // The file string belongs to the match pattern, so it is copied into found before that
        // pattern is destroyed.
        if (match && has_kana(match) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = (const char*)file;
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
        if (!found.empty()) break;
    }
    return found;
}

SizedFont* font_of_size(int size)
{
    for (SizedFont& f : g_fonts)
        if (f.size == size) return f.font ? &f : nullptr;
    // The entry is added before anything can fail, so a size that fails once is remembered and not
    // tried again at each draw.
    g_fonts.emplace_back();
    SizedFont& f = g_fonts.back();
    f.size = size;
    if (g_font_path.empty()) return nullptr;
    f.font = TTF_OpenFont(g_font_path.c_str(), size);
    if (!f.font) return nullptr;
    // Mono hinting with solid rendering keeps small glyphs crisp.
    TTF_SetFontHinting(f.font, TTF_HINTING_MONO);
    f.atlas = SDL_CreateTexture(g_pf.renderer, SDL_PIXELFORMAT_ARGB8888,
                                SDL_TEXTUREACCESS_STATIC, atlas_size, atlas_size);
    if (!f.atlas) {
        TTF_CloseFont(f.font);
        f.font = nullptr;
        return nullptr;
    }
    SDL_SetTextureBlendMode(f.atlas, SDL_BLENDMODE_BLEND);
    return &f;
}

// Fills the atlas in rows, left to right, leaving a pixel between neighbours. From an empty atlas
// a 14x16 fill goes to (0,0), and its 16x18 edge to (15,0), leaving pen_x at 32 and row_h at 19.
bool place(SizedFont& f, int w, int h, SDL_Rect* r)
{
    if (f.pen_x + w > atlas_size) {
        f.pen_x = 0;
        f.pen_y += f.row_h;
        f.row_h = 0;
    }
    if (f.pen_y + h > atlas_size) {
        // Full: start the atlas again; glyphs are made anew as they are needed.
        f.glyphs.clear();
        f.pen_x = f.pen_y = f.row_h = 0;
    }
    *r = SDL_Rect{f.pen_x, f.pen_y, w, h};
    f.pen_x += w + 1;
    if (h + 1 > f.row_h) f.row_h = h + 1;
    return true;
}

// Looks the character up, or rasterises it and uploads its two pictures. The pointer holds until
// place clears the map; later insertions do not move the glyph.
const Glyph* glyph_of(SizedFont& f, uint32_t cp)
{
    auto it = f.glyphs.find(cp);
    if (it != f.glyphs.end()) return &it->second;
    Glyph g{};
    int minx, maxx, miny, maxy, advance = f.size / 2;
    // A character without metrics still moves the pen by half the text size.
    if (TTF_GlyphMetrics32(f.font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = f.size / 2;
    g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph32_Solid(f.font, cp, SDL_Color{255, 255, 255, 255});
    if (s && s->w > 0 && s->h > 0) {
        int w = s->w, h = s->h;
        // The solid surface has one byte a pixel, with 0 as background. Its rows are pitch bytes
        // apart, which may be more than w.
        std::vector<uint8_t> mask((size_t)w * h);
        SDL_LockSurface(s);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                mask[(size_t)y * w + x] = ((const uint8_t*)s->pixels)[y * s->pitch + x] != 0;
        SDL_UnlockSurface(s);
        std::vector<uint32_t> fill((size_t)w * h);
        // The pixels are white so that the colour modulation in copy_glyph can turn them into any
        // text colour.
        for (size_t i = 0; i < fill.size(); i++) fill[i] = mask[i] ? 0xFFFFFFFFu : 0x00FFFFFFu;
        int ew = w + 2, eh = h + 2;
        std::vector<uint32_t> edge((size_t)ew * eh, 0x00FFFFFFu);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                // Each inked pixel marks its eight neighbours. The picture is a pixel larger on
                // every side, so the offsets from -1 to 1 stay inside it.
                if (!mask[(size_t)y * w + x]) continue;
                for (int oy = -1; oy <= 1; oy++)
                    for (int ox = -1; ox <= 1; ox++)
                        if (ox || oy) edge[(size_t)(y + 1 + oy) * ew + (x + 1 + ox)] = 0xFFFFFFFFu;
            }
        place(f, w, h, &g.fill);
        place(f, ew, eh, &g.edge);
        SDL_UpdateTexture(f.atlas, &g.fill, fill.data(), w * 4);
        SDL_UpdateTexture(f.atlas, &g.edge, edge.data(), ew * 4);
    }
    if (s) SDL_FreeSurface(s);
    // Stored even without a bitmap, so a character that cannot be drawn is not rasterised each
    // time.
    return &f.glyphs.emplace(cp, g).first->second;
}

void copy_glyph(SizedFont& f, const SDL_Rect& src, int x, int y, unsigned colour)
{
    if (src.w == 0) return;
    // The screen brightness scales each channel: 200 at brightness 128 gives 200 * 128 / 255 =
    // 100.
    Uint8 r = (Uint8)((int)(colour >> 16 & 0xFF) * g_pf.draw.bright_r / 255);
    Uint8 g = (Uint8)((int)(colour >> 8 & 0xFF) * g_pf.draw.bright_g / 255);
    Uint8 b = (Uint8)((int)(colour & 0xFF) * g_pf.draw.bright_b / 255);
    // The modulation belongs to the atlas, which edge and fill share, so it is set before every
    // copy.
    SDL_SetTextureColorMod(f.atlas, r, g, b);
    SDL_Rect dst{x, y, src.w, src.h};
    SDL_RenderCopy(g_pf.renderer, f.atlas, &src, &dst);
}

}  // namespace

int text_startup()
{
    if (!TTF_WasInit() && TTF_Init() != 0) return -1;
    g_font_path = find_font();
    return g_font_path.empty() ? -1 : 0;
}

void text_shutdown()
{
    // Fonts must be closed before TTF_Quit.
    for (SizedFont& f : g_fonts) {
        if (f.atlas) SDL_DestroyTexture(f.atlas);
        if (f.font) TTF_CloseFont(f.font);
    }
    g_fonts.clear();
    if (TTF_WasInit()) TTF_Quit();
}

// A size out of range leaves the current one in force. No font is opened here; that waits for the
// first RenderText at the size.
int SetTextSize(int size)
{
    log_call(op_text_size, size, 0, 0, 0, 0, -1, 0, nullptr);
    if (size < 1 || size > 128) return -1;
    g_pf.draw.text_size = size;
    return 0;
}

// Any value is stored, but only 1 changes the drawing.
int SetTextStyle(int style)
{
    log_call(op_text_style, style, 0, 0, 0, 0, -1, 0, nullptr);
    g_pf.draw.text_style = style;
    return 0;
}

int RenderText(int x, int y, const char* sjis_text, unsigned colour, unsigned edge_colour)
{
    log_call(op_text, x, y, 0, 0, 0, -1, colour, sjis_text);
    if (!g_pf.started || !sjis_text) return -1;
    SizedFont* f = font_of_size(g_pf.draw.text_size);
    if (!f) return -1;
    bool edged = g_pf.draw.text_style == 1;
    const unsigned char* s = (const unsigned char*)sjis_text;
    int pen = x;
    int half = f->size / 2 > 0 ? f->size / 2 : 1;  // size 1 has no half-width cell
    int tab = half * 4;
    for (;;) {
        uint32_t cp;
        int n = sjis_decode(s, &cp);
        if (n == 0) break;
        s += n;
        if (cp == '\t') {
            // Tab stops are counted from x, not from the screen edge. At size 16 a stop is 32
            // pixels: with x 10 and pen 50, the pen goes to 10 + (40 / 32 + 1) * 32 = 74.
            pen = x + ((pen - x) / tab + 1) * tab;
            continue;
        }
        const Glyph* g = glyph_of(*f, cp);
        // The edge goes down first so the fill covers its middle, and a pixel up and left because
        // its picture has a one-pixel border.
        if (edged) copy_glyph(*f, g->edge, pen - 1, y - 1, edge_colour);
        copy_glyph(*f, g->fill, pen, y, colour);
        pen += g->advance;
    }
    after_draw();
    return 0;
}

// Text beyond 1023 bytes is cut off. In the outlined style the edge is black.
int RenderTextFormatted(int x, int y, unsigned colour, const char* format, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    return RenderText(x, y, buf, colour, 0);
}
