/* The bare programs the game's presentation is measured against: a 320 x 240 streaming
 * texture, changed every frame, stretched with nearest pixels to the window's 4:3
 * rectangle, 60 times a second by the clock (a late frame is shown at once, and the
 * next a frame after it). Run them in the same display as the game (see pacing_run.sh):
 *   bare_present SECONDS [WxH|full] [software]
 * By default on SDL's default renderer (OpenGL where there is one, on Mesa's llvmpipe
 * under Xvfb), the texture's alpha blending left on, as it always was. With "software",
 * on SDL's software renderer drawing straight into the window's own surface, the
 * texture in the window's pixel format and blending off: the least that showing such a
 * picture on the CPU takes, only the bars beside it cleared.
 * It prints "frames N cpu_ms C" at the end. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

static double cpu_ms(void)
{
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec / 1e3 + u.ru_stime.tv_sec * 1e3 +
           u.ru_stime.tv_usec / 1e3;
}

int main(int argc, char** argv)
{
    int seconds = argc > 1 ? atoi(argv[1]) : 30;
    int full = argc > 2 && strcmp(argv[2], "full") == 0;
    int software = argc > 3 && strcmp(argv[3], "software") == 0;
    int w = 1000, h = 750;
    if (argc > 2 && !full) sscanf(argv[2], "%dx%d", &w, &h);
    // Without this SDL would show the software renderer's surface through OpenGL.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                       h, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!win) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, software ? SDL_RENDERER_SOFTWARE : 0);
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (software && SDL_GetWindowPixelFormat(win) == SDL_PIXELFORMAT_RGB888)
        format = SDL_PIXELFORMAT_RGB888;
    SDL_Texture* t = r ? SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, 320, 240) : NULL;
    if (!t) return 1;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    if (software) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    static Uint32 px[320 * 240];
    Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    Uint64 frame = freq / 60, due = start;
    double cpu0 = cpu_ms();
    int frames = 0;
    while ((SDL_GetPerformanceCounter() - start) < (Uint64)seconds * freq) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        for (int i = 0; i < 320 * 240; i++) px[i] = 0xFF000000u | (Uint32)(i * 2654435761u + frames);
        SDL_UpdateTexture(t, NULL, px, 320 * 4);
        int ow, oh;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        SDL_Rect dst;
        if (ow * 3 > oh * 4) { dst.h = oh; dst.w = oh * 4 / 3; } else { dst.w = ow; dst.h = ow * 3 / 4; }
        dst.x = (ow - dst.w) / 2;
        dst.y = (oh - dst.h) / 2;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        if (!software) {
            SDL_RenderClear(r);
        } else {
            // On the CPU only the bars beside the picture, as a clear costs a picture.
            SDL_Rect bars[2] = {{0, 0, dst.x ? dst.x : dst.w, dst.x ? oh : dst.y},
                                {dst.x ? dst.x + dst.w : 0, dst.x ? 0 : dst.y + dst.h,
                                 dst.x ? ow - dst.x - dst.w : ow, dst.x ? oh : oh - dst.y - dst.h}};
            for (int i = 0; i < 2; i++)
                if (bars[i].w > 0 && bars[i].h > 0) SDL_RenderFillRect(r, &bars[i]);
        }
        SDL_RenderCopy(r, t, NULL, &dst);
        SDL_RenderPresent(r);
        frames++;
        due += frame;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) {
            Uint64 ns = (due - now) * 1000000000ull / freq;
            struct timespec ts = {(time_t)(ns / 1000000000ull), (long)(ns % 1000000000ull)};
            nanosleep(&ts, NULL);
        } else {
            due = now;
        }
    }
    printf("frames %d cpu_ms %.1f\n", frames, cpu_ms() - cpu0);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
