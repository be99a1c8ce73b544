// Hit sparks and the stage overlay: banner, clear sequence and game-over box.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"
#include "story/story.h"

#include <gtest/gtest.h>

namespace {

// Checks the hit sparks and the overlay of a stage by calling their step functions directly and
// reading back the platform's log of draw calls. Each test sets the globals that choose a branch,
// then runs single passes. Timers and spark slots carry over between the passes of a test, while
// the log is cleared before a pass so that it holds that pass alone.
struct Action : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        for (int i = 0; i < 3; i++) g_spark_images[i] = 200 + i;  // to recognise the cells
        headless_log_clear();
    }
};

TEST_F(Action, SparkPlaysFifteenPassesWithItsRisingCount)
{
    reset_sparks();
    // The camera is cut toward zero before it is added: the spark spawned at 100 is stored at 84
    // and shown at 84 - 40 = 44, where rounding -40.6 to -41 would give 43.
    g_scroll = -40.6f;
    spawn_spark(100, 150, 3);
    EXPECT_EQ(g_sparks[0].x, 84);
    EXPECT_EQ(g_sparks[0].y, 134);
    std::vector<int> cells;
    for (int pass = 1; pass <= 16; pass++) {
        headless_log_clear();
        sparks_update_draw();
        std::vector<HeadlessCall> b = calls(op_blit), t = calls(op_text);
        if (pass == 16) {
            EXPECT_TRUE(b.empty());
            break;
        }
        ASSERT_EQ(b.size(), 1u);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(b[0].a, 44);
        EXPECT_EQ(b[0].b, 134);
        EXPECT_EQ(t[0].a, 44);
        EXPECT_EQ(t[0].b, 134 - pass);
        EXPECT_STREQ(t[0].text, "3hit");
        cells.push_back(b[0].picture - 200);
    }
    std::vector<int> expected = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(g_sparks[0].active, 0);
}

TEST_F(Action, AFourthSparkIsDroppedAndTheLowestFreeSlotIsTaken)
{
    reset_sparks();
    spawn_spark(10, 10, 1);
    spawn_spark(20, 20, 2);
    spawn_spark(30, 30, 0);
    // The slots are full here, so this spark must vanish instead of overwriting one; no other
    // spark has a count of 9, which would give it away.
    spawn_spark(40, 40, 9);
    EXPECT_EQ(g_sparks[2].hits, 0);
    for (const Spark& s : g_sparks) EXPECT_NE(s.hits, 9);
    headless_log_clear();
    sparks_update_draw();
    EXPECT_EQ(calls(op_text).size(), 2u) << "a count of 0 shows no text";
    g_sparks[0].active = 0;
    g_sparks[2].active = 0;
    spawn_spark(50, 50, 5);
    EXPECT_EQ(g_sparks[0].hits, 5);
}

// One overlay pass with the input lock as given.
void overlay(uint8_t lock)
{
    g_input_lock = lock;
    headless_log_clear();
    stage_overlay();
}

bool text_drawn(const char* t)
{
    // Compares whole strings, so "STAGE 1 CLEAR" does not count as "STAGE 1".
    for (const std::string& s : texts())
        if (s == t) return true;
    return false;
}

TEST_F(Action, BannerBlinksWhileTheLockLastsAndTimesOutAt90)
{
    g_killed = 0;
    g_stage_total = 2;
    g_frame = 0;
    g_line_timer = 0;
    std::vector<int> shown;
    for (int f = 1; f <= 45; f++) {
        overlay(1);
        if (text_drawn("STAGE 1")) shown.push_back(g_frame);
    }
    std::vector<int> expected;
    // The ranges are the frames where g_frame % 18 is at most 8: 8 and 18 show the banner, 9 and
    // 17 do not.
    for (int f = 1; f <= 45; f++)
        if ((f >= 1 && f <= 8) || (f >= 18 && f <= 26) || (f >= 36 && f <= 44)) expected.push_back(f);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(g_line_timer, 45);
    // One pass short of the limit: the next makes 90, which lifts the brightness to full, releases
    // the lock and restarts the timer at 0.
    g_line_timer = 89;
    g_bright = 100;
    overlay(1);
    EXPECT_EQ(g_bright, 255);
    EXPECT_EQ(g_input_lock, 0);
    EXPECT_EQ(g_line_timer, 0);
    EXPECT_TRUE(calls(op_box).empty()) << "no band in that frame";
    overlay(0);
    EXPECT_TRUE(calls(op_box).empty()) << "no banner without the lock";
}

TEST_F(Action, StageClearWaitsForTheGroundThenFadesOutToTheStory)
{
    g_state = state_play;
    g_stage_total = 2;
    g_killed = 3;  // more than the total clears as well
    g_player.airborne = 1;
    overlay(0);
    EXPECT_EQ(g_stage_cleared, 0);
    g_player.airborne = 0;
    g_player.attacking = 1;
    overlay(0);
    EXPECT_EQ(g_stage_cleared, 0);
    g_player.attacking = 0;
    g_slow_motion = 1;
    // A cell other than 0 is needed to show that the clear restarts the animation.
    g_player.anim_cell = 2;
    g_player.anim_cells = 4;
    overlay(0);
    EXPECT_EQ(g_stage_cleared, 1);
    EXPECT_EQ(g_player.action, action_victory);
    EXPECT_EQ(g_player.anim_cell, 0);
    EXPECT_EQ(g_input_lock, 1);
    EXPECT_EQ(g_slow_motion, 0);
    EXPECT_TRUE(text_drawn("STAGE 1 CLEAR"));
    EXPECT_FALSE(text_drawn("STAGE 1")) << "no banner once cleared";
    // The victory pose on its last cell: fade out while lit, the story once dark.
    g_player.anim_cell = 3;
    // Both passes from here begin with no fade running, and the brightness picks the step: 255
    // starts the fade-out, 10 switches to the story.
    g_bright = 255;
    g_fading = 0;
    g_script_line = 29;
    overlay(1);
    EXPECT_EQ(g_fading, 1);
    EXPECT_EQ(g_state, state_play);
    g_bright = 10;
    g_fading = 0;
    overlay(1);
    EXPECT_EQ(g_state, state_story);
    EXPECT_EQ(g_script_line, 29) << "the story resumes after the stage line";
}

TEST_F(Action, GameOverBoxWithItsCursorAndAStillBannerTimer)
{
    g_player.game_over = 1;
    // If the banner timer still ran during game over, the first pass would reach 90 and clear the
    // lock.
    g_line_timer = 89;
    for (int cursor = 0; cursor < 2; cursor++) {
        g_menu_cursor = cursor;
        overlay(1);
        EXPECT_TRUE(text_drawn("GAME OVER"));
        EXPECT_TRUE(text_drawn("RETRY"));
        EXPECT_TRUE(text_drawn("EXIT"));
        // Other boxes may be drawn too, so one match is enough: y 150 to 170 for cursor 0, 170 to
        // 190 for cursor 1.
        bool bar = false;
        for (const HeadlessCall& c : calls(op_box))
            bar = bar || (c.colour == g_red_colour && c.b == 150 + 20 * cursor &&
                          c.d == 170 + 20 * cursor && c.a == 0 && c.c == 320);
        EXPECT_TRUE(bar) << cursor;
    }
    EXPECT_EQ(g_input_lock, 1) << "the banner timer does not unlock the menu";
}

}  // namespace
