// Stage set-up, the play frame with its hit-stop and update/draw order, and the backdrop.
#include "action/action.h"
#include "shell/shell.h"
#include "platform/graphics.h"

int32_t g_stage;
uint8_t g_stage_cleared;
int32_t g_frame;
int32_t g_line_timer;
int32_t g_killed;
int32_t g_stage_total;
int32_t g_spawned;
int32_t g_spawn_limit;
float g_scroll;
uint8_t g_slow_motion;
uint8_t g_evening;

void stage_setup(int32_t stage)
{
    // Whatever the rest of this frame draws comes out black.
    SetDrawingBrightness(0, 0, 0);
    PresentFrame();
    start_fade_in();
    g_stage = stage;
    g_frame = 0;
    g_stage_cleared = 0;
    g_spawned = 0;
    g_killed = 0;
    g_menu_cursor = 0;
    g_line_timer = 0;
    g_scroll = 0.0f;
    g_slow_motion = 0;
    g_evening = 0;
    g_input_lock = 1;
    g_spawn_limit = stage_enemy_counts[stage];
    g_stage_total = stage_enemy_counts[stage];
}

void play_frame()
{
    // A hit-stop of N freezes the N - 1 frames after the hit.
    g_hitstop -= 1;
    if (g_hitstop < 0) g_hitstop = 0;
    if (g_hitstop <= 0) {
        // A won stage reads no more input: the fade-out's last step clears the lock
        // before this runs, and the victory pose must stand until the story takes over.
        if (!g_input_lock) {
            if (!g_stage_cleared) player_input();
        } else if (g_player.game_over) {
            menu_input();
        }
        player_update();
        enemy_attacks_on_player();
        player_anim_step();
        enemies_update();
    }
    // Drawing also moves projectiles, sparks and the overlay's counters.
    draw_background();
    draw_shots_and_enemies();
    draw_player_and_hud();
    sparks_update_draw();
    stage_overlay();
}

void draw_background()
{
    int32_t picture = g_evening ? g_evening_image : g_background_images[g_stage % 3];
    int32_t o = (int32_t)g_scroll;
    int32_t r = o % 320;
    BlitPicture(r, 0, picture, 0);
    BlitPicture(r + 320, 0, picture, 0);
}
