// Showing the back screen in the window: blown up in whole pixels, then smoothed to fit.
#include "platform/internal.h"

namespace {

// The back screen at the largest whole multiple that fits the picture, kept until the
// window's size changes.
SDL_Texture* g_blown_up;
int g_blown_up_w, g_blown_up_h;

SDL_Texture* blown_up(int w, int h)
{
    if (g_blown_up && g_blown_up_w == w && g_blown_up_h == h) return g_blown_up;
    present_release();
    g_blown_up = SDL_CreateTexture(g_pf.renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, w, h);
    if (!g_blown_up) return nullptr;
    SDL_SetTextureBlendMode(g_blown_up, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(g_blown_up, SDL_ScaleModeLinear);
    g_blown_up_w = w;
    g_blown_up_h = h;
    return g_blown_up;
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
    if (g_blown_up) SDL_DestroyTexture(g_blown_up);
    g_blown_up = nullptr;
    g_blown_up_w = g_blown_up_h = 0;
}

// Between whole multiples, nearest pixels alone would come out as columns and rows of two
// widths that shimmer as the picture scrolls; blown up in whole pixels and then filtered
// to the final size, every pixel covers the same area with at most one soft edge.
void show_screen()
{
    if (!g_pf.renderer) return;
    SDL_SetRenderTarget(g_pf.renderer, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(g_pf.renderer, &ow, &oh);
    SDL_Rect dst = picture_rect(ow, oh);
    int k = dst.w / g_pf.screen_w < dst.h / g_pf.screen_h ? dst.w / g_pf.screen_w
                                                          : dst.h / g_pf.screen_h;
    if (k < 1) k = 1;
    SDL_Texture* shown = g_pf.screen;
    if (dst.w != k * g_pf.screen_w || dst.h != k * g_pf.screen_h) {
        if (SDL_Texture* big = blown_up(k * g_pf.screen_w, k * g_pf.screen_h)) {
            SDL_SetRenderTarget(g_pf.renderer, big);
            SDL_RenderCopy(g_pf.renderer, g_pf.screen, nullptr, nullptr);
            SDL_SetRenderTarget(g_pf.renderer, nullptr);
            shown = big;
        }
    }
    SDL_SetRenderDrawColor(g_pf.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_pf.renderer);
    SDL_RenderCopy(g_pf.renderer, shown, nullptr, &dst);
    SDL_RenderPresent(g_pf.renderer);
    SDL_SetRenderTarget(g_pf.renderer, g_pf.screen);
}
