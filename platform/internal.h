// Shared state of the platform's own files; the only header that includes SDL.
#pragma once
#include <SDL.h>
#include <cstdint>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/headless.h"

// Drawing settings that ChangeWindowMode and StartupRuntime return to their defaults.
struct DrawSettings {
    int target_back = 0;          // 1 back screen, 0 front screen
    int bright_r = 255, bright_g = 255, bright_b = 255;
    int key_r = 0, key_g = 0, key_b = 0;
    int text_size = 16;
    int text_style = 0;
};

struct PlatformState {
    // Recorded before start-up.
    char caption[256] = "";       // UTF-8
    int screen_w = 320, screen_h = 240;
    int windowed = 1;
    int window_x = 0, window_y = 0, window_w = 0, window_h = 0;  // before full screen
    int resize_allowed = 0;
    int started = 0;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;  // the back screen, a render target
    int cpu_renderer = 0;           // SDL's software renderer draws the window
    int closed = 0;
    int inactive = 0;
    int minimised = 0;

    DrawSettings draw;

    // Headless runs.
    int headless = 0;
    const char* audio_driver = nullptr;  // headless runs with a real mixer
    const char* render_driver = nullptr;  // headless runs on SDL's GL renderer ("opengl")
    int frame_limit = 0;
    uint32_t seed = 0;
    int seed_set = 0;
    uint64_t virtual_ms_x3 = 0;  // virtual clock in thirds of a millisecond
    int presents = 0;
    int frames_run = 0;
    HeadlessHook on_frame_start = nullptr;
    HeadlessHook on_present = nullptr;
};

extern PlatformState g_pf;

void reset_draw_settings();
// Shows the back screen in the window, scaled to fit with the aspect kept.
void show_screen();
// show_screen in two steps: the picture drawn into the window's back buffer, then shown.
void compose_screen();
void present_composed();
// Blows a sw x sh picture up to dw x dh, every source pixel covering the same area: an
// output pixel inside one source pixel takes its colour, one across an edge blends the
// pixels by the area it covers of each. dst_pitch is in bytes. Only for outputs no
// smaller than the source and no side over max_stretch (can_stretch_by_area).
const int max_stretch = 8192;
bool can_stretch_by_area(int sw, int sh, int dw, int dh);
void stretch_by_area(const uint32_t* src, int sw, int sh, uint32_t* dst, int dw, int dh,
                     int dst_pitch);
// The largest rectangle of the back screen's shape that fits an output of ow x oh.
SDL_Rect picture_rect(int ow, int oh);
void present_release();
// Handles every pending window and device event.
void pump_events();
// Draws made with the front screen selected appear at once.
void after_draw();

// Per-service set-up and release, called by StartupRuntime / ShutdownRuntime.
void random_seed(uint32_t seed);
void pictures_release_all();
void pictures_shutdown();
// What a frame's loads read ahead and did not use is dropped as it ends.
void pictures_frame_end();
int text_startup();
void text_shutdown();
void audio_startup();
void audio_shutdown();
// The music synthesiser, made once the mixer is open (audio_open 1) or not (0).
void music_startup(int audio_open);
void music_shutdown();
void input_startup();
void input_handle_event(const SDL_Event& e);
void input_shutdown();

// Shift-JIS (code page 932) to Unicode.
void sjis_table_init();
// Decodes one character at s; returns the bytes used (1 or 2, 0 at the end).
int sjis_decode(const unsigned char* s, uint32_t* codepoint);
// Converts to UTF-8 into out (size bytes, always terminated).
void sjis_to_utf8(const char* sjis, char* out, int size);

// A line on stderr naming a file that failed to load and why; said once for each file,
// use and cause until report_loaded tells that the file has loaded again, or the file
// changes. `use` tells apart what one file is loaded as (a picture's cut); a failure of
// the file itself has none (nullptr). A missing folder is one line for all its files.
void report_failure(const char* path, const char* cause, const char* use = nullptr);
// The file has loaded as `use`: its failures of that use and of none are forgotten, and
// with no use given all of them.
void report_loaded(const char* path, const char* use = nullptr);
// The call log.
void log_call(int op, int a, int b, int c, int d, int e, int picture, unsigned colour,
              const char* text);
