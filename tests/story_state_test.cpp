// The story frame: input gating, draw order, actor drawing and actions, camera moves.
#include "tests/harness.h"
#include "story/story.h"
#include "shell/shell.h"
#include "action/action.h"
#include "platform/graphics.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace {

// Runs the story frame against a headless platform and checks the globals and the log of drawing
// calls it leaves behind. The fixture starts each test from a new game, fully lit, on a quiet
// script line. Tests then change a few globals, call story_state() once or a few times, and read
// the log in drawing order. Actor actions and the two camera moves are also called directly,
// without a frame. The last test runs the whole game loop instead, with a hook that works the keys
// each frame.
enum { key_z = 0x2C, key_x = 0x2D };

struct Story : ::testing::Test {
    HeadlessPlatform pf;
    // The story globals are set after new_game() so that its own starting values cannot replace
    // them. The log is cleared last, so a test sees the calls of its own frames only.
    void SetUp() override
    {
        enter_fixture_assets();
        headless_release_all_keys();
        new_game(-1);
        g_state = state_story;
        g_bright = 255;
        g_fading = 0;
        // Stage 0 line 40 is empty and has no direction: a quiet line to draw on.
        g_script_line = 40;
        headless_log_clear();
    }
};

TEST_F(Story, InputIsReadOnlyWhenFullyLitAndNoFadeRuns)
{
    struct Case { int bright; uint8_t fading; bool read; };
    for (Case c : {Case{255, 0, true}, Case{250, 0, false}, Case{255, 1, false}}) {
        g_script_line = 40;
        g_bright = c.bright;
        g_fading = c.fading;
        g_confirm_latch = 0;
        g_line_timer = 7;
        headless_set_key(key_z, 1);
        story_state();
        EXPECT_EQ(g_script_line, c.read ? 41 : 40) << c.bright << "/" << (int)c.fading;
        EXPECT_EQ(g_confirm_latch, c.read ? 1 : 0) << "the latch waits for a read frame";
        EXPECT_EQ(g_line_timer, c.read ? 1 : 8) << "counted after the input";
    }
}

// The log is compared as one sequence, because later calls paint over earlier ones. Actors go from
// the higher index to the lower, so where they overlap actor 5 covers actor 9. The entry numbers
// used below are positions in this list: 3 and 5 are the two sprites, 7 and 8 the window boxes.
TEST_F(Story, DrawsBackdropActorsCaptionWindowThenText)
{
    g_stage = 1;
    g_script_line = 0;
    g_revealed = 3;  // "#" and one unit of the line's name
    g_frame = 4;
    actor_place(5, 40, 0, 1, 1);
    actor_place(9, 80, 0, 1, 1);
    story_state();
    EXPECT_EQ(g_frame, 5);
    std::vector<int> order;
    for (int i = 0; i < headless_log_count(); i++) order.push_back(headless_log_entry(i)->op);
    const std::vector<int> expected = {
        op_blit, op_blit,                  // the backdrop, twice across
        op_ellipse, op_blit,               // actor 9 first...
        op_ellipse, op_blit,               // ...actor 5 on top
        op_text,                           // the caption
        op_box, op_box,                    // the window
        op_text,                           // the revealed unit
        op_blit,                           // the face
    };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(headless_log_entry(0)->picture, g_background_images[1]);
    EXPECT_EQ(headless_log_entry(3)->a, 80);
    EXPECT_EQ(headless_log_entry(5)->a, 40);
    EXPECT_STREQ(headless_log_entry(6)->text, "STAGE 2");
    const HeadlessCall* fill = headless_log_entry(7);
    const HeadlessCall* edge = headless_log_entry(8);
    // The edge is inset by 2 pixels on every side of the fill: 0 and 60 become 2 and 62, 320 and
    // 120 become 318 and 118.
    EXPECT_EQ((std::vector<int>{fill->a, fill->b, fill->c, fill->d, fill->e}),
              (std::vector<int>{0, 60, 320, 120, 1}));
    EXPECT_EQ((std::vector<int>{edge->a, edge->b, edge->c, edge->d, edge->e}),
              (std::vector<int>{2, 62, 318, 118, 0}));
    EXPECT_EQ(fill->colour, MakeColour(30, 30, 100));
    EXPECT_EQ(edge->colour, MakeColour(100, 150, 240));
}

// The cells fit one step per 150 ms, wrapped by the pose's cell count: at 450 ms a four-cell pose
// from base 2 shows 2 + 3 = 5. In the first case x is 100 + (-50) = 50, while truncating the sum
// 49.8 would give 49. The last clock needs unsigned arithmetic: read as a negative number it would
// pick another cell.
TEST_F(Story, ActorsDrawAtTruncatedPositionsWithTheirPosesCell)
{
    struct Case {
        float x, y, scroll; int dir, base; uint32_t clock;
        int sx, sy, cell; bool mirrored;
    };
    const Case cases[] = {
        {100.5f, 160.9f, -50.7f, 1, 0, 0, 50, 160, 0, false},  // each part truncated alone
        {10, 160, 0, 0, 16, 150, 10, 160, 17, true},            // dir 0 mirrors
        {10, 160, 0, -1, 2, 450, 10, 160, 5, true},             // outside the table: 4 cells
        {0, 120, 0, 1, 20, 999, 0, 120, 20, false},             // a single-cell pose
        {0, 160, 0, 1, 4, 0x80000000u + 300, 0, 160, 7, false}, // a clock past 2^31
    };
    for (const Case& c : cases) {
        actor_place(5, c.x, c.base, c.dir, 1);
        g_actors[5].y = c.y;
        g_scroll = c.scroll;
        headless_set_clock(c.clock);
        headless_log_clear();
        story_state();
        std::vector<HeadlessCall> e = calls(op_ellipse);
        std::vector<HeadlessCall> m = calls(op_blit_mirrored);
        std::vector<HeadlessCall> b = calls(op_blit);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].a, c.sx + 32);
        // The shadow's height is fixed: it is 224 even for the actor at y 120, so it stays on the
        // ground below a raised actor.
        EXPECT_EQ(e[0].b, 224);
        ASSERT_EQ(m.size(), c.mirrored ? 1u : 0u);
        // The log order makes index 2 right: an unmirrored sprite follows the two backdrop blits
        // and comes before the face. A mirrored one is logged under its own op, and the size check
        // above guards m[0].
        const HeadlessCall& sprite = c.mirrored ? m[0] : b[2];  // after the two backdrops
        EXPECT_EQ(sprite.a, c.sx) << c.x;
        EXPECT_EQ(sprite.b, c.sy) << c.x;
        EXPECT_EQ(sprite.picture, g_actors[5].sheet[c.cell]) << "base " << c.base;
    }
}

TEST_F(Story, APoseRunningPastTheStoryCellsDrawsNoSprite)
{
    // Base 26 has four cells; the clock picks its third, cell 28, beyond the sheet.
    actor_place(5, 10, 26, 1, 1);
    // 300 ms is two steps of 150, so the cell is 26 + 2 = 28. The shadow is still expected, so
    // only the sprite depends on the cell being in range.
    headless_set_clock(300);
    story_state();
    EXPECT_EQ(calls(op_ellipse).size(), 1u);
    EXPECT_EQ(calls(op_blit).size(), 2u + 1u) << "the backdrop and the face only";
    EXPECT_TRUE(calls(op_blit_mirrored).empty());
}

// The cell count is refreshed before visibility matters, so an actor shown later already has the
// right one. Base 3 falls back to four cells.
TEST_F(Story, HiddenActorsStillGetTheirPosesCellCount)
{
    const int bases[] = {16, 8, 3};
    const int frames[] = {2, 1, 4};
    for (int i = 0; i < 3; i++) g_actors[i + 7].anim_base = bases[i];
    story_state();
    for (int i = 0; i < 3; i++) EXPECT_EQ(g_actors[i + 7].anim_frames, frames[i]);
    EXPECT_TRUE(calls(op_ellipse).empty());
}

// Actor 4 starts on pose 7, which none of these modes sets, so a 7 afterwards proves the pose was
// left alone. Facing looks right when both stand at the same x. Approach stands still up to 32
// pixels apart and otherwise turns and steps one pixel. Walking on follows the actor's own
// direction and ignores the target.
TEST_F(Story, ActorActions)
{
    struct Case {
        int mode; float x, target; int dir;
        float want_x; int want_dir, want_base;
    };
    const Case cases[] = {
        {mode_face, 10, 20, -1, 10, 1, 7},
        {mode_face, 20, 10, 1, 20, -1, 7},
        {mode_face, 20, 20, -1, 20, 1, 7},
        {mode_approach, 50, 18, 1, 50, 1, 0},          // 32 apart: stands, facing kept
        {mode_approach, 50.9f, 18.2f, 1, 50.9f, 1, 0}, // truncated, still 32
        {mode_approach, 50, 17, 1, 49, -1, 4},         // 33: turns and steps
        {mode_walk_on, 50, 0, -1, 49, -1, 4},
        {7, 50, 0, 1, 50, 1, 7},                        // no such mode
    };
    for (const Case& c : cases) {
        actor_place(4, c.x, 7, c.dir, 1);
        actor_place(5, c.target, 0, 1, 1);
        actor_act(4, 5, c.mode);
        EXPECT_FLOAT_EQ(g_actors[4].x, c.want_x) << c.mode << " from " << c.x;
        EXPECT_EQ(g_actors[4].dir, c.want_dir) << c.mode << " from " << c.x;
        EXPECT_EQ(g_actors[4].anim_base, c.want_base) << c.mode << " from " << c.x;
    }

    // From 120 to 160 is 40 pixels, covered in 40 calls. The pose stays 8 even on the call that
    // reaches the ground; only the next call finds the actor there and makes it stand.
    g_actors[4].y = 120;
    for (int i = 1; i <= 40; i++) {
        actor_act(4, 0, mode_descend);
        ASSERT_EQ(g_actors[4].anim_base, 8) << "call " << i;
    }
    EXPECT_EQ(g_actors[4].y, 160.0f);
    actor_act(4, 0, mode_descend);
    EXPECT_EQ(g_actors[4].y, 160.0f) << "lands on the 41st call";
    EXPECT_EQ(g_actors[4].anim_base, 0);
}

// The scroll is the negative of the target, so 448 means -448. The first step is 448 / 30, about
// 14.9 pixels. Nearer than 90 pixels a thirtieth is less than 3, and the minimum step takes over.
TEST_F(Story, CameraEasesByAThirtiethNeverUnderThreeAndLandsExactly)
{
    struct Case { float from; float to; float want; };
    const Case cases[] = {
        {0, 448, -448 * 0.033333335f},  // the first step from afar
        {-444, 448, -447},              // 4 away: a 3-pixel step
        {-446, 448, -448},              // within 3: lands
        {-452, 448, -449},              // from beyond, the same way back
        {-448, 448, -448},
    };
    for (const Case& c : cases) {
        g_scroll = c.from;
        camera_ease(c.to);
        EXPECT_FLOAT_EQ(g_scroll, c.want) << c.from;
    }
    g_scroll = 0;
    int frames = 0;
    // The exact float comparison works because the last step sets the target itself. The frame
    // bound turns a camera that never lands into a failure instead of an endless loop.
    while (g_scroll != -448.0f && frames < 200) {
        float before = g_scroll;
        camera_ease(448);
        ASSERT_LE(g_scroll, before);
        ASSERT_GE(g_scroll, -448.0f) << "never overshoots";
        frames++;
    }
    EXPECT_LT(frames, 200);
}

// The camera moves only while the actor's x plus the scroll is beyond 128. Ten steps right bring
// the actor to 139 and the scroll to -11, which is 128 again. Ten steps back leave him at screen x
// 118 with the scroll unchanged.
TEST_F(Story, CameraFollowsRightwardOnlyOnePixelAFrame)
{
    actor_place(3, 129, 0, 1, 1);
    g_scroll = 0;
    camera_follow(3);
    EXPECT_EQ(g_scroll, -1.0f);
    camera_follow(3);
    EXPECT_EQ(g_scroll, -1.0f) << "at screen x 128 it stays";
    // The actor walks before the camera follows. The other way round, the camera would trail by a
    // frame and end at -10.
    for (int i = 0; i < 10; i++) {
        actor_act(3, 0, mode_walk_on);
        camera_follow(3);
    }
    EXPECT_EQ(g_scroll, -11.0f) << "a walker to the right is held at 128";
    g_actors[3].dir = -1;
    for (int i = 0; i < 10; i++) {
        actor_act(3, 0, mode_walk_on);
        camera_follow(3);
    }
    EXPECT_EQ(g_scroll, -11.0f) << "never pans back";
}

// Every field is first moved away from its starting value, so a field the reset forgot would show.
// The argument decides about the script line: 0 keeps it, 1 rewinds it to the start.
TEST_F(Story, ResetPutsEveryActorBackButKeepsItsSheet)
{
    int sheet = g_actors[14].sheet[27];
    actor_place(14, 300, 22, -1, 1);
    g_actors[14].y = 100;
    g_scroll = -200;
    g_script_line = 29;
    reset_story(0);
    EXPECT_EQ(g_script_line, 29);
    EXPECT_EQ(g_actors[14].x, 56.0f);
    EXPECT_EQ(g_actors[14].y, 160.0f);
    EXPECT_EQ(g_actors[14].dir, 1);
    EXPECT_EQ(g_actors[14].anim_base, 0);
    EXPECT_EQ(g_actors[14].visible, 0);
    EXPECT_EQ(g_actors[14].sheet[27], sheet);
    EXPECT_EQ(g_scroll, 0.0f);
    reset_story(1);
    EXPECT_EQ(g_script_line, 0);
}

TEST_F(Story, DebugCountersShowOnlyWithTheDebugSwitchOn)
{
    story_state();
    EXPECT_EQ(texts(), (std::vector<std::string>{"STAGE 1"}));
    // The switch is inverted: 0 turns the counters on. Timer and frame start from 0 and print as
    // 1, so the counters are drawn after both have been counted.
    g_debug_off = 0;
    headless_log_clear();
    g_line_timer = 0;
    g_frame = 0;
    story_state();
    // Restored straight after the frame, since the global outlives this test and would add text to
    // later ones.
    g_debug_off = 1;
    std::vector<std::string> t = texts();
    EXPECT_NE(std::find(t.begin(), t.end(), "40/127"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "   1/   1"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "文字数:0 msg:40"), t.end());
}

std::function<void(int)> g_hook;
// Forwards to g_hook, which can hold a lambda with captures. Keys are released first, so a key
// stays down only if g_hook presses it again every frame.
void hook(int frame)
{
    headless_release_all_keys();
    if (g_hook) g_hook(frame);
}

// Z is down for frame 60 alone, and the release on frame 61 lets the confirm latch clear. X is
// pressed anew on every frame from 62. The fixed seed makes the run repeatable, and fight_frame
// keeps the first frame on which the play state is seen.
TEST(StoryRun, XHeldFromTheTitleWalksStageOnesSceneIntoTheFight)
{
    enter_fixture_assets();
    headless_enable(1);
    headless_set_seed(3);
    headless_set_frame_limit(1200);
    headless_log_enable(1);
    int fight_frame = -1;
    g_hook = [&](int f) {
        if (f == 60) headless_set_key(key_z, 1);  // the title has faded in
        if (f > 61) headless_set_key(key_x, 1);
        if (fight_frame < 0 && g_state == state_play) fight_frame = f;
    };
    headless_on_frame_start(hook);
    ASSERT_EQ(game_main(), 0);
    // g_hook keeps a reference to the local fight_frame, so no frame may call it once this test
    // has returned.
    headless_on_frame_start(nullptr);
    ASSERT_GT(fight_frame, 0);
    EXPECT_EQ(g_stage, 0);
    EXPECT_EQ(g_script_line, 29) << "the story resumes after the stage line";
}

}  // namespace
