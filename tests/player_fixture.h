// A fresh heroine on the first stage's ground, input unlocked and no enemy about.
#pragma once
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"
#include "platform/input.h"

#include <gtest/gtest.h>

enum { pad_z = pad_button1, pad_x = pad_button2, pad_c = pad_button3 };

struct Heroine : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        for (Enemy& e : g_enemies) e.active = 0;
        g_fading = 0;
        g_input_lock = 0;
        // Nothing resets the latches but a fresh process.
        g_button_latch = 0;
        g_confirm_latch = 0;
        headless_release_all_keys();
        headless_log_clear();
        ASSERT_NE(g_sound_handles[se_footstep], g_sound_handles[se_bounce]);
    }
    // The heroine's share of one unfrozen play frame, with these pad bits held.
    void update(int pad)
    {
        headless_set_pad_bits(pad);
        player_input();
        player_update();
        player_anim_step();
    }
    // The same frame while input is locked.
    void tick()
    {
        player_update();
        player_anim_step();
    }
    // Updates with no input until `done` holds; how many it took, 0 if not within `limit`.
    template <class Done>
    int updates_until(Done done, int limit = 200)
    {
        for (int n = 1; n <= limit; n++) {
            update(0);
            if (done()) return n;
        }
        return 0;
    }
    static int sounds(int se)
    {
        int n = 0;
        for (const HeadlessCall& c : calls(op_start_sound)) n += c.picture == g_sound_handles[se];
        return n;
    }
    // High in the air with the arc not yet started, so an air move can run its course.
    static void put_in_air(float y)
    {
        g_player.airborne = 1;
        g_player.action = action_air;
        g_player.anim_base = 8;
        g_player.y = y;
        g_player.fall_t = 0.0f;
    }
};
