// How long a full load of the game's pictures and sounds takes against a bare program
// doing the same work in the same run: libpng decoding each of the same picture files
// once and uploading it as a texture. The machines are shared and noisy, so it reports
// the ratio of the medians over several rounds.
// Run from the build folder: ./load_bench [rounds, default 9] [--window]
#include "shell/shell.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/window.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::string> picture_files()
{
    std::vector<std::string> files;
    if (DIR* d = opendir("./img")) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                files.push_back("./img/" + name);
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// libpng's own decode to 8-bit BGRA, and one static texture made from it.
double bare_load(SDL_Renderer* r, const std::vector<std::string>& files, long* pixels)
{
    double t0 = now_ms();
    *pixels = 0;
    for (const std::string& f : files) {
        png_image img;
        std::memset(&img, 0, sizeof img);
        img.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&img, f.c_str())) continue;
        img.format = PNG_FORMAT_BGRA;
        std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
        if (png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
            SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, img.width, img.height);
            SDL_UpdateTexture(t, nullptr, buf.data(), img.width * 4);
            SDL_DestroyTexture(t);
            *pixels += (long)img.width * img.height;
        }
        png_image_free(&img);
    }
    return now_ms() - t0;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 9;
    bool window = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--window") == 0) window = true;
        else rounds = std::max(3, std::atoi(argv[i]));
    }
    headless_enable(window ? 0 : 1);
    if (StartupRuntime() != 0) return 1;
    SetKeyColour(0, 255, 255);
    // The bare program's own window and renderer, of the same kind as the game's.
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, window ? SDL_RENDERER_ACCELERATED
                                                       : SDL_RENDERER_SOFTWARE);
    std::vector<std::string> files = picture_files();
    if (!r || files.empty()) {
        std::fprintf(stderr, "load_bench: no renderer, or no ./img/*.png here\n");
        return 1;
    }
    std::vector<double> game, bare;
    long bare_pixels = 0;
    for (int i = 0; i < rounds; i++) {
        PresentFrame();  // every load of the game happens in a frame of its own
        double t0 = now_ms();
        load_images();
        load_sound_effects();
        game.push_back(now_ms() - t0);
        bare.push_back(bare_load(r, files, &bare_pixels));
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    std::printf("renderer %s; %zu files of %.2f Mpx; %d pictures held\n", info.name,
                files.size(), bare_pixels / 1e6, headless_live_pictures());
    std::printf("full load (889 pictures, 9 sounds): median %.1f ms of %d rounds\n",
                median(game), rounds);
    std::printf("bare libpng decode + upload of the same files: median %.1f ms\n",
                median(bare));
    std::printf("ratio %.3f (goal: 1.15 or less)\n", median(game) / median(bare));
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    ShutdownRuntime();
    return 0;
}
