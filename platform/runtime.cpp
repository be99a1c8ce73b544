// Platform life cycle: start-up, shut-down, the message pump, window mode and presents.
#include "platform/internal.h"
#include "platform/window.h"
#include "platform/graphics.h"
#include "platform/pacing.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <ctime>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

PlatformState g_pf;

void reset_draw_settings()
{
    g_pf.draw = DrawSettings();
}

int SetLogFileEnabled(int enabled)
{
    // This layer never writes a log file, so there is nothing to switch.
    return 0;
}

int SetWindowCaption(const char* sjis_text)
{
    sjis_table_init();
    sjis_to_utf8(sjis_text, g_pf.caption, sizeof g_pf.caption);
    if (g_pf.window) SDL_SetWindowTitle(g_pf.window, g_pf.caption);
    return 0;
}

int SetScreenMode(int width, int height, int colour_bits, int refresh_hz)
{
    if (g_pf.started || width <= 0 || height <= 0) return -1;
    g_pf.screen_w = width;
    g_pf.screen_h = height;
    return 0;
}

int AllowWindowResize(int allow, int keep_aspect)
{
    g_pf.resize_allowed = allow ? 1 : 0;
    if (g_pf.window) SDL_SetWindowResizable(g_pf.window, allow ? SDL_TRUE : SDL_FALSE);
    return 0;
}

int ChangeWindowMode(int windowed)
{
    g_pf.windowed = windowed ? 1 : 0;
    if (!g_pf.started) return 0;
    log_call(op_window_mode, g_pf.windowed, 0, 0, 0, 0, -1, 0, nullptr);
    if (!g_pf.headless) {
        bool was_full = SDL_GetWindowFlags(g_pf.window) & SDL_WINDOW_FULLSCREEN;
        if (!was_full && !g_pf.windowed) {
            SDL_GetWindowPosition(g_pf.window, &g_pf.window_x, &g_pf.window_y);
            SDL_GetWindowSize(g_pf.window, &g_pf.window_w, &g_pf.window_h);
        }
        SDL_SetWindowFullscreen(g_pf.window, g_pf.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Without a window manager nothing gives the window its old size back.
        if (was_full && g_pf.windowed && g_pf.window_w > 0) {
            SDL_SetWindowSize(g_pf.window, g_pf.window_w, g_pf.window_h);
            SDL_SetWindowPosition(g_pf.window, g_pf.window_x, g_pf.window_y);
        }
    }
    // The game expects a rebuilt display: every picture gone, settings at their defaults.
    pictures_release_all();
    reset_draw_settings();
    SDL_SetRenderTarget(g_pf.renderer, g_pf.screen);
    return 0;
}

// The largest whole multiple of the back screen (at least 2) that fits the display.
static int window_scale()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
    int sx = usable.w / g_pf.screen_w;
    int sy = (usable.h - 48) / g_pf.screen_h;  // leave room for the window's title bar
    int s = sx < sy ? sx : sy;
    return s < 2 ? 2 : s;
}

static int fail_startup(const char* what)
{
    std::fprintf(stderr, "kurumoara: cannot start: %s: %s\n", what, SDL_GetError());
    if (g_pf.renderer) SDL_DestroyRenderer(g_pf.renderer);
    if (g_pf.window) SDL_DestroyWindow(g_pf.window);
    g_pf.renderer = nullptr;
    g_pf.window = nullptr;
    SDL_Quit();
    return -1;
}

// Whether the window's display refreshes at 59-61 Hz.
static bool display_near_60hz()
{
    int display = SDL_GetWindowDisplayIndex(g_pf.window);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

// Only a 60 Hz retrace paces the game; anything else gets the clock's 60 Hz grid. That the
// renderer takes vsync proves nothing: the presents are checked as they come. Decided at
// start-up and whenever the window changes display.
static void decide_vsync()
{
    if (g_pf.headless || !g_pf.renderer) return;
    bool vsync = !g_pf.cpu_renderer && display_near_60hz() &&
                 SDL_RenderSetVSync(g_pf.renderer, 1) == 0;
    if (!vsync && !g_pf.cpu_renderer) SDL_RenderSetVSync(g_pf.renderer, 0);
    pacing_start(vsync);
}

// Mesa's llvmpipe, softpipe and swrast draw OpenGL on the CPU, at several times the cost
// of SDL's own software renderer drawing the same picture into the window.
static bool gl_drawn_on_cpu(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    auto get_string = (const unsigned char* (*)(unsigned))SDL_GL_GetProcAddress("glGetString");
    const char* name = get_string ? (const char*)get_string(0x1F01 /* GL_RENDERER */) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "swrast"));
}

// Whether OpenGL here is drawn on a GPU, asked of a child process before SDL starts:
// the game itself then never loads a GL driver it will not use (llvmpipe keeps some 30
// threads and 60 MB once loaded). The child inherits the hints, so it asks the same
// video driver. A child that has not answered within five seconds, on a machine too busy
// or with a driver that hangs, counts as no GPU: asking again here would load the driver
// into the game.
static bool opengl_drawn_on_gpu()
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        char verdict = '-';
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
            SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            if (r) verdict = gl_drawn_on_cpu(r) ? 'c' : 'g';
        }
        if (write(fds[1], &verdict, 1) != 1) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    char verdict = '-';
    pollfd ready{fds[0], POLLIN, 0};
    if (poll(&ready, 1, 5000) != 1 || read(fds[0], &verdict, 1) != 1) kill(child, SIGKILL);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return verdict == 'g';
}

// The accelerated renderer where a GPU drives it, SDL's software renderer on the window's
// own surface otherwise (told before SDL starts, in g_pf.cpu_renderer). A renderer the
// user names in SDL_RENDER_DRIVER is taken as it is, the software one on the window's
// own surface too.
static SDL_Renderer* create_renderer()
{
    Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    Uint32 software = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    if (g_pf.headless) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, g_pf.render_driver ? g_pf.render_driver : "software");
        return SDL_CreateRenderer(g_pf.window, -1, g_pf.render_driver ? accelerated : software);
    }
    SDL_Renderer* renderer = nullptr;
    if (!g_pf.cpu_renderer) renderer = SDL_CreateRenderer(g_pf.window, -1, accelerated);
    // Should the child's answer have been wrong, the driver is found out here all the same
    // (and stays loaded: it cannot be unloaded).
    if (renderer && !SDL_getenv("SDL_RENDER_DRIVER") && gl_drawn_on_cpu(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    return renderer ? renderer : SDL_CreateRenderer(g_pf.window, -1, software);
}

int StartupRuntime()
{
    if (g_pf.started) return 0;
    if (g_pf.headless) {
        // SDL's offscreen driver has OpenGL through EGL; its dummy driver has none.
        SDL_setenv("SDL_VIDEODRIVER", g_pf.render_driver ? "offscreen" : "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", g_pf.audio_driver ? g_pf.audio_driver : "dummy", 1);
    }
    // Wayland cannot be reached without a runtime folder, and libwayland would say so
    // on stderr before SDL moves on: leave it out rather than print a second line.
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!g_pf.headless && !SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("XDG_RUNTIME_DIR") &&
        !(wayland && wayland[0] == '/'))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const char* named = SDL_getenv("SDL_RENDER_DRIVER");
    g_pf.cpu_renderer = !g_pf.headless && (named ? strcasecmp(named, "software") == 0
                                                 : !opengl_drawn_on_gpu());
    // Without this the window's surface would itself be shown through OpenGL. A user's
    // own SDL_FRAMEBUFFER_ACCELERATION still wins.
    if (g_pf.cpu_renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_JOYSTICK |
                 SDL_INIT_GAMECONTROLLER) != 0)
        return fail_startup("SDL");
    // With no display SDL falls back to drivers that show nothing: the game would run unseen.
    const char* video = SDL_GetCurrentVideoDriver();
    if (!g_pf.headless && (!video || std::strcmp(video, "offscreen") == 0 ||
                           std::strcmp(video, "dummy") == 0)) {
        SDL_SetError("SDL found only its '%s' video driver, which shows nothing (is DISPLAY "
                     "or WAYLAND_DISPLAY set to a running display?)", video ? video : "no");
        return fail_startup("no display");
    }

    // SDL's offscreen driver keeps the OpenGL surface at the window's first size: a
    // headless window on OpenGL starts as large as any a test reads back, then shrinks.
    int scale = !g_pf.headless ? window_scale() : g_pf.render_driver ? 6 : 1;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (g_pf.resize_allowed) flags |= SDL_WINDOW_RESIZABLE;
    if (!g_pf.windowed && !g_pf.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_pf.window = SDL_CreateWindow(g_pf.caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   g_pf.screen_w * scale, g_pf.screen_h * scale, flags);
    if (!g_pf.window) return fail_startup("no window");
    SDL_SetWindowMinimumSize(g_pf.window, g_pf.screen_w, g_pf.screen_h);

    g_pf.renderer = create_renderer();
    if (!g_pf.renderer) return fail_startup("no renderer");
    SDL_RendererInfo info;
    g_pf.cpu_renderer = SDL_GetRendererInfo(g_pf.renderer, &info) == 0 &&
                        std::strcmp(info.name, "software") == 0;
    if (g_pf.headless && g_pf.render_driver)
        SDL_SetWindowSize(g_pf.window, g_pf.screen_w, g_pf.screen_h);
    g_pf.screen = SDL_CreateTexture(g_pf.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, g_pf.screen_w, g_pf.screen_h);
    if (!g_pf.screen) return fail_startup("no back screen");
    SDL_SetTextureBlendMode(g_pf.screen, SDL_BLENDMODE_NONE);
    decide_vsync();

    g_pf.started = 1;
    g_pf.closed = 0;
    g_pf.inactive = 0;
    g_pf.minimised = 0;
    reset_draw_settings();
    SDL_SetRenderTarget(g_pf.renderer, g_pf.screen);
    SDL_SetRenderDrawColor(g_pf.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_pf.renderer);

    random_seed(g_pf.seed_set ? g_pf.seed : (uint32_t)SDL_GetTicks() ^ (uint32_t)time(nullptr));
    sjis_table_init();
    if (text_startup() != 0)
        std::fprintf(stderr, "kurumoara: no Japanese font found; text will not show\n");
    input_startup();
    audio_startup();
    return 0;
}

int ShutdownRuntime()
{
    if (!g_pf.started) return 0;
    audio_shutdown();
    input_shutdown();
    pictures_shutdown();
    text_shutdown();
    present_release();
    SDL_DestroyTexture(g_pf.screen);
    SDL_DestroyRenderer(g_pf.renderer);
    SDL_DestroyWindow(g_pf.window);
    g_pf.screen = nullptr;
    g_pf.renderer = nullptr;
    g_pf.window = nullptr;
    g_pf.started = 0;
    SDL_Quit();
    return 0;
}

static void handle_event(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        g_pf.closed = 1;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: g_pf.inactive = 1; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: g_pf.inactive = 0; break;
        case SDL_WINDOWEVENT_MINIMIZED: g_pf.minimised = 1; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: g_pf.minimised = 0; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: show_screen(); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: decide_vsync(); break;
        }
        break;
    default:
        input_handle_event(e);
        break;
    }
}

void pump_events()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(e);
}

int ProcessMessage()
{
    if (!g_pf.started || g_pf.closed) return -1;
    pump_events();
    // An inactive window holds the whole game still until it is active again.
    while (!g_pf.closed && !g_pf.headless && (g_pf.inactive || g_pf.minimised)) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100)) handle_event(e);
    }
    if (g_pf.headless && g_pf.frame_limit > 0 && g_pf.frames_run >= g_pf.frame_limit)
        g_pf.closed = 1;
    if (!g_pf.closed && g_pf.on_frame_start) g_pf.on_frame_start(g_pf.frames_run);
    if (g_pf.closed) return -1;
    g_pf.frames_run++;
    return 0;
}

void after_draw()
{
    if (!g_pf.draw.target_back) show_screen();
}

int PresentFrame()
{
    if (!g_pf.started) return -1;
    log_call(op_present, 0, 0, 0, 0, 0, -1, 0, nullptr);
    pictures_frame_end();
    if (g_pf.on_present) g_pf.on_present(g_pf.presents);
    g_pf.presents++;
    if (g_pf.headless) {
        g_pf.virtual_ms_x3 += 50;
        show_screen();
        return 0;
    }
    // The picture is drawn before the wait, so that only showing it is left for the slot.
    compose_screen();
    SDL_RenderFlush(g_pf.renderer);
    pacing_before_present();
    present_composed();
    // A retrace that presents do not wait for would run the game fast or unpaced.
    if (pacing_after_present()) SDL_RenderSetVSync(g_pf.renderer, 0);
    return 0;
}
