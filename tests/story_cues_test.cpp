// The story's direction where its results are exact: falls, bumps, walks and the last pan.
#include "tests/harness.h"
#include "story/story.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>

namespace {

// Drives the story one frame at a time and checks where script lines put the actors and the
// camera. Tests jump to a line with enter(), which leaves the actors and g_scroll as they were, so
// a line that places actors has to run for a frame before a later line that moves them. Keys are
// released in SetUp, so no key press moves a line on.
struct Cues : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        headless_release_all_keys();
        new_game(-1);
        g_state = state_story;
        headless_log_clear();
    }
    // Makes a line current as an advance would, with the screen fully lit.
    void enter(int stage, int line)
    {
        g_stage = stage;
        g_script_line = line;
        g_revealed = 0;
        g_line_timer = 0;
        g_bright = 255;
        g_fading = 0;
    }
    // Runs story frames while the line stays current; the frame on which it changed.
    int run_until_left(int line, int limit)
    {
        for (int f = 1; f <= limit; f++) {
            story_state();
            if (g_script_line != line) return f;
        }
        return -1;
    }
};

TEST_F(Cues, MeadowFallEndsItsLineOnTheFortyFirstFrame)
{
    enter(1, 7);
    story_state();  // まるぼ waits above, hidden
    EXPECT_EQ(g_actors[2].y, 120.0f);
    EXPECT_EQ(g_actors[2].visible, 0);
    enter(1, 10);
    // One pixel a frame takes the fall from 120 to 160 on frame 40 with the line still current;
    // the frame after that changes both line and pose.
    for (int f = 1; f <= 40; f++) {
        story_state();
        ASSERT_EQ(g_script_line, 10) << "frame " << f;
        ASSERT_EQ(g_actors[2].y, 120.0f + f);
        ASSERT_EQ(g_actors[2].anim_base, 8);
    }
    EXPECT_EQ(g_actors[2].visible, 1);
    story_state();
    EXPECT_EQ(g_script_line, 11);
    EXPECT_EQ(g_actors[2].y, 160.0f);
    EXPECT_EQ(g_actors[2].anim_base, 14);
}

TEST_F(Cues, MeadowBumpPushesHerBackFortyFivePixelsOverFifteenFrames)
{
    enter(1, 20);
    // Three frames each of 5, 4, 3, 2 and 1 pixels make 45, so she goes from 200 to 155 and then
    // stays.
    g_actors[0].x = 200;
    std::vector<int> steps;
    for (int f = 1; f <= 20; f++) {
        float before = g_actors[0].x;
        story_state();
        steps.push_back((int)(before - g_actors[0].x));
    }
    EXPECT_EQ(steps, (std::vector<int>{5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g_actors[0].anim_base, 12);
    EXPECT_EQ(g_actors[2].anim_base, 22);
}

TEST_F(Cues, MeadowWalkEndsItsLineOnceWithin32Pixels)
{
    enter(1, 36);
    story_state();  // she at 96, まるぼ at 192
    enter(1, 40);
    // The gap starts at 192 - 96 = 96 and closes by a pixel a frame, so it is down to 32 after 64
    // frames.
    EXPECT_EQ(run_until_left(40, 200), 64);
    EXPECT_EQ(g_script_line, 41);
    EXPECT_EQ(g_actors[2].x - g_actors[0].x, 32.0f);
    // Line 41 does not end by itself: the golem's drop plays out.
    EXPECT_EQ(run_until_left(41, 100), -1);
    EXPECT_EQ(g_actors[0].y, 160.0f);
    EXPECT_EQ(g_actors[3].y, 160.0f);
}

TEST_F(Cues, VillageHeroineComesInFromJustOffTheLeftEdge)
{
    actor_place(1, 200, 0, 1, 1);
    enter(0, 4);
    // This puts the screen's left edge at stage x 37.5; 64 to the left of it is -26.5, and the
    // first step makes that -25.5.
    g_scroll = -37.5f;
    story_state();
    EXPECT_EQ(g_actors[0].x, 37.5f - 64 + 1) << "placed, then one step toward ずび";
    EXPECT_EQ(g_actors[0].visible, 1);
}

TEST_F(Cues, RuinsDuskPansToTheStrangerAndHoldsHimAt128)
{
    enter(2, 71);
    g_scroll = 0;
    for (int f = 0; f < 3; f++) story_state();
    EXPECT_EQ(g_bright, 255) << "its \"#\" comes second: no fade-in";
    for (int a : {0, 2, 3, 6}) EXPECT_EQ(g_actors[a].visible, 0) << a;
    EXPECT_EQ(g_actors[11].visible, 1);
    EXPECT_EQ(g_actors[11].x, 640.0f);
    EXPECT_EQ(g_evening, 1);
    enter(2, 74);
    for (int f = 0; f < 30; f++) story_state();
    EXPECT_EQ(g_scroll, 0.0f) << "he speaks unseen first";
    enter(2, 75);
    // The pan moves one pixel a frame. The 412 pixels left after this loop fit within the 500
    // frames below, and stopping at -512 shows him at 640 - 512 = 128.
    for (int f = 0; f < 100; f++) story_state();
    EXPECT_EQ(g_scroll, -100.0f);
    enter(2, 79);
    for (int f = 0; f < 500; f++) story_state();
    EXPECT_EQ(g_scroll, -512.0f) << "the pan stops with him at screen x 128";
    enter(2, 80);
    g_scroll = -3;
    story_state();
    EXPECT_EQ(g_scroll, -512.0f);
    EXPECT_EQ(g_actors[11].anim_base, 21);
}

}  // namespace
