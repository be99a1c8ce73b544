// Platform pictures: loading files into cell handles, and blitting them.
#include "platform/internal.h"
#include "platform/graphics.h"
#include "platform/png_decode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One loaded file (or its cut region) as a texture, with the handles cut from it.
struct Sheet {
    bool used = false;
    std::string key;              // path and cut: the same load replaces this sheet
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // kept to make the mirrored texture on first use
    SDL_Texture* texture = nullptr;
    SDL_Texture* mirrored = nullptr;
    std::vector<int> handles;
};

struct Picture {
    int sheet = -1;               // -1: free handle
    SDL_Rect rect{};
};

const int max_pictures = 8192;
std::vector<Sheet> g_sheets;
Picture g_pictures[max_pictures];
int g_live_pictures;
int g_next_handle;

void free_textures(Sheet& s)
{
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.mirrored) SDL_DestroyTexture(s.mirrored);
    s.texture = nullptr;
    s.mirrored = nullptr;
    s.pixels.clear();
    s.pixels.shrink_to_fit();
}

void release_sheet(int index)
{
    Sheet& s = g_sheets[index];
    free_textures(s);
    for (int h : s.handles) {
        g_pictures[h].sheet = -1;
        g_live_pictures--;
    }
    s.handles.clear();
    s.used = false;
    s.key.clear();
}

int find_sheet(const std::string& key)
{
    for (size_t i = 0; i < g_sheets.size(); i++)
        if (g_sheets[i].used && g_sheets[i].key == key) return (int)i;
    return -1;
}

int new_sheet()
{
    for (size_t i = 0; i < g_sheets.size(); i++)
        if (!g_sheets[i].used) return (int)i;
    g_sheets.emplace_back();
    return (int)g_sheets.size() - 1;
}

int new_handle()
{
    for (int n = 0; n < max_pictures; n++) {
        int h = (g_next_handle + n) % max_pictures;
        if (g_pictures[h].sheet < 0) {
            g_next_handle = h + 1;
            return h;
        }
    }
    return -1;
}

SDL_Texture* make_texture(const uint32_t* pixels, int w, int h)
{
    SDL_Texture* t = SDL_CreateTexture(g_pf.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Loads region (0, 0, w, h) of the file into a sheet cut into cells; the sheet's index
// or -1. An earlier load with the same key is replaced, keeping its handle numbers.
int load_sheet(const char* path, int cells, int columns, int cell_w, int cell_h,
               int region_w, int region_h, bool whole)
{
    std::string key = std::string(path) + "|" + std::to_string(cells) + "|" +
                      std::to_string(columns) + "|" + std::to_string(cell_w) + "|" +
                      std::to_string(cell_h) + (whole ? "|whole" : "");
    int index = find_sheet(key);
    std::vector<int> old_handles;
    if (index >= 0) {
        old_handles = g_sheets[index].handles;
        release_sheet(index);
    }

    if (!g_pf.started || !path) return -1;
    char why[256];
    if (access(path, R_OK) != 0) {
        describe_open_failure(path, errno, why, sizeof why);
        report_failure(path, why);
        return -1;
    }
    DecodedImage img;
    if (decode_png_file(path, &img, why, sizeof why) != 0) {
        report_failure(path, why);
        return -1;
    }
    if (whole) {
        region_w = img.width;
        region_h = img.height;
    }
    if (region_w <= 0 || region_h <= 0 || region_w > img.width || region_h > img.height) {
        std::snprintf(why, sizeof why, "%d x %d pixels is smaller than its cut of %d x %d",
                      img.width, img.height, region_w, region_h);
        report_failure(path, why);
        return -1;
    }

    // Pixels of the key colour are transparent, whatever the file's own alpha says.
    uint32_t key_rgb = (uint32_t)g_pf.draw.key_r << 16 | (uint32_t)g_pf.draw.key_g << 8 |
                       (uint32_t)g_pf.draw.key_b;
    std::vector<uint32_t> px((size_t)region_w * region_h);
    for (int y = 0; y < region_h; y++)
        for (int x = 0; x < region_w; x++) {
            uint32_t p = img.pixels[(size_t)y * img.width + x];
            if ((p & 0xFFFFFF) == key_rgb) p = key_rgb;
            px[(size_t)y * region_w + x] = p;
        }

    index = new_sheet();
    Sheet& s = g_sheets[index];
    s.texture = make_texture(px.data(), region_w, region_h);
    if (!s.texture) {
        std::snprintf(why, sizeof why, "no texture for it: %s", SDL_GetError());
        report_failure(path, why);
        return -1;
    }
    s.used = true;
    s.key = key;
    s.width = region_w;
    s.height = region_h;
    s.pixels.swap(px);

    for (int k = 0; k < cells; k++) {
        int h = k < (int)old_handles.size() ? old_handles[k] : new_handle();
        if (h < 0 || g_pictures[h].sheet >= 0) h = new_handle();
        if (h < 0) {
            release_sheet(index);
            report_failure(path, "no picture handles left");
            return -1;
        }
        g_pictures[h].sheet = index;
        g_pictures[h].rect = SDL_Rect{cell_w * (k % columns), cell_h * (k / columns),
                                      cell_w, cell_h};
        s.handles.push_back(h);
        g_live_pictures++;
    }
    report_loaded(path);
    return index;
}

int blit(int x, int y, int picture, int transparent, bool mirror, int op)
{
    log_call(op, x, y, transparent, 0, 0, picture, 0, nullptr);
    if (picture < 0 || picture >= max_pictures || g_pictures[picture].sheet < 0) return -1;
    const Picture& p = g_pictures[picture];
    Sheet& s = g_sheets[p.sheet];
    SDL_Rect src = p.rect;
    SDL_Texture* t = s.texture;
    if (mirror) {
        if (!s.mirrored) {
            std::vector<uint32_t> flipped(s.pixels.size());
            for (int yy = 0; yy < s.height; yy++)
                for (int xx = 0; xx < s.width; xx++)
                    flipped[(size_t)yy * s.width + (s.width - 1 - xx)] =
                        s.pixels[(size_t)yy * s.width + xx];
            s.mirrored = make_texture(flipped.data(), s.width, s.height);
            if (!s.mirrored) return -1;
        }
        t = s.mirrored;
        src.x = s.width - src.x - src.w;
    }
    SDL_SetTextureColorMod(t, (Uint8)g_pf.draw.bright_r, (Uint8)g_pf.draw.bright_g,
                           (Uint8)g_pf.draw.bright_b);
    SDL_SetTextureBlendMode(t, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Rect dst{x, y, src.w, src.h};
    SDL_RenderCopy(g_pf.renderer, t, &src, &dst);
    after_draw();
    return 0;
}

}  // namespace

void pictures_release_all()
{
    for (size_t i = 0; i < g_sheets.size(); i++)
        if (g_sheets[i].used) release_sheet((int)i);
}

int headless_live_pictures() { return g_live_pictures; }

int LoadPictureFile(const char* path, int unused)
{
    log_call(op_load_picture, 0, 0, 0, 0, 0, -1, 0, path);
    int index = load_sheet(path, 1, 1, 0, 0, 0, 0, true);
    if (index < 0) return -1;
    Sheet& s = g_sheets[index];
    g_pictures[s.handles[0]].rect = SDL_Rect{0, 0, s.width, s.height};
    return s.handles[0];
}

int LoadPictureCells(const char* path, int cells, int columns, int rows, int cell_width,
                     int cell_height, int* handles, int unused)
{
    log_call(op_load_cells, cells, columns, rows, cell_width, cell_height, -1, 0, path);
    int index = -1;
    if (cells > 0 && columns > 0 && rows > 0 && cell_width > 0 && cell_height > 0 &&
        cells <= columns * rows)
        index = load_sheet(path, cells, columns, cell_width, cell_height,
                           columns * cell_width, rows * cell_height, false);
    for (int k = 0; k < cells && handles; k++)
        handles[k] = index < 0 ? -1 : g_sheets[index].handles[k];
    return index < 0 ? -1 : 0;
}

int BlitPicture(int x, int y, int picture, int transparent)
{
    return blit(x, y, picture, transparent, false, op_blit);
}

int BlitPictureMirrored(int x, int y, int picture, int transparent)
{
    return blit(x, y, picture, transparent, true, op_blit_mirrored);
}
