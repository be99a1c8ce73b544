// The enemies' update: spawn beat, slow motion, aggression, motion, cycle ends, the
// decision to attack and the boxes.
#include "action/action.h"
#include "shell/shell.h"
#include "platform/timing.h"

// Cells of the row an action plays; other values leave the count as it was.
static void set_anim_cells(Enemy& e)
{
    switch (e.action) {
    case action_idle:
    case action_walk:
    case 36:
    case 60:
    case 64:
    case 68:
        e.anim_cells = 4;
        break;
    case 32:
        e.anim_cells = 3;
        break;
    case action_flinch:
    case action_knocked:
    case action_down:
    case action_getting_up:
        e.anim_cells = 1;
        break;
    default:
        break;
    }
}

// Which way an enemy standing exactly on the heroine turns depends on the caller.
static void face_player(Enemy& e, int32_t on_equal)
{
    if (e.x < g_player.x) e.dir = 1;
    else if (e.x > g_player.x) e.dir = -1;
    else e.dir = on_equal;
}

static void build_aggression(int32_t i)
{
    Enemy& e = g_enemies[i];
    if (e.action != action_idle && e.action != action_walk) return;
    e.aggression += 3 - enemy_distance_class(i);
    if (e.aggression > e.threshold) e.aggression = e.threshold;
}

static void action_step(int32_t i)
{
    Enemy& e = g_enemies[i];
    set_anim_cells(e);
    switch (e.action) {
    case action_walk:
        e.x += (float)e.dir * e.walk_speed;
        break;
    case action_flinch:
        if (e.state_frames % 2 == 0) e.x += (float)(2 * e.dir);
        else e.x -= (float)(2 * e.dir);
        break;
    case action_knocked:
        enemy_knocked_flight(i);
        break;
    case action_down:
        e.move.invulnerable = 1;
        break;
    default:
        break;
    }
}

static void end_of_cycle(int32_t i)
{
    Enemy& e = g_enemies[i];
    switch (e.action) {
    case action_getting_up:
        // Stays invulnerable until it next chooses freely, unless it counters at once.
        e.move.invulnerable = 1;
        enemy_reset(i);
        if (enemy_distance_class(i) == 0) {
            face_player(e, 1);
            enemy_choose_attack(i, 10, 0);
        }
        break;
    case action_down:
        if (e.hp > 0) {
            e.action = action_getting_up;
        } else if (e.state_frames >= 60) {
            g_killed += 1;
            e.active = 0;
        }
        break;
    case action_knocked:
        break;
    case action_flinch:
        if (e.state_frames >= 30) {
            enemy_reset(i);
            int32_t cls = enemy_distance_class(i);
            if (cls <= 1) {
                face_player(e, 1);
                enemy_choose_attack(i, RandomUpTo(2) + 9, cls);
                e.move.invulnerable = 1;  // the counter after a flinch cannot be stopped
            }
        }
        break;
    default:
        // Idle, walk or a finished move; under the input lock it just stands.
        if (!g_input_lock) {
            e.attacking = 0;
            e.move.invulnerable = 0;
            e.action = RandomUpTo(10) % 2 == 0 ? action_idle : action_walk;
            face_player(e, -1);
        } else {
            enemy_reset(i);
        }
        break;
    }
    e.hit_player = 0;
    e.anim_cell = 0;
    e.hold_repeats = 0;
    e.anim_timer = 0;
}

static void attack_decision(int32_t i)
{
    Enemy& e = g_enemies[i];
    if (e.action != action_idle && e.action != action_walk) return;
    if (e.airborne || e.aggression < e.threshold || g_input_lock) return;
    int32_t cls = enemy_distance_class(i);
    // Otherwise aggression stays full and it tries again next update.
    if (RandomUpTo(100) >= 100 - 30 * cls) return;
    face_player(e, -1);
    // The choice itself clears the aggression and the cell and copies the move in.
    if (e.type == 3 && g_player.airborne && cls <= 1) enemy_choose_attack(i, 10, 0);
    else enemy_choose_attack(i, RandomUpTo(10), cls);
    e.state_frames = 0;
    e.hit_player = 0;
}

static void build_boxes(Enemy& e)
{
    e.body_box.centre_x = (int32_t)e.x + 32;
    e.body_box.centre_y = (int32_t)e.y + 40;
    set_fighter_box_edges(&e.body_box);
    set_fighter_box_edges(&e.attack_box);
}

static void update_slot(int32_t i)
{
    Enemy& e = g_enemies[i];
    e.state_frames += 1;
    build_aggression(i);
    action_step(i);
    if (e.attacking) {
        // The box follows where the enemy stood at the start of this update.
        enemy_attack_box(e.move.box_dx, e.move.box_dy, e.move.box_size, i);
        enemy_move_motion(i);
    }
    enemy_anim_step(i);
    if (e.anim_cell >= e.anim_cells) end_of_cycle(i);
    attack_decision(i);
    build_boxes(e);
}

void enemies_update()
{
    if (g_frame % 120 == 0) spawn_enemy();
    // The whole of the final blow's slow motion.
    if (g_slow_motion) WaitMilliseconds(50);
    for (int32_t i = 0; i < 4; i++)
        if (g_enemies[i].active) update_slot(i);
}
