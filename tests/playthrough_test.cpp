// A simple bot plays the whole game headless, from the title through the three stages and
// their results to the ending, as a player holding the pad would.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"
#include "platform/input.h"
#include "tests/bot.h"

#include <gtest/gtest.h>
#include <cmath>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> g_seen;  // each state entered, with its stage, in order
int g_ending_frame = -1;

void bot(int frame)
{
    if (g_seen.empty() || g_seen.back().first != g_state) g_seen.push_back({g_state, g_stage});
    int pad = 0;
    switch (g_state) {
    case state_story: pad = pad_button2; break;  // fast-forward the script
    case state_play:
        // The bot is no match for the last stage's guardian: it never loses health, so the
        // run always ends and checks the flow rather than the bot's skill.
        g_player.hp = g_player.hp_max;
        pad = g_input_lock ? (frame % 2 ? pad_button1 : 0)
                           : pad_against_nearest_enemy(frame, true);
        break;
    case state_ending:
        if (g_ending_frame < 0) g_ending_frame = frame;
        headless_close_window();
        break;
    default: pad = frame % 2 ? pad_button1 : 0; break;  // title, results: confirm
    }
    headless_set_pad_bits(pad);
}

TEST(Playthrough, ABotReachesTheEndingThroughEveryStageAndItsResults)
{
    enter_fixture_assets();
    headless_enable(1);
    headless_set_seed(11);
    headless_set_frame_limit(60000);
    headless_on_frame_start(bot);
    EXPECT_EQ(game_main(), 0);
    ASSERT_GT(g_ending_frame, 0) << "no ending within the frame limit";
    // Every stage opens with its story, fights, resumes the story and shows its results.
    const std::vector<std::pair<int, int>> want = {
        {state_title, 0},
        {state_story, 0}, {state_play, 0}, {state_story, 0}, {state_results, 0},
        {state_story, 1}, {state_play, 1}, {state_story, 1}, {state_results, 1},
        {state_story, 2}, {state_play, 2}, {state_story, 2}, {state_results, 2},
        {state_ending, 3},
    };
    EXPECT_EQ(g_seen, want);
    for (int s = 0; s < 3; s++) EXPECT_GE(g_stage_rank[s], 0) << "stage " << s;
}

}  // namespace
