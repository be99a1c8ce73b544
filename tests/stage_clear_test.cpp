// A stage clear through the real frame loop: from the last blow to the story, with keys
// held all through the clear and its fade-out.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"
#include "platform/input.h"
#include "tests/bot.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

struct Seen {
    int state, bright, action;
    float x, y;
    uint8_t cleared;
};
std::vector<Seen> g_frames;  // as each frame is presented
int g_clear_frame = -1;

void player_of_the_stage(int frame)
{
    int pad = 0;
    if (g_state == state_title) pad = frame % 2 ? pad_button1 : 0;
    else if (g_state == state_story) pad = g_clear_frame < 0 ? pad_button2 : 0;
    else if (g_state == state_play) {
        g_player.hp = g_player.hp_max;
        // Once the stage is won, walk, attack and jump with everything held down.
        pad = g_stage_cleared ? pad_right | pad_button1 | pad_button2 | pad_button3
                              : g_input_lock ? 0 : pad_against_nearest_enemy(frame, false);
    }
    headless_set_pad_bits(pad);
    if (g_clear_frame >= 0 && g_state == state_story) headless_close_window();
}

void watch(int frame)
{
    if (g_clear_frame < 0 && g_state == state_play && g_stage_cleared) g_clear_frame = frame;
    g_frames.push_back({g_state, g_bright, g_player.action, g_player.x, g_player.y,
                        g_stage_cleared});
}

TEST(StageClear, FromTheLastBlowTheVictoryPoseHoldsAndTheStoryStartsWhenTheFadeIsDark)
{
    enter_fixture_assets();
    headless_enable(1);
    headless_set_seed(3);
    headless_set_frame_limit(20000);
    headless_on_frame_start(player_of_the_stage);
    headless_on_present(watch);
    EXPECT_EQ(game_main(), 0);
    headless_on_frame_start(nullptr);
    headless_on_present(nullptr);
    ASSERT_GE(g_clear_frame, 0) << "the stage was not cleared";

    const Seen& at_clear = g_frames[g_clear_frame];
    int story = -1;
    for (int f = g_clear_frame; f < (int)g_frames.size(); f++) {
        SCOPED_TRACE(f - g_clear_frame);
        const Seen& s = g_frames[f];
        if (s.state == state_story) {
            story = f;
            break;
        }
        // Whatever is held, the heroine stands in her victory pose where she won.
        ASSERT_EQ(s.state, state_play);
        EXPECT_EQ(s.action, action_victory);
        EXPECT_EQ(s.x, at_clear.x);
        EXPECT_EQ(s.y, at_clear.y);
        EXPECT_GT(s.bright, 10) << "dark, yet still the stage";
    }
    ASSERT_GE(story, 0) << "the story never started";
    // The pose's last cell after 30 frames, then 49 steps of fade: the story starts in
    // the frame the fade reaches 10.
    EXPECT_EQ(g_frames[story].bright, 10);
    EXPECT_EQ(story - g_clear_frame, 30 + 49);
}

}  // namespace
