// Story direction: what the actors and the camera do on each line of each stage's script.
#include "story/story.h"
#include "action/action.h"

// Actors by index: 0 ぴも, 1 ずび, 2 まるぼ, 3 ごれん, 6 くりお, 11 とるばる, 12 あな,
// 13 and 14 the two bandits.

// The village street: the friends meet, the bandits corner あな, the friends walk home.
static void village_cues(int32_t line, bool first)
{
    // The case runs on every frame of its script line, so a plain assignment holds its value and a
    // walk adds one pixel a frame. Script lines without a case leave the actors and the camera as
    // they were.
    Actor* a = g_actors;
    switch (line) {
    case 0:
        // Placed on the first frame only; repeated, it would undo the walk. From x 100 the walk
        // needs 28 frames to reach 128, and from then on the camera keeps pace.
        if (first) actor_place(1, 100, 4, 1, 1);
        actor_act(1, 0, mode_walk_on);
        camera_follow(1);
        break;
    case 1: a[1].anim_base = 0; break;
    case 2: a[1].anim_base = 8; break;
    case 4:
        if (first) {
            // Comes in from just off the left edge, wherever the camera is.
            actor_place(0, -g_scroll - 64, 2, 1, 1);
            actor_act(0, 1, mode_face);
        }
        actor_act(0, 1, mode_approach);
        a[1].anim_base = 0;
        break;
    case 5:
        actor_act(1, 0, mode_face);
        actor_act(0, 1, mode_approach);
        break;
    case 6:
        a[0].anim_base = 0;
        // The spot where the approach stops by itself, so a walk skipped early still ends with the
        // two a cell apart.
        a[0].x = a[1].x - 32;
        break;
    case 9: actor_act(1, 0, mode_face); break;
    case 10:
    case 11:
        a[1].dir = 1;
        actor_act(0, 0, mode_walk_on);
        actor_act(1, 0, mode_walk_on);
        break;
    case 12:
        g_scroll = 0;
        a[1].visible = 0;
        actor_place(0, 320, 0, 1, 0);
        actor_place(12, 96, 0, 1, 1);
        actor_place(13, 576, 0, -1, 1);
        actor_place(14, 640, 0, -1, 1);
        break;
    case 16:
    case 17: camera_ease(448); break;
    // Lands the pan even if the script lines above were skipped; the pair at 576 and 640 then draw
    // at 128 and 192.
    case 18: g_scroll = -448; break;
    case 19:
        a[12].anim_base = 4;
        a[13].anim_base = 16;
        break;
    case 21:
        a[0].visible = 1;
        camera_ease(320);
        a[0].anim_base = 0;
        break;
    case 22:
        camera_ease(320);
        a[0].anim_base = 23;
        break;
    case 23: camera_ease(320); break;
    case 24: g_scroll = -320; break;
    case 26: a[0].anim_base = 0; break;
    case 27: actor_place(12, 96, 0, 1, 0); break;
    case 29:
        g_scroll = 0;
        actor_place(0, 160, 27, 1, 1);
        actor_place(1, 96, 0, 1, 1);
        break;
    case 33:
        actor_act(0, 0, mode_walk_on);
        actor_act(1, 0, mode_walk_on);
        camera_follow(0);
        break;
    // With no camera_follow here the view stands still and the two walk out to the right.
    case 34:
        actor_act(0, 0, mode_walk_on);
        actor_act(1, 0, mode_walk_on);
        break;
    }
}

// The meadow: まるぼ falls from the sky, the swarm, then ごれん drops in and くりお comes.
static void meadow_cues(int32_t line, bool first)
{
    Actor* a = g_actors;
    switch (line) {
    case 6:
        if (first) actor_place(0, 128, 0, 1, 1);
        actor_act(0, 0, mode_walk_on);
        camera_follow(0);
        break;
    case 7:
        a[0].anim_base = 0;
        actor_place(2, a[0].x + 64, 8, -1, 0);
        a[2].y = 120;
        break;
    case 8:
    case 9: camera_ease(a[2].x - 160); break;
    case 10:
        // The fall ends the line by itself once it reaches the ground.
        a[2].y += 1;
        a[2].visible = 1;
        // From 120 the 41st frame passes 160. advance_line may at first only complete the text; y
        // is then back at 160, so the next frame steps past it and calls again.
        if (a[2].y > 160) {
            a[2].y = 160;
            a[2].anim_base = 14;
            advance_line();
        }
        break;
    case 11:
        a[2].y = 160;
        a[2].anim_base = 14;
        break;
    case 12: a[0].anim_base = 20; break;
    case 13: a[2].anim_base = 15; break;
    case 14:
        a[2].anim_base = 0;
        a[0].anim_base = 21;
        break;
    case 15: actor_act(0, 2, mode_approach); break;
    case 16:
        a[0].anim_base = 18;
        a[2].anim_base = 20;
        a[0].x = a[2].x - 32;
        break;
    case 18: a[0].anim_base = 22; break;
    case 19: a[2].anim_base = 21; break;
    // Over all fifteen frames the steps add up to 3 * (5 + 4 + 3 + 2 + 1) = 45 pixels, which
    // widens the gap of 32 to 77.
    case 20:
        a[2].anim_base = 22;
        a[0].anim_base = 12;
        // The bump: 5, 5, 5, 4, ... 1 pixels back over the first fifteen frames.
        if (g_line_timer <= 15) a[0].x -= (15 - g_line_timer) / 3 + 1;
        break;
    case 21: a[0].anim_base = 0; break;
    case 22: a[2].anim_base = 0; break;
    case 24: a[0].anim_base = 21; break;
    case 28: case 29: case 30: case 31: case 32: case 33: case 34: case 35:
        // まるぼ hops after her once she is a cell ahead, and waits facing her otherwise.
        if (a[2].x + 32 <= a[0].x) {
            a[2].dir = 1;
            actor_act(2, 0, mode_walk_on);
            // Set after mode_walk_on, which has just put in its own walking pose 4.
            a[2].anim_base = 16;
        } else {
            a[2].dir = -1;
        }
        actor_act(0, 0, mode_walk_on);
        camera_follow(0);
        break;
    case 36:
        g_scroll = 0;
        actor_place(0, 96, 0, 1, 1);
        actor_place(2, 192, 0, -1, 1);
        break;
    case 40: {
        a[2].anim_base = 12;
        actor_act(0, 2, mode_approach);
        // The same whole-pixel distance that mode_approach uses, so the call to advance comes as
        // the walk ends: from 96 apart, after 64 steps.
        int32_t d = (int32_t)a[0].x - (int32_t)a[2].x;
        if (d >= -32 && d <= 32) advance_line();
        break;
    }
    case 41:
        if (first) {
            a[3].y = 120;
            a[0].y = 120;
            actor_place(3, a[2].x, 8, -1, 1);
            actor_place(0, a[2].x, 8, 1, 1);
        }
        // Both drift apart while still in the air.
        if (a[0].anim_base == 8) {
            // Pose 8 is the mark for being in the air: mode_descend keeps it until the ground and
            // then sets 0, which ends the drift.
            a[0].x += a[0].dir;
            a[3].x += a[3].dir;
        }
        actor_act(0, 0, mode_descend);
        actor_act(3, 0, mode_descend);
        camera_follow(0);
        break;
    case 42:
        // Fixed landing spots, 80 pixels apart and facing each other, whether the fall ran to its
        // end or was skipped.
        a[3].y = 160;
        a[0].y = 160;
        actor_place(3, a[2].x - 40, 0, 1, 1);
        actor_place(0, a[2].x + 40, 0, -1, 1);
        break;
    case 43:
        if (first) actor_place(6, a[0].x + 160, 0, -1, 1);
        actor_act(6, 0, mode_approach);
        break;
    case 44:
        actor_act(6, 0, mode_approach);
        actor_act(0, 6, mode_face);
        break;
    case 45: a[6].anim_base = 0; break;
    }
}

// The mountain ruins: ごれん, the fight, his waking, and the stranger at dusk.
static void ruins_cues(int32_t line, bool first)
{
    Actor* a = g_actors;
    switch (line) {
    case 0:
        if (first) {
            actor_place(0, 160, 0, 1, 1);
            // Each x builds on an actor placed before it, so the order counts: 160, then 96, 32
            // and 224.
            actor_place(2, a[0].x - 64, 0, -1, 1);
            actor_place(3, a[2].x - 64, 0, 1, 1);
            actor_place(6, a[0].x + 64, 0, -1, 1);
        }
        actor_act(2, 3, mode_approach);
        break;
    case 4:
        a[0].anim_base = 16;
        // Actor 0 stands at 160, so from a camera at 0 this pans 32 pixels at most, until the
        // actor draws at 128.
        camera_follow(0);
        break;
    case 5: actor_act(2, 0, mode_face); break;
    case 6: a[0].anim_base = 20; break;
    case 8: a[0].anim_base = 21; break;
    case 10: a[0].anim_base = 20; break;
    case 13: a[0].anim_base = 16; break;
    case 17: a[0].anim_base = 20; break;
    case 20:
    case 21:
        actor_act(3, 0, mode_approach);
        actor_act(0, 3, mode_face);
        break;
    case 22:
        a[3].anim_base = 0;
        a[2].anim_base = 0;
        a[3].x = a[0].x - 32;
        break;
    case 25: a[0].anim_base = 21; break;
    case 30: a[0].anim_base = 0; break;
    case 36:
        if (first) {
            actor_place(0, 96, 0, 1, 1);
            actor_place(2, a[0].x + 64, 0, 1, 1);
            actor_place(3, a[2].x + 64, 14, -1, 1);
            actor_place(6, a[0].x - 64, 0, 1, 1);
        }
        actor_act(2, 3, mode_approach);
        break;
    case 37: actor_act(2, 0, mode_face); break;
    case 40:
        actor_act(2, 3, mode_face);
        a[3].anim_base = 15;
        break;
    case 44:
        if (first) {
            actor_place(0, 96, 0, 1, 1);
            actor_place(2, a[0].x - 64, 0, 1, 1);
            actor_place(3, a[0].x + 64, 0, -1, 1);
            actor_place(6, a[3].x + 64, 0, -1, 1);
        }
        break;
    case 47: a[0].anim_base = 20; break;
    case 59: a[0].anim_base = 21; break;
    case 60: a[3].anim_base = 15; break;
    case 61: a[0].anim_base = 20; break;
    case 63:
        a[3].anim_base = 0;
        a[0].anim_base = 0;
        break;
    case 71:
        actor_place(0, 96, 0, 1, 0);
        actor_place(2, a[0].x - 64, 0, 1, 0);
        actor_place(3, a[0].x + 64, 0, -1, 0);
        actor_place(6, a[3].x + 64, 0, -1, 0);
        actor_place(11, 640, 20, -1, 1);
        break;
    case 75: case 76: case 77: case 78: case 79: camera_follow(11); break;
    case 80:
        a[11].anim_base = 21;
        g_scroll = -((a[11].x - 160) + 32);  // the stranger at screen x 128
        break;
    }
}

void story_cues(int32_t stage)
{
    // story_state raises the timer just before this call and advance_line zeroes it, so 1 marks a
    // script line's opening frame, even when a cue moved the script on in the frame before.
    bool first = g_line_timer == 1;
    switch (stage) {
    case 0: village_cues(g_script_line, first); break;
    case 1: meadow_cues(g_script_line, first); break;
    case 2: ruins_cues(g_script_line, first); break;
    }
}
