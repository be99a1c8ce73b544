// Showing the back screen in the window at any size, every source pixel covering the same
// area: on a GPU blown up in whole pixels, then smoothed to fit; on the CPU in one pass.
#include "platform/internal.h"

#include <vector>

namespace {

// The texture the picture passes through on its way to the window, kept until the
// window's size changes: on a GPU the back screen at the largest whole multiple that fits
// the picture, on the CPU the picture itself.
SDL_Texture* g_between;
int g_between_w, g_between_h;
std::vector<uint32_t> g_source;  // the back screen read back, on the CPU

SDL_Texture* between(int w, int h)
{
    if (g_between && g_between_w == w && g_between_h == h) return g_between;
    present_release();
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    int access = SDL_TEXTUREACCESS_TARGET;
    if (g_pf.cpu_renderer) {
        // In the window's own format, the picture is copied into it as it is.
        Uint32 window = SDL_GetWindowPixelFormat(g_pf.window);
        if (window == SDL_PIXELFORMAT_RGB888) format = window;
        access = SDL_TEXTUREACCESS_STREAMING;
    }
    g_between = SDL_CreateTexture(g_pf.renderer, format, access, w, h);
    if (!g_between) return nullptr;
    SDL_SetTextureBlendMode(g_between, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(g_between, SDL_ScaleModeLinear);
    g_between_w = w;
    g_between_h = h;
    return g_between;
}

// SDL's software renderer filters several times more slowly than this one pass does.
bool compose_on_cpu(const SDL_Rect& dst)
{
    int sw = g_pf.screen_w, sh = g_pf.screen_h;
    if (!can_stretch_by_area(sw, sh, dst.w, dst.h)) return false;
    SDL_Texture* picture = between(dst.w, dst.h);
    if (!picture) return false;
    g_source.resize((size_t)sw * sh);
    SDL_SetRenderTarget(g_pf.renderer, g_pf.screen);
    int read = SDL_RenderReadPixels(g_pf.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                    g_source.data(), sw * 4);
    SDL_SetRenderTarget(g_pf.renderer, nullptr);
    void* pixels = nullptr;
    int pitch = 0;
    if (read != 0 || SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return false;
    stretch_by_area(g_source.data(), sw, sh, (uint32_t*)pixels, dst.w, dst.h, pitch);
    SDL_UnlockTexture(picture);
    SDL_RenderCopy(g_pf.renderer, picture, nullptr, &dst);
    return true;
}

// Between whole multiples, nearest pixels alone would come out as columns and rows of two
// widths that shimmer as the picture scrolls; blown up in whole pixels and then filtered
// to the final size, every pixel covers the same area with at most one soft edge.
void compose_on_gpu(const SDL_Rect& dst)
{
    int k = dst.w / g_pf.screen_w < dst.h / g_pf.screen_h ? dst.w / g_pf.screen_w
                                                          : dst.h / g_pf.screen_h;
    if (k < 1) k = 1;
    SDL_Texture* shown = g_pf.screen;
    if (dst.w != k * g_pf.screen_w || dst.h != k * g_pf.screen_h) {
        if (SDL_Texture* big = between(k * g_pf.screen_w, k * g_pf.screen_h)) {
            SDL_SetRenderTarget(g_pf.renderer, big);
            SDL_RenderCopy(g_pf.renderer, g_pf.screen, nullptr, nullptr);
            SDL_SetRenderTarget(g_pf.renderer, nullptr);
            shown = big;
        }
    }
    SDL_RenderCopy(g_pf.renderer, shown, nullptr, &dst);
}

}  // namespace

SDL_Rect picture_rect(int ow, int oh)
{
    SDL_Rect dst;
    if ((int64_t)ow * g_pf.screen_h > (int64_t)oh * g_pf.screen_w) {
        dst.h = oh;
        dst.w = (int)((int64_t)oh * g_pf.screen_w / g_pf.screen_h);
    } else {
        dst.w = ow;
        dst.h = (int)((int64_t)ow * g_pf.screen_h / g_pf.screen_w);
    }
    dst.x = (ow - dst.w) / 2;
    dst.y = (oh - dst.h) / 2;
    return dst;
}

void present_release()
{
    if (g_between) SDL_DestroyTexture(g_between);
    g_between = nullptr;
    g_between_w = g_between_h = 0;
}

void compose_screen()
{
    SDL_SetRenderTarget(g_pf.renderer, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(g_pf.renderer, &ow, &oh);
    SDL_Rect dst = picture_rect(ow, oh);
    // Black bars where the picture does not reach; drawn on the CPU, a clear of the
    // whole window would cost as much again as the picture.
    SDL_Rect bars[4] = {{0, 0, dst.x, oh},
                        {dst.x + dst.w, 0, ow - dst.x - dst.w, oh},
                        {dst.x, 0, dst.w, dst.y},
                        {dst.x, dst.y + dst.h, dst.w, oh - dst.y - dst.h}};
    SDL_SetRenderDrawColor(g_pf.renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(g_pf.renderer, &bar);
    if (!g_pf.cpu_renderer) compose_on_gpu(dst);
    else if (!compose_on_cpu(dst)) SDL_RenderCopy(g_pf.renderer, g_pf.screen, nullptr, &dst);
}

void present_composed()
{
    SDL_RenderPresent(g_pf.renderer);
    SDL_SetRenderTarget(g_pf.renderer, g_pf.screen);
}

void show_screen()
{
    if (!g_pf.renderer) return;
    compose_screen();
    present_composed();
}
