// Music and effects through the real mixer (SDL's dummy and disk audio drivers): damaged
// tunes leave silence without stalling anything, tunes loop without a seam, and the mix
// keeps every hit above the music and clear of clipping.
#include "tests/harness.h"
#include "tests/audio/smf.h"
#include "tests/audio/capture.h"
#include "platform/audio_probe.h"
#include "platform/midi_file.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/shell.h"
#include "data/assets.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const k_tunes[] = {
    "48sere", "rinbo2", "rinbo3", "motome", "today_xg", "hare", "ai", "loop007",
};

// The real mixer recording to a file for as long as it lives.
struct Capture {
    bool running = false;
    int started = -1;
    Capture()
    {
        started = capture_start(temp_dir() + "/out.raw");
        running = true;
    }
    std::vector<int16_t> stop()
    {
        running = false;
        return capture_stop();
    }
    ~Capture()
    {
        if (running) capture_stop();
    }
};

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The synthesiser renders the song that was started: true once it has made `frames`.
bool renders(long frames)
{
    for (int i = 0; i < 500 && headless_music_frames() < frames; i++) sleep_ms(10);
    return headless_music_frames() >= frames;
}

size_t lines(const std::string& s) { return (size_t)std::count(s.begin(), s.end(), '\n'); }

std::string one_track_song(const std::vector<uint8_t>& events, const std::string& first = "")
{
    return smf_file(0, 96, {first + std::string(events.begin(), events.end())});
}

struct DummyMixer : ::testing::Test {
    Deadline deadline{90};
    void SetUp() override
    {
        headless_enable(1);
        headless_use_audio("dummy");
        ASSERT_EQ(StartupRuntime(), 0);
    }
    void TearDown() override
    {
        ShutdownRuntime();
        headless_use_audio(nullptr);
    }
};

// The damaged files that once froze the title, and a missing one.
std::vector<std::pair<std::string, std::string>> damaged_variants(const std::string& good)
{
    return {
        {"the 14-byte header alone", good.substr(0, 14)},
        {"cut at byte 22", good.substr(0, 22)},
        {"cut at byte 30", good.substr(0, 30)},
        {"half the file", good.substr(0, good.size() / 2)},
        {"all but the last byte", good.substr(0, good.size() - 1)},
        {"ten random bytes after MThd", std::string("MThd\x5e\x01\xc7\x33\xf0\x92\x00\x7d\x18\xa4", 14)},
        {"MThd alone", "MThd"},
        {"empty", ""},
        {"a song that lasts no time", smf_file(0, 96, {smf_bytes({0x00, 0xFF, 0x2F, 0x00})})},
        {"missing", "(none)"},
        {"a FIFO in its place, which no one writes", "(fifo)"},
    };
}

TEST_F(DummyMixer, DamagedTunesLeaveSilenceAreNamedOnceAndTheNextTunePlays)
{
    std::string good = read_file("./bgm/48sere.mid");
    ASSERT_FALSE(good.empty());
    std::string path = temp_dir() + "/48sere.mid";
    for (const auto& v : damaged_variants(good)) {
        SCOPED_TRACE(v.first);
        // A good file at the same place first, so its earlier cause is forgotten.
        write_file(path, good);
        ASSERT_EQ(StartMusicFile(path.c_str(), 3), 0);
        EXPECT_TRUE(renders(2205));
        if (v.second == "(none)" || v.second == "(fifo)") unlink(path.c_str());
        if (v.second == "(fifo)") ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        else if (v.second != "(none)") write_file(path, v.second);
        testing::internal::CaptureStderr();
        // The title asks again every frame while no music plays.
        for (int frame = 0; frame < 30; frame++) {
            EXPECT_EQ(StartMusicFile(path.c_str(), 3), -1);
            EXPECT_EQ(IsMusicPlaying(), 0);
            sleep_ms(2);
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(err), 1u) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        // The audio thread is free: the next tune starts at once and is heard.
        ASSERT_EQ(StartMusicFile("./bgm/rinbo2.mid", 3), 0);
        EXPECT_EQ(IsMusicPlaying(), 1);
        EXPECT_TRUE(renders(4410));
        HaltMusic();
    }
}

TEST_F(DummyMixer, EveryTuneStartsAndIsRendered)
{
    for (const char* tune : k_tunes) {
        SCOPED_TRACE(tune);
        ASSERT_EQ(StartMusicFile((std::string("./bgm/") + tune + ".mid").c_str(), 3), 0);
        EXPECT_TRUE(renders(4410));
    }
    HaltMusic();
    EXPECT_EQ(IsMusicPlaying(), 0);
}

// Waits (for a minute at most) until `done` holds.
template <typename F> bool eventually(F done)
{
    for (int i = 0; i < 6000 && !done(); i++) sleep_ms(10);
    return done();
}

// However dense a song, the synthesiser keeps to its bounds: it leaves out the notes it
// has no time for, sounds no more voices than it has, and comes round its loop again and
// again, while the mixer plays what it makes.
TEST_F(DummyMixer, ADenseSongIsRenderedWithinTheSynthesisersBounds)
{
    // 65535 notes struck at once, in a loop of 2.2 s.
    std::string track;
    for (int i = 0; i < 65535; i++) track += std::string("\x00\x90", 2) + (char)(i % 128) + '\x40';
    track += std::string("\x83\x28\xff\x2f\x00", 5);  // tick 424 at 96 a quarter, 120 a minute
    std::string path = temp_dir() + "/dense.mid";
    write_file(path, one_track_song({}, track));
    audio_probe_reset();
    ASSERT_EQ(StartMusicFile(path.c_str(), 3), 0);
    EXPECT_TRUE(eventually([] { return headless_music_loops() >= 2; }));
    EXPECT_TRUE(renders(4410));
    AudioProbe p = audio_probe();
    EXPECT_GT(p.notes_dropped, 65535);  // most of each pass's notes
    EXPECT_LE(p.voices_peak, 128);
    EXPECT_GT(p.voices_peak, 0);
}

// GS, XG and GM set-up messages reach the synthesiser, which takes each of them.
TEST_F(DummyMixer, SystemExclusiveMessagesReachTheSynthesiser)
{
    std::string track = smf_bytes({
        0x00, 0xF0, 0x0A, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7,  // GS reset
        0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,  // XG system on
        0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,                    // GM system on
        0x00, 0xC0, 19, 0x00, 0x90, 60, 90, 0x60, 0x80, 60, 0, 0x60, 0xFF, 0x2F, 0x00,
    });
    std::string path = temp_dir() + "/setup.mid";
    write_file(path, smf_file(0, 96, {track}));
    audio_probe_reset();
    ASSERT_EQ(StartMusicFile(path.c_str(), 3), 0);
    EXPECT_TRUE(eventually([] { return headless_music_loops() >= 1; }));
    AudioProbe p = audio_probe();
    EXPECT_GE(p.sysex_sent, 3);
    EXPECT_EQ(p.sysex_handled, p.sysex_sent);
}

// The mixer never waits for the synthesiser: with its thread held fast, the mixer's calls
// go on, with silence where the music is missing, and effects start as ever; let go, the
// music is heard again.
TEST_F(DummyMixer, TheMixerGoesOnWhileTheSynthesiserIsHeld)
{
    std::string wav = temp_dir() + "/hit.wav";
    write_wav(wav, 2000);
    int hit = LoadSoundFile(wav.c_str(), 3, -1);
    ASSERT_EQ(StartMusicFile("./bgm/rinbo2.mid", 3), 0);
    ASSERT_TRUE(renders(4410));
    audio_hold_synth(1);
    AudioProbe before = audio_probe();
    // The ring holds two seconds: four go by, 172 calls of the mixer.
    EXPECT_TRUE(eventually([&] { return audio_probe().callbacks > before.callbacks + 172; }));
    for (int i = 0; i < 10; i++) EXPECT_EQ(StartSound(hit, 1, 1), 0);
    AudioProbe held = audio_probe();
    EXPECT_GT(held.music_frames_missing, before.music_frames_missing + capture_rate);
    audio_hold_synth(0);
    long played = headless_music_frames();
    EXPECT_TRUE(eventually([&] { return headless_music_frames() > played + capture_rate; }));
}

// The title under a damaged tune: it retries the tune every frame, says once what is
// wrong, and runs on with its blinking prompt.
TEST(MusicInTheGame, TheTitleRunsOnWithADamagedTune)
{
    Deadline deadline(90);
    enter_fixture_assets();
    std::string good = read_file("./bgm/48sere.mid");
    write_file("./bgm/48sere.mid", good.substr(0, 22));
    headless_enable(1);
    headless_use_audio("dummy");
    headless_set_seed(1);
    headless_set_frame_limit(200);
    headless_log_enable(1);
    headless_log_clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(game_main(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    headless_use_audio(nullptr);
    EXPECT_EQ(headless_frames_run(), 200);
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_NE(err.find("./bgm/48sere.mid"), std::string::npos) << err;
    EXPECT_GE(calls(op_start_music).size(), 190u);
    int with_prompt = 0;
    for (const HeadlessCall& c : calls(op_text))
        if (std::string(c.text) == "-PUSH Z KEY-") with_prompt++;
    EXPECT_GT(with_prompt, 40);   // shown for half of each second...
    EXPECT_LT(with_prompt, 160);  // ...and hidden for the other half
}


// Loops of 192 ticks of 96 a quarter at 320 ms a quarter: 0.64 s, 28224 frames, a whole
// number of the synthesiser's 64-frame blocks, so that every pass falls on them alike.
const long k_loop = 28224;
const uint8_t k_tempo[] = {0x00, 0xFF, 0x51, 0x03, 0x04, 0xE2, 0x00};  // 320000 us
// Two organ notes: one from tick 96 to 180, and one that rings across the loop point,
// struck at 150 and released at 140 of the next pass. Only that one sounds at the seam.
const std::vector<uint8_t> k_held_notes = {
    0x00, 0xC0, 19,
    0x60, 0x90, 60, 90,        // tick 96
    0x2C, 0x80, 67, 0,         // tick 140: the note struck in the pass before ends
    0x0A, 0x90, 67, 90,        // tick 150
    0x1E, 0x80, 60, 0,         // tick 180
    0x0C, 0xFF, 0x2F, 0x00,    // tick 192, the end
};
const std::vector<uint8_t> k_one_stroke = {
    0x00, 0xB9, 91, 0, 0x00, 0xB9, 93, 0, 0x00, 0x99, 76, 127, 0x10, 0x89, 76, 0,
    0x81, 0x30, 0xFF, 0x2F, 0x00,  // tick 192
};

// Ten passes of the song through the real mixer, from its first sound; the loops made.
std::vector<int16_t> ten_passes(const std::vector<uint8_t>& events, int* loops)
{
    std::string path = temp_dir() + "/loop.mid";
    write_file(path, one_track_song(events, std::string((const char*)k_tempo, sizeof k_tempo)));
    Capture capture;
    if (capture.started != 0 || StartMusicFile(path.c_str(), 3) != 0) return {};
    long start = capture_frames();
    if (!capture_wait(start + 11 * k_loop, 60)) return {};
    *loops = headless_music_loops();
    std::vector<int16_t> s = capture.stop();
    size_t first = first_sound(s.data(), s.size()) / 2 * 2;
    if (first + 10 * 2 * k_loop > s.size()) return {};
    return std::vector<int16_t>(s.begin() + first, s.begin() + first + 10 * 2 * k_loop);
}

TEST(MusicLoop, ATunePlayedPastItsEndGoesOnWithoutAGapOrADrift)
{
    Deadline deadline(90);
    int loops = 0;
    std::vector<int16_t> held = ten_passes(k_held_notes, &loops);
    ASSERT_FALSE(held.empty());
    EXPECT_GE(loops, 10);
    // From the second pass on (the recording starts at tick 96 of the first), no 10 ms
    // falls silent, and the note that rings across each loop point goes on unbroken.
    const size_t window = 441 * 2;
    double steady = measure(held.data() + 2 * k_loop, 2 * k_loop).rms;
    for (size_t at = 2 * k_loop; at + window <= held.size(); at += window)
        ASSERT_GT(measure(held.data() + at, window).rms, steady / 10) << "quiet at " << at / 2;
    const long seam = k_loop / 2, tenth = capture_rate / 10;  // tick 192, 96 ticks on
    for (long pass = 1; pass < 9; pass++) {
        SCOPED_TRACE(pass);
        long at = pass * k_loop + seam;
        double before = measure(held.data() + 2 * (at - tenth), 2 * tenth).rms;
        double after = measure(held.data() + 2 * (at + tenth), 2 * tenth).rms;
        EXPECT_GT(after, before / 2);
    }

    // Every pass strikes its wood block exactly one song length after the one before,
    // to the synthesiser's 64-frame block.
    std::vector<int16_t> strokes = ten_passes(k_one_stroke, &loops);
    ASSERT_FALSE(strokes.empty());
    int peak = (int)(measure(strokes.data(), strokes.size()).peak * 32768);
    auto stroke_near = [&](long frame) {
        for (long f = std::max(0L, frame - k_loop / 10); f < frame + k_loop / 10; f++)
            if (std::max(std::abs(strokes[2 * f]), std::abs(strokes[2 * f + 1])) > peak * 3 / 4)
                return f;
        return -1L;
    };
    long first = stroke_near(0);
    ASSERT_GE(first, 0);
    for (long pass = 1; pass < 10; pass++) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(stroke_near(first + pass * k_loop), first + pass * k_loop);
    }
}

// The effects' peaks as the mixer plays them at the game's volume, each alone, and the
// one that peaks highest.
struct EffectPeaks {
    double quietest = 1, loudest = 0;
    const char* loudest_file = nullptr;
};

// Each effect played alone, a second of audio after the one before: the mixer is held
// while each starts, and the effects are found in the recording.
EffectPeaks measure_effects()
{
    EffectPeaks p;
    Capture capture;
    if (capture.started != 0) return p;
    capture_hold();
    for (const char* effect : sound_effect_files) {
        int h = LoadSoundFile(effect, 3, -1);
        SetSoundVolume(1, h);
        StartSound(h, 1, 1);
        if (!capture_run_to(capture_frames() + capture_rate, 60)) return p;
    }
    std::vector<int16_t> s = capture.stop();
    auto found = sounds(s.data(), s.size(), capture_rate / 10);
    if (found.size() != 9) return EffectPeaks{0, 1};
    for (size_t i = 0; i < found.size(); i++) {
        double peak = measure(s.data() + found[i].first, found[i].second - found[i].first).peak;
        p.quietest = std::min(p.quietest, peak);
        if (peak > p.loudest) p.loudest_file = sound_effect_files[i];
        p.loudest = std::max(p.loudest, peak);
    }
    return p;
}

double master_gain()
{
    HeadlessPlatform pf;
    return std::pow(10.0, audio_probe().master_gain_db / 20);
}

TEST(MixLevels, EffectsPlayThroughTheRealMixerAtTheGamesVolume)
{
    Deadline deadline(60);
    double gain = master_gain();
    EffectPeaks p = measure_effects();
    ASSERT_LT(p.quietest, 1.0) << "the nine effects were not all heard apart";
    // Full-scale effects 24 dB down, 8 of the mixer's 128 steps, then the master gain.
    EXPECT_GT(p.quietest, 0.03 * gain);
    EXPECT_LE(p.loudest, (8.0 / 128 + 1.0 / 32768) * gain);
}

class TuneMix : public ::testing::TestWithParam<const char*> {};

// One whole pass of the tune: no clipped sample, its RMS at least 6 dB under the
// quietest effect's peak, and, before the master gain, room left in the mix for three
// voices of the loudest effect on top.
TEST_P(TuneMix, APassIsClearOfClippingAndSixDecibelsUnderTheEffects)
{
    Deadline deadline(100);
    double gain = master_gain();
    EffectPeaks fx = measure_effects();
    ASSERT_GT(fx.quietest, 0) << "the nine effects were not all heard apart";
    ASSERT_LT(fx.quietest, 1.0);
    std::string path = std::string("./bgm/") + GetParam() + ".mid";
    static MidiSong song;
    char why[160];
    std::string bytes = read_file(path);
    ASSERT_EQ(midi_read((const uint8_t*)bytes.data(), bytes.size(), capture_rate, &song, why,
                        sizeof why), 0) << why;

    Capture capture;
    ASSERT_EQ(capture.started, 0);
    ASSERT_EQ(StartMusicFile(path.c_str(), 3), 0);
    long start = capture_frames();
    ASSERT_TRUE(capture_wait(start + (long)song.length + capture_rate, 80));
    std::vector<int16_t> s = capture.stop();
    size_t first = first_sound(s.data(), s.size());
    ASSERT_LE(first + (size_t)song.length * 2, s.size());
    Level music = measure(s.data() + first, (size_t)song.length * 2);
    EXPECT_EQ(music.clipped, 0);
    EXPECT_LE(decibels(music.rms), decibels(fx.quietest) - 6)
        << "music RMS " << music.rms << ", quietest effect peak " << fx.quietest;
    EXPECT_LT((music.peak + 3 * fx.loudest) / gain, 1.0);
}

// The worst the game can do: three voices of the loudest effect struck at once, again and
// again, over the loudest tune: every sample clear of clipping and the true peak under
// -1 dBTP.
TEST(MixLevels, ThreeVoicesOfTheLoudestEffectOverTheLoudestTuneNeverClip)
{
    Deadline deadline(100);
    EffectPeaks fx = measure_effects();
    ASSERT_NE(fx.loudest_file, nullptr) << "the nine effects were not all heard apart";
    Capture capture;
    ASSERT_EQ(capture.started, 0);
    int h = LoadSoundFile(fx.loudest_file, 3, -1);
    SetSoundVolume(1, h);
    ASSERT_EQ(StartMusicFile("./bgm/motome.mid", 3), 0);
    capture_hold();
    long start = capture_frames();
    for (int k = 0; k < 40; k++) {
        for (int v = 0; v < 3; v++) StartSound(h, 1, 1);
        ASSERT_TRUE(capture_run_to(start + (k + 1) * capture_rate / 4, 60));
    }
    std::vector<int16_t> s = capture.stop();
    size_t first = first_sound(s.data(), s.size());
    ASSERT_GT(s.size(), first + 8 * capture_rate);
    Level mix = measure(s.data() + first, s.size() - first);
    EXPECT_GT(mix.peak, 2.5 * fx.loudest) << "the three voices did not sound together";
    EXPECT_EQ(mix.clipped, 0);
    EXPECT_LE(decibels(true_peak(s.data() + first, s.size() - first)), -1.0);
}

INSTANTIATE_TEST_SUITE_P(EveryTune, TuneMix, ::testing::ValuesIn(k_tunes),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param);
                         });

}  // namespace
