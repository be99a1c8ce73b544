// Tune changes through the real mixer (SDL's disk driver): nothing of the tune before is
// heard in the new one, however the change is made, and a tune plays at one fixed gain,
// loud passages loud and quiet ones quiet, as it is written.
#include "tests/harness.h"
#include "tests/audio/capture.h"
#include "tests/audio/loudness.h"
#include "tests/audio/smf.h"
#include "platform/audio_probe.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/output_stage.h"
#include "platform/sound.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

const double k_pi = 3.14159265358979323846;

// A note held for eight seconds on one instrument, through the reverb and the chorus at
// their fullest, so that any tail of it shows.
std::string held_note(int program, int key)
{
    std::string track = smf_bytes({0x00, 0xC0, program, 0x00, 0xB0, 91, 127, 0x00, 0xB0, 93, 127,
                                   0x00, 0x90, key, 127});
    track += smf_vlq(96 * 16) + smf_bytes({0x80, key, 0, 0x60, 0xFF, 0x2F, 0x00});
    return smf_file(0, 96, {track});
}

// The amplitude of the tone at `hz` in frames [from, from + frames), through a Hann
// window: a band some 10 Hz wide, in which the flute has nothing to speak of.
double tone_level(const std::vector<int16_t>& s, size_t from, size_t frames, double hz)
{
    double re = 0, im = 0, sum = 0;
    for (size_t i = 0; i < frames; i++) {
        double w = 0.5 - 0.5 * std::cos(2 * k_pi * (double)i / (double)(frames - 1));
        double x = (s[2 * (from + i)] + s[2 * (from + i) + 1]) / 2.0;
        re += w * x * std::cos(2 * k_pi * hz * (double)i / capture_rate);
        im -= w * x * std::sin(2 * k_pi * hz * (double)i / capture_rate);
        sum += w;
    }
    return 2 * std::sqrt(re * re + im * im) / sum;
}

// The recording of a change to the flute at frame `*start`: from the organ, stopped
// `halted_for` frames before (-1: not stopped), or from nothing (no organ).
std::vector<int16_t> change_to_flute(const char* organ, const char* flute, long halted_for,
                                     long* change, long* start)
{
    if (capture_start(temp_dir() + "/out.raw") != 0) return {};
    capture_hold();
    if (organ && (StartMusicFile(organ, 3) != 0 ||
                  !capture_run_to(capture_frames() + 2 * capture_rate, 60)))
        return {};
    *change = capture_frames();
    if (halted_for >= 0) {
        HaltMusic();
        if (!capture_run_to(*change + halted_for, 60)) return {};
    }
    *start = capture_frames();
    if (StartMusicFile(flute, 3) != 0 || !capture_run_to(*start + capture_rate, 60)) return {};
    return capture_stop();
}

// The game itself from its title, in step with the mixer (each frame's audio let run
// before the frame is made), Z pressed at frame 200: the title's tune gives way to the
// story's in the frame after, as a player hears it. The recording, with the mixer's
// place at the start of frames 200 and 201.
long g_game_at[260];
int g_game_frame;

void game_frame(int)
{
    static long base;
    int frame = g_game_frame++;
    if (frame == 0) base = capture_frames();
    audio_hold(0);
    capture_wait(base + frame * (long)(capture_rate / 60), 60);
    g_game_at[frame] = capture_frames();
    headless_set_pad_bits(frame == 200 || frame == 201 ? pad_button1 : 0);
    if (frame == 259) {
        headless_close_window();
        return;  // the audio is left free for the shut-down
    }
    audio_hold(1);
}

std::vector<int16_t> title_to_story(long* change, long* start)
{
    g_game_frame = 0;
    if (capture_start(temp_dir() + "/out.raw") != 0) return {};
    audio_hold(1);  // nothing plays while the game loads
    headless_on_frame_start(game_frame);
    game_main();
    headless_on_frame_start(nullptr);
    *change = g_game_at[200];
    *start = g_game_at[201];
    return capture_stop();
}

// However the tune is changed, through the platform or by the game, the low organ note of
// the tune before stands 40 dB or more under its own level in the first 200 ms of the
// high flute that follows it.
TEST(TuneChanges, NothingOfTheTuneBeforeIsHeardInTheNewOne)
{
    Deadline deadline(100);
    std::string organ = temp_dir() + "/organ.mid", flute = temp_dir() + "/flute.mid";
    write_file(organ, held_note(19, 36));  // church organ, C2
    write_file(flute, held_note(73, 96));  // flute, C7
    const double c2_hz = 65.406;
    const size_t second = capture_rate, fifth = capture_rate / 5;
    struct Case {
        const char* how;
        long halted_for;  // frames between HaltMusic and the start; -1: no HaltMusic
        bool in_the_game;
    } cases[] = {
        {"StartMusicFile while it plays", -1, false},
        {"HaltMusic, a frame, StartMusicFile", capture_rate / 60, false},
        {"StartMusicFile three seconds after HaltMusic", 3 * capture_rate, false},
        {"the game, from the title into the story", 0, true},
    };
    std::string home = std::filesystem::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        long change = 0, start = 0;
        std::vector<int16_t> s;
        if (c.in_the_game) {
            // The organ as the title's tune and the flute as the first story's.
            enter_fixture_assets();
            write_file("./bgm/48sere.mid", held_note(19, 36));
            write_file("./bgm/today_xg.mid", held_note(73, 96));
            s = title_to_story(&change, &start);
            ASSERT_EQ(chdir(home.c_str()), 0);
        } else {
            s = change_to_flute(organ.c_str(), flute.c_str(), c.halted_for, &change, &start);
        }
        ASSERT_GE(s.size(), 2 * (start + second));
        double organ_level = tone_level(s, (size_t)change - fifth, fifth, c2_hz);
        ASSERT_GT(organ_level, 300) << "the organ was not heard";
        // The flute begins at the mixer's next call; the output stage holds the frames of
        // the call before a little longer.
        size_t flute_from = (size_t)start + limiter_delay;
        ASSERT_GT(measure(s.data() + 2 * flute_from, 2 * fifth).rms * 32768, 300)
            << "the flute was not heard";
        double tail = tone_level(s, flute_from, fifth, c2_hz);
        EXPECT_LE(decibels(tail / organ_level), -40.0)
            << "organ " << organ_level << ", left of it in the flute's first 200 ms " << tail;
    }
}

// Integrated loudness of the recording's stereo frames [from, from + frames).
double lufs_of(const std::vector<int16_t>& s, size_t from, size_t frames)
{
    static LoudnessMeter m;
    loudness_reset(&m, capture_rate);
    std::vector<float> f(2 * frames);
    for (size_t i = 0; i < 2 * frames; i++) f[i] = s[2 * from + i] / 32768.0f;
    loudness_add(&m, f.data(), (int)frames);
    double lufs = -99;
    loudness_integrated(&m, &lufs);
    return lufs;
}

// A piano chord every quarter second, for `seconds`, its channel at `volume`.
std::string chords(int volume, int seconds)
{
    std::string t = smf_bytes({0x00, 0xB0, 7, volume, 0x00, 0xC0, 0});
    for (int chord = 0; chord < 4 * seconds; chord++)
        t += smf_bytes({0x00, 0x90, 72, 100, 0x00, 0x90, 76, 100, 0x00, 0x90, 79, 100, 0x30,
                        0x80, 72, 0, 0x00, 0x80, 76, 0, 0x00, 0x80, 79, 0});
    return t;
}

// Plays the file from its start for `seconds`; the recording from its first frame.
std::vector<int16_t> play(const std::string& bytes, int seconds)
{
    std::string path = temp_dir() + "/tune.mid";
    write_file(path, bytes);
    if (capture_start(temp_dir() + "/out.raw") != 0) return {};
    capture_hold();
    long start = capture_frames();
    if (StartMusicFile(path.c_str(), 3) != 0 || !capture_run_to(start + seconds * capture_rate, 90))
        return {};
    std::vector<int16_t> s = capture_stop();
    return std::vector<int16_t>(s.begin() + 2 * start, s.end());
}

// The same tune with its channel 6 dB down is heard 6 dB quieter; one that waits in
// silence, then plays its quiet half and its loud half, keeps the two halves 6 dB apart
// from its first note on: nothing brings the music to a loudness of its own choosing.
TEST(TuneChanges, ATunePlaysAtOneGainAsItIsWritten)
{
    Deadline deadline(100);
    std::vector<int16_t> full = play(smf_file(0, 96, {chords(127, 8) + smf_bytes({0x00, 0xFF, 0x2F, 0x00})}), 8);
    std::vector<int16_t> down = play(smf_file(0, 96, {chords(90, 8) + smf_bytes({0x00, 0xFF, 0x2F, 0x00})}), 8);
    ASSERT_FALSE(full.empty());
    ASSERT_FALSE(down.empty());
    double drop = lufs_of(full, capture_rate, 6 * capture_rate) -
                  lufs_of(down, capture_rate, 6 * capture_rate);
    EXPECT_NEAR(drop, 6.0, 0.5);

    // Three seconds of silence, eight of the chords at -6 dB, eight at full volume.
    std::string halves = smf_bytes({0x00, 0xB0, 7, 127, 0x00, 0xC0, 0});
    halves += smf_vlq(96 * 6) + smf_bytes({0xB0, 7, 90}) + chords(90, 8).substr(7);
    halves += smf_bytes({0x00, 0xB0, 7, 127}) + chords(127, 8).substr(7);
    std::vector<int16_t> s = play(smf_file(0, 96, {halves + smf_bytes({0x00, 0xFF, 0x2F, 0x00})}), 19);
    ASSERT_FALSE(s.empty());
    size_t first = first_sound(s.data(), s.size()) / 2;
    EXPECT_NEAR((double)first / capture_rate, 3.0, 0.1) << "the lead-in";
    double quiet_early = lufs_of(s, first, 3 * capture_rate);
    double quiet_late = lufs_of(s, first + 5 * capture_rate, 3 * capture_rate);
    double loud = lufs_of(s, first + 8 * capture_rate, 8 * capture_rate);
    EXPECT_NEAR(quiet_late, quiet_early, 0.5) << "the quiet half swelled";
    EXPECT_NEAR(loud - quiet_late, 6.0, 0.5);
}

}  // namespace
