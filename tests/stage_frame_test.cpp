// Stage set-up, the play frame's hit-stop and order, and the scrolling backdrop.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>

namespace {

// Exercises stage set-up, single play frames and the backdrop through globals and the log of
// platform calls. A frozen frame still draws, so drawing cannot tell whether the update ran;
// update_ran() uses the game-over cursor as a probe instead. That probe answers only with
// g_player.game_over and g_input_lock set, which a test has to do before calling it.
enum { key_down = 0xD0 };

struct Stage : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        headless_log_clear();
    }
};

TEST_F(Stage, SetUpPresentsDarkStartsTheFadeAndTakesTheEnemyCount)
{
    const int counts[3] = {2, 10, 1};
    for (int s = 0; s < 3; s++) {
        headless_log_clear();
        // Every value here differs from what set-up must leave, so a skipped reset shows up in the
        // second and third rounds as well.
        g_frame = 99;
        g_scroll = -50.0f;
        g_evening = 1;
        g_slow_motion = 1;
        g_menu_cursor = 1;
        g_stage_cleared = 1;
        g_killed = 3;
        g_spawned = 4;
        g_fading = 0;
        stage_setup(s);
        // Guards the two entries read next. Their order matters: brightness 0 has to be set before
        // the present for that frame to come out dark.
        ASSERT_GE(headless_log_count(), 2);
        EXPECT_EQ(headless_log_entry(0)->op, op_brightness);
        EXPECT_EQ(headless_log_entry(0)->a, 0);
        EXPECT_EQ(headless_log_entry(1)->op, op_present);
        EXPECT_EQ(g_stage, s);
        EXPECT_EQ(g_stage_total, counts[s]);
        EXPECT_EQ(g_spawn_limit, counts[s]);
        EXPECT_EQ(g_bright, 10);
        EXPECT_EQ(g_fading, 1);
        EXPECT_EQ(g_input_lock, 1);
        EXPECT_EQ(g_frame, 0);
        EXPECT_EQ(g_scroll, 0.0f);
        EXPECT_EQ(g_evening, 0);
        EXPECT_EQ(g_slow_motion, 0);
        EXPECT_EQ(g_menu_cursor, 0);
        EXPECT_EQ(g_stage_cleared, 0);
        EXPECT_EQ(g_killed, 0);
        EXPECT_EQ(g_spawned, 0);
    }
}

TEST_F(Stage, BackdropIsTwoOpaqueCopiesAtTheCameraModulo320)
{
    struct Case { float scroll; int first; };
    // The camera is cut to a whole number toward zero, then taken modulo 320: -512 gives -192, so
    // the copies start at -192 and 128 and together cover x 0 to 319.
    const Case cases[] = {
        {0.0f, 0}, {-320.0f, 0}, {-319.5f, -319}, {-0.9f, 0}, {-1.0f, -1}, {-512.0f, -192},
        {-160.7f, -160},
    };
    for (const Case& c : cases) {
        headless_log_clear();
        g_scroll = c.scroll;
        draw_background();
        std::vector<HeadlessCall> b = calls(op_blit);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[0].a, c.first) << c.scroll;
        EXPECT_EQ(b[1].a, c.first + 320) << c.scroll;
        EXPECT_EQ(b[0].b, 0);
        EXPECT_EQ(b[0].c, 0) << "opaque";
        EXPECT_EQ(b[0].picture, g_background_images[g_stage]);
    }
    g_evening = 1;
    headless_log_clear();
    draw_background();
    EXPECT_EQ(calls(op_blit)[0].picture, g_evening_image);
}

// Whether this play frame ran its update step: the game-over menu, read only in the
// update while input is locked, moves the cursor.
bool update_ran()
{
    g_menu_cursor = 0;
    headless_set_key(key_down, 1);
    play_frame();
    headless_release_all_keys();
    return g_menu_cursor == 1;
}

TEST_F(Stage, HitStopOfNFreezesTheNextNMinusOneFrames)
{
    g_player.game_over = 1;
    g_input_lock = 1;
    g_fading = 0;
    g_hitstop = 0;
    EXPECT_TRUE(update_ran());
    EXPECT_EQ(g_hitstop, 0) << "counted down to -1 and set back to 0";
    g_hitstop = 12;  // as a hit in frame f would leave it
    // The count drops before it is tested: 12 is down to 1 after eleven frozen frames, and the
    // twelfth brings it to 0 and updates.
    for (int f = 1; f <= 11; f++) EXPECT_FALSE(update_ran()) << "frame f+" << f;
    EXPECT_TRUE(update_ran()) << "frame f+12";
    g_hitstop = 1;
    EXPECT_TRUE(update_ran()) << "a hit-stop of 1 freezes nothing";
}

TEST_F(Stage, FrozenFramesStillDrawInOrder)
{
    g_hitstop = 5;
    g_scroll = -10.0f;
    play_frame();
    std::vector<HeadlessCall> b = calls(op_blit);
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b[0].picture, g_background_images[0]);
    EXPECT_EQ(b[0].a, -10);
}

TEST_F(Stage, LockedWithoutGameOverReadsNoInput)
{
    g_player.game_over = 0;
    g_input_lock = 1;
    g_hitstop = 0;
    // No hit-stop is active, so false here means that the key went unread, not that the frame was
    // frozen.
    EXPECT_FALSE(update_ran());
}

TEST_F(Stage, AStageEnteredThroughGoStageFadesInOverItsBackdrop)
{
    go_stage(2);
    EXPECT_EQ(g_state, state_play);
    EXPECT_EQ(g_bright, 10);
    EXPECT_EQ(g_fading, 1);
    // Drops the calls made by set-up, so that the first blit found below is the play frame's
    // backdrop.
    headless_log_clear();
    fade_step();
    play_frame();
    std::vector<HeadlessCall> b = calls(op_blit);
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b[0].picture, g_background_images[2]);
    EXPECT_EQ(g_bright, 15);
}

}  // namespace
