// What a present costs at several window sizes: the game's (whole-pixel blow-up, then
// smoothed to fit) against a bare nearest-pixel stretch of the same back screen in the
// same window, side by side in one run. Run from the build folder:
//   ./present_bench           headless, SDL's software renderer
//   ./present_bench --window  a real window (under Xvfb: DISPLAY=:N ./present_bench --window)
#include "platform/internal.h"
#include "platform/graphics.h"
#include "platform/window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The bare present: the back screen stretched with nearest pixels to the 4:3 rectangle.
void bare_present()
{
    SDL_SetRenderTarget(g_pf.renderer, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(g_pf.renderer, &ow, &oh);
    SDL_Rect dst = picture_rect(ow, oh);
    SDL_SetRenderDrawColor(g_pf.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_pf.renderer);
    SDL_RenderCopy(g_pf.renderer, g_pf.screen, nullptr, &dst);
    SDL_RenderPresent(g_pf.renderer);
    SDL_SetRenderTarget(g_pf.renderer, g_pf.screen);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    headless_enable(window ? 0 : 1);
    if (StartupRuntime() != 0) return 1;
    SelectDrawTarget(-2);
    for (int y = 0; y < 240; y += 8)
        for (int x = 0; x < 320; x += 8)
            RenderBox(x, y, x + 8, y + 8, MakeColour(x, y, (x ^ y) & 255), 1);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(g_pf.renderer, &info);
    std::printf("renderer %s\n", info.name);
    std::printf("output        game ms   bare ms   ratio\n");
    struct Size { int w, h; } sizes[] = {{1440, 1080}, {1024, 768}, {1000, 750}, {960, 720}};
    for (Size s : sizes) {
        SDL_SetWindowSize(g_pf.window, s.w, s.h);
        pump_events();
        std::vector<double> game, bare;
        for (int round = 0; round < 9; round++) {
            double t0 = now_ms();
            for (int i = 0; i < 30; i++) show_screen();
            double t1 = now_ms();
            for (int i = 0; i < 30; i++) bare_present();
            double t2 = now_ms();
            game.push_back((t1 - t0) / 30);
            bare.push_back((t2 - t1) / 30);
        }
        std::printf("%4d x %-4d %9.3f %9.3f %7.3f\n", s.w, s.h, median(game), median(bare),
                    median(game) / median(bare));
    }
    ShutdownRuntime();
    return 0;
}
