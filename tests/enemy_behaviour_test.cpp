// Enemy behaviour: spawn beat, slow motion, aggression, walking, flinch, moves, the leap,
// cycle ends and the decision to attack.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"
#include "platform/timing.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// Runs enemies_update a counted number of times and checks in which update an enemy changes state.
// The fixture starts a game with the input lock and fading off, clears enemies and shots, and puts
// the heroine at x 0. lone() then spawns one known enemy, and a test sets its action or calls
// enemy_choose_attack to avoid the random decision. Many expected counts rest on cells of 10
// updates, four to a cycle.
struct Behaviour : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        g_input_lock = 0;
        g_fading = 0;
        g_frame = 1;  // off the spawn beat
        g_player.x = 0.0f;
        g_player.airborne = 0;
        for (Enemy& e : g_enemies) e.active = 0;
        reset_shots();
    }
    // The only enemy, in slot 0: the stage's enemy number `nth`, standing at x.
    Enemy& lone(int stage, int nth, float x)
    {
        // With the slots free the new enemy lands in slot 0, the one returned.
        for (Enemy& e : g_enemies) e.active = 0;
        g_stage = stage;
        g_spawned = nth;
        // The limit is one above the number already spawned, which leaves room for exactly this
        // enemy.
        g_spawn_limit = nth + 1;
        spawn_enemy();
        Enemy& e = g_enemies[0];
        e.x = x;
        return e;
    }
    void updates(int n)
    {
        for (int k = 0; k < n; k++) enemies_update();
    }
};

TEST_F(Behaviour, ASpawnIsTriedOnEveryMultipleOf120AndMovedAtOnce)
{
    // Frame 0 counts as a multiple too. The neighbours 1 and 119 show that nothing is carried over
    // to a later frame.
    const struct { int frame; bool spawns; } cases[] = {
        {0, true}, {1, false}, {119, false}, {120, true}, {240, true}, {1080000, true},
    };
    for (const auto& c : cases) {
        for (Enemy& e : g_enemies) e.active = 0;
        g_stage = 1;
        g_spawned = 4;
        g_spawn_limit = 10;
        g_frame = c.frame;
        enemies_update();
        EXPECT_EQ(g_enemies[0].active, c.spawns ? 1 : 0) << "frame " << c.frame;
        if (!c.spawns) continue;
        EXPECT_EQ(g_enemies[0].state_frames, 1) << "it ran through this update";
        // The body box is centred 32 pixels right of the enemy's x and is 42 wide, so its left
        // edge lies 21 before 352.
        EXPECT_EQ(g_enemies[0].body_box.centre_x, 320 + 32);
        EXPECT_EQ(g_enemies[0].body_box.left, 352 - 21);
        EXPECT_EQ(g_enemies[0].body_box.top, 200 - 21);
    }
}

TEST_F(Behaviour, SlowMotionWaits50MillisecondsInEveryUpdate)
{
    lone(0, 0, 300.0f);
    headless_set_clock(1000);
    g_slow_motion = 1;
    enemies_update();
    // The clock was set to 1000, so the wait can be read off as 1050 without real time passing.
    // The second reading must be unchanged, since slow motion is off by then.
    EXPECT_EQ(CurrentTimeMs(0), 1050);
    g_slow_motion = 0;
    enemies_update();
    EXPECT_EQ(CurrentTimeMs(0), 1050);
}

TEST_F(Behaviour, AggressionGrowsByDistanceAndIsClearedByACycleEndUnderTheLock)
{
    // The heroine stands at 0, so x is the distance. Near, 19 updates give 57, the 20th reaches
    // the threshold of 60 and further ones add nothing. Far away, the 40th update ends the idle
    // cycle and clears the 39 gathered.
    const struct { float x; int updates, aggression; } cases[] = {
        {30, 19, 57}, {30, 20, 60}, {30, 25, 60},  // near: 3 an update, held at the threshold
        {80, 29, 58}, {80, 30, 60},                 // middle: 2
        {200, 39, 39},                              // far: 1
        {200, 40, 0},                               // the idle cycle ends under the lock
    };
    for (const auto& c : cases) {
        Enemy& e = lone(0, 0, c.x);
        // The lock keeps the enemy from attacking, which would reset the aggression being
        // measured.
        g_input_lock = 1;
        updates(c.updates);
        EXPECT_EQ(e.aggression, c.aggression) << "x " << c.x << " after " << c.updates;
        EXPECT_EQ(e.action, action_idle);
    }
}

TEST_F(Behaviour, AWalkerKeepsItsWayForTheWholeCycleThenTurnsToTheHeroine)
{
    Enemy& e = lone(0, 1, 300.0f);  // type 1 walks half a pixel an update
    e.action = action_walk;
    e.dir = 1;
    // Out of reach within these updates, so no attack breaks into the walk.
    e.threshold = 1000;
    updates(39);
    EXPECT_EQ(e.x, 300.0f + 39 * 0.5f);
    EXPECT_EQ(e.dir, 1);
    EXPECT_EQ(e.action, action_walk);
    updates(1);
    EXPECT_EQ(e.dir, -1);
    // The next action is drawn at random, so either is accepted; the turn to the heroine at 0 is
    // certain.
    EXPECT_TRUE(e.action == action_idle || e.action == action_walk);
    EXPECT_EQ(e.anim_cell, 0);
}

TEST_F(Behaviour, AFlinchShakesAndEndsInItsThirtiethUpdate)
{
    const struct { float player_x; bool counters; } cases[] = {
        {300.0f, true},   // near, same spot: counters facing right
        {370.0f, true},   // middle
        {500.0f, false},  // far: just stands
    };
    for (const auto& c : cases) {
        Enemy& e = lone(0, 0, 300.0f);
        g_player.x = c.player_x;
        e.action = action_flinch;
        // Facing away at first, so the dir of 1 expected below proves that the counter turned it.
        e.dir = -1;
        e.hits_taken = 2;
        e.move.invulnerable = 0;
        for (int u = 1; u <= 29; u++) {
            enemies_update();
            ASSERT_EQ(e.action, action_flinch) << "update " << u;
            // The shake is 2 pixels to the right on odd updates and back on even ones, so it adds
            // no drift.
            ASSERT_EQ(e.x, u % 2 ? 302.0f : 300.0f) << "update " << u;
        }
        enemies_update();
        // Leaving the flinch ends the combo: the next hit starts counting afresh.
        EXPECT_EQ(e.hits_taken, 0);
        if (c.counters) {
            EXPECT_EQ(e.attacking, 1);
            EXPECT_EQ(e.dir, 1);
            EXPECT_EQ(e.move.invulnerable, 1) << "whatever the move's own flag";
        } else {
            EXPECT_EQ(e.action, action_idle);
            EXPECT_EQ(e.attacking, 0);
        }
    }
}

TEST_F(Behaviour, AHeldActiveCellShowsForTwentyUpdates)
{
    Enemy& e = lone(1, 0, 300.0f);  // type 2: move 36 is a dash holding cell 1 once
    g_player.x = 600.0f;
    // The arguments are slot, roll and distance class; passing the roll makes the move certain.
    enemy_choose_attack(0, 5, 1);
    ASSERT_EQ(e.action, 36);
    // Must come after the choice, which draws a new threshold of its own.
    e.threshold = 1000;
    std::vector<int> cells;
    for (int u = 0; u < 50 && e.action == 36; u++) {
        // Read before the update, so the list holds the cell shown during each one and starts with
        // cell 0.
        cells.push_back(e.anim_cell);
        enemies_update();
    }
    std::vector<int> expected;
    // Cell 1 is held for one repeat, 20 updates in place of 10: 10 + 20 + 10 + 10 = 50.
    for (int c = 0; c < 4; c++) expected.insert(expected.end(), c == 1 ? 20 : 10, c);
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(e.attacking, 0) << "the move's cycle ended in its 50th update";
}

TEST_F(Behaviour, AShootingMoveFiresOnceInTheUpdateAfterItsSecondCellBegins)
{
    Enemy& e = lone(0, 1, 200.0f);  // type 1: move 60 fires from offset 30 with side 8
    g_player.x = 400.0f;
    e.dir = 1;
    enemy_choose_attack(0, 10, 1);
    ASSERT_EQ(e.action, 60);
    // The tenth update switches to cell 1, and the shot follows one update later.
    updates(10);
    EXPECT_EQ(e.anim_cell, 1);
    EXPECT_EQ(g_shots[0].active, 0);
    updates(1);
    ASSERT_EQ(g_shots[0].active, 1);
    // The shot's box is centred where the move's box is, at 200 + 30 + 32 = 262. Its x lies 16
    // before that, and the box of side 8 starts 4 before it, at 258.
    EXPECT_EQ(g_shots[0].x, 246.0f);
    EXPECT_EQ(g_shots[0].y, 176.0f);
    EXPECT_EQ(g_shots[0].dir, 1);
    EXPECT_EQ(g_shots[0].sprite_row, 0);
    EXPECT_EQ(g_shots[0].box.left, 258);
    EXPECT_EQ(g_shots[0].box.bottom, 196);
    // This completes the 40 updates of the move, so a second shot would have shown by now.
    updates(29);
    EXPECT_EQ(g_shots[1].active, 0);

    // A hit that clears `attacking` stops the move: no shot, no box placed.
    reset_shots();
    enemy_choose_attack(0, 10, 1);
    updates(10);
    e.attacking = 0;
    // A value no placement would give, so any write to the box shows up.
    e.attack_box.centre_x = -999;
    updates(1);
    EXPECT_EQ(g_shots[0].active, 0);
    EXPECT_EQ(e.attack_box.centre_x, -999);
}

TEST_F(Behaviour, TheBossLeapIsInvulnerableForThirtyUpdatesAndLandsInItsFortySeventh)
{
    Enemy& e = lone(2, 0, 100.0f);
    g_player.x = 110.0f;
    e.dir = 1;
    enemy_choose_attack(0, 10, 0);
    ASSERT_EQ(e.action, 68);
    // Starts at ground level and keeps the smallest y, since y grows downward. The leap peaks 31
    // pixels up, at 129.
    float top = 160.0f;
    for (int u = 1; u <= 46; u++) {
        enemies_update();
        ASSERT_EQ(e.action, 68) << "update " << u;
        ASSERT_EQ(e.airborne, 1);
        ASSERT_EQ(e.move.invulnerable, u <= 30 ? 1 : 0) << "update " << u;
        if (u > 30) {
            ASSERT_EQ(e.anim_cell, 3) << "the last cell shows until the landing";
        }
        top = std::min(top, e.y);
    }
    EXPECT_EQ(top, 129.0f);
    enemies_update();
    EXPECT_EQ(e.action, action_idle);
    EXPECT_EQ(e.y, 160.0f);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.attacking, 0);
    // 47 pixels in 47 updates: one each, the landing included.
    EXPECT_EQ(e.x, 147.0f);
}

TEST_F(Behaviour, GettingUpNearCountersAndFartherStaysInvulnerableUntilAFreeCycleEnd)
{
    Enemy& e = lone(0, 0, 200.0f);
    g_player.x = 200.0f;
    e.action = action_getting_up;
    // Cleared by hand so that its later value comes from the code under test.
    e.move.invulnerable = 0;
    updates(10);
    EXPECT_EQ(e.action, 60) << "the counter on waking: roll 10 at the near class";
    EXPECT_EQ(e.dir, 1) << "equal positions turn it right";

    // Spawns into slot 0 again, so the reference e now names the new enemy.
    lone(0, 0, 200.0f);
    g_player.x = 400.0f;
    e.action = action_getting_up;
    // Keeps an attack from starting, since that would load a new move and replace the flag being
    // watched.
    e.threshold = 1000;
    updates(10);
    EXPECT_EQ(e.action, action_idle);
    EXPECT_EQ(e.move.invulnerable, 1);
    g_input_lock = 1;
    updates(40);
    EXPECT_EQ(e.move.invulnerable, 1) << "a cycle end under the lock keeps it";
    g_input_lock = 0;
    // The locked updates ended on a cycle boundary, so the next free cycle end is again the 40th
    // update.
    updates(39);
    EXPECT_EQ(e.move.invulnerable, 1);
    updates(1);
    EXPECT_EQ(e.move.invulnerable, 0);
}

TEST_F(Behaviour, TheDecisionWaitsForTheLockAndTheGroundAndTurnsLeftOnATie)
{
    Enemy& e = lone(0, 0, 200.0f);
    g_player.x = 200.0f;
    e.threshold = 0;
    e.dir = 1;
    g_input_lock = 1;
    updates(5);
    EXPECT_EQ(e.attacking, 0);
    g_input_lock = 0;
    e.airborne = 1;
    updates(5);
    EXPECT_EQ(e.attacking, 0);
    e.airborne = 0;
    // These two are given false values first, so that the zeros below prove the start of an attack
    // resets them.
    e.state_frames = 50;
    e.hit_player = 1;
    int u = 0;
    // The decision is rolled in each update and can fail, so a few more tries are allowed.
    while (!e.attacking && u < 20) {
        enemies_update();
        u++;
    }
    ASSERT_EQ(e.attacking, 1) << "near, it attacks on 100 of 101 rolls";
    // A tie turns it left here, while the counter on getting up turns right.
    EXPECT_EQ(e.dir, -1);
    EXPECT_EQ(e.state_frames, 0);
    EXPECT_EQ(e.hit_player, 0);
    EXPECT_EQ(e.anim_cell, 0);
    EXPECT_TRUE(e.action == 32 || e.action == 36 || e.action == 60);
}

TEST_F(Behaviour, TheBossAlwaysLeapsAtAnAirborneHeroineUnlessShesFar)
{
    // The distances are 10, 70 and 160: near, middle and far.
    const struct { float player_x; bool leaps; } cases[] = {
        {110.0f, true}, {170.0f, true}, {260.0f, false},
    };
    for (const auto& c : cases) {
        // Moves are rolled, and near the boss could leap by chance anyway, so one trial would
        // prove little.
        for (int trial = 0; trial < 20; trial++) {
            Enemy& e = lone(2, 0, 100.0f);
            g_player.x = c.player_x;
            g_player.airborne = 1;
            e.threshold = 0;
            // Within its first idle cycle, before it might walk closer.
            for (int u = 0; u < 39 && !e.attacking; u++) enemies_update();
            ASSERT_EQ(e.attacking, 1);
            EXPECT_EQ(e.action == 68, c.leaps) << "player at " << c.player_x;
        }
    }
}

}  // namespace
