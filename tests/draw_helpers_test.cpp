// Bars, numbers, outlines, shadows and debug boxes, by the calls they make.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>

namespace {

// Checks the drawing helpers through the log of calls they make, without looking at pixels. Each
// test sets any global it depends on, calls a helper and compares the logged coordinates, colours
// and order. In a box entry a to d are left, top, right and bottom, and e tells a filled box from
// an outline. The log grows until it is cleared, so loops clear it before every case.
struct Helpers : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        reset_score_and_display();
        headless_log_clear();
    }
};

TEST_F(Helpers, NumbersAreZeroPaddedOnesDigitFirst)
{
    struct Case { int value, digits; std::vector<std::pair<int, std::string>> drawn; };
    // The ones digit stands at x + 7 * digits and each further digit 8 pixels to its left: with 2
    // digits, 80 + 14 = 94, then 86. Digits beyond the count are dropped, so 345 shows 45. A
    // negative value shows as zeros.
    const Case cases[] = {
        {57, 8, {{136, "7"}, {128, "5"}, {120, "0"}, {112, "0"}, {104, "0"}, {96, "0"},
                 {88, "0"}, {80, "0"}}},
        {345, 2, {{94, "5"}, {86, "4"}}},
        {0, 3, {{101, "0"}, {93, "0"}, {85, "0"}}},
        {-12, 2, {{94, "0"}, {86, "0"}}},
        {5, 0, {}},
    };
    for (const Case& c : cases) {
        headless_log_clear();
        draw_number(80, 120, c.value, c.digits);
        std::vector<HeadlessCall> t = calls(op_text);
        // Sizes are asserted first, because the loop below indexes both lists together.
        ASSERT_EQ(t.size(), c.drawn.size()) << c.value;
        for (size_t i = 0; i < t.size(); i++) {
            EXPECT_EQ(t[i].a, c.drawn[i].first) << c.value;
            EXPECT_EQ(t[i].b, 120);
            EXPECT_EQ(t[i].text, c.drawn[i].second) << c.value;
            EXPECT_EQ(t[i].colour, g_text_colour);
        }
    }
}

// Filled boxes of one bar drawn at (x, y): their right edges and colours, outlines apart.
std::vector<std::pair<int, unsigned>> fills()
{
    // The order of drawing is kept, since later boxes cover earlier ones and the tests compare
    // whole sequences.
    std::vector<std::pair<int, unsigned>> out;
    for (const HeadlessCall& c : calls(op_box))
        if (c.e == 1) out.push_back({c.c, c.colour});
    return out;
}

TEST_F(Helpers, HitPointBarBlinksRedWhenLow)
{
    const unsigned backing = 0x960000, red = 0xDE0000, orange = 0xFFC832;
    struct Case { int hp, frame; std::vector<std::pair<int, unsigned>> boxes; };
    // The fill ends at x + 2 + hp, so 34 ends at 36. From 33 down, a full-width red box comes
    // between backing and fill while frame / p is even: with p = 18, frame 17 gives 0 and shows
    // it, 18 gives 1 and hides it, 36 gives 2 and shows it. As p shrinks with the hit points, the
    // blinking quickens.
    const Case cases[] = {
        {34, 0, {{102, backing}, {36, orange}}},
        {33, 0, {{102, backing}, {102, red}, {35, orange}}},
        {33, 17, {{102, backing}, {102, red}, {35, orange}}},
        {33, 18, {{102, backing}, {35, orange}}},  // p = 18: 18 frames on, 18 off
        {33, 36, {{102, backing}, {102, red}, {35, orange}}},
        {0, 0, {{102, backing}, {102, red}, {2, orange}}},  // p = 1: every other frame
        {0, 1, {{102, backing}, {2, orange}}},
        {100, 1, {{102, backing}, {102, orange}}},
    };
    for (const Case& c : cases) {
        headless_log_clear();
        g_frame = c.frame;
        draw_bar(0, 0, c.hp, 100, 100, 1);
        EXPECT_EQ(fills(), c.boxes) << c.hp << " at frame " << c.frame;
    }
}

TEST_F(Helpers, GaugeBarShowsThePartAboveTheLastHundred)
{
    struct Case { int gauge, right; };
    // The fill is the gauge modulo 100, plus the 2 pixel inset: 150 leaves 50 and ends at 52. A
    // full gauge of 900 leaves 0, so its bar looks as empty as at 0.
    const Case cases[] = {{150, 52}, {900, 2}, {99, 101}, {0, 2}};
    for (const Case& c : cases) {
        headless_log_clear();
        draw_bar(0, 0, c.gauge, 900, 100, 2);
        std::vector<std::pair<int, unsigned>> f = fills();
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[0], std::make_pair(102, g_dark_colour));
        EXPECT_EQ(f[1], std::make_pair(c.right, g_green_colour)) << c.gauge;
    }
}

TEST_F(Helpers, EnemyBarFillsTheRemainderUnderALayerPicture)
{
    // Distinct numbers let the logged picture tell which layer was chosen.
    for (int i = 0; i < 5; i++) g_bar_images[i] = 100 + i;  // stand-ins to recognise
    struct Case { int hp, right, layer; };
    // The fill shows hp % 100, and from 100 up a picture stands for the rest. Its index fits hp /
    // 300, held at 4: 800 gives 2, 1200 gives 4, and 5000 would give 16 but stays at the last
    // picture. Below zero the remainder keeps its sign, so -5 ends at 2 - 5 = -3.
    const Case cases[] = {
        {99, 101, -1}, {100, 2, 100}, {150, 52, 100}, {800, 2, 102}, {1200, 2, 104},
        {1499, 101, 104}, {1500, 2, 104}, {5000, 2, 104}, {0, 2, -1}, {-5, -3, -1},
    };
    for (const Case& c : cases) {
        headless_log_clear();
        draw_bar(216, 16, c.hp, 800, 100, 3);
        std::vector<std::pair<int, unsigned>> f = fills();
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[1].first, 216 + c.right) << c.hp;
        std::vector<HeadlessCall> b = calls(op_blit);
        if (c.layer < 0) {
            EXPECT_TRUE(b.empty()) << c.hp;
        } else {
            ASSERT_EQ(b.size(), 1u) << c.hp;
            EXPECT_EQ(b[0].picture, c.layer);
            // The picture has the same 2 pixel inset as the fill, from the bar's corner at (216,
            // 16).
            EXPECT_EQ(b[0].a, 218);
            EXPECT_EQ(b[0].b, 18);
            EXPECT_EQ(b[0].c, 1);
        }
    }
}

TEST_F(Helpers, EveryBarHasTwoOutlinesAndStyleTwoDrawsNothing)
{
    draw_bar(36, 16, 50, 100, 100, 1);
    std::vector<HeadlessCall> outlines;
    for (const HeadlessCall& c : calls(op_box))
        if (c.e == 0) outlines.push_back(c);
    ASSERT_EQ(outlines.size(), 2u);
    // The inner outline is drawn first, one pixel inside the outer one: left edges 37 and 36,
    // bottoms 25 and 26.
    EXPECT_EQ(outlines[0].a, 37);
    EXPECT_EQ(outlines[0].b, 17);
    EXPECT_EQ(outlines[0].c, 139);
    EXPECT_EQ(outlines[0].d, 25);
    EXPECT_EQ(outlines[0].colour, g_text_colour);
    EXPECT_EQ(outlines[1].a, 36);
    EXPECT_EQ(outlines[1].d, 26);
    EXPECT_EQ(outlines[1].colour, g_dark_colour);
    headless_log_clear();
    // Its last argument, 2, is the style that draws nothing. The count of two below therefore
    // belongs to the bar alone.
    outline_box(0, 0, 10, 10, 1, 2);
    draw_bar(0, 0, 10, 100, 100, 7);  // an unknown kind still gets its outlines
    EXPECT_EQ(calls(op_box).size(), 2u);
}

TEST_F(Helpers, ShadowAndDebugBox)
{
    draw_shadow(100);
    std::vector<HeadlessCall> e = calls(op_ellipse);
    ASSERT_EQ(e.size(), 1u);
    // The centre lies 32 pixels right of the x passed in.
    EXPECT_EQ(e[0].a, 132);
    EXPECT_EQ(e[0].b, 224);
    EXPECT_EQ(e[0].c, 8);
    EXPECT_EQ(e[0].d, 3);
    EXPECT_EQ(e[0].e, 1);
    EXPECT_EQ(e[0].colour, g_dark_colour);

    // The scroll moves x but not y, and fractions are cut toward zero: 10 - 40.6 is -30.6 and
    // becomes -30, where rounding down would give -31.
    g_scroll = -40.6f;
    debug_box(HitBox{10, 20, 30, 40, 20, 30, 20}, 1, g_red_colour);
    std::vector<HeadlessCall> b = calls(op_box);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].a, -30);
    EXPECT_EQ(b[0].c, -10);
    EXPECT_EQ(b[0].b, 20);
    EXPECT_EQ(b[0].d, 40);
}

TEST_F(Helpers, DebugFlagShowsTheBarsValue)
{
    g_debug_flag = 1;
    draw_bar(36, 16, 77, 100, 100, 1);
    ASSERT_EQ(calls(op_text).size(), 1u);
    EXPECT_STREQ(calls(op_text)[0].text, "77");
    // The value is written 12 pixels above the bar's top: 16 - 12.
    EXPECT_EQ(calls(op_text)[0].b, 4);
    // The flag is a global that outlives the fixture, so it is put back for later tests.
    g_debug_flag = 0;
}

}  // namespace
