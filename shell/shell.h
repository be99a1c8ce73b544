// Game shell: states, fades, transitions, loading, audio, screens and drawing helpers.
#pragma once
#include <cstdint>

#include "data/tables.h"

// ---- Frame loop, states and fades (shell/game_main.cpp, shell/fade.cpp) ----

enum GameState : int32_t {
    state_title = 1,
    state_play = 2,
    state_story = 3,
    state_results = 4,
    state_grid_test = 5,
    state_ending = 6,
    state_pause = 7,
};

extern GameState g_state;
extern int32_t g_bright;       // 10 (dim) .. 255 (full): brightness of every draw
extern int32_t g_fade_dir;     // +1 or -1: direction of the next fade
extern uint8_t g_fading;
extern uint8_t g_input_lock;
extern uint8_t g_window_mode;  // 1 windowed, 0 full screen
extern uint8_t g_pause_latch;
extern uint8_t g_window_key_latch;  // Alt+Enter held: the window mode switches on its press
extern uint8_t g_debug_off;    // 1 for the whole run: the debug keys are off

int game_main();
void start_fade_in();
void fade_step();
// True on the first frame Z is held; it must be let go before it counts again.
bool confirm_pressed();
// One pass of the frame loop; 0 to go on, -1 when Esc has ended the loop.
int run_frame();

// ---- Resets and transitions (shell/transitions.cpp) ----

extern unsigned g_text_colour, g_red_colour, g_orange_colour, g_blue_colour, g_green_colour,
    g_dark_colour;
extern int32_t g_hud_x, g_hud_y;
extern int32_t g_message_x, g_message_y;
extern int32_t g_score;

void new_game(int32_t stage);
void retry_stage();
void go_stage(int32_t stage);
void go_story(uint8_t from_start);
void go_results();
void reset_score_and_display();

// ---- Pictures (shell/pictures.cpp) ----

extern int32_t g_character;
extern int32_t g_player_sheet[76];
extern int32_t g_enemy_sheets[4 * 76];
extern int32_t g_face_images[16];
extern int32_t g_face_mini_images[16];
extern int32_t g_digit_images[10];
extern int32_t g_spark_images[3];
extern int32_t g_effect_images[16];
extern int32_t g_shot_images[12];
extern int32_t g_life_image;
extern int32_t g_bar_images[5];
extern int32_t g_background_images[3];
extern int32_t g_evening_image;
extern int32_t g_title_image;
extern int32_t g_rank_images[5];

void load_images();
void load_player_sheet();

// ---- Sound effects and music (shell/audio.cpp) ----

enum SoundEffect : int32_t {
    se_knockout_bounce = 0,
    se_bounce = 1,
    se_hit_light = 2,
    se_hit_medium = 3,
    se_hit_heavy = 4,
    se_swing_light = 5,
    se_swing_medium = 6,
    se_swing_heavy = 7,
    se_footstep = 8,
};

extern int32_t g_sound_handles[9];

void play_se(int32_t index);
void select_bgm();
void load_sound_effects();
void set_sound_volumes();
// The music file for a state and stage.
const char* bgm_for(int32_t state, int32_t stage);

// ---- Screens (shell/title.cpp, shell/results.cpp, shell/screens.cpp) ----

extern int32_t g_menu_cursor;
extern int32_t g_stage_rank[3];

void title_state();
void title_menu_draw(const char* prompt, const char* item0, const char* item1);
void menu_input();
void results_state();
int32_t rank_for_total(int32_t total);
void pause_state();
void ending_state();
void grid_state();

// ---- Drawing helpers (shell/draw_helpers.cpp) ----

void outline_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t margin, int32_t style);
void draw_bar(int32_t x, int32_t y, int32_t value, int32_t max, int32_t width, int32_t kind);
void draw_number(int32_t x, int32_t y, int32_t value, int32_t digits);
void draw_shadow(int32_t x);
void debug_box(HitBox box, uint8_t filled, unsigned colour);
