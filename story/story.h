// Story player: the scripts, the message window, the actors and their direction.
#pragma once
#include <cstdint>

// ---- Actors (story/actors.cpp) ----

struct Actor {
    int32_t sheet[28];
    float x;
    float y;
    int32_t dir;            // exactly 1 draws unmirrored
    int32_t anim_base;
    int32_t visible;
    int32_t anim_frames;
};

extern Actor g_actors[15];

enum ActorMode : int32_t {
    mode_face = 0,
    mode_approach = 1,
    mode_walk_on = 2,
    mode_descend = 3,
};

// ---- Scenario and message window (story/message.cpp, data/scenario*.cpp) ----

extern const char scenario[3][128][256];
extern int32_t g_script_line;
extern int32_t g_revealed;
extern int32_t g_face;

int32_t bounded_length(const char* text);
void message_window(const char* text, int32_t x, int32_t y);
void advance_line();
void story_input();

// ---- Story state, actors and camera (story/story_state.cpp) ----

void story_state();
void reset_story(uint8_t from_start);
void actor_place(int32_t a, float x, int32_t base, int32_t dir, uint8_t visible);
void actor_act(int32_t a, int32_t target, int32_t mode);
void camera_follow(int32_t a);
void camera_ease(float x);

// ---- Direction cues (story/cues.cpp) ----

void story_cues(int32_t stage);
