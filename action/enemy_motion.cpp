// Enemy motion: the knock-down flight and its bounces, the moves' own motion, the leap,
// and the animation step.
#include "action/action.h"
#include "shell/shell.h"

static const float ground_y = 160.0f;

void enemy_knocked_flight(int32_t i)
{
    Enemy& e = g_enemies[i];
    // A hit turns the enemy toward the heroine, so a positive speed carries it away.
    e.x -= e.knock_vx * (float)e.dir;
    // Extra hits and each bounce make the arc quicker and flatter.
    if (e.fall_t == 0.0f) e.fall_t = 3.0f;
    else e.fall_t += ((float)e.hits_taken * 0.33333334f + (float)(2 * e.bounces) + 1.0f) * 0.03f;
    e.dy = e.fall_t * e.fall_t - (e.knock_vy + 3.0f) * e.fall_t;
    e.y += (float)(int32_t)e.dy;
    if (e.y > ground_y) {
        e.y = ground_y;
        // A blow that drove it down sends it up higher on its first contact.
        float old_vy = e.knock_vy;
        e.knock_vy = 1.2f;
        if ((float)e.bounces > old_vy) e.knock_vy += 1.0f;
        e.fall_t = 0.0f;
        e.dy = 0.0f;
        e.state_frames = 0;
        e.anim_cell = 0;
        e.hold_repeats = 0;
        e.anim_timer = 0;
        e.bounces += 1;
        if (e.bounces >= 3) e.action = action_down;
        if (e.hp <= 0) {
            // The final blow's slow motion ends at the first knocked-out landing.
            g_slow_motion = 0;
            play_se(se_knockout_bounce);
        }
        play_se(se_bounce);
    }
    if (e.x >= 576.0f) e.x = 576.0f;
    if (e.x < 0.0f) e.x = 0.0f;
}

// The boss's jump: invulnerable until its last cell, which it holds until it lands.
static void leap(int32_t i)
{
    Enemy& e = g_enemies[i];
    if (e.anim_cell < e.anim_cells - 1) {
        e.move.invulnerable = 1;
    } else {
        e.move.invulnerable = 0;
        e.anim_cell = 3;
        e.anim_timer = 0;
    }
    e.airborne = 1;
    e.x += (float)e.dir;
    if (e.fall_t == 0.0f) e.fall_t = 3.0f;
    else e.fall_t += 0.04f;
    e.dy = e.fall_t * e.fall_t - 4.0f * e.fall_t;
    e.y += (float)(int32_t)e.dy;
    if (e.y > ground_y) {
        e.y = ground_y;
        e.airborne = 0;
        e.hit_by_swing = 0;
        e.attacking = 0;
        e.fall_t = 0.0f;
        e.dy = 0.0f;
        e.state_frames = 0;
        e.anim_cell = 0;
        e.hold_repeats = 0;
        e.anim_timer = 0;
        e.action = action_idle;
    }
}

// The move's speed is its knock vx.
void enemy_move_motion(int32_t i)
{
    Enemy& e = g_enemies[i];
    const MoveRecord& m = e.move;
    float speed = m.knock_vx;
    switch (m.type) {
    case move_lunge:
        if (e.anim_cell == m.active_cell) e.x += (float)e.dir * speed;
        else if (e.anim_cell > m.active_cell) e.x += (float)e.dir * speed * 0.25f;
        break;
    case move_dash:
        // The steps shrink cell by cell.
        if (e.anim_cell >= 1) e.x += (float)((e.anim_cells - e.anim_cell) * e.dir) * speed;
        break;
    case move_leap:
        leap(i);
        break;
    case move_dive_or_shot:
        // The update after cell 1 began: once per move, as no shooting move holds a cell.
        if (e.anim_cell == 1 && e.anim_timer == 0)
            spawn_shot(e.x + (float)(m.box_dx * e.dir) + 32.0f, e.y + (float)m.box_dy + 32.0f,
                       m.box_size, e.dir, g_stage);
        break;
    case move_approach:
        if (enemy_distance_class(i) == 0) enemy_choose_attack(i, 10, 0);
        else e.x += (float)((e.anim_cells - e.anim_cell) * e.dir) * speed;
        break;
    default:
        break;
    }
}

// Cells last 10 updates; a move's held active cell plays again for 5 each time.
void enemy_anim_step(int32_t i)
{
    Enemy& e = g_enemies[i];
    e.anim_timer += 1;
    if (e.anim_timer < 10 && !(e.hold_repeats > 0 && e.anim_timer >= 5)) return;
    if (e.move.hold > 0 && e.attacking && e.anim_cell == e.move.active_cell &&
        e.hold_repeats <= e.move.hold) {
        e.hold_repeats += 1;
        e.anim_timer = 0;
    } else {
        e.anim_cell += 1;
        e.anim_timer = 0;
        e.hold_repeats = 0;
    }
}
