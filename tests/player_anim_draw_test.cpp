// The heroine's animation rows and their ends, and her sprite, shadow, HUD and debug overlay.
#include "tests/player_fixture.h"

#include <map>

namespace {

// Drives the heroine through whole animation rows and through single draw calls, and compares the
// outcome with numbers worked out by hand. The row tests advance g_player by input, update and
// animation step, one by one or through update(), and read back its cell, base and action. The Hud
// tests fix the globals first, call draw_player_and_hud() and then search the headless log for
// what was drawn. Since g_player, the debug flag and the input lock are globals, tests that loop
// over cases set the state they need again before each pass.
struct AnimDraw : Heroine {};

TEST_F(AnimDraw, RowsRunCellByCell)
{
    // `cells` holds how many frames each cell stays up, in row order. An id from 28 on is
    // requested as a move; the lower two are rows she enters from the pad alone, so pad 0 gives
    // row 0 and pad_right row 4.
    struct Case { int id; bool air; int pad; std::vector<int> cells; };
    const Case cases[] = {
        {0, false, 0, {10, 10, 10, 10}},                // an idle cycle lasts 40
        {4, false, pad_right, {10, 10, 10, 10}},        // and so does a walk cycle
        {28, false, 0, {5, 5, 10}},                     // the jab's start-up goes twice as fast
        {32, false, 0, {10, 10, 10}},
        {36, false, 0, {10, 10, 10, 10}},
        {40, false, 0, {10, 10, 10, 10}},
        {48, true, 0, {10, 10, 10, 10}},
        {44, true, 0, {20, 10, 10, 10}},                // a held active cell lasts 20
        {56, true, 0, {10, 20, 10, 10}},
        {64, false, 0, {10, 20, 10, 10}},
    };
    for (const Case& c : cases) {
        player_init(0);
        g_player.x = 300.0f;
        if (c.air) put_in_air(0.0f);
        if (c.id >= 28) request_move(c.id);
        std::map<int, int> spent;
        int n = 0;
        // A move runs until its own end clears attacking, so its length comes out of the count: 5
        // + 5 + 10 makes 20 for id 28. Idle and walk have no end and are cut after 40 frames, one
        // full cycle. The 100 keeps a move that does not end from hanging the test.
        while (n < 100 && (c.id >= 28 ? g_player.attacking : n < 40)) {
            headless_set_pad_bits(c.pad);
            player_input();
            player_update();
            spent[g_player.anim_cell]++;
            player_anim_step();
            n++;
        }
        std::vector<int> got;
        // The map is sorted by cell, so the counts come out in row order, and a skipped cell
        // leaves the list one short.
        for (auto& [cell, count] : spent) got.push_back(count);
        EXPECT_EQ(got, c.cells) << c.id;
        EXPECT_EQ(g_player.anim_cell, 0) << c.id << ": the row starts again";
        EXPECT_EQ(g_player.anim_base, c.air ? 8 : c.id < 28 ? c.id : 0)
            << c.id << ": an air move ends in the air pose, a ground move standing";
        EXPECT_EQ(g_player.airborne, c.air) << c.id;
    }
}

TEST_F(AnimDraw, LyingDownTurnsIntoGettingUpUnlessTheHitPointsAreGone)
{
    struct Case { int hp; uint8_t debug; bool gets_up; };
    // Zero hit points keep her down, but with the debug flag set she gets up all the same.
    const Case cases[] = {{10, 0, true}, {0, 0, false}, {0, 1, true}};
    for (const Case& c : cases) {
        player_init(0);
        g_input_lock = 0;
        g_debug_flag = c.debug;
        // As the second landing of a knock leaves her.
        g_player.hp = c.hp;
        g_player.hurt = 1;
        g_player.action = action_down;
        g_player.y = 164.0f;
        g_player.move.invulnerable = 1;
        g_player.bounces = 2;
        for (int n = 0; n < 10; n++) update(0);
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " debug " << int(c.debug));
        EXPECT_EQ(g_player.action, c.gets_up ? action_getting_up : action_down);
        EXPECT_EQ(g_player.game_over, c.gets_up ? 0 : 1);
        EXPECT_EQ(g_input_lock, c.gets_up ? 0 : 1);
        // The lock is cleared by hand so that the next ten updates can show it being set anew.
        g_input_lock = 0;
        for (int n = 0; n < 10; n++) update(0);
        if (!c.gets_up) {
            EXPECT_EQ(g_player.action, action_down);
            EXPECT_EQ(g_input_lock, 1) << "the down cell runs out and locks again";
            continue;
        }
        EXPECT_EQ(g_player.action, action_idle);
        EXPECT_EQ(g_player.hurt, 0);
        EXPECT_EQ(g_player.y, 164.0f);
        update(0);
        EXPECT_EQ(g_player.y, 160.0f) << "back on the ground line the update after";
        // Still untouchable until her first idle cycle since she stood has run.
        int n = 1 + updates_until([] { return !g_player.move.invulnerable; });
        EXPECT_EQ(n, 40);
    }
    g_debug_flag = 0;
}

TEST_F(AnimDraw, FlinchKnockVictoryAndLeapHoldTheirLastCell)
{
    struct Case { ActionState action; int base; bool leap; int last; };
    const Case cases[] = {
        {action_flinch, 12, false, 0},
        {action_knocked, 13, false, 0},
        {action_victory, 24, false, 3},
        {action_air, 68, true, 3},
    };
    for (const Case& c : cases) {
        player_init(0);
        g_player.action = c.action;
        g_player.anim_base = c.base;
        if (c.leap) start_move(68);
        for (int n = 0; n < 60; n++) {
            player_anim_step();
            // By now each case must stand in its last cell, with the timer held at 9 instead of
            // going on to ten and starting the row again.
            if (n >= 40) {
                ASSERT_EQ(g_player.anim_cell, c.last) << c.base;
                ASSERT_EQ(g_player.anim_timer, 9) << c.base;
            }
        }
        // The leap is still an attack after its row has run out, as the loop steps the animation
        // and nothing else, so she does not land.
        EXPECT_EQ(g_player.attacking, c.leap) << c.base;
    }
}

TEST_F(AnimDraw, AJumpOutOfAMoveKeepsItsCellUntilTheAirRowRunsOut)
{
    g_player.x = 300.0f;
    request_move(36);
    // Cells 0 and 1 take ten updates each, which leaves her two updates into cell 2.
    for (int n = 0; n < 22; n++) update(0);
    ASSERT_EQ(g_player.anim_cell, 2);
    // A move that has hit may be left by a jump; without this flag X would do nothing while the
    // move runs.
    g_player.landed = 1;
    headless_set_pad_bits(pad_x);
    player_input();
    EXPECT_EQ(g_player.attacking, 0);
    EXPECT_EQ(g_player.anim_base, 8);
    EXPECT_EQ(g_player.anim_cell, 2);
    player_update();
    player_anim_step();
    EXPECT_EQ(g_player.anim_base, 8);
    EXPECT_EQ(g_player.anim_cell, 0);
}

struct Hud : AnimDraw {
    void SetUp() override
    {
        AnimDraw::SetUp();
        // The fractions in g_scroll, x and y tell truncation from rounding: 100.7 must count as
        // 100 for the sprite's place, not as 101.
        g_score = 57;
        g_stage = 0;
        g_stage_total = 10;
        g_killed = 3;
        g_frame = 125;
        g_scroll = -10.5f;
        g_player.x = 100.7f;
        g_player.y = 150.9f;
        g_player.anim_base = 4;
        g_player.anim_cell = 2;
        g_player.hp = 80;
        g_player.gauge = 450;
        // Emptied last, so that the calls a test finds come from its own drawing.
        headless_log_clear();
    }
};

bool drew_text(int x, int y, const std::string& text, unsigned colour)
{
    // Other texts are ignored, so a test that must rule out extra ones also counts texts().
    for (const HeadlessCall& c : calls(op_text))
        if (c.a == x && c.b == y && c.text == text && c.colour == colour) return true;
    return false;
}

bool drew_box(int x1, int y1, int x2, int y2, unsigned colour, int filled)
{
    for (const HeadlessCall& c : calls(op_box))
        if (c.a == x1 && c.b == y1 && c.c == x2 && c.d == y2 && c.colour == colour &&
            c.e == filled)
            return true;
    return false;
}

TEST_F(Hud, TheShadowTheSpriteAndEveryHudElementInPlace)
{
    draw_player_and_hud();
    // sx = trunc(-10.5) + trunc(100.7) = 90; the sprite's top is trunc(150.9).
    std::vector<HeadlessCall> ellipses = calls(op_ellipse), blits = calls(op_blit);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].a, 122);
    EXPECT_EQ(ellipses[0].b, 224);
    ASSERT_EQ(blits.size(), 4u);
    // Compared by index, so the list fixes the drawing order too. The sprite's picture is
    // anim_base 4 plus anim_cell 2, and the digit is 450 / 100 without its remainder.
    const struct { int x, y, picture; } want[4] = {
        {90, 150, g_player_sheet[6]},
        {140, 16, g_life_image},
        {144, 20, g_digit_images[4]},
        {4, 16, g_face_mini_images[1]},
    };
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(blits[i].a, want[i].x) << i;
        EXPECT_EQ(blits[i].b, want[i].y) << i;
        EXPECT_EQ(blits[i].picture, want[i].picture) << i;
        EXPECT_EQ(blits[i].c, 1) << i << ": transparent";
    }
    int shadow = -1, sprite = -1;
    // The log index is the order of drawing, so the first entry of each kind tells which one lies
    // on top.
    for (int i = 0; i < headless_log_count(); i++) {
        if (headless_log_entry(i)->op == op_ellipse && shadow < 0) shadow = i;
        if (headless_log_entry(i)->op == op_blit && sprite < 0) sprite = i;
    }
    EXPECT_LT(shadow, sprite) << "the shadow lies under the sprite";
    EXPECT_TRUE(calls(op_blit_mirrored).empty());

    EXPECT_TRUE(drew_text(4, 4, "STAGE1", g_text_colour));
    // The score 57 takes eight digits, 8 apart: the last stands at 76 + 7 * 8 = 132. The sum in
    // the next check comes to 76, the first of the leading zeros.
    EXPECT_TRUE(drew_text(132, 4, "7", g_text_colour)) << "eight digits from x 76";
    EXPECT_TRUE(drew_text(76 + 7 * 8 - 8 * 7, 4, "0", g_text_colour));
    EXPECT_TRUE(drew_text(4, 48, "残り 7体", g_text_colour));
    // One stage text, eight digits and one text for the remaining 10 - 3 = 7 make ten.
    EXPECT_EQ(texts().size(), 10u) << "no debug texts";
    // Both bars start at x 38 and grow one pixel a point: 38 + 80 = 118, and 450 - 400 leaves 50,
    // so the gauge ends at 88.
    EXPECT_TRUE(drew_box(38, 18, 118, 24, g_orange_colour, 1)) << "80 hit points";
    EXPECT_TRUE(drew_box(38, 30, 88, 36, g_green_colour, 1)) << "the gauge above 400";
}

TEST_F(Hud, TheStockDigitCountsFullHundredsAndTheLifePictureFollowsTheMaximum)
{
    struct Case { int gauge, hp_max, digit, life_x; };
    // The life picture stands at 40 + hp_max, and the digit drops the remainder, so 99 still shows
    // 0.
    const Case cases[] = {
        {0, 100, 0, 140}, {99, 100, 0, 140}, {100, 100, 1, 140}, {900, 100, 9, 140},
        {450, 120, 4, 160},
    };
    for (const Case& c : cases) {
        g_player.gauge = c.gauge;
        g_player.hp_max = c.hp_max;
        headless_log_clear();
        draw_player_and_hud();
        std::vector<HeadlessCall> blits = calls(op_blit);
        ASSERT_EQ(blits.size(), 4u);
        EXPECT_EQ(blits[1].a, c.life_x) << c.hp_max;
        EXPECT_EQ(blits[2].a, c.life_x + 4) << c.hp_max;
        EXPECT_EQ(blits[2].picture, g_digit_images[c.digit]) << c.gauge;
    }
}

TEST_F(Hud, FacingLeftTheSpriteIsMirroredInTheSamePlace)
{
    g_player.facing = -1;
    draw_player_and_hud();
    std::vector<HeadlessCall> mirrored = calls(op_blit_mirrored);
    ASSERT_EQ(mirrored.size(), 1u);
    EXPECT_EQ(mirrored[0].a, 90);
    EXPECT_EQ(mirrored[0].b, 150);
    EXPECT_EQ(mirrored[0].picture, g_player_sheet[6]);
    EXPECT_EQ(calls(op_blit).size(), 3u);
}

TEST_F(Hud, TheDebugOverlayShowsOnlyWhileTheFlagIsSet)
{
    g_debug_off = 0;
    g_debug_flag = 1;
    start_move(36);
    g_player.anim_base = 36;
    g_player.anim_cell = 1;
    g_player.anim_timer = 3;
    g_player.attack_box = {120, 180, 152, 212, 136, 196, 32};
    g_player.body_box = {112, 174, 152, 214, 132, 194, 40};
    g_player.move.invulnerable = 1;
    draw_player_and_hud();
    // Boxes are shifted by trunc(g_scroll) = -10.
    EXPECT_TRUE(drew_box(110, 180, 142, 212, g_orange_colour, 1));
    EXPECT_TRUE(drew_box(102, 174, 142, 214, g_red_colour, 1));
    // The x text rounds 100.7 to 101, while the 90 in brackets is the truncated place of the
    // sprite. The last text gives the timer before the cell and stands at the sprite's corner.
    const struct { int x, y; const char* text; } want[] = {
        {200, 0, "   x:101"}, {200, 20, "  sc:-10[90]"}, {200, 40, "time:2"},
        {200, 60, "デモ終了"}, {0, 40, "name\t:ぴも"}, {0, 55, "str\t:3"},
        {0, 70, "spd\t:1.8"}, {90, 150, "アニメ:3/1"},
    };
    for (const auto& w : want) EXPECT_TRUE(drew_text(w.x, w.y, w.text, g_red_colour)) << w.y;

    headless_log_clear();
    g_input_lock = 1;
    // With cell 0 the attack box must vanish, while the body box stays and just loses its filling.
    g_player.anim_cell = 0;
    g_player.move.invulnerable = 0;
    draw_player_and_hud();
    EXPECT_TRUE(drew_text(200, 60, "デモ中", g_red_colour));
    EXPECT_FALSE(drew_box(110, 180, 142, 212, g_orange_colour, 1)) << "before the active cell";
    EXPECT_TRUE(drew_box(102, 174, 142, 214, g_red_colour, 0)) << "outlined when vulnerable";

    headless_log_clear();
    g_debug_flag = 0;
    g_debug_off = 1;
    draw_player_and_hud();
    EXPECT_EQ(texts().size(), 10u);
    EXPECT_FALSE(drew_box(102, 174, 142, 214, g_red_colour, 0));
}

}  // namespace
