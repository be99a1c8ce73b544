// The heroine's arcs, flinch, move motions, landing, camera, stage bounds and boxes.
#include "tests/player_fixture.h"

#include <algorithm>
#include <cstring>

namespace {

// Adds nothing to Heroine, so each test starts from its SetUp; the name only groups these tests
// into a suite of their own.
struct Physics : Heroine {};

TEST_F(Physics, AStandingJumpPeaksAfter26UpdatesAndLandsInThe49th)
{
    // The first update is split by hand to see between its halves: the input step alone lifts her
    // 4 pixels, 160 to 156, and the arc starts only in player_update.
    headless_set_pad_bits(pad_x);
    player_input();
    EXPECT_EQ(g_player.y, 156.0f);
    EXPECT_EQ(g_player.fall_t, 0.0f);
    player_update();
    player_anim_step();
    EXPECT_EQ(g_player.fall_t, 3.0f);
    int first_fall = 0, landing = 0;
    float peak = 999.0f;
    // Counting starts at 2 because the split frame above was update 1. Since y grows downwards, a
    // positive dy means falling, so update 26 holds the peak if the first fall is in 27.
    for (int n = 2; n <= 60 && !landing; n++) {
        update(0);
        if (n == 26) peak = g_player.y;
        if (!first_fall && g_player.dy > 0.0f) first_fall = n;
        if (!g_player.airborne) landing = n;
    }
    EXPECT_NEAR(peak, 112.84f, 0.01f);
    EXPECT_EQ(first_fall, 27);
    EXPECT_EQ(landing, 49);
    EXPECT_EQ(g_player.y, 160.0f);
    EXPECT_EQ(g_player.action, action_idle);
    EXPECT_EQ(g_player.jumps, 0);
}

TEST_F(Physics, ASecondJumpRestartsTheArcFourPixelsAboveWhereverItWas)
{
    // With the 30 updates that follow, this makes 31, past the peak at 26, so the second jump
    // begins while she falls.
    update(pad_x);
    for (int n = 0; n < 30; n++) update(0);
    float y = g_player.y;
    update(pad_x);
    EXPECT_EQ(g_player.jumps, 2);
    EXPECT_EQ(g_player.fall_t, 3.0f);
    // The press lifts her 4 pixels and the same frame's first arc step takes 3 more, so she ends 7
    // above the height read before the press.
    EXPECT_NEAR(g_player.y, y - 4.0f - 3.0f, 1e-4);
}

TEST_F(Physics, AKnockFromStandingLandsInThe34thUpdateAnd17LaterThenLies)
{
    // Both healths must give the same arc and landings; only the knockout sound tells them apart.
    for (int hp : {50, 0}) {
        player_init(0);
        headless_log_clear();
        g_player.hp = hp;
        g_player.x = 300.0f;
        g_player.hurt = 1;
        player_jump(0);
        ASSERT_EQ(g_player.action, action_knocked);
        ASSERT_EQ(g_player.y, 156.0f);
        std::vector<int> landings;
        // The last entry collects the lowest y of the arc in progress, and each landing opens a
        // new one. Two landings therefore leave three entries, the third still 999 and not
        // checked.
        std::vector<float> peaks = {999.0f};
        for (int n = 1; n <= 80 && g_player.action == action_knocked; n++) {
            tick();
            peaks.back() = std::min(peaks.back(), g_player.y);
            // A rise in bounces marks a landing. The minimum is taken first, so the landing update
            // still counts towards the arc it ends.
            if ((int)landings.size() < g_player.bounces) {
                landings.push_back(n);
                peaks.push_back(999.0f);
            }
        }
        EXPECT_EQ(landings, (std::vector<int>{34, 51})) << hp;
        EXPECT_NEAR(peaks[0], 126.7f, 0.05f);
        EXPECT_NEAR(peaks[1], 148.6f, 0.05f);
        EXPECT_EQ(g_player.action, action_down);
        // Lying down puts her 4 pixels below the standing ground of 160.
        EXPECT_EQ(g_player.y, 164.0f);
        EXPECT_EQ(g_player.airborne, 0);
        EXPECT_EQ(g_player.hurt, 1);
        EXPECT_EQ(g_player.move.invulnerable, 1) << "lying down, nothing hits her";
        EXPECT_NEAR(g_player.x, 300.0f - 51 * 1.5f, 1e-3) << "drifting back while in the air";
        EXPECT_EQ(sounds(se_bounce), 2);
        EXPECT_EQ(sounds(se_knockout_bounce), hp > 0 ? 0 : 2);
        tick();
        EXPECT_EQ(g_player.bounces, 0) << "the next knock counts from 0 again";
    }
}

TEST_F(Physics, TheFlinchShakesTwoPixelsEachWayAndEndsWhereItBegan)
{
    g_player.x = 200.0f;
    g_player.hurt = 1;
    g_player.action = action_flinch;
    g_player.state_frames = 0;
    player_anim_step();  // the rest of the frame of the hit
    for (int n = 1; n <= 30; n++) {
        float x = g_player.x;
        ASSERT_EQ(g_player.hurt, 1) << n;
        tick();
        // Odd updates move her right and even ones left, so the 30 updates cancel out. Because
        // hurt is checked before every tick, it has to clear in the 30th and no sooner.
        ASSERT_EQ(g_player.x - x, n % 2 ? 2.0f : -2.0f) << n;
    }
    EXPECT_EQ(g_player.x, 200.0f);
    EXPECT_EQ(g_player.hurt, 0);
    EXPECT_EQ(g_player.action, action_idle);
}

TEST_F(Physics, EachMoveKindCarriesTheHeroineItsOwnWay)
{
    struct Case { int id, facing; float dx; };
    // The distances are sums over the cells. For 36, 10 x 1.0 + 20 x 0.25 = 15; for 64, whose
    // cells last 10, 20, 10 and 10 updates, 40 + 60 + 20 + 10 = 130. Facing left flips the sign.
    const Case cases[] = {
        {28, 1, 5.0f},    // the opening jab steps in through its active cell
        {28, -1, -5.0f},
        {32, 1, 0.0f},
        {36, 1, 15.0f},   // lunge: 10 updates at 1.0, 20 at a quarter
        {40, 1, 45.0f},   // lunge: 10 at 3.0, 20 at 0.75
        {40, -1, -45.0f},
        {64, 1, 130.0f},  // dash: 4, 3 (held twice as long), 2, 1 a frame
    };
    for (const Case& c : cases) {
        player_init(0);
        g_player.x = 300.0f;
        g_player.facing = c.facing;
        update(0);  // standing a frame sets the cell count the dash reads
        request_move(c.id);
        int n = updates_until([] { return !g_player.attacking; });
        // updates_until gives 0 when the move is still running after 200 updates, so this catches
        // a move that never ends.
        EXPECT_GT(n, 0) << c.id;
        EXPECT_NEAR(g_player.x - 300.0f, c.dx, 1e-3) << c.id << " facing " << c.facing;
    }
}

TEST_F(Physics, SixtyHandsOverToSixtyFourOnItsLastFrame)
{
    g_player.x = 300.0f;
    request_move(60);
    // Stops after 39 updates, one short of the hand-over, so that the 40th can be examined by
    // itself.
    for (int n = 1; n < 40; n++) {
        update(0);
        ASSERT_EQ(g_player.move_id, 60) << n;
    }
    EXPECT_EQ(g_player.x, 300.0f) << "no motion of its own";
    update(0);
    EXPECT_EQ(g_player.move_id, 64);
    EXPECT_EQ(g_player.attacking, 1);
    EXPECT_EQ(g_player.anim_base, 60) << "the row follows in the next update";
    int n = updates_until([] { return !g_player.attacking; });
    EXPECT_EQ(n, 49) << "64 lasts 50 updates, the hand-over frame its first";
    // The hand-over frame takes no dash step, so cell 0 gives 9 steps of 4.
    EXPECT_NEAR(g_player.x, 300.0f + 126.0f, 1e-3);
}

TEST_F(Physics, ALeapWindsUpOnTheGroundThenLaunchesAsOneJump)
{
    g_player.x = 300.0f;
    request_move(68);
    for (int n = 1; n <= 10; n++) update(0);
    EXPECT_EQ(g_player.x, 310.0f);
    EXPECT_EQ(g_player.airborne, 0);
    update(0);
    EXPECT_EQ(g_player.airborne, 1);
    EXPECT_EQ(g_player.jumps, 1);
    EXPECT_EQ(g_player.y, 156.0f);
    EXPECT_EQ(g_player.x, 310.0f) << "no step in the launch frame";
    EXPECT_EQ(g_player.action, action_air);
    int n = updates_until([] { return !g_player.attacking; });
    // The launch frame lifts her to 156 without advancing the arc, so the flight takes the same 49
    // updates as a standing jump.
    EXPECT_EQ(n, 49);
    EXPECT_EQ(g_player.x, 310.0f + 49) << "a pixel a frame in the air, the landing frame too";
    EXPECT_EQ(g_player.y, 160.0f);

    // The same move requested in mid-air, with one jump already used: it skips the wind-up and
    // must leave the jump count alone.
    player_init(0);
    put_in_air(100.0f);
    g_player.jumps = 1;
    request_move(68);
    update(0);
    EXPECT_EQ(g_player.anim_cell, 1) << "in the air it launches at once";
    EXPECT_EQ(g_player.jumps, 1) << "a leap from the air is no jump";
    EXPECT_EQ(g_player.fall_t, 0.0f);
}

TEST_F(Physics, ADiveHangsThenDropsAboutEightPixelsAFrameUntilItLands)
{
    put_in_air(60.0f);
    g_player.fall_t = 3.5f;
    g_player.x = 300.0f;
    request_move(72);
    EXPECT_EQ(g_player.move.invulnerable, 1);
    std::vector<float> dys;
    for (int n = 1; n <= 40 && g_player.attacking; n++) {
        update(0);
        dys.push_back(g_player.dy);
    }
    // The checks below read up to index 11, the twelfth update, so a dive that ended sooner must
    // stop the test here.
    ASSERT_GE(dys.size(), 12u);
    for (int n = 2; n <= 11; n++) EXPECT_NEAR(dys[n - 1], 0.1616f, 1e-3) << n;
    // The hang lasts through update 11, and the twelfth is the first fast one.
    EXPECT_NEAR(dys[11], 7.9716f, 1e-3);
    EXPECT_EQ(g_player.attacking, 0) << "landing ended it";
    EXPECT_EQ(g_player.y, 160.0f);
    EXPECT_EQ(g_player.airborne, 0);
    EXPECT_EQ(g_player.move.invulnerable, 0);
    EXPECT_GT(g_player.x, 300.0f);
}

TEST_F(Physics, InvulnerabilityOutlastsItsMoveUntilALandingOrAFall)
{
    // Move 60 sets the flag and 28 neither sets nor clears it: it stays 1 here, and stays 0 when
    // 28 starts without it further down.
    start_move(60);
    start_move(28);
    EXPECT_EQ(g_player.move.invulnerable, 1) << "a following move keeps the flag";
    EXPECT_EQ(g_player.move_id, 28);
    end_attack();
    g_player.move.invulnerable = 0;
    start_move(28);
    EXPECT_EQ(g_player.move.invulnerable, 0);

    end_attack();
    g_player.move.invulnerable = 1;
    update(pad_x);
    // The jump's own update counts as the first, so 27 is the same update in which a standing jump
    // starts to fall. The limit of 60 keeps the loop finite if the flag never clears.
    int n = 1;
    while (g_player.move.invulnerable && n < 60) {
        update(0);
        n++;
    }
    EXPECT_EQ(n, 27) << "cleared on the first update falling";
}

TEST_F(Physics, ARehitIntervalLetsTheMoveHitAgainOnItsMultiples)
{
    request_move(60);
    for (int n = 1; n <= 20; n++) {
        // Cell and timer are read before the update because it moves them on, and the clearing
        // depends on the old values. In cell 1, timer 4 clears landed and timer 3 leaves it; in
        // cell 0 nothing clears it.
        int cell = g_player.anim_cell, timer = g_player.anim_timer;
        g_player.landed = 1;
        update(0);
        bool cleared = cell > 0 && timer % 2 == 0;
        EXPECT_EQ(g_player.landed, cleared ? 0 : 1) << "cell " << cell << " timer " << timer;
    }
}

TEST_F(Physics, TheSwingSoundPlaysOnceOnTheFirstPassOfTheActiveCell)
{
    struct Case { int id; bool air; int swing; };
    const Case cases[] = {
        {28, false, se_swing_light}, {32, false, se_swing_medium}, {36, false, se_swing_heavy},
        {40, false, se_swing_heavy}, {44, true, se_swing_medium}, {56, true, se_swing_heavy},
        {60, false, -1},
    };
    for (const Case& c : cases) {
        player_init(0);
        if (c.air) put_in_air(0.0f);
        headless_log_clear();
        request_move(c.id);
        // Move 60 turns into 64 in its 40th update, so 39 keeps the count to the requested move
        // alone.
        for (int n = 0; n < 39; n++) update(0);
        // The total rules out extra sounds of every kind, and the check after it makes sure the
        // one that played is the right one. A swing of -1 means silence.
        EXPECT_EQ(calls(op_start_sound).size(), c.swing < 0 ? 0u : 1u) << c.id;
        if (c.swing >= 0) {
            EXPECT_EQ(sounds(c.swing), 1) << c.id;
        }
    }
}

TEST_F(Physics, WalkingStepsEveryOtherCellAndTheCameraFollowsToTheStageEnds)
{
    for (int n = 0; n < 40; n++) update(pad_right);
    EXPECT_NEAR(g_player.x, 72.0f, 1e-3);
    EXPECT_EQ(sounds(se_footstep), 2);
    int most = 0;
    for (int n = 0; n < 400; n++) {
        update(pad_right);
        // Scroll plus x is her place on the screen. Frames with the camera at its end are left
        // out, because there she walks on past the edge of the window it otherwise keeps her in.
        if (g_scroll > -320.0f) most = std::max(most, (int)g_scroll + (int)g_player.x);
    }
    EXPECT_EQ(most, 96);
    EXPECT_EQ(g_player.x, 608.0f);
    EXPECT_EQ(g_scroll, -320.0f);
    int least = 320;
    for (int n = 0; n < 500; n++) {
        update(pad_left);
        if (g_scroll < 0.0f) least = std::min(least, (int)g_scroll + (int)g_player.x);
    }
    EXPECT_EQ(least, 64);
    EXPECT_EQ(g_player.x, -32.0f);
    EXPECT_EQ(g_scroll, 0.0f);
}

TEST_F(Physics, TheCameraWindowAndTheBounds)
{
    struct Case { float scroll, x, want_scroll, want_x; };
    // The camera keeps her screen position, in whole pixels, between 64 and 96. At 100.9 she is 4
    // past it, so scroll becomes -4; at -50 + 110 = 60 she is 4 short, so it becomes -46. Scroll
    // is then held to -320..0 and x to -32..608: from -300, x 420 asks for -324 and gets -320.
    const Case cases[] = {
        {0.0f, 90.5f, 0.0f, 90.5f},
        {0.0f, 96.0f, 0.0f, 96.0f},
        {0.0f, 100.9f, -4.0f, 100.9f},
        {-50.0f, 140.0f, -50.0f, 140.0f},
        {-50.0f, 110.2f, -46.0f, 110.2f},
        {-10.0f, 40.0f, 0.0f, 40.0f},
        {0.0f, -40.0f, 0.0f, -32.0f},
        {-300.0f, 420.0f, -320.0f, 420.0f},
        {-320.0f, 700.0f, -320.0f, 608.0f},
    };
    for (const Case& c : cases) {
        player_init(0);
        g_scroll = c.scroll;
        g_player.x = c.x;
        player_update();
        EXPECT_EQ(g_scroll, c.want_scroll) << c.scroll << " " << c.x;
        EXPECT_EQ(g_player.x, c.want_x) << c.scroll << " " << c.x;
    }
}

TEST_F(Physics, BoxesFollowThePositionOnTheGroundAndInTheAir)
{
    struct Case { float x, y; uint8_t airborne; HitBox body; };
    // Boxes read left, top, right, bottom, centre x, centre y, size. The body's centre is x + 32,
    // and y + 44 on the ground or y + 32 in the air. Fractions drop towards zero, so -5.5 counts
    // as -5 and gives 27, where rounding down would give 26.
    const Case cases[] = {
        {10.7f, 160.0f, 0, {22, 184, 62, 224, 42, 204, 40}},
        {10.7f, 100.5f, 1, {22, 112, 62, 152, 42, 132, 40}},
        {-5.5f, 160.0f, 0, {7, 184, 47, 224, 27, 204, 40}},
    };
    for (const Case& c : cases) {
        player_init(0);
        g_player.x = c.x;
        g_player.y = c.y;
        g_player.airborne = c.airborne;
        // Only the centre and size are set; player_update has to work out the four edges from
        // them, here 50 and 60 plus or minus 10.
        g_player.attack_box.centre_x = 50;
        g_player.attack_box.centre_y = 60;
        g_player.attack_box.size = 20;
        player_update();
        EXPECT_EQ(std::memcmp(&g_player.body_box, &c.body, sizeof c.body), 0) << c.x << " " << c.y;
        const HitBox attack = {40, 50, 60, 70, 50, 60, 20};
        EXPECT_EQ(std::memcmp(&g_player.attack_box, &attack, sizeof attack), 0);
    }

    // A move's box is mirrored by the facing and placed before the frame's motion.
    player_init(0);
    g_player.x = 100.9f;
    g_player.facing = -1;
    start_move(36);
    player_update();
    // The centre is 100 + 16 = 116, left of the body's 132. Had the lunge's first step of 1.0 come
    // before the box was placed, x would be 99.9 and the centre 115.
    const HitBox attack = {100, 184, 132, 216, 116, 200, 32};
    EXPECT_EQ(std::memcmp(&g_player.attack_box, &attack, sizeof attack), 0);
}

}  // namespace
