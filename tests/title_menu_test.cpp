// The title screen and the two-item menu it shares with the game-over box.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"
#include "story/story.h"

#include <gtest/gtest.h>

namespace {

// Drives the title one frame at a time with chosen keys held, then checks the state, stage and
// cursor it leads to and the calls it draws. The confirm latch links the frames: holding Z sets
// it, a frame without Z clears it, and while it is set Z does nothing. Tests that confirm twice
// therefore clear it or release Z in between. The last test calls the shared menu input directly,
// from a running stage.
enum { key_z = 0x2C, key_c = 0x2E, key_a = 0x1E, key_up = 0xC8, key_down = 0xD0 };

struct Title : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        g_state = state_title;
        g_fading = 0;
        g_input_lock = 0;
        g_confirm_latch = 0;
    }
    // One title frame with these keys held.
    void frame(const std::vector<int>& keys)
    {
        headless_release_all_keys();
        for (int k : keys) headless_set_key(k, 1);
        title_state();
    }
};

TEST_F(Title, ZStartsTheFirstStagesStory)
{
    frame({key_z});
    EXPECT_EQ(g_state, state_story);
    EXPECT_EQ(g_stage, 0);
    EXPECT_EQ(g_script_line, 0);
}

// With both keys held, C wins over A. Z is down in every case, so the latch has to be cleared by
// hand or the second case would be taken for a held key.
TEST_F(Title, CAndAChooseTheSecondAndThirdStage)
{
    struct Case { std::vector<int> keys; int stage; };
    const Case cases[] = {
        {{key_z, key_c}, 1}, {{key_z, key_a}, 2}, {{key_z, key_c, key_a}, 1}, {{key_z}, 0},
    };
    for (const Case& c : cases) {
        new_game(-1);
        g_state = state_title;
        g_fading = 0;
        g_confirm_latch = 0;
        frame(c.keys);
        EXPECT_EQ(g_state, state_story);
        EXPECT_EQ(g_stage, c.stage);
    }
}

TEST_F(Title, APressDuringTheFadeIsUsedUpAndZMustBePressedAgain)
{
    g_fading = 1;
    frame({key_z});
    EXPECT_EQ(g_state, state_title);
    EXPECT_EQ(g_confirm_latch, 1);
    g_fading = 0;
    frame({key_z});  // still held after the fade: nothing
    EXPECT_EQ(g_state, state_title);
    frame({});
    EXPECT_EQ(g_confirm_latch, 0);
    frame({key_z});
    EXPECT_EQ(g_state, state_story);
}

// The last frame starts with the cursor on item 1. Up moves it to 0 before Z is looked at, so the
// story starts; in the opposite order Z would end the process.
TEST_F(Title, TheCursorMovesBeforeTheConfirm)
{
    frame({key_down});
    EXPECT_EQ(g_menu_cursor, 1);
    frame({key_up, key_down});
    EXPECT_EQ(g_menu_cursor, 0) << "up wins over down";
    frame({key_down});
    frame({key_up, key_z});
    EXPECT_EQ(g_state, state_story) << "up and Z together confirm item 0";
}

TEST_F(Title, TheSecondItemEndsTheProcessWithCode1)
{
    frame({key_down});
    // The frame runs in a child process, so its exit is observed without ending the test run.
    EXPECT_EXIT(frame({key_z}), ::testing::ExitedWithCode(1), "");
}

TEST_F(Title, DrawsThePictureTheBlinkingPromptAndBothItems)
{
    headless_set_clock(0);
    headless_log_clear();
    frame({});
    std::vector<HeadlessCall> boxes = calls(op_box);
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].colour, 0x373737u);  // the grey backdrop, (55, 55, 55)
    std::vector<HeadlessCall> blits = calls(op_blit);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].picture, g_title_image);
    EXPECT_EQ(blits[0].c, 1);
    std::vector<HeadlessCall> text = calls(op_text);
    ASSERT_EQ(text.size(), 3u);
    EXPECT_STREQ(text[0].text, "-PUSH Z KEY-");
    EXPECT_EQ(text[0].a, 112);
    EXPECT_EQ(text[0].b, 150);
    EXPECT_STREQ(text[1].text, "はじめる");
    EXPECT_EQ(text[1].a, 135);
    EXPECT_EQ(text[1].b, 190);
    EXPECT_STREQ(text[2].text, "おわる");
    EXPECT_EQ(text[2].a, 140);
    EXPECT_EQ(text[2].b, 210);
    // Hidden for the next 500 ms of the clock.
    headless_set_clock(500);
    headless_log_clear();
    frame({});
    EXPECT_EQ(calls(op_text).size(), 2u);
    // 999 is the last hidden millisecond and 1000 the first visible one. Two texts remain while
    // the prompt is hidden, the menu items.
    headless_set_clock(999);
    headless_log_clear();
    frame({});
    EXPECT_EQ(calls(op_text).size(), 2u);
    headless_set_clock(1000);
    headless_log_clear();
    frame({});
    EXPECT_EQ(calls(op_text).size(), 3u);
}

// Outside the title, item 0 goes straight to play and keeps the stage and its rank, while item 1
// goes back to the title, with stage 0 and the rank at -1. Down and Z can share one call because
// the cursor moves first.
TEST_F(Title, TheGameOverMenuRetriesOrReturnsToTheTitle)
{
    go_stage(1);
    g_stage_rank[1] = 2;
    g_fading = 0;
    g_confirm_latch = 0;
    headless_set_key(key_z, 1);
    menu_input();
    EXPECT_EQ(g_state, state_play);
    EXPECT_EQ(g_stage, 1) << "retry keeps the stage";
    EXPECT_EQ(g_stage_rank[1], 2);

    // The retry was confirmed with Z held, so the latch must be cleared before another press can
    // count.
    g_fading = 0;
    g_confirm_latch = 0;
    headless_release_all_keys();
    headless_set_key(key_down, 1);
    headless_set_key(key_z, 1);
    menu_input();
    EXPECT_EQ(g_state, state_title);
    EXPECT_EQ(g_stage, 0);
    EXPECT_EQ(g_stage_rank[1], -1);
}

}  // namespace
