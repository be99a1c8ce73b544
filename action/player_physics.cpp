// The heroine's update: buffered attacks, motion, arcs, landing, camera, bounds and boxes.
#include "action/action.h"
#include "shell/shell.h"

static const float ground_y = 160.0f;
static const float lying_y = 164.0f;

static void release_buffer()
{
    Player& p = g_player;
    p.buffer_age += 1;
    if (p.anim_cell >= p.move.active_cell && p.anim_timer >= 2) {
        p.attacking = 0;
        request_move(p.requested_move);
        clear_buffer();
    }
    if (p.buffer_age >= 20) clear_buffer();
}

// Rises while fall_t is below 4, falls after; step 4 of the update lands it.
static void air_arc()
{
    Player& p = g_player;
    p.fall_t = p.fall_t == 0.0f ? 3.0f : p.fall_t + 0.04f;
    p.dy = p.fall_t * p.fall_t - 4.0f * p.fall_t;
    p.y += p.dy;
}

// Each hop after a landing steps faster, so it is lower and shorter.
static void knocked_arc()
{
    Player& p = g_player;
    p.fall_t = p.fall_t == 0.0f ? 3.0f : p.fall_t + 0.06f * (p.bounces + 1);
    p.dy = p.fall_t * p.fall_t - 4.0f * p.fall_t;
    p.y += p.dy;
    if (p.y > lying_y) {
        p.bounces += 1;
        p.y = lying_y;
        p.fall_t = 0.0f;
        p.dy = 0.0f;
        p.state_frames = 0;
        p.anim_cell = 0;
        p.anim_timer = 0;
        p.hold_repeats = 0;
        if (p.bounces >= 2) {
            p.airborne = 0;
            p.move.invulnerable = 1;
            p.action = action_down;
        }
        if (p.hp <= 0) play_se(se_knockout_bounce);
        play_se(se_bounce);
    }
}

static void motion_by_action()
{
    Player& p = g_player;
    switch (p.action) {
    case action_walk:
        p.x += p.vx;
        if (p.anim_timer == 0 && p.anim_cell % 2 == 0) play_se(se_footstep);
        break;
    case action_air:
        p.x += p.vx;
        air_arc();
        if (p.dy > 0.0f && !p.attacking) p.move.invulnerable = 0;
        break;
    case action_flinch:
        p.anim_base = 12;
        // +2 first, then -2: thirty frames end where they began.
        if (p.state_frames % 2 != 0) p.x += 2.0f;
        else p.x -= 2.0f;
        if (p.state_frames >= 30) {
            p.hurt = 0;
            idle_reset();
        }
        break;
    case action_knocked:
        p.anim_base = 13;
        p.x -= p.facing * 1.5f;
        knocked_arc();
        break;
    case action_down:
        p.anim_base = 14;
        p.bounces = 0;
        break;
    case action_getting_up:
        p.anim_base = 15;
        break;
    case action_victory:
        p.anim_base = 24;
        break;
    default:
        break;
    }
}

static void leap()
{
    Player& p = g_player;
    if (p.landed && p.anim_cell == 0) {
        // A hit in the wind-up cuts it short.
        p.anim_cell = 1;
        p.anim_timer = 0;
    } else if (p.airborne && p.anim_cell == 0) {
        p.anim_cell = 1;
    }
    if (p.anim_cell == 1 && p.anim_timer == 0) {
        p.vx = 0.0f;
        if (!p.airborne) p.jumps += 1;
        player_jump(0);
    } else {
        p.x += p.facing;
    }
}

static void move_motion()
{
    Player& p = g_player;
    const MoveRecord& m = p.move;
    switch (m.type) {
    case move_none:
        // The first special hands over to its finisher without a gap.
        if (p.move_id == 60 && p.anim_cell == p.anim_cells - 1 && p.anim_timer >= 9)
            start_move(64);
        break;
    case move_lunge:
        if (p.anim_cell == m.active_cell) p.x += p.facing * m.knock_vx;
        else if (p.anim_cell > m.active_cell) p.x += p.facing * m.knock_vx * 0.25f;
        break;
    case move_dash:
        p.vx = (float)((p.anim_cells - p.anim_cell) * p.facing);
        p.x += p.vx;
        break;
    case move_leap:
        leap();
        break;
    case move_dive_or_shot:
        if (p.anim_cell < m.active_cell) {
            // Hang: the next air step goes from 4.0 and sinks only a little.
            p.vx = 0.0f;
            p.fall_t = 4.0f;
        } else {
            p.fall_t = m.knock_vy;
            p.x += p.facing * m.knock_vx;
        }
        break;
    default:
        break;
    }
}

static void current_move()
{
    Player& p = g_player;
    p.anim_base = p.move_id;
    // The box follows the position before this frame's motion.
    set_attack_box(p.move.box_dx, p.move.box_dy, p.move.box_size);
    move_motion();
    const MoveRecord& m = p.move;
    if (m.rehit_interval > 0 && p.anim_cell > 0 && p.anim_timer % m.rehit_interval == 0)
        p.landed = 0;
    if (p.anim_cell == m.active_cell) {
        if (p.anim_timer == 0 && m.swing_sound != -1 && p.hold_repeats == 0)
            play_se(m.swing_sound);
        // The opening jab of a combo steps in.
        if (!p.airborne && p.combo_step == 1 && p.move_id == 28) p.x += p.facing;
    }
}

static void land()
{
    Player& p = g_player;
    if (p.hurt || p.y <= ground_y) return;
    p.y = ground_y;
    p.airborne = 0;
    p.hurt = 0;
    if (p.attacking) p.move.invulnerable = 0;
    p.fall_t = 0.0f;
    p.dy = 0.0f;
    end_attack();
    idle_reset();
}

// The camera keeps the heroine's screen x within 64..96 until the stage ends.
static void camera_and_bounds()
{
    Player& p = g_player;
    int32_t px = (int32_t)p.x;
    if (px >= 96 - g_scroll) g_scroll -= (int32_t)g_scroll + px - 96;
    else if (px <= 64 - g_scroll) g_scroll -= (int32_t)g_scroll + px - 64;
    if (g_scroll > 0.0f) g_scroll = 0.0f;
    else if (g_scroll < -320.0f) g_scroll = -320.0f;
    if (p.x < -32 - g_scroll) p.x = -32 - g_scroll;
    if (p.x > 608.0f) p.x = 608.0f;
}

static void rebuild_boxes()
{
    Player& p = g_player;
    set_fighter_box_edges(&p.attack_box);
    p.body_box.centre_x = (int32_t)p.x + 32;
    p.body_box.centre_y = (int32_t)p.y + 32;
    // On the ground the box rests on the sprite's bottom edge.
    if (!p.airborne) p.body_box.centre_y += (64 - p.body_box.size) / 2;
    set_fighter_box_edges(&p.body_box);
}

void player_update()
{
    Player& p = g_player;
    if (p.buffered) release_buffer();
    motion_by_action();
    if (p.attacking && !p.hurt) current_move();
    else p.combo_step = 0;
    land();
    camera_and_bounds();
    rebuild_boxes();
    hits_on_enemies();
}
