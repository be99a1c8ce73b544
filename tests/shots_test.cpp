// Enemy projectiles: firing, the box rule, flight, the world's bounds and the drawing.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>

namespace {

// Fires enemy projectiles into the three slots of g_shots, advances them with shots_pass or whole
// play frames, and checks position, hit box, lifetime and picture. A shot's position is the top
// left corner of its 32-pixel picture, while spawn_shot takes the centre, so the expected
// positions lie 16 below the arguments. One pass both moves and draws, which is why the drawing
// checks read the log after the shot has already moved 1.5. The fixture's new game gives each test
// fresh pictures and an empty log.
struct Shots : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        headless_log_clear();
    }
};

// Right and bottom lie one past the last pixel, so right - left equals the side: a box of 8 around
// 100 runs from 96 to 104.
void expect_box(const HitBox& b, int l, int t, int r, int bo, int cx, int cy, int size)
{
    EXPECT_EQ(b.left, l);
    EXPECT_EQ(b.top, t);
    EXPECT_EQ(b.right, r);
    EXPECT_EQ(b.bottom, bo);
    EXPECT_EQ(b.centre_x, cx);
    EXPECT_EQ(b.centre_y, cy);
    EXPECT_EQ(b.size, size);
}

TEST_F(Shots, ResetLeavesThreeIdleSlotsWithAOnePixelBox)
{
    // A shot is fired first so that the reset has a used slot to clear.
    spawn_shot(100, 100, 8, -1, 2);
    reset_shots();
    for (const Shot& s : g_shots) {
        EXPECT_EQ(s.active, 0);
        EXPECT_EQ(s.x, 0.0f);
        EXPECT_EQ(s.dir, 1);
        EXPECT_EQ(s.speed, 1.0f);
        EXPECT_EQ(s.sprite_row, 0);
        expect_box(s.box, 16, 16, 17, 17, 16, 16, 1);
    }
}

TEST_F(Shots, AShotIsCentredOnItsPointAndMovesOneAndAHalfAPass)
{
    spawn_shot(100.0f, 192.0f, 8, 1, 0);
    const Shot& s = g_shots[0];
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.x, 84.0f);
    EXPECT_EQ(s.y, 176.0f);
    EXPECT_EQ(s.speed, 1.5f);
    expect_box(s.box, 96, 188, 104, 196, 100, 192, 8);
    // The box follows the position cut to whole pixels: 85.5 counts as 85, the centre becomes 85 +
    // 16 = 101 and the left edge 101 - 4 = 97.
    shots_pass();
    EXPECT_EQ(s.x, 85.5f);
    EXPECT_EQ(s.y, 176.0f);
    expect_box(s.box, 97, 188, 105, 196, 101, 192, 8);
    // An odd side is still exactly that many pixels across.
    spawn_shot(100.0f, 100.0f, 7, 1, 0);
    expect_box(g_shots[1].box, 97, 97, 104, 104, 100, 100, 7);
    // Truncation toward zero: -3.5 counts as -3.
    spawn_shot(12.5f, 100.0f, 8, 1, 0);
    // 12.5 - 16 is -3.5, and -3 + 16 gives 13; rounding down instead would give 12.
    EXPECT_EQ(g_shots[2].box.centre_x, 13);
}

TEST_F(Shots, AFourthShotIsLostAndAFreedSlotIsTakenFirst)
{
    spawn_shot(100, 100, 8, 1, 0);
    spawn_shot(200, 100, 8, 1, 1);
    spawn_shot(300, 100, 8, 1, 0);
    spawn_shot(400, 100, 8, -1, 1);
    EXPECT_EQ(g_shots[0].x, 84.0f);
    EXPECT_EQ(g_shots[1].x, 184.0f);
    EXPECT_EQ(g_shots[2].x, 284.0f);
    // Freeing the middle slot shows that the search takes the first idle slot, rather than the one
    // after the last used.
    g_shots[1].active = 0;
    spawn_shot(500, 100, 8, -1, 1);
    EXPECT_EQ(g_shots[1].x, 484.0f);
    EXPECT_EQ(g_shots[1].dir, -1);
    EXPECT_EQ(g_shots[0].x, 84.0f);
}

TEST_F(Shots, AShotLeavesOnlyWhenPastTheWorldsEdge)
{
    // In the third row -5 - 12 x 1.5 = -23 is still within the bound of 24, and the next pass
    // reaches -24.5 and frees the slot.
    const struct { float x; int dir, size, passes_in_play; } cases[] = {
        {637.0f, 1, 8, 2},    // 638.5, 640 (still in), 641.5 out
        {-5.0f, -1, 8, 2},    // -6.5, -8 (still in), -9.5 out
        {-5.0f, -1, 24, 12},  // the bound is the box side, not the picture's 32
    };
    for (const auto& c : cases) {
        reset_shots();
        // Adding 16 cancels the centring, so the shot starts with its corner exactly at c.x.
        spawn_shot(c.x + 16.0f, 100.0f, c.size, c.dir, 0);
        int passes = 0;
        for (; passes < 100; passes++) {
            shots_pass();
            if (!g_shots[0].active) break;
        }
        EXPECT_EQ(passes, c.passes_in_play) << "from " << c.x;
        EXPECT_EQ(g_shots[0].x, 0.0f);
    }
    // Off screen but inside the world it flies on.
    reset_shots();
    g_scroll = 0.0f;
    spawn_shot(500.0f, 100.0f, 8, 1, 0);
    // Sixty passes carry it from 484 to 574, past a 320-pixel screen but short of the world's 640.
    for (int k = 0; k < 60; k++) shots_pass();
    EXPECT_EQ(g_shots[0].active, 1);
    EXPECT_GT(g_shots[0].x, 320.0f);
}

TEST_F(Shots, TheClockPicksOneUnmirroredFrameForEveryShot)
{
    g_scroll = -0.5f;
    spawn_shot(9.2f + 16.0f, 116.0f, 8, 1, 1);  // at 10.7 after the pass
    spawn_shot(216.0f, 50.0f, 8, -1, 1);
    // A frame lasts 100 ms and four make a cycle, so 250 ms is frame 2 and 400 ms is frame 0
    // again. The two large values need the clock treated as unsigned: 2147483748 / 100 is
    // 21474837, which leaves 1 when divided by 4.
    const struct { uint32_t ms; int frame; } cases[] = {
        {0, 0}, {99, 0}, {100, 1}, {250, 2}, {399, 3}, {400, 0}, {4294967295u, 0},
        {2147483748u, 1},
    };
    for (const auto& c : cases) {
        headless_set_clock(c.ms);
        headless_log_clear();
        shots_pass();
        std::vector<HeadlessCall> b = calls(op_blit);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_TRUE(calls(op_blit_mirrored).empty());
        for (const HeadlessCall& call : b)
            EXPECT_EQ(call.picture, g_shot_images[4 + c.frame]) << c.ms << " ms";
    }
    headless_set_clock(0);
    headless_log_clear();
    reset_shots();
    spawn_shot(9.2f + 16.0f, 116.0f, 8, 1, 1);
    shots_pass();
    std::vector<HeadlessCall> b = calls(op_blit);
    ASSERT_EQ(b.size(), 1u);
    // 10 - 0 gives 10; subtracting before truncating would give 11.2 and draw at 11.
    EXPECT_EQ(b[0].a, 10) << "10.7 and -0.5 each truncated first";
    EXPECT_EQ(b[0].b, 100);
    EXPECT_EQ(b[0].c, 1) << "transparent";
    EXPECT_TRUE(calls(op_box).empty()) << "no debug outline";
}

TEST_F(Shots, ShotsFlyThroughHitStopWhileTheFightersStandStill)
{
    g_input_lock = 0;
    g_fading = 0;
    g_frame = 1;
    spawn_shot(116.0f, 180.0f, 8, 1, 0);
    float enemy_x = g_enemies[0].x;
    float player_x = g_player.x;
    // The counter falls by one a frame, 13 to 1 over the twelve, while the shot still gains 12 x
    // 1.5 = 18.
    g_hitstop = 13;  // freezes the next 12 frames
    for (int f = 0; f < 12; f++) play_frame();
    EXPECT_EQ(g_hitstop, 1);
    EXPECT_EQ(g_shots[0].x, 100.0f + 18.0f);
    EXPECT_EQ(g_enemies[0].x, enemy_x);
    EXPECT_EQ(g_player.x, player_x);
}

TEST_F(Shots, AShotInFlightAtTheClearFliesOnInTheNextStage)
{
    g_stage = 0;
    spawn_shot(300.0f, 180.0f, 8, -1, g_stage);
    // Starting a stage does not reset the shots, and this one keeps the sprite row it was fired
    // with, not the new stage's.
    go_stage(1);
    EXPECT_EQ(g_shots[0].active, 1);
    EXPECT_EQ(g_shots[0].x, 284.0f);
    EXPECT_EQ(g_shots[0].sprite_row, 0);
}

}  // namespace
