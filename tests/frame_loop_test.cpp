// The frame loop: start-up order, fades and the input lock, pause, Esc, Alt+Enter and R.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <map>

namespace {

// Checks the fades by calling fade_step directly, and everything else by running the whole program
// headless. For those runs a script is called at the start of each frame, where it records state,
// forces a game state or presses keys; afterwards the test reads the globals and the log of
// platform calls. Frames count from 0, and what a script does in one frame shows in the state it
// records in the next.
enum { key_esc = 0x01, key_r = 0x13, key_enter = 0x1C, key_alt = 0x38, key_ralt = 0xB8,
       key_space = 0x39 };

// Kept in a global because the frame hook is handed a plain function, which cannot carry a
// lambda's captures.
std::function<void(int)> g_script;
// Releases every key before the script runs, so a script must set a held key again in each frame;
// a frame that leaves it out counts as a release. A null script is allowed and leaves the keyboard
// idle.
void scripted_frame(int frame)
{
    headless_release_all_keys();
    if (g_script) g_script(frame);
}

// Runs the whole program headless for `frames` frames with a per-frame script.
int run_game(int frames, std::function<void(int)> script)
{
    // The hook, seed, limit and empty log must be in place before game_main, which returns only
    // when the run is over.
    headless_enable(1);
    headless_set_seed(7);
    headless_set_frame_limit(frames);
    headless_log_enable(1);
    headless_log_clear();
    g_script = std::move(script);
    headless_on_frame_start(scripted_frame);
    return game_main();
}

// Brightness starts at 10 and gains 5 a step: 15 after the first, 250 after the 48th, 255 after
// the 49th. That last step also drops the lock and turns the direction round, ready for a
// fade-out.
TEST(Fade, FadeInTakes49FramesAndClearsTheLockOnTheLast)
{
    start_fade_in();
    std::vector<int> seen;
    for (int i = 1; i <= 49; i++) {
        fade_step();
        seen.push_back(g_bright);
        if (i < 49) {
            ASSERT_EQ(g_input_lock, 1) << "step " << i;
            ASSERT_EQ(g_fading, 1) << "step " << i;
        }
    }
    EXPECT_EQ(seen.front(), 15);
    EXPECT_EQ(seen[47], 250);
    EXPECT_EQ(seen.back(), 255);
    EXPECT_EQ(g_input_lock, 0);
    EXPECT_EQ(g_fading, 0);
    EXPECT_EQ(g_fade_dir, -1);
}

TEST(Fade, FadeOutEndsDimNotBlackAndStaysThere)
{
    start_fade_in();
    while (g_fading) fade_step();
    // Raising g_fading is enough to start a fade-out, because the finished fade-in left the
    // direction at -1. The lock is not set here; fade_step sets it while the fade runs.
    g_fading = 1;
    int steps = 0;
    while (g_fading) {
        fade_step();
        steps++;
        if (g_fading) {
            ASSERT_EQ(g_input_lock, 1);
        }
    }
    // 255 - 49 * 5 = 10, the same level a fade-in starts from, so the two fades join without a
    // jump.
    EXPECT_EQ(steps, 49);
    EXPECT_EQ(g_bright, 10);
    EXPECT_EQ(g_fade_dir, 1);
    EXPECT_EQ(g_input_lock, 0);
    // With g_fading at 0 a step leaves the brightness alone.
    for (int i = 0; i < 5; i++) fade_step();
    EXPECT_EQ(g_bright, 10);
}

TEST(Fade, RestartAndWrongDirectionEdges)
{
    start_fade_in();
    for (int i = 0; i < 20; i++) fade_step();
    start_fade_in();
    fade_step();
    EXPECT_EQ(g_bright, 15) << "a new fade-in starts again from 10";

    // Already at full brightness but still pointing upwards: the first step must end the fade
    // without passing 255.
    g_bright = 255;
    g_fade_dir = 1;
    g_fading = 1;
    fade_step();
    EXPECT_EQ(g_bright, 255);
    EXPECT_EQ(g_fading, 0);
    EXPECT_EQ(g_fade_dir, -1);
}

TEST(FrameLoop, StartUpSetsTheDrawingSettingsBeforeAnyPictureAndFadesInFrom15)
{
    ASSERT_EQ(run_game(1, nullptr), 0);
    // Holds the log position of the first call of each kind, with -1 for none yet. Only style
    // needs its own check against 0: each later position must be greater than the one before, so a
    // missing call fails the chain.
    int style = -1, size = -1, target = -1, key = -1, first_load = -1;
    for (int i = 0; i < headless_log_count(); i++) {
        const HeadlessCall* c = headless_log_entry(i);
        if (c->op == op_text_style && c->a == 1 && style < 0) style = i;
        if (c->op == op_text_size && c->a == 12 && size < 0) size = i;
        if (c->op == op_select_target && c->a == -2 && target < 0) target = i;
        if (c->op == op_key_colour && c->a == 0 && c->b == 255 && c->c == 255 && key < 0) key = i;
        if ((c->op == op_load_cells || c->op == op_load_picture) && first_load < 0) first_load = i;
    }
    ASSERT_GE(style, 0);
    EXPECT_LT(style, size);
    EXPECT_LT(size, target);
    EXPECT_LT(target, key);
    EXPECT_LT(key, first_load);
    EXPECT_EQ(g_state, state_title);
    // The first frame of the loop draws at 15: the start-up fade's first step.
    bool found = false;
    // A logged call carries the number of presents made before it. Start-up presents once, so the
    // loop's first frame is stamped 1.
    for (const HeadlessCall& c : calls(op_brightness))
        if (c.frame == 1) found = found || (c.a == 15 && c.b == 15 && c.c == 15);
    EXPECT_TRUE(found);
}

TEST(FrameLoop, EscEndsTheLoopWithoutPresentingThatFrame)
{
    int result = run_game(100, [](int f) {
        if (f == 5) headless_set_key(key_esc, 1);
    });
    EXPECT_EQ(result, 0);
    // Frames 0 to 5 were begun, but the one that saw Esc was cut short before its present.
    EXPECT_EQ(headless_frames_run(), 6);
    // One present inside start-up's stage set-up, then one per frame before the Esc.
    EXPECT_EQ(headless_present_count(), 1 + 5);
}

TEST(FrameLoop, SpacePausesOnItsPressAndAPressInAnyStateSetsTheLatch)
{
    std::map<int, GameState> states;
    run_game(40, [&](int f) {
        // Taken before the script changes anything, so states[f] is what frame f - 1 left behind:
        // the press in frame 0 is checked in states[1].
        states[f] = g_state;
        if (f == 0) g_state = state_play;
        if (f <= 2 || f == 4) headless_set_key(key_space, 1);
        // Held while the title shows, then the play state is entered with it held.
        if (f == 10) g_state = state_title;
        // The press begins under the title, where it cannot pause but is still remembered as held.
        // Without that, entering play in frame 15 would take the held key for a new press and
        // pause at once.
        if (f >= 12 && f <= 20) headless_set_key(key_space, 1);
        if (f == 15) g_state = state_play;
        if (f == 25) headless_set_key(key_space, 1);
    });
    EXPECT_EQ(states[1], state_pause) << "Space pauses even while the fade locks input";
    EXPECT_EQ(states[3], state_pause) << "held, it does nothing more";
    EXPECT_EQ(states[5], state_play) << "a fresh press resumes";
    EXPECT_EQ(states[21], state_play) << "entered with Space held: no pause";
    EXPECT_EQ(states[26], state_pause);
}

// Unlike Space, the pad button is ignored while input is locked, and it is not remembered as held
// either. That is why a button down from the start still pauses once the lock goes, and then does
// not toggle again.
TEST(FrameLoop, PadButton9CountsOnlyOnceInputIsUnlocked)
{
    std::map<int, GameState> states;
    run_game(60, [&](int f) {
        states[f] = g_state;
        if (f == 0) g_state = state_play;
        headless_set_pad_bits(0x1000);
    });
    // The start-up fade holds the lock until its last step in frame 48, after the
    // pause key has been read; frame 49 sees the held button as a fresh press.
    EXPECT_EQ(states[49], state_play);
    EXPECT_EQ(states[50], state_pause);
    EXPECT_EQ(states[59], state_pause);
}

TEST(FrameLoop, AltEnterSwitchesOncePerPressReappliesSettingsAndReloadsEveryPicture)
{
    std::map<int, int> modes_seen, presents_before;
    run_game(32, [&](int f) {
        modes_seen[f] = g_window_mode;
        // The same count that stamps the log entries, which lets a logged switch be matched to the
        // script frame that caused it.
        presents_before[f] = headless_present_count();
        if (f == 3) headless_set_key(key_alt, 1);               // Alt alone: nothing
        if (f == 4) headless_set_key(key_enter, 1);             // Enter alone: nothing
        if (f >= 6 && f <= 25) {                                // held 20 frames: once
            // Changing from the left to the right Alt in frame 15 with Enter still down must not
            // count as a second press.
            headless_set_key(f < 15 ? key_alt : key_ralt, 1);
            headless_set_key(key_enter, 1);
        }
        if (f == 28) {                                          // a second press
            headless_set_key(key_ralt, 1);
            headless_set_key(key_enter, 1);
        }
    });
    std::vector<HeadlessCall> modes = calls(op_window_mode);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].a, 0);
    EXPECT_EQ(modes[0].frame, presents_before[6]);  // on the frame the press began
    EXPECT_EQ(modes[1].a, 1);
    EXPECT_EQ(modes[1].frame, presents_before[28]);
    EXPECT_EQ(modes_seen[27], 0);
    EXPECT_EQ(g_window_mode, 1);
    // After the switch: the start-up settings again, then every picture.
    int i = 0;
    while (headless_log_entry(i)->op != op_window_mode) i++;
    const int expected[] = {op_text_style, op_text_size, op_select_target, op_key_colour};
    // Advances i through the four settings, which must directly follow the switch, and leaves it
    // on the last one, so i + 1 below is the first picture load.
    for (int op : expected) EXPECT_EQ(headless_log_entry(++i)->op, op);
    int loads = 0;
    for (int j = i + 1; j < headless_log_count(); j++) {
        const HeadlessCall* c = headless_log_entry(j);
        // Stops at the second switch so that its reloads are not added to the first one's.
        if (c->op == op_window_mode) break;
        if (c->op == op_load_cells || c->op == op_load_picture) loads++;
    }
    EXPECT_EQ(loads, 34);
    EXPECT_STREQ(headless_log_entry(i + 1)->text, "./img/01pimo.png");
}

// R has no memory of being held, so each frame with it down starts another game. Frame 5 also lies
// inside the start-up fade, which shows that the input lock does not stop it.
TEST(FrameLoop, HeldRStartsANewGameAtTheTitleEveryFrame)
{
    std::map<int, GameState> states;
    run_game(12, [&](int f) {
        states[f] = g_state;
        if (f == 0) g_state = state_play;
        if (f >= 5 && f <= 7) headless_set_key(key_r, 1);
    });
    EXPECT_EQ(states[5], state_play);
    EXPECT_EQ(states[6], state_title);
    int new_games = 0;
    // This one load happens once per new game, so counting it counts the new games.
    for (const HeadlessCall& c : calls(op_load_cells))
        if (std::strcmp(c.text, "./img/01pimo.png") == 0 && c.a == 76) new_games++;
    EXPECT_EQ(new_games, 1 + 3);  // start-up, then frames 5, 6 and 7
}

}  // namespace
