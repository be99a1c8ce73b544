// Enemy attack choice: distance classes, the choice table, thresholds and the attack box.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Checks how an enemy picks its next move: first the distance class, then the table of type, class
// and roll, then the state that starting a move leaves behind. The fixture works on slot 2, which
// enemy() prepares at (100, 160) facing right. Rolls are passed in, so the chosen move is fixed,
// and only the threshold drawn for the next attack stays random.
struct Choice : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
    }
    Enemy& enemy(int type, int hp = 100)
    {
        Enemy& e = g_enemies[2];
        e.type = type;
        e.hp = hp;
        e.x = 100.0f;
        e.y = 160.0f;
        e.dir = 1;
        return e;
    }
};

TEST(DistanceClass, BoundsAt50And100EitherWay)
{
    // Below 50 is near, 50 to 99 is middle, and 100 or more is far. The pairs on both sides of 100
    // show that the sign of the difference does not count.
    const struct { int a, b, cls; } cases[] = {
        {149, 100, 0}, {150, 100, 1}, {199, 100, 1}, {200, 100, 2},
        {51, 100, 0},  {50, 100, 1},  {1, 100, 1},   {0, 100, 2},   {7, 7, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(distance_class(c.a, c.b), c.cls) << c.a << " " << c.b;
}

TEST_F(Choice, TheDistanceIsTakenBetweenTruncatedPositions)
{
    g_enemies[0].x = 149.9f;
    g_player.x = 100.0f;
    EXPECT_EQ(enemy_distance_class(0), 0);
    // Truncated, the distance is 49 - 0 = 49, which is near. Untruncated it would be 50.8, and
    // rounding down would give 49 + 1 = 50; both are the middle class.
    g_enemies[0].x = -0.9f;
    g_player.x = 49.9f;
    EXPECT_EQ(enemy_distance_class(0), 0) << "-0.9 truncates to 0, not -1";
}

TEST_F(Choice, TheTablePicksTheMoveByTypeClassAndRoll)
{
    // The rows sit at the edges of the roll ranges: near, types 0 to 2 change from 32 to 36
    // between rolls 5 and 6, and to 60 at roll 10. The boss is type 3. Its near roll of 9 depends
    // on hit points: 32 at 100, the leap 68 at 99.
    const struct { int type, hp, roll, cls, id; } cases[] = {
        {0, 100, 0, 0, 32},  {0, 100, 5, 0, 32},  {1, 100, 6, 0, 36},  {2, 100, 9, 0, 36},
        {0, 100, 10, 0, 60}, {2, 100, 11, 0, 60},
        {0, 100, 0, 1, 32},  {1, 100, 1, 2, 36},  {2, 100, 6, 1, 36},  {0, 100, 7, 2, 60},
        {1, 100, 8, 1, 60},  {2, 100, 9, 2, 64},  {0, 100, 10, 1, 60},
        {3, 800, 0, 0, 32},  {3, 800, 7, 0, 32},  {3, 800, 8, 0, 36},  {3, 100, 9, 0, 32},
        {3, 99, 9, 0, 68},   {3, 800, 10, 0, 68}, {3, 800, 11, 0, 68},
        {3, 800, 0, 1, 36},  {3, 50, 9, 2, 36},   {3, 800, 10, 1, 32}, {3, 800, 11, 2, 32},
    };
    for (const auto& c : cases) {
        Enemy& e = enemy(c.type, c.hp);
        enemy_choose_attack(2, c.roll, c.cls);
        EXPECT_EQ(e.action, c.id) << "type " << c.type << " hp " << c.hp << " roll " << c.roll
                                  << " class " << c.cls;
    }
}

TEST_F(Choice, OnlyTheBossLeapsAndTheBossNeverUsesMoves60Or64)
{
    // Goes through 4 * 4 * 3 * 12 = 576 combinations. Hit points of 99 and 100 lie on both sides
    // of the boss's limit.
    for (int type = 0; type < 4; type++)
        for (int hp : {1, 99, 100, 800})
            for (int cls = 0; cls < 3; cls++)
                for (int roll = 0; roll <= 11; roll++) {
                    Enemy& e = enemy(type, hp);
                    enemy_choose_attack(2, roll, cls);
                    if (type < 3) {
                        ASSERT_NE(e.action, 68);
                    } else {
                        ASSERT_TRUE(e.action != 60 && e.action != 64);
                    }
                }
}

TEST_F(Choice, StartingAMoveCopiesItsRecordAndDrawsTheNextThreshold)
{
    g_stage = 0;
    Enemy& e = enemy(1);
    // The fields are given values a fresh move would not have, so each reset below is visible, and
    // so is each field left alone.
    e.anim_cell = 2;
    e.anim_timer = 7;
    e.hold_repeats = 1;
    e.aggression = 60;
    e.state_frames = 33;
    e.hit_player = 1;
    e.dir = -1;
    enemy_choose_attack(2, 10, 1);  // move 60: the shot
    // Row 2 of type 1 is entry 7 of the table.
    const MoveRecord& m = enemy_moves[1 * 5 + 2];
    EXPECT_EQ(e.action, 60);
    EXPECT_EQ(e.move.type, m.type);
    EXPECT_EQ(e.move.power, 3);
    EXPECT_EQ(e.move.active_cell, m.active_cell);
    EXPECT_EQ(e.move.knock_vx, m.knock_vx);
    EXPECT_EQ(e.move.box_dx, 30);
    EXPECT_EQ(e.move.box_size, 8);
    EXPECT_EQ(e.move.invulnerable, 1);
    EXPECT_EQ(e.move.launch, 1);
    EXPECT_EQ(e.anim_cell, 0);
    EXPECT_EQ(e.anim_timer, 0);
    EXPECT_EQ(e.hold_repeats, 0);
    EXPECT_EQ(e.attacking, 1);
    EXPECT_EQ(e.aggression, 0);
    EXPECT_EQ(e.state_frames, 33) << "left to the caller";
    EXPECT_EQ(e.hit_player, 1) << "left to the caller";
    EXPECT_EQ(e.dir, -1);
    // Power 3 at stage 0 gives 3 * 60 = 180, plus a random 0 to 30.
    EXPECT_GE(e.threshold, 180);
    EXPECT_LE(e.threshold, 210);
    // Facing left, the offset of 30 is subtracted before the 32 that leads to the body's centre.
    EXPECT_EQ(e.attack_box.centre_x, 100 - 30 + 32);
    EXPECT_EQ(e.attack_box.centre_y, 160 + 32);
    EXPECT_EQ(e.attack_box.size, 8);
}

TEST_F(Choice, TheThresholdGrowsWithPowerAndShrinksWithTheStage)
{
    // The base is power * (60 - 20 * stage): power 4 at stage 2 gives 4 * 20 = 80. A move without
    // power has a base of 0, leaving the random part alone.
    const struct { int stage, type, roll, cls, base; } cases[] = {
        {0, 0, 10, 0, 180},  // move 60, power 3
        {1, 2, 0, 0, 40},    // move 32, power 1
        {2, 3, 10, 0, 80},   // move 68, power 4
        {0, 1, 9, 1, 0},     // move 64, power 0
    };
    for (const auto& c : cases) {
        g_stage = c.stage;
        int lowest = 1000, highest = -1;
        // Enough draws that both ends of the 31 possible values can be expected to turn up; the
        // checks below demand exactly 0 and 30.
        for (int k = 0; k < 300; k++) {
            Enemy& e = enemy(c.type);
            enemy_choose_attack(2, c.roll, c.cls);
            lowest = std::min(lowest, e.threshold - c.base);
            highest = std::max(highest, e.threshold - c.base);
        }
        EXPECT_EQ(lowest, 0) << "stage " << c.stage << " type " << c.type;
        EXPECT_EQ(highest, 30) << "stage " << c.stage << " type " << c.type;
    }
}

TEST_F(Choice, TheAttackBoxMirrorsItsOffsetAcrossButNotDown)
{
    Enemy& e = enemy(0);
    e.x = 100.9f;
    e.y = 150.7f;
    enemy_attack_box(16, -4, 24, 2);
    // 100.9 is cut to 100, then 100 + 16 + 32 = 148. Facing left it is 100 - 16 + 32 = 116, while
    // the height stays at 150 - 4 + 32 = 178 either way.
    EXPECT_EQ(e.attack_box.centre_x, 148);
    EXPECT_EQ(e.attack_box.centre_y, 178);
    EXPECT_EQ(e.attack_box.size, 24);
    e.dir = -1;
    enemy_attack_box(16, -4, 24, 2);
    EXPECT_EQ(e.attack_box.centre_x, 116);
    EXPECT_EQ(e.attack_box.centre_y, 178);
    e.x = -10.7f;
    enemy_attack_box(0, 0, 24, 2);
    // -10.7 becomes -10, and -10 + 32 = 22; rounding down would give 21.
    EXPECT_EQ(e.attack_box.centre_x, 22) << "truncation toward zero";
}

}  // namespace
