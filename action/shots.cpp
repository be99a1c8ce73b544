// Enemy projectiles: three slots, firing, and the pass that moves, retires and draws them.
#include "action/action.h"
#include "shell/shell.h"
#include "platform/graphics.h"
#include "platform/timing.h"

Shot g_shots[3];

// The picture is 32 across; the box is centred on it and exactly `size` across.
static void build_shot_box(Shot& s)
{
    s.box.centre_x = (int32_t)s.x + 16;
    s.box.centre_y = (int32_t)s.y + 16;
    set_projectile_box_edges(&s.box);
}

void reset_shots()
{
    for (Shot& s : g_shots) {
        s.active = 0;
        s.x = 0.0f;
        s.y = 0.0f;
        s.box.size = 1;
        s.dir = 1;
        s.speed = 1.0f;
        s.sprite_row = 0;
        build_shot_box(s);
    }
}

// With all three in flight the new one is lost.
void spawn_shot(float cx, float cy, int32_t size, int32_t dir, int32_t row)
{
    for (Shot& s : g_shots) {
        if (s.active) continue;
        s.sprite_row = row;
        s.active = 1;
        s.dir = dir;
        s.speed = 1.5f;
        s.x = cx - 16.0f;
        s.y = cy - 16.0f;
        s.box.size = size;
        build_shot_box(s);
        return;
    }
}

// Runs in the draw step, so projectiles fly on through hit-stop and the stage's
// banner, clear and game over.
void shots_pass()
{
    int32_t o = (int32_t)g_scroll;
    for (Shot& s : g_shots) {
        if (!s.active) continue;
        s.x = s.x + (float)s.dir * s.speed;
        build_shot_box(s);
        // World bounds: off screen is not out of play.
        if (s.x > 640.0f || s.x < (float)-s.box.size) {
            s.active = 0;
            s.x = 0.0f;
            continue;
        }
        if (g_debug_flag) debug_box(s.box, 0, g_orange_colour);
        // The wall clock picks the frame, so every projectile shows the same one.
        uint32_t t = (uint32_t)CurrentTimeMs(0);
        int32_t frame = (int32_t)((t / 100) % 4);
        BlitPicture((int32_t)s.x + o, (int32_t)s.y, g_shot_images[s.sprite_row * 4 + frame], 1);
    }
}
