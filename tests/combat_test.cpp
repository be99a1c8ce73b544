// Combat: the heroine's hits, thrown enemies, enemy attacks and projectiles.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>

namespace {

// Puts fighters straight into the moment of a blow and checks what hits_on_enemies and
// enemy_attacks_on_player leave behind. The fixture resets the shared globals, enemy() fills a
// slot, and swing() or enemy_swing() jumps to the active cell of a move, so no animation has to
// run. The tests then call one or both resolvers and read hit points, flags, score and the call
// log. Box edges are derived from centre and size, so a box must be rebuilt, not just moved, when
// its centre changes.
HitBox box_at(int cx, int cy, int size)
{
    HitBox b{0, 0, 0, 0, cx, cy, size};
    set_fighter_box_edges(&b);
    return b;
}

struct Combat : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        for (Enemy& e : g_enemies) e = Enemy{};
        for (Shot& s : g_shots) s.active = 0;
        reset_sparks();
        // With four enemies expected and none killed, a test that fells one or two cannot meet the
        // all-down condition unless it lowers this total.
        g_stage_total = 4;
        g_killed = 0;
        g_stage_cleared = 0;
        g_slow_motion = 0;
        g_hitstop = 0;
        g_score = 0;
        headless_log_clear();
    }
    // The default centre is the same as in swing(), so an enemy and a blow made without
    // coordinates overlap. The slot is wiped first, which also resets the count of hits taken that
    // multiplies the score.
    Enemy& enemy(int slot, int hp, int cx = 200, int cy = 200)
    {
        Enemy& e = g_enemies[slot];
        e = Enemy{};
        e.active = 1;
        e.hp = e.hp_max = hp;
        e.strength = 4;
        e.dir = -1;
        e.action = action_idle;
        e.body_box = box_at(cx, cy, 42);
        return e;
    }
    // The heroine in the active cell of a move whose box covers (cx, cy).
    void swing(int id, int cx = 200, int cy = 200)
    {
        // Tests begin one swing after another without playing the earlier one out, so its flag is
        // dropped by hand.
        g_player.attacking = 0;
        start_move(id);
        g_player.anim_base = id;
        // Jumping to the active cell is what makes the hit window open; start_move alone is not
        // relied on for that.
        g_player.anim_cell = g_player.move.active_cell;
        g_player.attack_box = box_at(cx, cy, g_player.move.box_size);
    }
    // An enemy in the active cell of its move, its box on the heroine.
    void enemy_swing(Enemy& e, int type, int row)
    {
        // The table holds five rows for each type: type 2, row 1 is entry 11.
        e.move = enemy_moves[type * 5 + row];
        e.attacking = 1;
        e.anim_cell = e.move.active_cell;
        // Copies her body box as it is now, so a test must place the heroine before calling this.
        e.attack_box = g_player.body_box;
    }
};

TEST_F(Combat, HeroinesMovesDealScoreAndFillTheGauge)
{
    struct Case { int id, damage, score, gauge; };
    // The figures follow one step n per move: damage 3n + 1 and score 50 * n * n. Move 36 has n =
    // 3, giving 10 and 450; move 60 has n = 0, giving 1 and 0. Where the gauge grows, it grows by
    // 5n + 1. Moves 60 to 72 add nothing to it.
    const Case cases[] = {
        {28, 4, 50, 6},    {32, 7, 200, 11},   {36, 10, 450, 16}, {40, 13, 800, 21},
        {44, 7, 200, 11},  {48, 7, 200, 11},   {56, 7, 200, 11},  {60, 1, 0, 0},
        {64, 16, 1250, 0}, {68, 4, 50, 0},     {72, 16, 1250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The strongest move here deals 16, so 200 hit points keep death out of these results.
        Enemy& e = enemy(0, 200);
        g_score = 0;
        g_player.gauge = 100;
        headless_log_clear();
        swing(c.id);
        hits_on_enemies();
        EXPECT_EQ(e.hp, 200 - c.damage);
        EXPECT_EQ(g_score, c.score);
        EXPECT_EQ(g_player.gauge, 100 + c.gauge);
        EXPECT_EQ(g_hitstop, g_player.move.hitstop);
        EXPECT_EQ(g_player.landed, 1);
        EXPECT_EQ(e.hit_by_swing, 1);
        EXPECT_EQ(e.dir, -g_player.facing);
        EXPECT_EQ(g_last_hit, 0);
        ASSERT_EQ(calls(op_start_sound).size(), 1u);
        // For a sound call the log keeps the sound's handle in the picture field.
        EXPECT_EQ(calls(op_start_sound)[0].picture, g_sound_handles[g_player.move.hit_sound]);
        EXPECT_EQ(e.action, g_player.move.launch ? action_knocked : action_flinch);
    }
}

TEST_F(Combat, AComboScoresByHitsTakenAndTheGaugeStopsAtItsMaximum)
{
    Enemy& e = enemy(0, 200);
    // Each base score is multiplied by the hits taken so far: 50 * 1, 200 * 2, 450 * 3. The enemy
    // is deliberately not rebuilt between swings, since that would restart the count.
    const int ids[3] = {28, 32, 36}, scores[3] = {50, 400, 1350};
    // The gains are 6, 11 and 16, so the gauge goes 886, 897 and then 913, which is cut to 900.
    g_player.gauge = 880;
    for (int i = 0; i < 3; i++) {
        g_score = 0;
        // Without this the second and third swings would pass over the enemy as already hit.
        e.hit_by_swing = 0;
        swing(ids[i]);
        hits_on_enemies();
        EXPECT_EQ(g_score, scores[i]) << ids[i];
    }
    EXPECT_EQ(g_player.gauge, 900);
}

TEST_F(Combat, AnEnemyThatIsAlreadyHitOrInvulnerableIsMissed)
{
    Enemy& e = enemy(0, 200);
    e.hit_by_swing = 1;
    swing(28);
    hits_on_enemies();
    EXPECT_EQ(e.hp, 200);
    // The same swing is still in its active cell, so now invulnerability alone can explain the
    // miss.
    e.hit_by_swing = 0;
    e.move.invulnerable = 1;
    hits_on_enemies();
    EXPECT_EQ(e.hp, 200);
    e.move.invulnerable = 0;
    g_player.anim_cell = g_player.move.active_cell + 2;  // past the hit window
    hits_on_enemies();
    EXPECT_EQ(e.hp, 200);
}

TEST_F(Combat, OneSwingHitsEveryEnemyItCoversAndTheLastNamesTheTarget)
{
    Enemy& a = enemy(0, 200);
    // This box spans 189 to 231 and the first 179 to 221, so a blow centred on 200 reaches both.
    Enemy& b = enemy(1, 200, 210);
    swing(36);
    hits_on_enemies();
    EXPECT_LT(a.hp, 200);
    EXPECT_LT(b.hp, 200);
    EXPECT_EQ(g_last_hit, 1);
}

TEST_F(Combat, ThrownEnemiesHitOthersByTheirSpeed)
{
    struct Case { float speed; int bounces; bool hit; float victim_speed; int hitstop; };
    // The throw must be faster than 1.5 and have bounced fewer than two times. The victim leaves
    // with nine tenths of the thrower's speed, so 3.0 gives 2.7, and the hitstop rises with speed:
    // 5, 10, 20.
    const Case cases[] = {
        {3.0f, 0, true, 2.7f, 10}, {5.0f, 1, true, 4.5f, 20}, {1.6f, 0, true, 1.44f, 5},
        {1.5f, 0, false, 0, 0},    {3.0f, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Enemy& v = enemy(0, 100);
        // Centred 15 pixels from the victim, with boxes 42 wide, so the two overlap.
        Enemy& t = enemy(2, 100, 215);
        t.hit_by_swing = 1;
        t.knock_vx = c.speed;
        t.knock_vy = 1.0f;
        t.bounces = c.bounces;
        t.action = action_knocked;
        g_hitstop = 0;
        // Her own attack is off, so the loss of 10 hit points can come from the thrown body alone.
        g_player.attacking = 0;
        hits_on_enemies();
        if (!c.hit) {
            EXPECT_EQ(v.hp, 100);
            continue;
        }
        EXPECT_EQ(v.hp, 90);
        EXPECT_EQ(v.action, action_knocked);
        EXPECT_FLOAT_EQ(v.knock_vx, c.victim_speed);
        EXPECT_FLOAT_EQ(v.knock_vy, 0.7f);
        EXPECT_EQ(g_hitstop, c.hitstop);
        EXPECT_EQ(g_last_hit, 0);
        // The thrower rebounds: a fifth of its speed, the other way.
        EXPECT_FLOAT_EQ(t.knock_vx, c.speed * -0.2f);
        EXPECT_FLOAT_EQ(t.knock_vy, 0.8f);
        EXPECT_EQ(g_score, 0) << "a thrown enemy's hit scores nothing";
    }
}

TEST_F(Combat, TheBlowThatLeavesEveryEnemyDownStartsTheSlowMotion)
{
    g_stage_total = 2;
    // Move 28 deals 4, one more than the 3 left, so the zero expected below also shows that hit
    // points stop there.
    Enemy& a = enemy(0, 3);
    Enemy& b = enemy(1, 100, 400, 400);
    swing(28);
    hits_on_enemies();
    EXPECT_EQ(a.hp, 0);
    EXPECT_EQ(g_slow_motion, 0) << "another enemy still stands";
    EXPECT_EQ(a.move.invulnerable, 0);
    b.hp = 3;
    b.body_box = box_at(200, 200, 42);
    // The first enemy is now counted as removed. One killed plus one at zero hit points makes the
    // total of 2, and the blow below completes it.
    a.active = 0;
    g_killed = 1;
    swing(28);
    hits_on_enemies();
    EXPECT_EQ(b.hp, 0);
    EXPECT_EQ(g_slow_motion, 1);
    EXPECT_EQ(b.move.invulnerable, 1);
    // Not after the stage is cleared.
    g_slow_motion = 0;
    g_stage_cleared = 1;
    Enemy& c = enemy(2, 3);
    g_killed = 0;
    g_stage_total = 1;
    swing(28);
    hits_on_enemies();
    EXPECT_EQ(c.hp, 0);
    EXPECT_EQ(g_slow_motion, 0);
}

TEST_F(Combat, AllDownCountsRemovedEnemiesAndThoseAtZero)
{
    g_stage_total = 3;
    g_killed = 1;
    enemy(0, 0);
    enemy(1, 5);
    // One removed and one at zero make 2 of 3. Slot 1 brings it to 3, and freeing that slot
    // without raising g_killed takes it back to 2.
    EXPECT_EQ(all_down(), 0);
    g_enemies[1].hp = 0;
    EXPECT_EQ(all_down(), 1);
    g_enemies[1].active = 0;
    EXPECT_EQ(all_down(), 0) << "an enemy not spawned yet or freed is not down";
}

TEST_F(Combat, EnemyAttacksHurtTheHeroineOnceAndLessWhenSheIsLow)
{
    struct Case { int hp; bool launch; int type, row; int hp_after; ActionState action; };
    // Damage is strength times power plus 1: 4 * 1 + 1 = 5, and 4 * 2 + 1 = 9 for the dash. At 33
    // hit points or fewer the product is divided by 3 first, giving 2. Landing exactly on 0 still
    // flinches, while 1 - 2 falls below 0 and knocks her down, with the stored value held at 0.
    const Case cases[] = {
        {100, false, 0, 0, 100 - 5, action_flinch},   // power 1, strength 4
        {100, false, 2, 1, 100 - 9, action_knocked},  // the dash launches
        {34, false, 0, 0, 34 - 5, action_flinch},
        {33, false, 0, 0, 33 - 2, action_flinch},     // 4 / 3 + 1
        {2, false, 0, 0, 0, action_flinch},           // flinches at 0 and plays on
        {1, false, 0, 0, 0, action_knocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        player_init(0);
        g_player.hp = c.hp;
        g_player.body_box = box_at(100, 184, 40);
        Enemy& e = enemy(1, 100, 130, 200);
        e.dir = -1;
        enemy_swing(e, c.type, c.row);
        headless_log_clear();
        enemy_attacks_on_player();
        EXPECT_EQ(g_player.hp, c.hp_after);
        EXPECT_EQ(g_player.action, c.action);
        EXPECT_EQ(g_player.hurt, 1);
        EXPECT_EQ(g_player.facing, 1) << "she turns to face the enemy";
        EXPECT_EQ(e.hit_player, 1);
        EXPECT_EQ(calls(op_start_sound).size(), 1u);
        int before = g_player.hp;
        // With her hurt flag cleared, the enemy's hit_player is what must hold the move back.
        g_player.hurt = 0;
        enemy_attacks_on_player();
        EXPECT_EQ(g_player.hp, before) << "one move hits once";
    }
}

TEST_F(Combat, AHurtHeroineIsKnockedAndAnInvulnerableOneIsMissed)
{
    player_init(0);
    g_player.body_box = box_at(100, 184, 40);
    Enemy& e = enemy(0, 100, 130, 200);
    enemy_swing(e, 0, 0);
    g_player.move.invulnerable = 1;
    enemy_attacks_on_player();
    EXPECT_EQ(g_player.hp, 100);
    // The enemy's swing was not restarted, so a miss must not use up the move's one hit.
    g_player.move.invulnerable = 0;
    g_player.hurt = 1;
    g_player.action = action_flinch;
    // This row makes her flinch when she is unhurt; being hurt already turns the same blow into a
    // knockdown.
    enemy_attacks_on_player();
    EXPECT_EQ(g_player.action, action_knocked);
    EXPECT_EQ(g_player.airborne, 1);
}

TEST_F(Combat, ProjectilesTakeATenthAndLeavePlay)
{
    struct Case { int hp, after; };
    // Each shot costs hp / 10 + 1 in whole numbers: 95 loses 9 + 1 and becomes 85. At 0 the result
    // would be -1 and is held at 0.
    const Case cases[] = {{100, 89}, {95, 85}, {9, 8}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        player_init(0);
        g_player.hp = c.hp;
        g_player.facing = -1;
        g_player.body_box = box_at(100, 184, 40);
        // Both shots lie on her body in the same call, so the hurt state set by the first must not
        // shield her from the second.
        for (int i = 0; i < 2; i++) {
            g_shots[i] = Shot{};
            g_shots[i].active = 1;
            g_shots[i].box = HitBox{96 + i, 180, 104 + i, 188, 100 + i, 184, 8};
        }
        enemy_attacks_on_player();
        int expected = c.after;
        // The second loss is taken from what the first left: 89 / 10 + 1 is 9, so 100 ends at 80.
        expected -= expected / 10 + 1;  // the second shot hits too
        if (expected < 0) expected = 0;
        EXPECT_EQ(g_player.hp, expected) << c.hp;
        EXPECT_EQ(g_player.action, action_knocked);
        EXPECT_EQ(g_player.facing, -1) << "a shot does not turn her";
        EXPECT_EQ(g_shots[0].active, 0);
        EXPECT_EQ(g_shots[1].active, 0);
    }
}

TEST_F(Combat, WhenBothConnectOnlyTheHeroinesHitLands)
{
    player_init(0);
    g_player.body_box = box_at(180, 200, 40);
    Enemy& e = enemy(0, 100);
    enemy_swing(e, 0, 0);
    swing(32);
    // Order matters: both blows are on target, and resolving hers first is what spares her.
    hits_on_enemies();
    enemy_attacks_on_player();
    EXPECT_LT(e.hp, 100);
    EXPECT_EQ(g_player.hp, 100);
    EXPECT_EQ(g_player.hurt, 0);
}

TEST_F(Combat, HitBySwingLastsUntilTheHeroinesLandedFlagClears)
{
    Enemy& e = enemy(0, 200);
    swing(28);
    hits_on_enemies();
    enemy_attacks_on_player();
    EXPECT_EQ(e.hit_by_swing, 1);
    // enemy_attacks_on_player also drops the mark, but not while her hit still counts as landed; a
    // swing therefore cannot strike the same enemy twice.
    g_player.landed = 0;
    enemy_attacks_on_player();
    EXPECT_EQ(e.hit_by_swing, 0);
}

}  // namespace
