// Test-only control of the platform: headless start, hooks, read-back and the call log.
#include "platform/internal.h"
#include "platform/headless.h"

#include <png.h>
#include <cstdio>
#include <cstring>
#include <vector>

// Lets a test drive and observe the platform through the shared state g_pf. Most setters only
// store a value there for start-up or a later frame, while the seed, once the platform has
// started, and the window size act at once. The read-back functions copy pixels from SDL's current
// render target, so they select the target they need first. Drawing, sound and music code reports
// through log_call into one growing list, which the log functions switch, empty and read.
static std::vector<HeadlessCall> g_log;
static int g_log_on;

void headless_enable(int on) { g_pf.headless = on ? 1 : 0; }
int headless_active() { return g_pf.headless; }
// The pointer itself is kept, not a copy of the text, so the string must outlive its use at
// start-up.
void headless_use_audio(const char* driver) { g_pf.audio_driver = driver; }
void headless_use_renderer(const char* driver) { g_pf.render_driver = driver; }
const char* headless_renderer_name()
{
    static SDL_RendererInfo info;
    if (!g_pf.renderer || SDL_GetRendererInfo(g_pf.renderer, &info) != 0) return "";
    return info.name;
}

void headless_set_frame_limit(int frames) { g_pf.frame_limit = frames; }

void headless_set_seed(uint32_t seed)
{
    g_pf.seed = seed;
    g_pf.seed_set = 1;
    if (g_pf.started) random_seed(seed);
}

// In thirds of a millisecond a frame of 1000/60 ms is exactly 50 units, so no rounding error
// builds up.
void headless_set_clock(uint32_t ms) { g_pf.virtual_ms_x3 = (uint64_t)ms * 3; }
void headless_on_frame_start(HeadlessHook hook) { g_pf.on_frame_start = hook; }
void headless_on_present(HeadlessHook hook) { g_pf.on_present = hook; }
int headless_present_count() { return g_pf.presents; }
int headless_frames_run() { return g_pf.frames_run; }
void headless_close_window() { g_pf.closed = 1; }

void headless_set_output_size(int w, int h)
{
    if (!g_pf.started) return;
    SDL_SetWindowSize(g_pf.window, w, h);
    // Handles the resize events now, so that the caller sees the new size on return.
    pump_events();
}

int headless_read_output(uint32_t* pixels, int capacity, int* w, int* h)
{
    if (!g_pf.started) return -1;
    // The software renderer gives the size of its target, so the window is selected first.
    SDL_SetRenderTarget(g_pf.renderer, nullptr);
    SDL_GetRendererOutputSize(g_pf.renderer, w, h);
    // OpenGL keeps nothing of a frame once it is presented: the picture is drawn again.
    compose_screen();
    if ((long)*w * *h > capacity) {
        // Back to the back screen on this early return too, or later draws would go to the window.
        SDL_SetRenderTarget(g_pf.renderer, g_pf.screen);
        return -1;
    }
    int r = SDL_RenderReadPixels(g_pf.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, *w * 4);
    SDL_SetRenderTarget(g_pf.renderer, g_pf.screen);
    // Clears the alpha byte, so that pixels compare as plain 0x00RRGGBB.
    for (long i = 0; i < (long)*w * *h; i++) pixels[i] &= 0xFFFFFF;
    return r == 0 ? 0 : -1;
}

// There is no capacity argument: pixels must hold screen_w * screen_h values, 76800 at 320 x 240.
int headless_read_screen(uint32_t* pixels)
{
    if (!g_pf.started) return -1;
    SDL_SetRenderTarget(g_pf.renderer, g_pf.screen);
    return SDL_RenderReadPixels(g_pf.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels,
                                g_pf.screen_w * 4) == 0 ? 0 : -1;
}

int headless_write_png(const char* path)
{
    int w = g_pf.screen_w, h = g_pf.screen_h;
    std::vector<uint32_t> px((size_t)w * h);
    // Read before the file is opened, so a failed read leaves an existing file untouched.
    if (headless_read_screen(px.data()) != 0) return -1;
    FILE* f = std::fopen(path, "wb");
    if (!f) return -1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero and
    // takes the clean-up branch.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return -1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row((size_t)w * 3);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            uint32_t p = px[(size_t)y * w + x];
            row[x * 3] = (png_byte)(p >> 16);
            row[x * 3 + 1] = (png_byte)(p >> 8);
            row[x * 3 + 2] = (png_byte)p;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return 0;
}

void headless_log_enable(int on) { g_log_on = on ? 1 : 0; }
void headless_log_clear() { g_log.clear(); }
int headless_log_count() { return (int)g_log.size(); }

// The pointer goes into the vector's storage: a later logged call or a clear may invalidate it.
const HeadlessCall* headless_log_entry(int index)
{
    return index >= 0 && index < (int)g_log.size() ? &g_log[index] : nullptr;
}

void log_call(int op, int a, int b, int c, int d, int e, int picture, unsigned colour,
              const char* text)
{
    if (!g_log_on) return;
    // Zeroed, so text stays "" when the call has none.
    HeadlessCall call{};
    call.op = op;
    call.frame = g_pf.presents;
    call.a = a;
    call.b = b;
    call.c = c;
    call.d = d;
    call.e = e;
    call.picture = picture;
    call.colour = colour;
    call.bright_r = g_pf.draw.bright_r;
    call.bright_g = g_pf.draw.bright_g;
    call.bright_b = g_pf.draw.bright_b;
    if (text) std::snprintf(call.text, sizeof call.text, "%s", text);
    g_log.push_back(call);
}
