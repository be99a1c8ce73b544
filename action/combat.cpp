// Combat: every hit between the heroine, the enemies, thrown enemies and projectiles.
#include "action/action.h"
#include "shell/shell.h"
#include "platform/timing.h"

int32_t g_last_hit;

uint8_t all_down()
{
    int32_t n = g_killed;
    for (const Enemy& e : g_enemies)
        if (e.active && e.hp == 0) n++;
    return n >= g_stage_total ? 1 : 0;
}

// The blow that leaves every enemy of the stage down is the final one: slow motion,
// and nothing can hit that enemy again.
static void knockout_test(Enemy& v)
{
    if (v.hp <= 0) v.hp = 0;
    if (!g_stage_cleared && all_down()) {
        g_slow_motion = 1;
        v.move.invulnerable = 1;
    }
}

static void stop_for_hit(Enemy& v)
{
    v.hit_by_swing = 1;
    v.attacking = 0;
    v.anim_timer = 0;
    v.anim_cell = 0;
    v.hold_repeats = 0;
    v.state_frames = 0;
    v.fall_t = 0.0f;
    v.dy = 0.0f;
    v.hits_taken += 1;
}

// A knocked enemy flying fast enough hits another enemy in its way, once per throw.
static void thrown_enemy_hits(int32_t victim)
{
    Enemy& v = g_enemies[victim];
    for (int32_t j = 0; j < 4; j++) {
        Enemy& t = g_enemies[j];
        if (j == victim || !t.active) continue;
        if (!t.hit_by_swing || !(t.knock_vx > 1.5f) || t.bounces > 1) continue;
        if (!boxes_overlap(t.body_box, v.body_box)) continue;
        stop_for_hit(v);
        v.knock_vx = t.knock_vx * 0.9f;
        v.knock_vy = 0.7f;
        v.hp -= 10;
        play_se(se_hit_heavy);
        spawn_spark(t.body_box.centre_x, t.body_box.centre_y, v.hits_taken);
        v.action = action_knocked;
        g_hitstop = 5 * (int32_t)v.knock_vx;
        knockout_test(v);
        g_last_hit = victim;
        t.knock_vx *= -0.2f;  // it rebounds, too slow to hit anyone else
        t.knock_vy *= 0.8f;
    }
}

static void player_attack_hits(int32_t victim)
{
    Player& p = g_player;
    Enemy& v = g_enemies[victim];
    if (!p.attacking || p.anim_cell < p.move.active_cell || p.anim_cell > p.move.active_cell + 1)
        return;
    if (!boxes_overlap(p.attack_box, v.body_box)) return;
    int32_t power = p.move.power;
    if (p.anim_base == 72) v.bounces = 0;
    p.landed = 1;
    stop_for_hit(v);
    int32_t n = v.hits_taken;
    g_score += n * power * power * 50;
    v.dir = -p.facing;
    v.hp -= 1 + p.strength * power;
    v.knock_vx = p.move.knock_vx;
    v.knock_vy = p.move.knock_vy;
    g_hitstop = p.move.hitstop;
    if (p.move_id < 60) p.gauge += 5 * power + 1;
    if (p.gauge >= p.gauge_max) p.gauge = p.gauge_max;
    play_se(p.move.hit_sound);
    int32_t r1 = RandomUpTo(3);
    int32_t r2 = RandomUpTo(3);
    const HitBox& a = p.attack_box;
    spawn_spark(a.centre_x + (a.size * p.facing) / 2 + 4 * r2, a.centre_y + 4 * r1, n);
    knockout_test(v);
    g_last_hit = victim;
    bool flinch = !p.move.launch && v.action != action_knocked && v.hp > 0 && !v.airborne;
    v.action = flinch ? action_flinch : action_knocked;
}

// The last step of player_update: decided before any hit on the heroine.
void hits_on_enemies()
{
    for (int32_t victim = 0; victim < 4; victim++) {
        const Enemy& v = g_enemies[victim];
        // Tested once: the victim can take both kinds of hit in the same frame.
        if (!v.active || v.move.invulnerable || v.hit_by_swing) continue;
        thrown_enemy_hits(victim);
        player_attack_hits(victim);
    }
}

static void knocked_by(bool launch)
{
    Player& p = g_player;
    if (launch) {
        player_jump(0);
        p.action = action_knocked;
    } else {
        p.action = action_flinch;
    }
    p.state_frames = 0;
    p.hurt = 1;
    p.attacking = 0;
    p.anim_timer = 0;
    p.anim_cell = 0;
}

static void projectiles_on_player()
{
    Player& p = g_player;
    for (Shot& s : g_shots) {
        if (p.move.invulnerable || !s.active || !boxes_overlap(s.box, p.body_box)) continue;
        s.active = 0;
        knocked_by(true);
        p.hp -= p.hp / 10 + 1;
        if (p.hp <= 0) p.hp = 0;
        // The heroine keeps her facing: knocked backward whichever side the shot came from.
        int32_t r1 = RandomUpTo(5);
        int32_t r2 = RandomUpTo(5);
        spawn_spark(p.body_box.centre_x + r2, p.body_box.centre_y + r1, 0);
        play_se(se_hit_light);
    }
}

void enemy_attacks_on_player()
{
    Player& p = g_player;
    for (int32_t i = 0; i < 4; i++) {
        Enemy& v = g_enemies[i];
        if (!p.landed) v.hit_by_swing = 0;
        if (v.active && !p.move.invulnerable && v.attacking &&
            v.anim_cell >= v.move.active_cell && v.anim_cell <= v.move.active_cell + 1 &&
            boxes_overlap(v.attack_box, p.body_box) && !v.hit_player) {
            bool flinch = !p.hurt && !p.airborne && !v.move.launch && p.hp > 1;
            knocked_by(!flinch);
            p.facing = -v.dir;
            int32_t d = v.move.power * v.strength;
            if (!(p.hp > p.hp_max / 3)) d /= 3;
            p.hp -= d + 1;
            if (p.hp <= 0) p.hp = 0;
            int32_t r1 = RandomUpTo(5);
            int32_t r2 = RandomUpTo(5);
            spawn_spark((v.attack_box.centre_x + p.body_box.centre_x) / 2 + r2,
                        (v.attack_box.centre_y + p.body_box.centre_y) / 2 + r1, 0);
            v.hit_player = 1;
            play_se(se_hit_light);
        }
        // Projectiles are tested once, between the first slot and the second.
        if (i == 0) projectiles_on_player();
    }
}
