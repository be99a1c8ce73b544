// Enemy drawing: the visible stretch, the dying blink, sprites, the boss's effect, shadows
// and the target display of the enemy hit last.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Draws shots and enemies once per look and reads the result from the call log. put() fills a slot
// with a plain idle enemy, a test changes what it needs, and draw() clears the log before drawing,
// so each look stands alone. sprites() and target_shown() then pick out the enemy pictures and the
// target display. That display depends on shared state: g_last_hit names the enemy, its
// hit_by_swing flag must stand, and some enemy must have been drawn.
struct Drawing : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        for (Enemy& e : g_enemies) e.active = 0;
        for (Enemy& e : g_enemies) e.hit_by_swing = 0;
        reset_shots();
        g_scroll = 0.0f;
        g_last_hit = 0;
    }
    Enemy& put(int slot, int type, float x)
    {
        Enemy& e = g_enemies[slot];
        e.active = 1;
        e.type = type;
        e.x = x;
        e.y = 160.0f;
        e.dir = -1;
        e.action = action_idle;
        e.anim_cell = 0;
        e.state_frames = 0;
        // The enemies follow four other entries in the table, so type 1 is entry 5.
        e.hp = e.hp_max = character_table[4 + type].hp;
        e.name = character_table[4 + type].name;
        e.attacking = 0;
        e.hit_by_swing = 0;
        return e;
    }
    void draw()
    {
        headless_log_clear();
        draw_shots_and_enemies();
    }
};

bool is_sprite(int picture)
{
    // The sheets hold 76 cells for each of the four types. Matching handles separates enemies from
    // shots, effects and faces in the same log.
    for (int k = 0; k < 4 * 76; k++)
        if (g_enemy_sheets[k] == picture) return true;
    return false;
}

// Sprite blits, mirrored or not, in the order drawn.
std::vector<HeadlessCall> sprites()
{
    std::vector<HeadlessCall> out;
    for (int i = 0; i < headless_log_count(); i++) {
        const HeadlessCall* c = headless_log_entry(i);
        // Both operations are needed, since an enemy facing left is logged as a mirrored blit.
        if ((c->op == op_blit || c->op == op_blit_mirrored) && is_sprite(c->picture))
            out.push_back(*c);
    }
    return out;
}

bool target_shown()
{
    // The small face at x 184 on the display's row serves as the sign that the target display was
    // drawn.
    for (const HeadlessCall& c : calls(op_blit))
        if (c.a == 184 && c.b == g_hud_y) return true;
    return false;
}

TEST_F(Drawing, AnEnemyCountsAsDrawnFromWorldXMinus64ToTheScreensRightEdge)
{
    // The right limit moves with the scroll: at -100 the screen ends at world x 320 + 100 = 420.
    // The left limit stays at -64 in the world, so at -320 an enemy at x 100 still counts as drawn
    // though it is left of the screen.
    const struct { float scroll, x; bool drawn; } cases[] = {
        {0.0f, 320.0f, true},      {0.0f, 320.5f, false},    {-100.0f, 420.0f, true},
        {-100.0f, 420.5f, false},  {0.0f, -64.0f, true},     {0.0f, -64.5f, false},
        {-320.0f, -64.0f, true},   {-320.0f, -64.5f, false}, {-320.0f, 100.0f, true},
    };
    for (const auto& c : cases) {
        g_scroll = c.scroll;
        // Without this flag the target display would be missing in every case and would say
        // nothing about the limits.
        put(1, 0, c.x).hit_by_swing = 1;
        g_last_hit = 1;
        draw();
        EXPECT_EQ(sprites().size(), c.drawn ? 1u : 0u) << "scroll " << c.scroll << " x " << c.x;
        EXPECT_EQ(target_shown(), c.drawn) << "scroll " << c.scroll << " x " << c.x;
    }
}

TEST_F(Drawing, ADyingEnemyBlinksTwoFramesOffTwoOnAndTheDisplayWithIt)
{
    // The blink needs both no hit points and the down action. An enemy at 0 that is still flying,
    // or one that is down but alive, is drawn steadily.
    const struct { int hp, action; bool blinks; } cases[] = {
        {0, action_down, true}, {5, action_down, false}, {0, action_knocked, false},
    };
    for (const auto& c : cases) {
        Enemy& e = put(0, 1, 100.0f);
        e.hp = c.hp;
        e.action = c.action;
        e.hit_by_swing = 1;
        for (int f = 0; f < 10; f++) {
            e.state_frames = f;
            draw();
            // Frames 0 and 1 are hidden, 2 and 3 shown, then the pattern repeats. The target
            // display follows because a hidden enemy does not count as drawn.
            bool shown = !c.blinks || (f / 2) % 2 == 1;
            EXPECT_EQ(sprites().size(), shown ? 1u : 0u) << "hp " << c.hp << " frame " << f;
            EXPECT_EQ(target_shown(), shown) << "hp " << c.hp << " frame " << f;
        }
    }
}

TEST_F(Drawing, TheCellOfTheRowIsDrawnMirroredWhenFacingLeftWithItsShadow)
{
    g_scroll = -40.5f;
    // Placed so that a shot is in the log as well, for the check of drawing order at the end.
    spawn_shot(216.0f, 100.0f, 8, 1, 0);
    const struct { int dir, op; } cases[] = {
        {-1, op_blit_mirrored}, {1, op_blit}, {0, op_blit},
    };
    for (const auto& c : cases) {
        Enemy& e = put(2, 2, 100.7f);
        e.y = 150.2f;
        e.action = 36;
        e.anim_cell = 2;
        e.dir = c.dir;
        draw();
        std::vector<HeadlessCall> s = sprites();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].op, c.op) << "dir " << c.dir;
        // Type, then action, then cell: 2 * 76 + 36 + 2.
        EXPECT_EQ(s[0].picture, g_enemy_sheets[2 * 76 + 38]);
        // Position and scroll are added before the fraction is cut: 100.7 - 40.5 = 60.2, drawn at
        // 60.
        EXPECT_EQ(s[0].a, 60);
        EXPECT_EQ(s[0].b, 150);
        EXPECT_EQ(s[0].c, 1);
        std::vector<HeadlessCall> shadow = calls(op_ellipse);
        ASSERT_EQ(shadow.size(), 1u);
        // The shadow lies 32 right of the sprite. Its y is 224 although the enemy's own y is 150,
        // so it stays on the ground when the enemy rises.
        EXPECT_EQ(shadow[0].a, 92);
        EXPECT_EQ(shadow[0].b, 224);
        // The projectile comes first, under the enemies.
        std::vector<HeadlessCall> b = calls(op_blit);
        ASSERT_FALSE(b.empty());
        EXPECT_FALSE(is_sprite(b[0].picture));
    }
}

TEST_F(Drawing, OnlyTheBossShowsItsMovesEffectBetweenSpriteAndShadow)
{
    // The enemy is on the screen at 300 - 100 = 200. The effect stands 32 pixels in front of it,
    // at 232 facing right and 168 facing left. An op of 0 marks a case without an effect.
    const struct { int type, move_row, dir; bool attacking; int op, x; } cases[] = {
        {3, 3, -1, true, op_blit_mirrored, 168},
        {3, 3, 1, true, op_blit, 232},
        {3, 2, 1, true, 0, 0},   // move 60: power 0
        {3, 3, 1, false, 0, 0},  // not attacking
        {2, 3, 1, true, 0, 0},   // not the boss
    };
    static const int ids[5] = {32, 36, 60, 64, 68};
    for (const auto& c : cases) {
        g_scroll = -100.0f;
        Enemy& e = put(0, c.type, 300.0f);
        e.move = enemy_moves[c.type * 5 + c.move_row];
        e.action = ids[c.move_row];
        e.anim_cell = 1;
        e.dir = c.dir;
        // Set after put(), which clears it.
        e.attacking = c.attacking;
        draw();
        // Positions in the log stand for drawing order, and -1 means the call was not found.
        int sprite = -1, effect = -1, shadow = -1;
        for (int i = 0; i < headless_log_count(); i++) {
            const HeadlessCall* call = headless_log_entry(i);
            if (is_sprite(call->picture)) sprite = i;
            if (call->picture == g_effect_images[9]) {
                effect = i;
                EXPECT_EQ(call->op, c.op);
                EXPECT_EQ(call->a, c.x);
                EXPECT_EQ(call->b, 170);
            }
            if (call->op == op_ellipse) shadow = i;
        }
        if (c.op == 0) {
            EXPECT_EQ(effect, -1) << "type " << c.type << " row " << c.move_row;
            // Checks the whole set of effect pictures, so a wrong effect cannot pass as none.
            for (const HeadlessCall& call : calls(op_blit))
                for (int k = 0; k < 16; k++) ASSERT_NE(call.picture, g_effect_images[k]);
        } else {
            EXPECT_LT(sprite, effect);
            EXPECT_LT(effect, shadow);
        }
    }
}

TEST_F(Drawing, TheTargetDisplayShowsTheLastHitEnemyWhileAnyEnemyIsDrawn)
{
    Enemy& hit = put(1, 1, 100.0f);
    put(3, 0, 200.0f);
    // 42 hit points make a fill from 218 to 260, a width no other box is expected to share.
    hit.hp = 42;
    hit.hit_by_swing = 1;
    g_last_hit = 1;
    draw();
    ASSERT_TRUE(target_shown());
    for (const HeadlessCall& c : calls(op_blit))
        if (c.a == 184) {
            // Cell 15 is the small face of type 1.
            EXPECT_EQ(c.picture, g_face_mini_images[15]);
        }
    bool fill = false, name = false;
    // One match among the boxes is enough, since outlines and the bar's backing are logged too.
    for (const HeadlessCall& c : calls(op_box))
        fill = fill || (c.a == 218 && c.b == 18 && c.c == 218 + 42 && c.d == 24 && c.e == 1);
    for (const HeadlessCall& c : calls(op_text))
        name = name || (c.a == 216 && c.b == 28 && std::string(c.text) == character_table[5].name);
    EXPECT_TRUE(fill) << "the enemy bar filled to its hit points";
    EXPECT_TRUE(name);

    // Gone, but its flag still stands and another enemy is drawn.
    hit.active = 0;
    // The slot still holds the flag and the name after the enemy is gone, and the enemy in slot 3
    // keeps the display on.
    hit.hp = 0;
    draw();
    EXPECT_TRUE(target_shown());

    // Its flag cleared: no display.
    hit.hit_by_swing = 0;
    draw();
    EXPECT_FALSE(target_shown());

    // Every enemy right of the screen: no display.
    hit.hit_by_swing = 1;
    // Past the right edge at 320, and the hit enemy is already inactive, so no enemy counts as
    // drawn.
    g_enemies[3].x = 400.0f;
    draw();
    EXPECT_FALSE(target_shown());
    g_enemies[3].active = 0;
    draw();
    EXPECT_FALSE(target_shown());
}

TEST(EnemyFace, EachTypeHasItsSmallFace)
{
    // Types outside 0 to 3 fall back to cell 0.
    const struct { int type, cell; } cases[] = {
        {0, 14}, {1, 15}, {2, 3}, {3, 4}, {4, 0}, {-1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(enemy_face(c.type), c.cell) << c.type;
}

}  // namespace
