// The heroine's start values, the shared press latches, the move chain, the buffer and jumps.
#include "tests/player_fixture.h"

#include <cstring>

namespace {

// Feeds pad bits to the heroine frame by frame and checks which move, jump or walk comes of them.
// Most tests go through press(), which runs a full update and reports a move that began in it; the
// table tests call player_input() alone, to see the decision before the update changes anything.
// Two latches shared across frames run through it all: g_button_latch for Z and C, g_confirm_latch
// for X. A held button therefore acts once, and a test that wants a second press must send a frame
// with the button up or clear the latch itself.
enum { key_d = 0x20 };

struct Controls : Heroine {
    // One frame; the id of a move that started in it, else 0.
    int press(int pad)
    {
        update(pad);
        const Player& p = g_player;
        // An attack that merely goes on has a higher state_frames, so these counters single out
        // the frame in which it began. That also catches a buffered move released in a frame
        // without any button.
        bool fresh = p.attacking && p.state_frames == 1 && p.anim_cell == 0 && p.anim_timer == 1;
        return fresh ? p.move_id : 0;
    }
};

TEST_F(Controls, InitGivesEveryFieldItsStartValue)
{
    // Filled with a pattern that is not zero, so a field player_init() leaves out shows up even
    // where its start value is 0.
    std::memset(&g_player, 0x55, sizeof g_player);
    g_hitstop = 7;
    player_init(0);
    const Player& p = g_player;
    EXPECT_EQ(p.name, character_table[0].name);
    EXPECT_EQ(p.hp, 100);
    EXPECT_EQ(p.hp_max, 100);
    EXPECT_EQ(p.gauge, 0);
    EXPECT_EQ(p.gauge_max, 900);
    EXPECT_EQ(p.vx, 0.0f);
    EXPECT_NEAR(p.walk_speed, 1.8f, 1e-5);
    EXPECT_EQ(p.strength, 3);
    // The corners lie half the last number around the centre before it: 32 - 20 = 12 and 32 + 20 =
    // 52 for the body, -16 and 16 around 0 for the attack.
    const HitBox body = {12, 12, 52, 52, 32, 32, 40}, attack = {-16, -16, 16, 16, 0, 0, 32};
    EXPECT_EQ(std::memcmp(&p.body_box, &body, sizeof body), 0);
    EXPECT_EQ(std::memcmp(&p.attack_box, &attack, sizeof attack), 0);
    EXPECT_EQ(p.move.active_cell, 0);
    EXPECT_EQ(p.move.invulnerable, 0);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 160.0f);
    EXPECT_EQ(p.anim_timer, 0);
    EXPECT_EQ(p.anim_cell, 0);
    EXPECT_EQ(p.anim_cells, 1);
    EXPECT_EQ(p.hold_repeats, 0);
    EXPECT_EQ(p.anim_base, 0);
    EXPECT_EQ(p.action, action_idle);
    EXPECT_EQ(p.facing, 1);
    EXPECT_EQ(p.fall_t, 0.0f);
    for (uint8_t flag : {p.airborne, p.attacking, p.buffered, p.landed, p.hurt, p.game_over})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(p.jumps, 0);
    // A request is named here from the start, but it means nothing while buffered is 0.
    EXPECT_EQ(p.requested_move, 28);
    EXPECT_EQ(p.combo_step, 0);
    EXPECT_EQ(p.buffer_age, 0);
    EXPECT_EQ(p.state_frames, 0);
    EXPECT_EQ(p.bounces, 0);
    EXPECT_EQ(g_hitstop, 0);
}

TEST_F(Controls, ZAndCShareOneLatchThatOnlyBothButtonsUpClears)
{
    g_player.gauge = 50;
    EXPECT_EQ(press(pad_c), 0) << "too little gauge";
    EXPECT_EQ(g_button_latch, 1) << "yet the press is used up";
    EXPECT_EQ(press(pad_z), 0) << "Z after C without both up between";
    EXPECT_EQ(g_player.gauge, 50);
    press(0);
    EXPECT_EQ(g_button_latch, 0);

    g_player.gauge = 300;
    EXPECT_EQ(press(pad_z), 28);
    // The 24 frames outlast the move's 20 updates, so a held Z is seen to start nothing after the
    // end either.
    for (int i = 0; i < 24; i++) ASSERT_EQ(press(pad_z), 0) << "held Z gives one attack";
    EXPECT_EQ(press(pad_z | pad_c), 0);
    EXPECT_EQ(press(pad_c), 0) << "C pressed while Z was held";
    EXPECT_EQ(g_player.gauge, 300);
    // One frame with both buttons up is enough for C to count again, and the special then takes
    // 100 from the gauge.
    press(0);
    EXPECT_EQ(press(pad_c), 60);
    EXPECT_EQ(g_player.gauge, 200);
}

TEST_F(Controls, TheChainTable)
{
    // `step` is how far the chain has come before the press. A started move of 0 means that the
    // press is used up without effect, in which case the step stays as it was.
    struct Case {
        ActionState action;
        float y;
        int step, pad, started, step_after;
    };
    // Z walks 28, 32, 36 on the ground and 44, 48 in the air, while down goes straight to the
    // closing move and sets step 3, after which nothing follows. In the air plain Z needs y below
    // 150, so 149.9 passes and 150 does not; the closing move 56 has no such limit at 155. Down
    // counts for nothing while she walks.
    const Case cases[] = {
        {action_idle, 160.0f, 0, pad_z, 28, 1},
        {action_idle, 160.0f, 1, pad_z, 32, 2},
        {action_idle, 160.0f, 2, pad_z, 36, 3},
        {action_idle, 160.0f, 3, pad_z, 0, 3},
        {action_idle, 160.0f, 0, pad_z | pad_down, 40, 3},
        {action_idle, 160.0f, 2, pad_z | pad_down, 40, 3},
        {action_idle, 160.0f, 3, pad_z | pad_down, 0, 3},
        {action_walk, 160.0f, 0, pad_z | pad_down | pad_right, 28, 1},
        {action_air, 120.0f, 0, pad_z, 44, 1},
        {action_air, 120.0f, 1, pad_z, 48, 2},
        {action_air, 149.9f, 1, pad_z, 48, 2},
        {action_air, 120.0f, 2, pad_z, 0, 2},
        {action_air, 120.0f, 2, pad_z | pad_down, 56, 3},
        {action_air, 150.0f, 0, pad_z, 0, 0},
        {action_air, 155.0f, 0, pad_z | pad_down, 56, 3},
        {action_air, 120.0f, 3, pad_z | pad_down, 0, 3},
    };
    for (const Case& c : cases) {
        player_init(0);
        // The case before left the latch at 1, which would swallow this press.
        g_button_latch = 0;
        g_player.action = c.action;
        g_player.airborne = c.action == action_air;
        g_player.y = c.y;
        g_player.combo_step = c.step;
        headless_set_pad_bits(c.pad);
        player_input();
        SCOPED_TRACE(testing::Message() << "action " << c.action << " y " << c.y << " step "
                                        << c.step << " pad " << c.pad);
        EXPECT_EQ(g_player.attacking, c.started != 0);
        if (c.started) {
            EXPECT_EQ(g_player.move_id, c.started);
        }
        EXPECT_EQ(g_player.combo_step, c.step_after);
        EXPECT_EQ(g_button_latch, 1);
    }
}

TEST_F(Controls, MashingZRunsTheGroundComboThroughTheBuffer)
{
    std::vector<std::pair<int, int>> starts;
    // Z goes down on odd frames. Move 28 begins in frame 1 and its second cell in frame 6, so
    // after frames 6 and 7 the request is let go in 8. Move 32 has cells of ten: its second runs
    // from 18, which gives 20. Move 36 then fills 40 frames up to 59, frame 60 has no button, and
    // 61 opens a new chain.
    for (int n = 1; n <= 70; n++)
        if (int id = press(n % 2 ? pad_z : 0)) starts.push_back({n, id});
    // Each request waits until its move's active cell has run two updates.
    const std::vector<std::pair<int, int>> want = {{1, 28}, {8, 32}, {20, 36}, {61, 28}, {68, 32}};
    EXPECT_EQ(starts, want);
}

TEST_F(Controls, SpecialsByDirectionAndAirArePaidAtTheRequest)
{
    struct Case { bool air; int pad, gauge, started, gauge_after; };
    // A special costs 100, so 100 is just enough and 99 starts nothing and costs nothing. On the
    // ground and in the air alike a direction picks 68; without one it is 60 on the ground and 72
    // in the air.
    const Case cases[] = {
        {false, pad_c, 250, 60, 150},
        {false, pad_c | pad_up, 250, 68, 150},
        {false, pad_c | pad_down, 250, 68, 150},
        {true, pad_c | pad_left, 250, 68, 150},
        {true, pad_c, 100, 72, 0},
        {false, pad_c, 99, 0, 99},
    };
    for (const Case& c : cases) {
        player_init(0);
        g_button_latch = 0;
        if (c.air) put_in_air(100.0f);
        g_player.gauge = c.gauge;
        headless_set_pad_bits(c.pad);
        player_input();
        EXPECT_EQ(g_player.attacking, c.started != 0) << c.pad;
        if (c.started) {
            EXPECT_EQ(g_player.move_id, c.started) << c.pad;
        }
        EXPECT_EQ(g_player.gauge, c.gauge_after) << c.pad;
    }
}

TEST_F(Controls, ABufferedSpecialIsPaidAtOnceAndLostWhenZReplacesIt)
{
    g_player.gauge = 200;
    EXPECT_EQ(press(pad_z), 28);
    press(0);
    press(pad_c);
    EXPECT_EQ(g_player.buffered, 1);
    EXPECT_EQ(g_player.requested_move, 60);
    EXPECT_EQ(g_player.gauge, 100);
    press(0);
    press(pad_z);
    // Z is noted as 28 whatever the step; which hit of the chain it becomes is settled at the
    // release, here 32.
    EXPECT_EQ(g_player.requested_move, 28);
    EXPECT_EQ(press(0), 0);
    EXPECT_EQ(press(0), 0);
    EXPECT_EQ(press(0), 32) << "the combo's next hit took the special's place";
    // The 100 paid for the replaced special does not come back.
    EXPECT_EQ(g_player.gauge, 100);
}

TEST_F(Controls, NoButtonActsDuringASpecialButAJumpOnceItHasHit)
{
    g_player.gauge = 300;
    EXPECT_EQ(press(pad_c), 60);
    // Each button gets a frame with nothing held before it, so a press that does nothing is turned
    // down by the special and not by a latch.
    press(0);
    press(pad_z);
    press(0);
    press(pad_c);
    press(0);
    press(pad_x);
    EXPECT_EQ(g_player.buffered, 0);
    EXPECT_EQ(g_player.gauge, 200);
    EXPECT_EQ(g_player.airborne, 0);
    press(0);
    // Set by hand in place of a real hit; it is what lets X break off the special.
    g_player.landed = 1;
    press(pad_x);
    EXPECT_EQ(g_player.airborne, 1);
    EXPECT_EQ(g_player.attacking, 0);
    EXPECT_EQ(g_player.jumps, 1);
    EXPECT_EQ(g_player.action, action_air);
}

TEST_F(Controls, XJumpsOnItsPressTwiceAtMostWithTheSpeedChosenAtTakeOff)
{
    press(pad_x);
    EXPECT_EQ(g_player.jumps, 1);
    EXPECT_EQ(g_player.vx, 0.0f);
    press(pad_x);
    EXPECT_EQ(g_player.jumps, 1) << "held X jumps once";
    press(0);
    EXPECT_EQ(g_confirm_latch, 0);
    // The second jump takes its own speed from the direction held at that moment, replacing the 0
    // of the first.
    press(pad_x | pad_right);
    EXPECT_EQ(g_player.jumps, 2);
    EXPECT_NEAR(g_player.vx, 1.8f, 1e-5);
    press(0);
    float y = g_player.y;
    press(pad_x | pad_left);
    EXPECT_EQ(g_player.jumps, 2) << "no third jump";
    EXPECT_EQ(g_confirm_latch, 1);
    EXPECT_NEAR(g_player.vx, 1.8f, 1e-5) << "the directions do not steer in the air";
    EXPECT_EQ(g_player.facing, 1);
    // y shrinks upwards, so losing 4 or more in this one update would count as a third take-off.
    EXPECT_GT(g_player.y, y - 4.0f);
    EXPECT_GT(updates_until([] { return !g_player.airborne; }), 0);
    // Landing gives both jumps back.
    EXPECT_EQ(g_player.jumps, 0);
}

TEST_F(Controls, XHeldThroughAMoveThatHasNotHitJumpsInTheFirstFrameAfterIt)
{
    EXPECT_EQ(press(pad_z), 28);
    // Set without X being down: if the move let the latch be read, the empty frame that follows
    // would clear it.
    g_confirm_latch = 1;
    press(0);
    EXPECT_EQ(g_confirm_latch, 1) << "neither set nor cleared while the move runs";
    g_confirm_latch = 0;
    // Two updates have run by now, the press of Z and the empty frame.
    int n = 2;
    while (g_player.attacking && n < 40) {
        press(pad_x);
        ASSERT_EQ(g_player.airborne, 0);
        n++;
    }
    EXPECT_EQ(n, 20) << "move 28 lasts 20 updates";
    // X has been down all along, but the move left the latch at 0, so this frame still takes it as
    // a new press.
    press(pad_x);
    EXPECT_EQ(g_player.airborne, 1);
}

TEST_F(Controls, WalkingRightWinsAndNoDirectionStands)
{
    struct Case { int pad, facing; float vx; ActionState action; int base; };
    const Case cases[] = {
        {pad_right, 1, 1.8f, action_walk, 4},
        {pad_left, -1, -1.8f, action_walk, 4},
        {pad_left | pad_right, 1, 1.8f, action_walk, 4},
        {0, 1, 0.0f, action_idle, 0},
    };
    // She starts facing left so that the first case has to turn her. The cases follow on from each
    // other without a new player_init(), which is why standing still keeps the facing of the one
    // before.
    g_player.facing = -1;
    for (const Case& c : cases) {
        press(c.pad);
        EXPECT_EQ(g_player.facing, c.facing) << c.pad;
        EXPECT_NEAR(g_player.vx, c.vx, 1e-5) << c.pad;
        EXPECT_EQ(g_player.action, c.action) << c.pad;
        EXPECT_EQ(g_player.anim_base, c.base) << c.pad;
    }
}

TEST_F(Controls, AHurtPlayerReadsNoInputAndTheLatchesKeepTheirValues)
{
    g_player.hurt = 1;
    g_player.action = action_flinch;
    g_button_latch = 1;
    g_confirm_latch = 1;
    headless_set_pad_bits(0);
    player_input();
    EXPECT_EQ(g_button_latch, 1);
    EXPECT_EQ(g_confirm_latch, 1);
    // The other way round: with buttons down, cleared latches must stay cleared, as the first half
    // showed for set ones with nothing held.
    g_button_latch = 0;
    g_confirm_latch = 0;
    headless_set_pad_bits(pad_z | pad_x | pad_left);
    player_input();
    EXPECT_EQ(g_button_latch, 0);
    EXPECT_EQ(g_confirm_latch, 0);
    EXPECT_EQ(g_player.attacking, 0);
    EXPECT_EQ(g_player.airborne, 0);
    EXPECT_EQ(g_player.facing, 1);
    EXPECT_EQ(g_player.action, action_flinch);
}

TEST_F(Controls, ABufferedRequestKeepsItsAgeAndIsDroppedAfter20Updates)
{
    EXPECT_EQ(press(pad_z), 28);
    press(0);
    press(pad_z);
    press(0);
    press(pad_z);
    EXPECT_EQ(g_player.buffered, 1);
    // The first request came in the third frame with age 1, so the fifth makes it 3; starting over
    // with the second Z would have given 1.
    EXPECT_EQ(g_player.buffer_age, 3) << "a second request keeps the first one's age";
    // A hit: the flinch holds cell 0, before move 28's active cell, so nothing releases it.
    g_player.hurt = 1;
    g_player.action = action_flinch;
    end_attack();
    // Ages 4 to 19 still hold the request, and the tick that would make it 20 drops it and resets
    // the age.
    for (int age = 4; age < 20; age++) {
        tick();
        ASSERT_EQ(g_player.buffered, 1) << age;
    }
    tick();
    EXPECT_EQ(g_player.buffered, 0);
    EXPECT_EQ(g_player.buffer_age, 0);
    EXPECT_EQ(g_player.attacking, 0);
}

TEST_F(Controls, TheDebugKeyTogglesOnItsPressOnlyWhileDebugKeysAreOn)
{
    headless_set_key(key_d, 1);
    EXPECT_EQ(press(pad_z), 28) << "with the debug keys off D is no key at all";
    EXPECT_EQ(g_debug_flag, 0);

    // Ends the move just started and frees the latch, so that D alone can be the reason why Z
    // starts nothing below.
    player_init(0);
    g_button_latch = 0;
    g_debug_off = 0;
    // D has been down since before the debug keys came on, yet this frame counts as its press:
    // while they are off the key leaves no trace.
    EXPECT_EQ(press(pad_z), 0) << "Z is not read in a frame with D";
    EXPECT_EQ(g_debug_flag, 1);
    press(0);
    EXPECT_EQ(g_debug_flag, 1) << "held D toggles once";
    // It takes a frame with D up before the next press can toggle the flag back.
    headless_set_key(key_d, 0);
    press(0);
    headless_set_key(key_d, 1);
    press(0);
    EXPECT_EQ(g_debug_flag, 0);
    g_debug_off = 1;
}

}  // namespace
