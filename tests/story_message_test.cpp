// The message window: reveal and layout, the control codes, line advance and Z/X input.
#include "tests/harness.h"
#include "story/story.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>

namespace {

enum { key_z = 0x2C, key_x = 0x2D };

struct Message : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        headless_release_all_keys();
        new_game(-1);
        g_state = state_story;
        g_bright = 255;
        g_fading = 0;
        g_stage = 0;
        g_script_line = 0;
        g_revealed = 0;
        headless_log_clear();
    }
    // One window frame with the whole line shown.
    void show_whole(const char* text, int x = 0)
    {
        g_revealed = bounded_length(text);
        headless_log_clear();
        message_window(text, x, 60);
    }
};

TEST_F(Message, RowsWrapByThemselvesAndAtEachBreak)
{
    // 20 units fit a row from the window's left edge; fewer once it starts further right.
    struct Case { int x; int per_row; };
    for (Case c : {Case{0, 20}, Case{39, 17}}) {
        show_whole("sずび@あいうえおかきくけこさしすせそたちつてとなにぬねの@は", c.x);
        std::vector<HeadlessCall> t = calls(op_text);
        ASSERT_EQ(t.size(), 2u + 25u + 1u) << c.x;
        EXPECT_EQ(t[0].a, c.x + 52);
        EXPECT_EQ(t[0].b, 66);
        EXPECT_EQ(t[1].a, c.x + 65);
        for (int u = 0; u < 25; u++) {
            const HeadlessCall& k = t[2 + u];
            EXPECT_EQ(k.a, c.x + 52 + 13 * (u % c.per_row)) << c.x << " unit " << u;
            EXPECT_EQ(k.b, 80 + 14 * (u / c.per_row)) << c.x << " unit " << u;
        }
        EXPECT_EQ(t.back().a, c.x + 52);
        EXPECT_EQ(t.back().b, 80 + 14 * (25 / c.per_row + 1));
        EXPECT_EQ(t[2].colour, g_text_colour);
    }
    // A break right after a full row leaves that row empty.
    show_whole("sずび@あいうえおかきくけこさしすせそたちつてと@な");
    EXPECT_EQ(calls(op_text).back().b, 108);
}

TEST_F(Message, RevealsAByteAFrameAndDrawsEachCharacterWhole)
{
    const char* text = "hぴも@あい";  // 10 bytes
    std::vector<int> drawn, revealed;
    for (int f = 0; f < 12; f++) {
        headless_log_clear();
        message_window(text, 0, 60);
        drawn.push_back((int)calls(op_text).size());
        revealed.push_back(g_revealed);
    }
    EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4}));
    EXPECT_EQ(revealed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
    // The face is drawn every frame, beside the text.
    std::vector<HeadlessCall> b = calls(op_blit);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].a, 4);
    EXPECT_EQ(b[0].b, 66);
    EXPECT_EQ(b[0].picture, g_face_images[1]);
}

TEST_F(Message, FaceAndEveningCodesActOnceRevealedAndStay)
{
    struct Case { const char* text; int revealed; int face; int evening; };
    const Case cases[] = {
        {"aあ", 1, 13, 0}, {"hあ", 1, 1, 0}, {"kあ", 1, 3, 0}, {"mあ", 1, 7, 0},
        {"nあ", 1, 0, 0}, {"sあ", 1, 2, 0}, {"tあ", 1, 4, 0},
        {"hあk", 3, 1, 0},   // the second face is not shown yet
        {"hあk", 4, 3, 0},   // now it takes over
        {"あい", 4, 5, 0},   // no face code: the last face stays
        {"bあ", 1, 5, 1},
        {"bあw", 4, 5, 0},
    };
    for (const Case& c : cases) {
        g_face = 5;
        g_evening = 0;
        g_revealed = c.revealed;
        headless_log_clear();
        message_window(c.text, 0, 60);
        EXPECT_EQ(g_face, c.face) << c.text << " at " << c.revealed;
        EXPECT_EQ(g_evening, c.evening) << c.text << " at " << c.revealed;
        EXPECT_EQ(calls(op_blit).back().picture, g_face_images[c.face]) << c.text;
    }
}

TEST_F(Message, HashFadesInOnlyOnTheFrameTheLinesFirstByteShows)
{
    struct Case { const char* text; int revealed; bool fades; };
    for (Case c : {Case{"#あ", 1, true}, Case{"#あ", 3, false}, Case{"b#あ", 2, false},
                   Case{"b#あ", 4, false}}) {
        g_bright = 255;
        g_fading = 0;
        g_revealed = c.revealed;
        message_window(c.text, 0, 60);
        EXPECT_EQ(g_bright == 10 && g_fading == 1 && g_fade_dir == 1, c.fades)
            << c.text << " at " << c.revealed;
    }
}

TEST_F(Message, DollarFadesOutAndMovesOnInTheDark)
{
    g_script_line = 11;  // "$"
    g_revealed = 3;
    message_window(scenario[0][11], 0, 60);
    EXPECT_EQ(g_fading, 1);
    EXPECT_EQ(g_script_line, 11) << "lit: only the fade-out starts";

    g_bright = 10;
    g_fading = 0;
    g_fade_dir = 1;
    headless_log_clear();
    message_window(scenario[0][11], 0, 60);
    EXPECT_EQ(g_fading, 1) << "the fade now rises";
    EXPECT_EQ(g_script_line, 12);
    EXPECT_EQ(g_revealed, 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"\x81\x40"})) << "the old line is still shown";
    // The next line's "#" restarts the fade-in from dark.
    g_bright = 15;
    message_window(scenario[0][12], 0, 60);
    EXPECT_EQ(g_bright, 10);

    // In the dark with the "$" line not yet complete: completed, not left.
    g_script_line = 11;
    g_revealed = 1;
    g_bright = 10;
    g_fading = 0;
    message_window(scenario[0][11], 0, 60);
    EXPECT_EQ(g_script_line, 11);
    EXPECT_EQ(g_revealed, 3);
}

TEST_F(Message, StageAndResultsCodesHandOverMidWalk)
{
    // On the last line the codes wrap to line 0 instead of reading past the script.
    struct Case { int stage; int line; const char* text; GameState state; int next; };
    const Case cases[] = {
        {0, 28, scenario[0][28], state_play, 29},
        {1, 46, scenario[1][46], state_results, 47},
        {2, 127, "e　", state_play, 0},
        {2, 127, "f　", state_results, 0},
    };
    for (const Case& c : cases) {
        g_state = state_story;
        g_stage = c.stage;
        g_script_line = c.line;
        g_revealed = 3;
        headless_log_clear();
        message_window(c.text, 0, 60);
        EXPECT_EQ(g_state, c.state) << c.line;
        EXPECT_EQ(g_script_line, c.next) << c.line;
        EXPECT_EQ(g_stage, c.stage);
        EXPECT_EQ(texts().back(), "\x81\x40") << "the rest of the line is drawn";
    }
}

TEST_F(Message, AdvanceCompletesThenMovesOnAndWrapsToTheResults)
{
    g_revealed = 5;
    g_line_timer = 50;
    advance_line();
    EXPECT_EQ(g_script_line, 0);
    EXPECT_EQ(g_revealed, bounded_length(scenario[0][0]));
    EXPECT_EQ(g_line_timer, 50);
    advance_line();
    EXPECT_EQ(g_script_line, 1);
    EXPECT_EQ(g_revealed, 0);
    EXPECT_EQ(g_line_timer, 0);

    // An empty line is complete from the start.
    g_script_line = 40;
    advance_line();
    EXPECT_EQ(g_script_line, 41);
    message_window(scenario[0][41], 0, 60);
    EXPECT_EQ(g_revealed, 0);

    g_script_line = 127;
    advance_line();
    EXPECT_EQ(g_script_line, 0);
    EXPECT_EQ(g_state, state_results);
    EXPECT_EQ(g_bright, 10);
}

TEST_F(Message, ZActsOnItsPressAndXOnEveryFrame)
{
    struct Frame { bool z, x; int line; bool complete; };
    const Frame frames[] = {
        {true, false, 0, true},    // press: completes
        {true, false, 0, true},    // held: nothing
        {false, false, 0, true},   // released
        {true, false, 1, false},   // press: moves on
        {false, true, 1, true},    // X: completes
        {false, true, 2, false},   // X still held: moves on
        {true, true, 2, true},     // fresh Z completes; X waits for the line's codes to run
        {false, true, 3, false},   // X moves on
        {false, true, 3, true},    // X completes
        {true, true, 4, true},     // fresh Z moves on, X completes the next, in one frame
    };
    g_confirm_latch = 0;
    int i = 0;
    for (const Frame& f : frames) {
        headless_set_key(key_z, f.z);
        headless_set_key(key_x, f.x);
        story_input();
        EXPECT_EQ(g_script_line, f.line) << "frame " << i;
        EXPECT_EQ(g_revealed == bounded_length(scenario[0][g_script_line]), f.complete)
            << "frame " << i;
        i++;
    }
}

TEST_F(Message, ZPressedWithXHeldStillStartsTheFightAndTheResults)
{
    // Z completes the line as it comes up; X must not leave it before its code runs.
    struct Case { int stage; int line; GameState state; };
    for (Case c : {Case{0, 28, state_play}, Case{2, 83, state_results}}) {
        g_state = state_story;
        g_stage = c.stage;
        g_script_line = c.line;
        g_revealed = 0;
        g_bright = 255;
        g_fading = 0;
        g_confirm_latch = 0;
        headless_set_key(key_z, 1);
        headless_set_key(key_x, 1);
        story_state();
        EXPECT_EQ(g_state, c.state) << c.stage << ":" << c.line;
        EXPECT_EQ(g_script_line, c.line + 1) << c.stage << ":" << c.line;
    }
}

}  // namespace
