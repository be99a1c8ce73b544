// The heroine's record, her start values, the pad reading and the move requests.
#include "action/action.h"
#include "shell/shell.h"
#include "platform/input.h"

Player g_player;
int32_t g_hitstop;
uint8_t g_button_latch;
uint8_t g_confirm_latch;
uint8_t g_debug_flag;

enum { key_d = 0x20 };

int32_t player_move_row(int32_t id)
{
    static const int32_t ids[11] = {28, 32, 36, 40, 44, 48, 56, 60, 64, 68, 72};
    for (int32_t row = 0; row < 11; row++)
        if (ids[row] == id) return row;
    return -1;
}

static void set_box(HitBox* b, int32_t cx, int32_t cy, int32_t size)
{
    b->centre_x = cx;
    b->centre_y = cy;
    b->size = size;
    set_fighter_box_edges(b);
}

void player_init(int32_t character)
{
    const CharacterStats& row = character_table[character];
    Player& p = g_player;
    p.name = row.name;
    p.hp = row.hp;
    p.hp_max = row.hp;
    p.gauge = 0;
    p.gauge_max = 900;
    p.vx = 0.0f;
    p.walk_speed = row.spd * 0.2f + 1.4f;
    p.strength = row.str;
    set_box(&p.body_box, 32, 32, 40);
    set_box(&p.attack_box, 0, 0, 32);
    // The rest of the move is never read before the first move copies it in.
    p.move.active_cell = 0;
    p.move.invulnerable = 0;
    p.x = 0.0f;
    p.y = 160.0f;
    p.anim_timer = 0;
    p.anim_cell = 0;
    p.anim_cells = 1;
    p.hold_repeats = 0;
    p.anim_base = 0;
    p.action = action_idle;
    p.facing = 1;
    p.fall_t = 0.0f;
    p.airborne = 0;
    p.attacking = 0;
    p.buffered = 0;
    p.landed = 0;
    p.hurt = 0;
    p.game_over = 0;
    p.jumps = 0;
    p.requested_move = 28;
    p.combo_step = 0;
    p.buffer_age = 0;
    p.state_frames = 0;
    p.bounces = 0;
    g_hitstop = 0;
}

// Z and C share one latch, so holding either blocks a press of the other.
static void attack_buttons(int pad)
{
    Player& p = g_player;
    // Nothing is requested, not even buffered, while a special runs.
    bool may_start = !p.attacking || p.move_id < 60;
    if (pad & pad_button1) {
        if (g_button_latch) return;
        g_button_latch = 1;
        if (p.combo_step > 2 || !may_start) return;
        if (p.action == action_idle) {
            request_move((pad & pad_down) ? 40 : 28);
        } else if (p.action == action_air) {
            if (pad & pad_down) request_move(56);
            else if (p.y < 150.0f && p.combo_step <= 1) request_move(44);
        } else {
            request_move(28);
        }
    } else if (pad & pad_button3) {
        if (g_button_latch) return;
        g_button_latch = 1;
        if (p.gauge < 100 || !may_start) return;
        if (pad & (pad_up | pad_down | pad_left | pad_right)) request_move(68);
        else if (p.airborne) request_move(72);
        else request_move(60);
        // Paid at the request: a buffered special that is replaced is lost.
        p.gauge -= 100;
    } else {
        g_button_latch = 0;
    }
}

void player_input()
{
    Player& p = g_player;
    int pad = ReadPadState(0x1001);
    if (KeyIsDown(key_d) == 1 && g_debug_off == 0) {
        if (!g_button_latch) {
            g_button_latch = 1;
            g_debug_flag = !g_debug_flag;
        }
    } else {
        if (p.hurt) return;
        attack_buttons(pad);
    }
    if (p.hurt) return;

    // A move that has hit can be cancelled by a jump; otherwise X waits for its end.
    if (!p.attacking || p.landed) {
        if (pad & pad_button2) {
            if (!g_confirm_latch) {
                g_confirm_latch = 1;
                if (p.jumps < 2) {
                    player_jump(1);
                    if (pad & pad_right) player_walk(1);
                    else if (pad & pad_left) player_walk(-1);
                    else p.vx = 0.0f;
                }
            }
        } else {
            g_confirm_latch = 0;
        }
    }

    if ((pad & pad_right) && !p.attacking && !p.airborne) player_walk(1);
    else if ((pad & pad_left) && !p.attacking && !p.airborne) player_walk(-1);
    else idle_reset();
}

void request_move(int32_t id)
{
    Player& p = g_player;
    p.requested_move = id;
    if (p.attacking) {
        // Keeps the age of a request already waiting.
        p.buffered = 1;
        return;
    }
    p.combo_step += 1;
    int32_t s = p.combo_step;
    switch (id) {
    case 28:
        if (s == 2) id = 32;
        else if (s == 3) id = 36;
        p.requested_move = id;
        break;
    case 40:
    case 56:
        p.combo_step = 3;
        break;
    case 44:
        if (s >= 2) {
            id = 48;
            p.requested_move = 48;
        }
        break;
    default:
        break;
    }
    start_move(id);
}

void start_move(int32_t id)
{
    Player& p = g_player;
    p.move_id = id;
    p.attacking = 1;
    p.landed = 0;
    p.anim_cell = 0;
    p.anim_timer = 0;
    p.hold_repeats = 0;
    p.state_frames = 0;
    int32_t row = player_move_row(id);
    if (row < 0) return;
    // Once set, invulnerability outlasts the move that gave it while moves follow on.
    uint8_t invulnerable = p.move.invulnerable;
    p.move = player_moves[g_character * 11 + row];
    if (invulnerable) p.move.invulnerable = invulnerable;
}

void clear_buffer()
{
    g_player.buffer_age = 0;
    g_player.buffered = 0;
}

void end_attack()
{
    g_player.attacking = 0;
    g_player.anim_cell = 0;
    g_player.anim_timer = 0;
    g_player.hold_repeats = 0;
}

void idle_reset()
{
    Player& p = g_player;
    if (p.airborne) return;
    p.hurt = 0;
    p.vx = 0.0f;
    p.anim_base = 0;
    p.action = action_idle;
    p.jumps = 0;
}

void player_walk(int32_t dir)
{
    Player& p = g_player;
    p.facing = dir;
    p.vx = dir * p.walk_speed;
    if (!p.airborne) {
        p.anim_base = 4;
        p.action = action_walk;
    }
}

// A jump cuts a running move off without resetting its cell or timer.
void player_jump(uint8_t new_jump)
{
    Player& p = g_player;
    if (new_jump) {
        p.anim_base = 8;
        p.attacking = 0;
        p.jumps += 1;
    }
    p.airborne = 1;
    p.fall_t = 0.0f;
    p.state_frames = 0;
    p.y -= 4.0f;
    p.action = p.hurt ? action_knocked : action_air;
}

void set_attack_box(int32_t dx, int32_t dy, int32_t size)
{
    Player& p = g_player;
    p.attack_box.centre_x = p.facing * dx + (int32_t)p.x + 32;
    p.attack_box.centre_y = (int32_t)p.y + dy + 32;
    p.attack_box.size = size;
}
