// The story state's frame, its resets, the actors' placing and actions, and the camera.
#include "story/story.h"
#include "action/action.h"
#include "shell/shell.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/timing.h"

// Cells in the pose that starts at a sheet cell; the single-cell poses hold still.
static int32_t anim_frames(int32_t base)
{
    switch (base) {
    case 8: case 12: case 14: case 15: case 20: case 21: case 22: case 23: case 27: return 1;
    case 16: case 18: return 2;
    }
    return 4;
}

static void draw_actor(Actor& a)
{
    int32_t sx = (int32_t)a.x + (int32_t)g_scroll;
    draw_shadow(sx);
    // Unsigned, so a clock past 2^31 ms still picks a cell inside the pose.
    uint32_t t = (uint32_t)CurrentTimeMs(0);
    int32_t cell = a.anim_base + (int32_t)((t / 150u) % (uint32_t)a.anim_frames);
    if (cell < 0 || cell >= 28) return;  // no pose reaches past the 28 story cells
    if (a.dir == 1) BlitPicture(sx, (int32_t)a.y, a.sheet[cell], 1);
    else BlitPictureMirrored(sx, (int32_t)a.y, a.sheet[cell], 1);
}

void story_state()
{
    // No input while the screen fades or is not yet fully lit.
    if (!g_fading && g_bright >= 255) story_input();
    g_frame += 1;
    g_line_timer += 1;
    story_cues(g_stage);
    draw_background();
    // Actor 0, the heroine, is drawn last, on top.
    for (int32_t n = 14; n >= 0; n--) {
        Actor& a = g_actors[n];
        a.anim_frames = anim_frames(a.anim_base);
        if (a.visible) draw_actor(a);
    }
    RenderTextFormatted(0, 0, g_text_colour, "STAGE %d", g_stage + 1);
    int32_t mx = g_message_x, my = g_message_y;
    RenderBox(mx, my, mx + 320, my + 60, MakeColour(30, 30, 100), 1);
    RenderBox(mx + 2, my + 2, mx + 318, my + 58, MakeColour(100, 150, 240), 0);
    if (!g_debug_off) {
        RenderTextFormatted(mx + 272, my + 4, g_text_colour, "%2d/%2d", g_script_line, 127);
        RenderTextFormatted(0, 230, g_red_colour, "%4d/%4d", g_line_timer, g_frame);
    }
    message_window(scenario[g_stage][g_script_line], mx, my);
}

void reset_story(uint8_t from_start)
{
    if (from_start) g_script_line = 0;
    HaltMusic();
    g_revealed = 0;
    g_face = 0;
    start_fade_in();
    g_frame = 0;
    g_line_timer = 0;
    g_scroll = 0.0f;
    // The sheets belong to the picture loading and survive every reset.
    for (int n = 0; n < 15; n++) {
        Actor& a = g_actors[n];
        a.x = 4.0f * n;
        a.y = 160.0f;
        a.dir = 1;
        a.anim_base = 0;
        a.visible = 0;
        a.anim_frames = 4;
    }
}

void actor_place(int32_t a, float x, int32_t base, int32_t dir, uint8_t visible)
{
    Actor& actor = g_actors[a];
    actor.x = x;
    actor.anim_base = base;
    actor.dir = dir;
    actor.visible = visible ? 1 : 0;
}

void actor_act(int32_t a, int32_t target, int32_t mode)
{
    Actor& actor = g_actors[a];
    switch (mode) {
    case mode_face:
        actor.dir = g_actors[target].x >= actor.x ? 1 : -1;
        break;
    case mode_approach: {
        int32_t d = (int32_t)actor.x - (int32_t)g_actors[target].x;
        if (d < 0) d = -d;
        if (d <= 32) {
            actor.anim_base = 0;  // near enough: stand, still facing where it faced
        } else {
            actor_act(a, target, mode_face);
            actor.anim_base = 4;
            actor.x += actor.dir;
        }
        break;
    }
    case mode_walk_on:
        actor.anim_base = 4;
        actor.x += actor.dir;
        break;
    case mode_descend:
        actor.y += 1.0f;
        if (actor.y > 160.0f) {
            actor.y = 160.0f;
            actor.anim_base = 0;
        } else {
            actor.anim_base = 8;
        }
        break;
    }
}

void camera_follow(int32_t a)
{
    // Only ever pans toward larger x: an actor walking left leaves the view.
    if (g_actors[a].x > 128.0f - g_scroll) g_scroll -= 1.0f;
}

void camera_ease(float x)
{
    float t = -x;
    float step = (g_scroll - t) * 0.033333335f;
    // A thirtieth of the way, never under 3 pixels, landing once within 3.
    if (step > 0.0f && step < 3.0f) step = 3.0f;
    else if (step < 0.0f && step > -3.0f) step = -3.0f;
    if (g_scroll >= t - 3.0f && g_scroll <= t + 3.0f) g_scroll = t;
    else g_scroll -= step;
}
