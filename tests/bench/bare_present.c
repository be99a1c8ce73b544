/* The bare program the game's presentation is measured against: a 320 x 240 streaming
 * texture, changed every frame, stretched with nearest pixels to the window's 4:3
 * rectangle on SDL's default renderer, 60 times a second by the clock. Run it in the
 * same display as the game (see pacing_run.sh):
 *   bare_present SECONDS [full]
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
    int w = 1000, h = 750;
    if (argc > 2 && !full) sscanf(argv[2], "%dx%d", &w, &h);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                       h, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, 0);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       320, 240);
    if (!win || !r || !t) return 1;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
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
        SDL_RenderClear(r);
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
