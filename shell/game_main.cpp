// Program entry and the frame loop: global keys, the fade, the state handlers, presents.
#include "shell/shell.h"
#include "action/action.h"
#include "story/story.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window.h"

GameState g_state = state_title;
uint8_t g_window_mode = 1;
uint8_t g_pause_latch;
uint8_t g_window_key_latch;
uint8_t g_debug_off = 1;

enum {
    key_esc = 0x01, key_r = 0x13, key_enter = 0x1C, key_left_alt = 0x38,
    key_right_alt = 0xB8, key_space = 0x39,
};

static void apply_drawing_settings()
{
    SetTextStyle(1);
    SetTextSize(12);
    SelectDrawTarget(draw_target_back);
    SetKeyColour(0, 255, 255);
}

static void call_state_handler()
{
    switch (g_state) {
    case state_title: title_state(); break;
    case state_play: play_frame(); break;
    case state_story: story_state(); break;
    case state_results: results_state(); break;
    case state_grid_test: grid_state(); break;
    case state_ending: ending_state(); break;
    case state_pause: pause_state(); break;
    }
}

int run_frame()
{
    if (KeyIsDown(key_esc)) return -1;
    ClearTargetScreen();
    select_bgm();

    if (!g_debug_off)
        for (int k = 1; k <= 7; k++)
            if (KeyIsDown(k + 1)) g_state = (GameState)k;

    // One switch a press: a switch reloads every picture, so a press held over two frames
    // would switch twice and end where it began.
    bool window_key = (KeyIsDown(key_left_alt) || KeyIsDown(key_right_alt)) && KeyIsDown(key_enter);
    bool switch_mode = window_key && !g_window_key_latch;
    g_window_key_latch = window_key ? 1 : 0;
    if (switch_mode) {
        g_window_mode = g_window_mode ? 0 : 1;
        ChangeWindowMode(g_window_mode);
        apply_drawing_settings();
        load_images();
    }
    // Level: every frame R is held starts a new game.
    if (KeyIsDown(key_r)) {
        new_game(-1);
        g_state = state_title;
    }

    // The pad's pause button counts only while input is not locked; Space always.
    bool pause = (!g_input_lock && (ReadPadState(0x1001) & pad_button9)) || KeyIsDown(key_space);
    if (!pause) {
        g_pause_latch = 0;
    } else if (!g_pause_latch) {
        g_pause_latch = 1;
        if (g_state == state_play) g_state = state_pause;
        else if (g_state == state_pause) g_state = state_play;
    }

    fade_step();
    SetDrawingBrightness(g_bright, g_bright, g_bright);
    call_state_handler();
    PresentFrame();
    return 0;
}

int game_main()
{
    SetLogFileEnabled(0);
    SetWindowCaption("クルモアラ！ver0.1");
    SetScreenMode(320, 240, 32, 60);
    ChangeWindowMode(g_window_mode);
    AllowWindowResize(1, 1);
    if (StartupRuntime() == -1) return -1;
    apply_drawing_settings();
    g_state = state_title;
    new_game(-1);
    while (ProcessMessage() == 0)
        if (run_frame() != 0) break;
    ShutdownRuntime();
    return 0;
}
