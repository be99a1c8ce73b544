// Resets and transitions: new game, retry, stage start, story and results.
#include "shell/shell.h"
#include "action/action.h"
#include "story/story.h"
#include "platform/graphics.h"
#include "platform/sound.h"

// The stage resets rebuild the play state in order: stage, pictures, score and colours, player,
// enemies, effects. The player's sheet loads before player_init because loading it also picks
// g_character. new_game adds a fresh story, retry_stage leaves the story alone, and go_stage
// reloads only the player's sheet.
unsigned g_text_colour, g_red_colour, g_orange_colour, g_blue_colour, g_green_colour,
    g_dark_colour;
int32_t g_hud_x, g_hud_y;
int32_t g_message_x, g_message_y;
int32_t g_score;

void new_game(int32_t stage)
{
    HaltMusic();
    // A negative stage means a whole new run from stage 0 with the ranks cleared; 0 or more keeps
    // the ranks.
    if (stage < 0) {
        stage = 0;
        for (int32_t& rank : g_stage_rank) rank = -1;
        g_script_line = 0;
    }
    // load_player_sheet reads g_stage, so it must be set before load_images.
    g_stage = stage;
    stage_setup(stage);
    load_images();
    load_sound_effects();
    reset_story(1);
    reset_score_and_display();
    player_init(g_character);
    spawn_wave();
    reset_sparks();
    reset_shots();
}

void retry_stage()
{
    HaltMusic();
    stage_setup(g_stage);
    load_images();
    set_sound_volumes();
    reset_score_and_display();
    player_init(g_character);
    spawn_wave();
    reset_sparks();
    reset_shots();
}

// Projectiles are left alone: one still in flight carries on into the new stage.
void go_stage(int32_t stage)
{
    stage_setup(stage);
    reset_score_and_display();
    load_player_sheet();
    player_init(g_character);
    spawn_wave();
    reset_sparks();
    g_state = state_play;
}

void go_story(uint8_t from_start)
{
    reset_story(from_start);
    g_state = state_story;
}

// The story scene's music goes on playing.
void go_results()
{
    start_fade_in();
    g_state = state_results;
}

void reset_score_and_display()
{
    g_text_colour = MakeColour(222, 222, 222);
    g_red_colour = MakeColour(222, 0, 0);
    g_orange_colour = MakeColour(255, 200, 50);
    g_blue_colour = MakeColour(0, 0, 222);
    g_green_colour = MakeColour(100, 220, 50);
    g_dark_colour = MakeColour(20, 20, 20);
    g_debug_flag = 0;
    g_score = 0;
    g_hud_x = 36;
    g_hud_y = 16;
    g_message_x = 0;
    g_message_y = 60;
    // Silences the music for go_stage too, which has no halt of its own.
    HaltMusic();
}
