// Resets and transitions, loading counts, and the music of each state.
#include "tests/harness.h"
#include "shell/shell.h"
#include "action/action.h"
#include "story/story.h"
#include "platform/graphics.h"
#include "platform/sound.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

// Runs the routines that start, retry and change stages and states, and checks what each resets,
// loads and does to the music. The evidence comes from two places: the game's globals, and the
// headless platform's log of calls with its counts of live and decoded pictures. Every fixture
// test begins after a full new game, at the title and with an empty log, so the loads it finds are
// its own. Tests that measure a single step clear the log again just before it, or subtract a
// running count taken earlier.
int loads_in_log()
{
    return (int)(calls(op_load_cells).size() + calls(op_load_picture).size());
}

struct Shell : ::testing::Test {
    HeadlessPlatform pf;
    void SetUp() override
    {
        enter_fixture_assets();
        new_game(-1);
        g_state = state_title;
        headless_log_clear();
    }
};

TEST_F(Shell, WhatEachTransitionKeepsAndResets)
{
    struct Case {
        const char* name;
        void (*run)();
        // The pictures flag means the whole set is loaded again; the one sheet that a stage start
        // reads is not counted under it. The sounds flag is separate because a retry reloads the
        // pictures but keeps the sounds.
        bool ranks_reset, line_reset, score_reset, pictures, sounds, music_stops;
        GameState state_after;  // state_title: unchanged by the routine
    };
    const Case cases[] = {
        {"new game from the title", [] { new_game(-1); }, true, true, true, true, true, true,
         state_title},
        {"new game at a stage", [] { new_game(2); }, false, true, true, true, true, true,
         state_title},
        {"retry", [] { retry_stage(); }, false, false, true, true, false, true, state_title},
        {"stage start", [] { go_stage(1); }, false, false, true, false, false, true,
         state_play},
        {"story, keeping the line", [] { go_story(0); }, false, false, false, false, false,
         true, state_story},
        {"results", [] { go_results(); }, false, false, false, false, false, false,
         state_results},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_state = state_title;
        g_stage_rank[0] = 3;
        g_script_line = 29;
        g_score = 1234;
        // The track must be playing before the routine runs, and the log is cleared after it so
        // that only the routine's own calls are counted.
        StartMusicFile("./bgm/48sere.mid", 3);
        headless_log_clear();
        c.run();
        EXPECT_EQ(g_stage_rank[0], c.ranks_reset ? -1 : 3);
        EXPECT_EQ(g_script_line, c.line_reset ? 0 : 29);
        EXPECT_EQ(g_score, c.score_reset ? 0 : 1234);
        int loads = loads_in_log();
        // The whole set takes 34 load calls, though only 29 files are decoded for it, as a file
        // may be asked for by more than one call.
        EXPECT_EQ(loads, c.pictures ? 34 : (std::strcmp(c.name, "stage start") == 0 ? 1 : 0));
        EXPECT_EQ(calls(op_load_sound).size(), c.sounds ? 9u : 0u);
        EXPECT_EQ(IsMusicPlaying(), c.music_stops ? 0 : 1);
        EXPECT_EQ(g_state, c.state_after);
    }
}

TEST_F(Shell, RetrySetsTheVolumeAgainWithoutLoadingTheSounds)
{
    retry_stage();
    std::vector<HeadlessCall> volumes = calls(op_sound_volume);
    ASSERT_EQ(volumes.size(), 9u);
    // In a volume entry the picture field carries the sound's handle, so this also shows that the
    // handles from the first load are still the ones in use.
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(volumes[i].a, 1);
        EXPECT_EQ(volumes[i].picture, g_sound_handles[i]);
    }
}

TEST_F(Shell, NewGameAtAStageStartsThereAndKeepsTheRanks)
{
    g_stage_rank[0] = 4;
    new_game(2);
    EXPECT_EQ(g_stage, 2);
    EXPECT_EQ(g_stage_rank[0], 4);
    EXPECT_EQ(g_script_line, 0);
    new_game(-1);
    EXPECT_EQ(g_stage, 0);
    EXPECT_EQ(g_stage_rank[0], -1);
}

TEST_F(Shell, ResetsRunInTheirOrder)
{
    // New game: music off, the stage set up dark (its present), then pictures, then sounds.
    new_game(-1);
    // Runs of the same operation are folded into one entry, so that many loads in a row count as a
    // single step. std::search then needs the three wanted steps to be direct neighbours: dark,
    // present, first load.
    std::vector<int> ops;
    for (int i = 0; i < headless_log_count(); i++) {
        int op = headless_log_entry(i)->op;
        if (ops.empty() || ops.back() != op) ops.push_back(op);
    }
    std::vector<int> wanted = {op_brightness, op_present, op_load_cells};
    auto at = std::search(ops.begin(), ops.end(), wanted.begin(), wanted.end());
    EXPECT_NE(at, ops.end());
    // If no sound were loaded, first_sound would stay at -1 and the comparison below would fail,
    // as it should.
    int last_picture = -1, first_sound = -1;
    for (int i = 0; i < headless_log_count(); i++) {
        int op = headless_log_entry(i)->op;
        if (op == op_load_cells || op == op_load_picture) last_picture = i;
        if (op == op_load_sound && first_sound < 0) first_sound = i;
    }
    EXPECT_LT(last_picture, first_sound);
    // A stage start loads the player's sheet alone.
    headless_log_clear();
    go_stage(0);
    ASSERT_EQ(calls(op_load_cells).size(), 1u);
    EXPECT_STREQ(calls(op_load_cells)[0].text, "./img/01pimo.png");
    EXPECT_EQ(calls(op_load_cells)[0].a, 76);
}

TEST_F(Shell, OneSetOfPicturesAndSoundsHowOftenTheGameLoads)
{
    EXPECT_EQ(headless_live_pictures(), 889);
    EXPECT_EQ(headless_live_sounds(), 9);
    // Twenty rounds of all three kinds of load must leave the counts where they began, which holds
    // only if each load releases or reuses what the one before it made.
    for (int n = 0; n < 20; n++) {
        new_game(-1);
        retry_stage();
        go_stage(n % 3);
    }
    EXPECT_EQ(headless_live_pictures(), 889);
    EXPECT_EQ(headless_live_sounds(), 9);
    // Each load reads every file again, once: the cuts of a file share its one texture.
    EXPECT_EQ(headless_live_images(), 29);
    // The decode count is a running total, so it is read as a difference. The value of before is
    // kept for the stage start too, which makes that check 29 + 1 = 30.
    int before = headless_picture_decodes();
    new_game(-1);
    EXPECT_EQ(headless_picture_decodes() - before, 29);
    // A stage start presents a dark frame, then reads the player's sheet again.
    go_stage(0);
    EXPECT_EQ(headless_picture_decodes() - before, 30);
    EXPECT_EQ(headless_live_images(), 29);
}

TEST_F(Shell, EveryPictureLandsInItsHandleArray)
{
    // Fixture file i is coloured (i + 1) in red and its cell number in green.
    struct Where { const int32_t* handle; int file, cell; };
    // The enemy sheets lie end to end in one array, 76 cells each, so 2 * 76 + 40 is cell 40 of
    // the third sheet. Several handles may share a file: the first actor's sheet comes from file
    // 0, as the player's does.
    const Where checks[] = {
        {&g_player_sheet[75], 0, 75}, {&g_actors[0].sheet[27], 0, 27},
        {&g_actors[11].sheet[5], 13, 5}, {&g_actors[14].sheet[0], 2, 0},
        {&g_enemy_sheets[0 * 76 + 12], 1, 12}, {&g_enemy_sheets[2 * 76 + 40], 3, 40},
        {&g_enemy_sheets[3 * 76 + 1], 4, 1}, {&g_face_images[9], 15, 9},
        {&g_face_mini_images[15], 16, 15}, {&g_digit_images[7], 17, 7},
        {&g_spark_images[2], 18, 2}, {&g_effect_images[13], 19, 13}, {&g_shot_images[11], 20, 11},
        {&g_life_image, 21, 0}, {&g_bar_images[4], 22, 4}, {&g_background_images[1], 24, 0},
        {&g_evening_image, 26, 0}, {&g_title_image, 27, 0}, {&g_rank_images[3], 28, 3},
    };
    SetDrawingBrightness(255, 255, 255);  // the stage set-up left it at 0
    for (const Where& w : checks) {
        SCOPED_TRACE(fixture_picture_files[w.file]);
        BlitPicture(0, 0, *w.handle, 0);
        // For g_player_sheet[75], file 0 and cell 75, the expected pixel is 0x014B40: red 1, green
        // 75, and a fixed blue of 0x40.
        EXPECT_EQ(pixel(0, 0), (uint32_t)(w.file + 1) << 16 | (uint32_t)w.cell << 8 | 0x40);
    }
}

TEST_F(Shell, AMissingPictureDrawsNothingAndTheGameGoesOn)
{
    ASSERT_EQ(std::remove("./img/title.png"), 0);
    new_game(-1);
    // A picture that fails to load leaves -1 in its handle and lowers the live count by exactly
    // one, 889 to 888. Drawing the title with that handle must still return.
    EXPECT_EQ(g_title_image, -1);
    EXPECT_EQ(headless_live_pictures(), 888);
    title_state();
    SUCCEED();
}

TEST(Music, TableByStateAndStage)
{
    struct Case { GameState state; int stage; const char* file; };
    // Play and story choose their track by stage, and story 3 shares the track of story 0. The
    // title, results, pause and grid rows all give one common track, whatever stage they are tried
    // with.
    const Case cases[] = {
        {state_play, 0, "./bgm/rinbo2.mid"}, {state_play, 1, "./bgm/rinbo3.mid"},
        {state_play, 2, "./bgm/motome.mid"}, {state_story, 0, "./bgm/today_xg.mid"},
        {state_story, 1, "./bgm/hare.mid"}, {state_story, 2, "./bgm/ai.mid"},
        {state_story, 3, "./bgm/today_xg.mid"}, {state_ending, 1, "./bgm/loop007.mid"},
        {state_title, 2, "./bgm/48sere.mid"}, {state_results, 0, "./bgm/48sere.mid"},
        {state_pause, 1, "./bgm/48sere.mid"}, {state_grid_test, 0, "./bgm/48sere.mid"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(bgm_for(c.state, c.stage), c.file) << c.state << "/" << c.stage;
}

TEST_F(Shell, MusicStartsOnlyWhenNoneIsPlaying)
{
    g_state = state_title;
    select_bgm();
    EXPECT_STREQ(headless_music_path(), "./bgm/48sere.mid");
    // The path alone could not reveal a restart of the same track, so the number of starts is
    // compared as well.
    int starts = headless_music_starts();
    g_state = state_pause;  // pausing stops nothing, so the track goes on
    select_bgm();
    EXPECT_EQ(headless_music_starts(), starts);
    g_stage = 1;
    go_stage(1);  // stops the music
    select_bgm();
    EXPECT_STREQ(headless_music_path(), "./bgm/rinbo3.mid");
    // The results state has a track of its own in the table, but select_bgm leaves a playing one
    // alone, so the stage's music carries on.
    go_results();  // keeps it
    select_bgm();
    EXPECT_STREQ(headless_music_path(), "./bgm/rinbo3.mid");
}

TEST_F(Shell, PlaySeStartsTheEffectsSound)
{
    for (int i = 0; i < 9; i++) {
        headless_log_clear();
        play_se(i);
        ASSERT_EQ(calls(op_start_sound).size(), 1u);
        EXPECT_EQ(calls(op_start_sound)[0].picture, g_sound_handles[i]);
    }
    headless_log_clear();
    // The effects are numbered 0 to 8; a number just outside either end must start nothing.
    play_se(9);
    play_se(-1);
    EXPECT_TRUE(calls(op_start_sound).empty());
}

}  // namespace
