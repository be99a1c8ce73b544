// Platform pictures: loading files into cell handles, and blitting them.
#include "platform/internal.h"
#include "platform/graphics.h"
#include "platform/picture_prefetch.h"
#include "platform/png_decode.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// One decoded file as a texture. The cuts that one load makes of a file share it: a
// file is read again at every load, but only once in it.
struct Image {
    std::string path;
    int key = -1;                 // the key colour it was made with
    int load = -1;                // the load that read the file (current_load)
    struct stat file {};          // what was read, to know the file is still the same
    int width = 0, height = 0;
    SDL_Texture* texture = nullptr;
    int users = 0;
};

// One cut of an image, with the handles of its cells.
struct Sheet {
    bool used = false;
    std::string key;              // path and cut: the same load replaces this sheet
    int image = -1;
    std::vector<int> handles;
};

struct Picture {
    int sheet = -1;               // -1: free handle
    SDL_Rect rect{};
};

const int max_pictures = 8192;
std::vector<Image> g_images;
std::vector<Sheet> g_sheets;
Picture g_pictures[max_pictures];
int g_live_pictures;
int g_next_handle;

void release_image(int index)
{
    Image& im = g_images[index];
    if (--im.users > 0) return;
    if (im.texture) SDL_DestroyTexture(im.texture);
    im = Image();
}

void release_sheet(int index)
{
    Sheet& s = g_sheets[index];
    if (s.image >= 0) release_image(s.image);
    for (int h : s.handles) {
        g_pictures[h].sheet = -1;
        g_live_pictures--;
    }
    s = Sheet();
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

// The game makes all the cuts of one load within one frame, and loads again only in a
// later one: the presents made so far number the load.
int current_load() { return g_pf.presents; }

// No side larger than the renderer's largest texture, as well as the decoder's bounds.
PictureLimits picture_limits()
{
    PictureLimits limits;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(g_pf.renderer, &info) != 0) return limits;
    // The software renderer gives 0: no bound of its own.
    for (int side : {info.max_texture_width, info.max_texture_height})
        if (side > 0 && side < limits.side) limits.side = side;
    return limits;
}

// The files this load has read, in order, and those of the last load that read many.
std::vector<PrefetchFile> g_this_load, g_last_full_load;
int g_this_load_number = -1;

// A load that begins as the last full one did reads the rest of its files ahead.
void note_read(const char* path, int key)
{
    if (g_this_load_number != current_load()) {
        if (g_this_load.size() >= 8) g_last_full_load = std::move(g_this_load);
        g_this_load.clear();
        g_this_load_number = current_load();
    }
    g_this_load.push_back({path, key});
    const std::vector<PrefetchFile>& last = g_last_full_load;
    if (g_this_load.size() != 2 || last.size() <= 2) return;
    for (int i = 0; i < 2; i++)
        if (last[i].path != g_this_load[i].path || last[i].key != g_this_load[i].key) return;
    prefetch_start(std::vector<PrefetchFile>(last.begin() + 2, last.end()), picture_limits());
}

// The image of the file with the current key colour: one made earlier in this load
// from the same file, or a new one. Its index with a user added, or -1 (said why).
int image_of(const char* path)
{
    char why[256];
    struct stat st;
    if (!readable_file(path, why, sizeof why, &st)) {
        report_failure(path, why);
        return -1;
    }
    int key = g_pf.draw.key_r << 16 | g_pf.draw.key_g << 8 | g_pf.draw.key_b;
    int earlier = -1;
    for (size_t i = 0; i < g_images.size(); i++) {
        Image& im = g_images[i];
        if (im.users == 0 || im.key != key || im.path != path) continue;
        if (im.load == current_load() && same_file(im.file, st)) {
            im.users++;
            return (int)i;
        }
        earlier = (int)i;
    }
    DecodedImage img;
    note_read(path, key);
    int result = -1;
    if (!prefetch_take(path, key, st, &img, &result, why, sizeof why))
        result = decode_png_file(path, &img, why, sizeof why, key, picture_limits(), &st);
    if (result != 0) {
        report_failure(path, why);
        return -1;
    }
    // Cuts of an earlier load that this load has not reached yet show the file as now
    // read: one texture a file is held, not two until the last cut is loaded again. The
    // old one goes before the new one is made, so that the two are never held at once.
    bool replace = earlier >= 0 && g_images[earlier].width == img.width &&
                   g_images[earlier].height == img.height;
    if (replace) {
        SDL_DestroyTexture(g_images[earlier].texture);
        g_images[earlier].texture = nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(g_pf.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t || SDL_UpdateTexture(t, nullptr, img.pixels.get(), img.width * 4) != 0) {
        std::snprintf(why, sizeof why, "no texture for it: %s", SDL_GetError());
        if (t) SDL_DestroyTexture(t);
        report_failure(path, why);
        return -1;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    size_t index = 0;
    if (replace) {
        index = (size_t)earlier;
        g_images[index].users++;
    } else {
        while (index < g_images.size() && g_images[index].users > 0) index++;
        if (index == g_images.size()) g_images.emplace_back();
        g_images[index].users = 1;
    }
    Image& im = g_images[index];
    im.path = path;
    im.key = key;
    im.load = current_load();
    im.file = st;
    im.width = img.width;
    im.height = img.height;
    im.texture = t;
    return (int)index;
}

// Loads region (0, 0, w, h) of the file into a sheet cut into cells; the sheet's index
// or -1. An earlier load with the same key is replaced, keeping its handle numbers.
int load_sheet(const char* path, int cells, int columns, int cell_w, int cell_h,
               int region_w, int region_h, bool whole)
{
    std::string cut = std::to_string(cells) + "|" + std::to_string(columns) + "|" +
                      std::to_string(cell_w) + "|" + std::to_string(cell_h) +
                      (whole ? "|whole" : "");
    std::string key = std::string(path ? path : "") + "|" + cut;
    int index = find_sheet(key);
    std::vector<int> old_handles;
    if (index >= 0) {
        old_handles = g_sheets[index].handles;
        release_sheet(index);
    }
    if (!g_pf.started || !path) return -1;
    int image = image_of(path);
    if (image < 0) return -1;
    const Image& im = g_images[image];
    if (whole) {
        region_w = im.width;
        region_h = im.height;
    }
    if (region_w <= 0 || region_h <= 0 || region_w > im.width || region_h > im.height) {
        char why[128];
        std::snprintf(why, sizeof why, "%d x %d pixels is smaller than its cut of %d x %d",
                      im.width, im.height, region_w, region_h);
        release_image(image);
        report_failure(path, why, cut.c_str());
        return -1;
    }

    index = new_sheet();
    Sheet& s = g_sheets[index];
    s.used = true;
    s.key = key;
    s.image = image;
    for (int k = 0; k < cells; k++) {
        int h = k < (int)old_handles.size() ? old_handles[k] : new_handle();
        if (h < 0 || g_pictures[h].sheet >= 0) h = new_handle();
        if (h < 0) {
            release_sheet(index);
            report_failure(path, "no picture handles left", cut.c_str());
            return -1;
        }
        g_pictures[h].sheet = index;
        g_pictures[h].rect = whole ? SDL_Rect{0, 0, region_w, region_h}
                                   : SDL_Rect{cell_w * (k % columns), cell_h * (k / columns),
                                              cell_w, cell_h};
        s.handles.push_back(h);
        g_live_pictures++;
    }
    report_loaded(path, cut.c_str());
    return index;
}

int blit(int x, int y, int picture, int transparent, bool mirror, int op)
{
    log_call(op, x, y, transparent, 0, 0, picture, 0, nullptr);
    if (picture < 0 || picture >= max_pictures || g_pictures[picture].sheet < 0) return -1;
    const Picture& p = g_pictures[picture];
    SDL_Texture* t = g_images[g_sheets[p.sheet].image].texture;
    if (!t) return -1;  // its file was read again and no texture could be made of it
    SDL_SetTextureColorMod(t, (Uint8)g_pf.draw.bright_r, (Uint8)g_pf.draw.bright_g,
                           (Uint8)g_pf.draw.bright_b);
    SDL_SetTextureBlendMode(t, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Rect dst{x, y, p.rect.w, p.rect.h};
    // A mirrored cell is flipped as it is drawn, within its own rectangle.
    if (mirror) SDL_RenderCopyEx(g_pf.renderer, t, &p.rect, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
    else SDL_RenderCopy(g_pf.renderer, t, &p.rect, &dst);
    after_draw();
    return 0;
}

}  // namespace

void pictures_frame_end() { prefetch_drop(); }

void pictures_shutdown()
{
    prefetch_shutdown();
    pictures_release_all();
    g_this_load.clear();
    g_last_full_load.clear();
    g_this_load_number = -1;
}

void pictures_release_all()
{
    for (size_t i = 0; i < g_sheets.size(); i++)
        if (g_sheets[i].used) release_sheet((int)i);
}

int headless_live_pictures() { return g_live_pictures; }

int headless_picture_decodes() { return png_decodes(); }

int headless_live_images()
{
    int n = 0;
    for (const Image& im : g_images) n += im.users > 0;
    return n;
}

int LoadPictureFile(const char* path, int unused)
{
    log_call(op_load_picture, 0, 0, 0, 0, 0, -1, 0, path);
    int index = load_sheet(path, 1, 1, 0, 0, 0, 0, true);
    return index < 0 ? -1 : g_sheets[index].handles[0];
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
