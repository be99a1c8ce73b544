// Routines of the story player still to be written; they do nothing until then.
#include "story/story.h"

const char scenario[3][128][256] = {};
int32_t g_script_line;
int32_t g_revealed;
int32_t g_face;

void message_window(const char* text, int32_t x, int32_t y) {}
void advance_line() {}
void story_input() {}
void story_state() {}
void actor_place(int32_t a, float x, int32_t base, int32_t dir, uint8_t visible) {}
void actor_act(int32_t a, int32_t target, int32_t mode) {}
void camera_follow(int32_t a) {}
void camera_ease(float x) {}
void story_cues(int32_t stage) {}
