// Enemy slots: the opening wave of each stage, later arrivals and the reset to idle.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

// Each test here builds a stage with stage_setup, fills the four enemy slots through spawn_wave,
// spawn_enemy or retry_stage, and reads the result straight from g_enemies. The counters g_spawned
// and g_killed tie the calls together: the first caps how many enemies a stage may still send, the
// second decides which side even slots enter from. All of this is global state that outlives a
// test, so SetUp starts a new game before every one.
struct Spawning : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
    }
};

// One stage's expected slots, indexed by slot number. The -1 types and 0 positions of empty slots
// are fillers that are not compared.
struct WaveCase {
    int stage;
    int active[4];
    int type[4];
    float x[4];  // with the camera at 0
};

TEST_F(Spawning, EachStageOpensWithItsWaveEnteringFromTheRight)
{
    const WaveCase cases[] = {
        {0, {1, 1, 0, 0}, {0, 1, -1, -1}, {320, 384, 0, 0}},
        {1, {1, 1, 1, 1}, {2, 2, 2, 2}, {320, 384, 448, 512}},
        {2, {1, 0, 0, 0}, {3, -1, -1, -1}, {320, 0, 0, 0}},
    };
    for (const WaveCase& c : cases) {
        for (Enemy& e : g_enemies) e.active = 1;  // the wave empties what it does not fill
        stage_setup(c.stage);
        spawn_wave();
        for (int s = 0; s < 4; s++) {
            const Enemy& e = g_enemies[s];
            ASSERT_EQ(e.active, c.active[s]) << "stage " << c.stage << " slot " << s;
            // An empty slot is checked for its active flag alone, since its other fields mean
            // nothing until it is filled.
            if (!e.active) continue;
            EXPECT_EQ(e.type, c.type[s]);
            EXPECT_EQ(e.x, c.x[s]);
            EXPECT_EQ(e.y, 160.0f);
            EXPECT_EQ(e.dir, -1);
            EXPECT_EQ(e.action, action_idle);
            EXPECT_EQ(e.threshold, 60);
            EXPECT_EQ(e.body_box.size, 42);
            EXPECT_EQ(e.attack_box.size, 32);
            EXPECT_EQ(e.move.type, move_none);
            EXPECT_EQ(e.move.invulnerable, 0);
        }
        // Stage 1 has ten enemies but only four slots, so its wave stops at 4; the other two
        // stages fit their whole count into the opening wave.
        EXPECT_EQ(g_spawned, c.stage == 1 ? 4 : stage_enemy_counts[c.stage]);
    }
}

// Stage 2's only enemy has type 3 and is checked against row 7 of character_table: enemy types
// start at row 4, after the four player characters.
TEST_F(Spawning, AnEnemyTakesItsTypesRowOfTheCharacterTable)
{
    stage_setup(2);
    // Leftovers of an earlier occupant, planted so that the zeros checked below must come from the
    // spawn itself.
    g_enemies[0].hits_taken = 5;
    g_enemies[0].hit_by_swing = 1;
    g_enemies[0].airborne = 1;
    spawn_wave();
    const Enemy& e = g_enemies[0];
    EXPECT_EQ(e.hp, 800);
    EXPECT_EQ(e.hp_max, 800);
    EXPECT_EQ(e.strength, 4);
    EXPECT_EQ(e.walk_speed, 5.0f);
    EXPECT_STREQ(e.name, character_table[7].name);
    EXPECT_EQ(e.hits_taken, 0);
    EXPECT_EQ(e.hit_by_swing, 0);
    EXPECT_EQ(e.airborne, 0);
}

TEST_F(Spawning, AfterAKillEvenSlotsRefillFromTheLeftLowestFirst)
{
    stage_setup(1);
    spawn_wave();
    g_scroll = -320.0f;
    spawn_enemy();
    EXPECT_EQ(g_spawned, 4) << "every slot taken: nothing happens";

    // A kill count above zero is what sends even slots in from the left; with it at 0 the whole
    // wave comes from the right.
    g_killed = 1;
    for (Enemy& e : g_enemies) e.active = 0;
    // With the camera 320 along, odd slots stand at 320 + 64 * (slot + 5), so slot 1 gets 704, and
    // even slots at 320 - 64 * (slot + 1), so slot 2 gets 128. Both kinds face inwards.
    struct { int slot; float x; int dir; } expected[] = {
        {0, 256, 1}, {1, 704, -1}, {2, 128, 1}, {3, 832, -1},
    };
    for (const auto& c : expected) {
        spawn_enemy();
        const Enemy& e = g_enemies[c.slot];
        ASSERT_EQ(e.active, 1) << "slot " << c.slot;
        EXPECT_EQ(e.x, c.x) << "slot " << c.slot;
        EXPECT_EQ(e.dir, c.dir) << "slot " << c.slot;
        EXPECT_EQ(e.type, 2);
    }
    EXPECT_EQ(g_spawned, 8);
}

TEST_F(Spawning, TheStagesCountIsNeverExceeded)
{
    stage_setup(1);
    spawn_wave();
    // The wave counts 4, the first round brings 8, the second finds only two enemies left, and the
    // remaining rounds add nothing.
    for (int round = 0; round < 5; round++) {
        for (Enemy& e : g_enemies) e.active = 0;
        for (int k = 0; k < 4; k++) spawn_enemy();
    }
    EXPECT_EQ(g_spawned, 10);
    // With every slot free, only the exhausted count can stop this spawn.
    for (Enemy& e : g_enemies) e.active = 0;
    spawn_enemy();
    for (const Enemy& e : g_enemies) EXPECT_EQ(e.active, 0);

    // Stage 0 spawns its two at the start and never again.
    stage_setup(0);
    spawn_wave();
    spawn_enemy();
    EXPECT_EQ(g_enemies[2].active, 0);
    EXPECT_EQ(g_spawned, 2);
}

TEST_F(Spawning, ResetPutsAnEnemyBackOnTheGroundKeepingWhereItStandsAndFaces)
{
    stage_setup(0);
    spawn_wave();
    // Every field is given a value that a reset would visibly change, so the checks separate what
    // is cleared from what is kept.
    Enemy& e = g_enemies[1];
    e.x = 123.5f;
    e.y = 97.0f;
    e.dir = 1;
    e.fall_t = 3.5f;
    e.dy = -2.0f;
    e.action = action_knocked;
    e.state_frames = 9;
    e.aggression = 40;
    e.threshold = 77;
    e.anim_cell = 2;
    e.anim_timer = 7;
    e.hold_repeats = 1;
    e.bounces = 2;
    e.hits_taken = 3;
    e.hit_by_swing = e.hit_player = e.attacking = e.airborne = 1;
    e.move.invulnerable = 1;
    e.knock_vx = 2.5f;
    e.hp = 33;
    enemy_reset(1);
    EXPECT_EQ(e.y, 160.0f);
    EXPECT_EQ(e.x, 123.5f);
    EXPECT_EQ(e.dir, 1);
    EXPECT_EQ(e.action, action_idle);
    EXPECT_EQ(e.fall_t, 0.0f);
    EXPECT_EQ(e.dy, 0.0f);
    for (int v : {e.state_frames, e.aggression, e.anim_cell, e.anim_timer, e.hold_repeats,
                  e.bounces, e.hits_taken})
        EXPECT_EQ(v, 0);
    for (int f : {e.hit_by_swing, e.hit_player, e.attacking, e.airborne}) EXPECT_EQ(f, 0);
    EXPECT_EQ(e.threshold, 77);
    // The reset does not end invulnerability; code that wants it over has to clear the flag
    // itself.
    EXPECT_EQ(e.move.invulnerable, 1);
    EXPECT_EQ(e.knock_vx, 2.5f);
    EXPECT_EQ(e.hp, 33);
    EXPECT_EQ(e.active, 1);
}

TEST_F(Spawning, ARetryEntersTheWholeWaveFromTheRightAgain)
{
    stage_setup(1);
    spawn_wave();
    // Left at 3, this count would bring slots 0 and 2 in from the left, so the retry has to zero
    // it before it spawns the wave.
    g_killed = 3;
    g_stage = 1;
    retry_stage();
    EXPECT_EQ(g_killed, 0);
    for (int s = 0; s < 4; s++) {
        EXPECT_EQ(g_enemies[s].x, 64.0f * (s + 5));
        EXPECT_EQ(g_enemies[s].dir, -1);
    }
}

}  // namespace
