// Enemy knock-downs: the flight and its bounces, their sounds, the stage's edges, lying
// down, getting up, dying and the end of the slow motion.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

struct Knockdown : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        g_input_lock = 0;
        g_fading = 0;
        g_frame = 1;
        g_player.x = 0.0f;
        g_enemies[1].active = 0;
    }
    // Slot i as a hit leaves it: knocked, arc and animation cleared, facing the heroine.
    Enemy& knock(int i, float x, float vx, float vy, int hits, int hp)
    {
        Enemy& e = g_enemies[i];
        e.active = 1;
        e.x = x;
        e.y = 160.0f;
        e.dir = -1;
        e.action = action_knocked;
        e.knock_vx = vx;
        e.knock_vy = vy;
        e.hits_taken = hits;
        e.hp = hp;
        e.bounces = 0;
        e.fall_t = e.dy = 0.0f;
        e.state_frames = e.anim_cell = e.anim_timer = e.hold_repeats = 0;
        e.attacking = 0;
        e.move.invulnerable = 0;
        e.threshold = 1000;
        return e;
    }
};

// Sound-effect indices started since the log was last cleared.
std::vector<int> sounds()
{
    std::vector<int> out;
    for (const HeadlessCall& c : calls(op_start_sound))
        for (int k = 0; k < 9; k++)
            if (g_sound_handles[k] == c.picture) out.push_back(k);
    return out;
}

TEST_F(Knockdown, ThreeBouncesThenDownEachWithItsSound)
{
    const struct {
        float vy;
        int hits, hp;
        int contacts[3];
        float vy_after[2];
        float peak;
    } cases[] = {
        {1.0f, 1, 50, {47, 70, 85}, {1.2f, 1.2f}, 129.0f},
        {-2.5f, 1, 50, {1, 41, 56}, {2.2f, 1.2f}, 77.0f},   // driven down: up high at once
        {0.7f, 2, 0, {28, 49, 63}, {1.2f, 1.2f}, 142.0f},   // more hits: quicker, flatter
    };
    for (const auto& c : cases) {
        Enemy& e = knock(0, 200.0f, 1.0f, c.vy, c.hits, c.hp);
        std::vector<int> contacts;
        std::vector<float> vy_after;
        float peak = 160.0f;
        for (int u = 1; u <= 120 && e.action == action_knocked; u++) {
            int before = e.bounces;
            headless_log_clear();
            enemies_update();
            ASSERT_LE(e.y, 160.0f);
            peak = std::min(peak, e.y);
            std::vector<int> heard = sounds();
            if (e.bounces == before) {
                ASSERT_TRUE(heard.empty()) << "update " << u;
                continue;
            }
            contacts.push_back(u);
            vy_after.push_back(e.knock_vy);
            EXPECT_EQ(e.y, 160.0f);
            EXPECT_EQ(e.fall_t, 0.0f);
            EXPECT_EQ(e.state_frames, 0);
            EXPECT_EQ(heard, c.hp == 0 ? std::vector<int>({0, 1}) : std::vector<int>({1}));
        }
        ASSERT_EQ(contacts.size(), 3u) << "vy " << c.vy;
        for (int k = 0; k < 3; k++) EXPECT_EQ(contacts[k], c.contacts[k]) << "vy " << c.vy;
        EXPECT_EQ(vy_after[0], c.vy_after[0]);
        EXPECT_EQ(vy_after[1], c.vy_after[1]);
        EXPECT_EQ(peak, c.peak) << "vy " << c.vy;
        EXPECT_EQ(e.action, action_down);
        EXPECT_EQ(e.x, 200.0f + c.contacts[2]) << "backwards at one pixel an update throughout";
    }
}

TEST_F(Knockdown, AKnockedEnemyIsHeldInsideTheStage)
{
    const struct { float x; int dir; float vx; float after; } cases[] = {
        {600.0f, -1, 1.0f, 576.0f}, {575.5f, -1, 1.0f, 576.0f}, {1.0f, 1, 2.0f, 0.0f},
    };
    for (const auto& c : cases) {
        Enemy& e = knock(0, c.x, c.vx, 1.0f, 1, 50);
        e.dir = c.dir;
        enemies_update();
        EXPECT_EQ(e.x, c.after) << "from " << c.x;
        enemies_update();
        EXPECT_EQ(e.x, c.after) << "stays at the edge";
    }
    // Walking is not held.
    Enemy& w = knock(0, 577.0f, 0.0f, 0.0f, 0, 50);
    w.action = action_walk;
    w.dir = 1;
    enemies_update();
    EXPECT_GT(w.x, 577.0f);
}

TEST_F(Knockdown, LyingDownGettingUpAndDyingTakeTheirUpdates)
{
    // With hit points left: down until the 10th update counting the third contact.
    Enemy& e = knock(0, 300.0f, 1.0f, 1.0f, 1, 50);
    int u = 0;
    while (e.action == action_knocked) {
        enemies_update();
        u++;
    }
    ASSERT_EQ(u, 85);
    for (int k = 2; k <= 9; k++) {
        enemies_update();
        ASSERT_EQ(e.action, action_down) << k;
        ASSERT_EQ(e.move.invulnerable, 1);
    }
    enemies_update();
    EXPECT_EQ(e.action, action_getting_up);
    for (int k = 11; k <= 19; k++) enemies_update();
    EXPECT_EQ(e.action, action_getting_up);
    enemies_update();
    EXPECT_EQ(e.action, action_idle) << "far from the heroine: no counter";
    EXPECT_EQ(e.hits_taken, 0);

    // With none left: removed in the 70th update counting the third contact.
    Enemy& d = knock(0, 300.0f, 1.0f, 1.0f, 1, 0);
    while (d.action == action_knocked) enemies_update();
    int killed = g_killed;
    for (int k = 2; k <= 69; k++) {
        enemies_update();
        ASSERT_EQ(d.active, 1) << k;
    }
    EXPECT_EQ(g_killed, killed);
    enemies_update();
    EXPECT_EQ(d.active, 0);
    EXPECT_EQ(g_killed, killed + 1);
}

TEST_F(Knockdown, TheFirstKnockedOutLandingEndsTheSlowMotion)
{
    knock(0, 200.0f, 1.0f, -2.5f, 1, 50);  // lands at once, with hit points left
    knock(1, 400.0f, 1.0f, 1.0f, 1, 0);    // lands in its 47th update
    knock(2, 500.0f, 1.0f, 0.7f, 2, 0);    // lands in its 28th
    g_slow_motion = 1;
    enemies_update();
    EXPECT_EQ(g_slow_motion, 1);
    for (int u = 2; u <= 27; u++) enemies_update();
    EXPECT_EQ(g_slow_motion, 1);
    enemies_update();
    EXPECT_EQ(g_slow_motion, 0);
}

}  // namespace
