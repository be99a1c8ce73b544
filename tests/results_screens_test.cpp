// The results screen with its ranks, and the pause, ending and grid screens.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"
#include "story/story.h"
#include "platform/sound.h"

#include <gtest/gtest.h>

namespace {

// Runs the results, ending, pause and grid handlers one frame at a time on a headless platform,
// then checks the globals they change and the drawing calls they log. The fixture builds a new
// game and clears the fade, the input lock and the confirm latch, so each test sets just the state
// its screen depends on. Each frame starts from an empty log, so the checks see the latest frame
// alone. The latch does carry over between frames: a press of Z counts only once the latch is back
// at 0, whether set so or cleared by a frame with Z up.
enum { key_z = 0x2C };

// Each threshold is tried on both sides: 49999 still ranks 0 and 50000 ranks 1. A rank spans 50
// 000 points up to rank 4, which has no upper end, and a negative total falls to rank 0.
TEST(Results, RankThresholds)
{
    struct Case { int total, rank; };
    const Case cases[] = {{-5, 0},      {49999, 0},  {50000, 1},  {99999, 1},
                          {100000, 2},  {149999, 2}, {150000, 3}, {199999, 3},
                          {200000, 4},  {900000, 4}};
    for (const Case& c : cases) EXPECT_EQ(rank_for_total(c.total), c.rank) << c.total;
}

struct Screens : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        g_fading = 0;
        g_input_lock = 0;
        g_confirm_latch = 0;
        headless_log_clear();
    }
    // Keys are released first because a Z set by an earlier call would otherwise stay down.
    void frame(void (*handler)(), bool z)
    {
        headless_release_all_keys();
        if (z) headless_set_key(key_z, 1);
        headless_log_clear();
        handler();
    }
};

TEST_F(Screens, ResultsTotalTheStageAndStoreItsRank)
{
    g_stage = 1;
    g_score = 12345;
    // Each hit point is worth 1000 and each gauge point 100, so the total is 77345, inside rank
    // 1's 50 000 to 99 999.
    g_player.hp = 40;
    g_player.gauge = 250;
    g_state = state_results;
    frame(results_state, false);
    // 12345 + 40 000 + 25 000
    EXPECT_EQ(g_stage_rank[1], 1);
    bool total_drawn = false;
    for (const HeadlessCall& c : calls(op_text))
        total_drawn = total_drawn || (c.a == 240 + 7 * 8 - 8 * 4 && c.b == 180 && c.text[0] == '7');
    EXPECT_TRUE(total_drawn) << "77345: its 7 of ten thousands";
    std::vector<HeadlessCall> b = calls(op_blit);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].picture, g_rank_images[1]);
    EXPECT_EQ(b[0].a, 100);
    EXPECT_EQ(b[0].b, 30);
}

TEST_F(Screens, ResultsConfirmMovesOnOnlyOnAFreshUnlockedPress)
{
    g_stage = 0;
    g_state = state_results;
    // Z is up while the latch is 1, so a handler that read the key under the lock would clear the
    // latch and show it.
    g_input_lock = 1;
    g_confirm_latch = 1;
    frame(results_state, false);
    EXPECT_EQ(g_confirm_latch, 1) << "not read while the fade locks input";
    g_input_lock = 0;
    frame(results_state, true);
    EXPECT_EQ(g_state, state_results) << "Z held from the story's confirm";
    frame(results_state, false);
    frame(results_state, true);
    EXPECT_EQ(g_state, state_story);
    EXPECT_EQ(g_stage, 1);
    EXPECT_EQ(g_script_line, 0);
    // After the third stage: the ending, with a fade-in and g_stage at 3.
    g_stage = 2;
    g_state = state_results;
    g_confirm_latch = 0;
    g_fading = 0;
    g_input_lock = 0;  // the next story's fade-in is over
    frame(results_state, true);
    EXPECT_EQ(g_state, state_ending);
    EXPECT_EQ(g_stage, 3);
    EXPECT_EQ(g_fading, 1);
}

TEST_F(Screens, EndingHintOnlyForThreeBestRanks)
{
    struct Case { int r0, r1, r2; bool hint; };
    // One rank below 4 is enough to withhold the hint, and so is the -1 that a new game leaves in
    // a stage with no result.
    const Case cases[] = {{4, 4, 4, true}, {4, 4, 3, false}, {-1, 4, 4, false}};
    for (const Case& c : cases) {
        g_stage_rank[0] = c.r0;
        g_stage_rank[1] = c.r1;
        g_stage_rank[2] = c.r2;
        g_confirm_latch = 1;
        frame(ending_state, false);
        std::vector<std::string> t = texts();
        EXPECT_EQ(t.size(), c.hint ? 5u : 4u);
        if (c.hint) {
            EXPECT_EQ(t.back(), "※タイトル画面でAボタン＋決定");
            EXPECT_EQ(calls(op_text).back().b, 160);
        }
    }
}

TEST_F(Screens, EndingConfirmReturnsToTheTitleWithANewGame)
{
    g_state = state_ending;
    g_stage = 3;
    g_stage_rank[0] = 4;
    // Music has to be playing beforehand, or the last check could not show that confirming stops
    // it.
    StartMusicFile("./bgm/ai.mid", 3);
    g_input_lock = 1;
    frame(ending_state, true);
    EXPECT_EQ(g_state, state_ending) << "not read under the lock";
    g_input_lock = 0;
    g_confirm_latch = 1;
    frame(ending_state, true);
    EXPECT_EQ(g_state, state_ending) << "held since the results";
    frame(ending_state, false);
    frame(ending_state, true);
    EXPECT_EQ(g_state, state_title);
    EXPECT_EQ(g_stage, 0);
    EXPECT_EQ(g_stage_rank[0], -1);
    EXPECT_EQ(IsMusicPlaying(), 0);
}

TEST_F(Screens, PauseListsTheControlsAndGridDrawsItsSquares)
{
    g_state = state_pause;
    // Z is down with the latch clear, a press that would count elsewhere, yet the state must stay
    // at pause.
    frame(pause_state, true);
    std::vector<HeadlessCall> t = calls(op_text);
    ASSERT_EQ(t.size(), 9u);
    EXPECT_STREQ(t[0].text, "ポーズ中");
    EXPECT_EQ(t[8].b, 190);
    EXPECT_STREQ(t[8].text, "C(空中):必殺技3(ゲージ消費)");
    EXPECT_EQ(g_state, state_pause);
    frame(grid_state, false);
    std::vector<HeadlessCall> b = calls(op_box);
    // Squares of 32 pixels fill 640 by 480: the last begins at 19 x 32 = 608 and ends at 15 x 32 =
    // 480.
    EXPECT_EQ(b.size(), 20u * 15u);
    EXPECT_EQ(b.back().a, 608);
    EXPECT_EQ(b.back().d, 480);
    EXPECT_EQ(b.back().e, 0);
}

}  // namespace
