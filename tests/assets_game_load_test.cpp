// The generated set as the game itself loads it: every picture and sound comes through the
// platform's loaders, and every cell the game can draw shows something.
#include "tests/harness.h"
#include "shell/shell.h"
#include "story/story.h"
#include "platform/graphics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

class GeneratedSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        int status = -1;
        dir_ = generate_assets(&status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        SetKeyColour(0, 255, 255);
    }
    HeadlessPlatform platform_;
    std::string dir_;
};

// Draws the picture transparently over magenta and counts the pixels it changed.
int visible_pixels(int picture)
{
    const unsigned magenta = MakeColour(255, 0, 255);
    RenderBox(0, 0, 320, 240, magenta, 1);
    BlitPicture(0, 0, picture, 1);
    int changed = 0;
    for (uint32_t p : screen())
        if (p != 0xFF00FF) changed++;
    return changed;
}

TEST_F(GeneratedSet, EveryPictureAndSoundLoadsAndEveryCellShowsSomething)
{
    load_images();
    load_sound_effects();
    EXPECT_EQ(headless_live_pictures(), 889);
    EXPECT_EQ(headless_live_sounds(), 9);

    std::vector<std::pair<std::string, const int32_t*>> groups;
    auto add = [&](const char* name, const int32_t* handles, int n) {
        for (int i = 0; i < n; i++)
            groups.push_back({std::string(name) + " " + std::to_string(i), &handles[i]});
    };
    add("player", g_player_sheet, 76);
    add("enemy", g_enemy_sheets, 4 * 76);
    for (int a = 0; a < 15; a++) add(("actor " + std::to_string(a)).c_str(), g_actors[a].sheet, 28);
    add("face", g_face_images, 16);
    add("small face", g_face_mini_images, 16);
    add("digit", g_digit_images, 10);
    add("spark", g_spark_images, 3);
    add("effect", g_effect_images, 16);
    add("shot", g_shot_images, 12);
    add("life", &g_life_image, 1);
    add("bar", g_bar_images, 5);
    add("backdrop", g_background_images, 3);
    add("evening", &g_evening_image, 1);
    add("title", &g_title_image, 1);
    add("rank", g_rank_images, 5);
    for (const auto& g : groups) {
        SCOPED_TRACE(g.first);
        ASSERT_GE(*g.second, 0);
        EXPECT_GT(visible_pixels(*g.second), 0);
    }
    for (int s = 0; s < 9; s++) EXPECT_GE(g_sound_handles[s], 0) << "sound " << s;
}

// Part of a backdrop is drawn at every scroll, so its copies must meet without a seam.
TEST_F(GeneratedSet, BackdropsRepeatWithoutASeam)
{
    load_images();
    int32_t backdrops[4] = {g_background_images[0], g_background_images[1],
                            g_background_images[2], g_evening_image};
    for (int b = 0; b < 4; b++) {
        SCOPED_TRACE(b);
        BlitPicture(0, 0, backdrops[b], 0);
        std::vector<uint32_t> s = screen();
        long step_at_seam = 0, step_inside = 0;
        for (int y = 0; y < 240; y++) {
            auto diff = [&](int x1, int x2) {
                uint32_t p = s[y * 320 + x1], q = s[y * 320 + x2];
                long d = 0;
                for (int sh = 0; sh < 24; sh += 8)
                    d += std::labs((long)(p >> sh & 255) - (long)(q >> sh & 255));
                return d;
            };
            step_at_seam += diff(319, 0);
            step_inside += diff(159, 160);
        }
        // The seam may differ no more than two neighbouring columns inside the picture do.
        EXPECT_LE(step_at_seam, step_inside * 2 + 240 * 4);
    }
}

}  // namespace
