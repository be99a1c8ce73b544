// Reading Standard MIDI files before they play: damaged files refused with a reason,
// tracks merged and timed by the tempo map, and no mutation able to make a song that
// cannot loop.
#include "tests/harness.h"
#include "tests/audio/smf.h"
#include "platform/midi_file.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

const int k_rate = 44100;
MidiSong g_song;

const std::string k_end = smf_bytes({0x00, 0xFF, 0x2F, 0x00});

// One track at 96 ticks a quarter: the events given, then the end of the track.
std::string one_track(const std::string& events) { return smf_file(0, 96, {events + k_end}); }

// Two tracks at 96 ticks a quarter: a conductor that halves the quarter's length at
// tick 96, and a part with running status, an unknown chunk between them.
std::string two_track_song()
{
    std::string conductor = smf_bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500000 us
                                       0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // 250000 us
                                       0x81, 0x40, 0xFF, 0x2F, 0x00});            // end at 288
    std::string part = smf_bytes({0x00, 0xC0, 19,          // program
                                  0x00, 0x90, 60, 100,     // note on at 0
                                  0x60, 0x80, 60, 0,       // note off at 96
                                  0x00, 62, 90,            // running status: note off again
                                  0x60, 0xB0, 7, 100}) +   // controller at 192
                       k_end;
    return smf_header(1, 2, 96) + smf_chunk("MTrk", conductor) + smf_chunk("XFIH", "skip me") +
           smf_chunk("MTrk", part);
}

int read(const std::string& b, char* why, int size = 160)
{
    return midi_read((const uint8_t*)b.data(), b.size(), k_rate, &g_song, why, size);
}

TEST(MidiFile, TracksMergeInOrderAndTicksBecomeFramesByTheTempoMap)
{
    char why[160] = "";
    ASSERT_EQ(read(two_track_song(), why), 0) << why;
    ASSERT_EQ(g_song.event_count, 5);
    struct { uint32_t frame; int status, data1; } expect[] = {
        {0, 0xC0, 19}, {0, 0x90, 60}, {22050, 0x80, 60}, {22050, 0x80, 62}, {33075, 0xB0, 7},
    };
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_song.events[i].frame, expect[i].frame);
        EXPECT_EQ(g_song.events[i].status, expect[i].status);
        EXPECT_EQ(g_song.events[i].data1, expect[i].data1);
    }
    // The conductor ends at tick 288: 96 ticks of half a second, then two quarter notes
    // of a quarter of a second each.
    EXPECT_EQ(g_song.length, 22050u + 22050u);

    // SMPTE: 25 frames of 40 ticks a second make a tick a millisecond.
    std::string smpte = smf_file(0, (0x100 - 25) << 8 | 40,
                                 {smf_bytes({0x00, 0x90, 60, 1, 0x87, 0x68, 0x80, 60, 0}) + k_end});
    ASSERT_EQ(read(smpte, why), 0) << why;
    EXPECT_EQ(g_song.events[1].frame, 44100u);
    EXPECT_EQ(g_song.length, 44100u);
}

TEST(MidiFile, DamagedFilesAreRefusedSayingWhy)
{
    std::string good = two_track_song();
    std::string notes = smf_bytes({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0});
    std::string track = smf_chunk("MTrk", notes + k_end), no_end = smf_chunk("MTrk", notes);
    struct Case {
        const char* name;
        std::string file;
        const char* why;
    } cases[] = {
        {"empty", "", "empty"},
        {"not MIDI", "RIFF....WAVE", "not a Standard MIDI file"},
        {"MThd alone", "MThd", "header breaks off"},
        {"the header alone", good.substr(0, 14), "holds 0 of its 2 tracks"},
        {"cut in a track's header", good.substr(0, 18), "header of track 1 breaks off"},
        {"cut in the first track", good.substr(0, 30), "track 1 runs past the end"},
        {"all but the last byte", good.substr(0, good.size() - 1), "track 2 runs past the end"},
        {"random bytes after MThd",
         "MThd" + smf_bytes({0x13, 0x9C, 0x00, 0xF1, 0x4A, 0x07, 0x88, 0x21, 0xE5, 0x3B}),
         "header has a bad length"},
        {"a track with no end", smf_header(0, 1, 96) + no_end, "track 1 has no end-of-track"},
        {"a data byte with no status", one_track(smf_bytes({0x00, 60, 1})), "no status"},
        {"a stray system message", one_track(smf_bytes({0x00, 0xF4})), "stray system message"},
        {"a bad data byte", one_track(smf_bytes({0x00, 0x90, 60, 0x80})), "bad data byte"},
        {"a meta event past the track", smf_file(0, 96, {smf_bytes({0x00, 0xFF, 0x01, 0x7F})}),
         "breaks off in a meta event"},
        {"a tempo of zero", one_track(smf_bytes({0x00, 0xFF, 0x51, 3, 0, 0, 0, 0x60})),
         "tempo of zero"},
        {"format 2", smf_header(2, 1, 96) + track, "format 2"},
        {"format 0 with two tracks", smf_header(0, 2, 96) + track + track, "declares 2 tracks"},
        {"zero ticks a quarter", smf_header(0, 1, 0) + track, "zero ticks"},
        {"no length at all", one_track(smf_bytes({0x00, 0x90, 60, 1})), "lasts no time"},
        {"too short to loop", smf_file(0, 960, {smf_bytes({0x10, 0x90, 60, 1}) + k_end}),
         "too short to loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char why[160] = "";
        EXPECT_EQ(read(c.file, why), -1);
        EXPECT_NE(std::string(why).find(c.why), std::string::npos) << why;
        EXPECT_EQ(g_song.event_count, 0);
    }
}

std::string sysex_bytes(int n)
{
    return std::string((const char*)g_song.sysex_bytes + g_song.sysex_at[n], g_song.sysex_length[n]);
}

// GS and XG set-up messages reach the player in time order with the notes, a message
// divided into packets as one; escapes, and a message its track leaves unfinished, do not.
TEST(MidiFile, SystemExclusiveMessagesAreKeptWithTheirBytes)
{
    std::string track = smf_bytes({
        0x00, 0xF0, 0x0A, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7,  // GS reset
        0x00, 0xF0, 0x03, 0x43, 0x10, 0x4C,              // XG system on, in two packets
        0x00, 0xF7, 0x05, 0x00, 0x00, 0x7E, 0x00, 0xF7,
        0x00, 0xF7, 0x02, 0xF3, 0x01,                    // an escape: a song select
        0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0,
        0x00, 0xF0, 0x03, 0x7E, 0x7F, 0x09,              // broken off by the end
    });
    char why[160] = "";
    ASSERT_EQ(read(one_track(track), why), 0) << why;
    ASSERT_EQ(g_song.event_count, 4);
    ASSERT_EQ(g_song.sysex_count, 2);
    EXPECT_EQ(g_song.events[0].status, 0xF0);
    EXPECT_EQ(g_song.events[1].status, 0xF0);
    EXPECT_EQ(g_song.events[1].data1, 1);
    EXPECT_EQ(g_song.events[2].status, 0x90);
    EXPECT_EQ(sysex_bytes(0), smf_bytes({0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41}));
    EXPECT_EQ(sysex_bytes(1), smf_bytes({0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00}));

    // Past the song's room for them, messages are left out and the notes still play.
    std::string many;
    for (int i = 0; i < midi_max_sysex + 100; i++)
        many += smf_bytes({0x00, 0xF0, 0x04, 0x7E, 0x7F, 0x09, 0xF7});
    ASSERT_EQ(read(one_track(many + smf_bytes({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0})), why), 0)
        << why;
    EXPECT_EQ(g_song.sysex_count, midi_max_sysex);
    EXPECT_EQ(g_song.event_count, midi_max_sysex + 2);
}

// Whatever the bytes, a song that is accepted can be looped: it is long enough, and its
// events are in time order inside it.
TEST(MidiFile, NoMutationCrashesOrMakesASongThatCannotLoop)
{
    std::vector<std::string> seeds = {
        two_track_song(),
        one_track(smf_bytes({0x00, 0xF0, 0x03, 0x43, 0x10, 0x4C, 0x00, 0xF7, 0x05, 0x00, 0x00,
                             0x7E, 0x00, 0xF7, 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0})),
    };
    for (const char* tune : {"48sere", "motome", "ai"}) {
        std::string b = read_file(std::string("./bgm/") + tune + ".mid");
        ASSERT_FALSE(b.empty()) << tune;
        seeds.push_back(b);
    }
    std::mt19937 rng(12345);
    int accepted = 0, refused = 0;
    for (int n = 0; n < 4000; n++) {
        std::string b = seeds[n % seeds.size()];
        int edits = 1 + (int)(rng() % 4);
        for (int e = 0; e < edits; e++) {
            size_t at = rng() % b.size();
            switch (rng() % 4) {
            case 0: b[at] = (char)rng(); break;
            case 1: b[at] ^= (char)(1 << (rng() % 8)); break;
            case 2: b.resize(at + 1); break;
            case 3: b.insert(at, 1, (char)rng()); break;
            }
        }
        char why[160] = "";
        if (read(b, why) != 0) {
            ASSERT_NE(why[0], 0);
            refused++;
            continue;
        }
        accepted++;
        ASSERT_GE(g_song.length, (uint32_t)k_rate / 20);
        for (int i = 0; i < g_song.event_count; i++) {
            ASSERT_LE(g_song.events[i].frame, g_song.length);
            if (i > 0) {
                ASSERT_LE(g_song.events[i - 1].frame, g_song.events[i].frame);
            }
            const MidiEvent& e = g_song.events[i];
            ASSERT_GE(e.status, 0x80);
            ASSERT_LE(e.status, 0xF0);
            ASSERT_LT(e.data1 | e.data2, 0x80);
            if (e.status == 0xF0) {
                int n = e.data1 | e.data2 << 7;
                ASSERT_LT(n, g_song.sysex_count);
                ASSERT_LE(g_song.sysex_at[n] + g_song.sysex_length[n],
                          (uint32_t)midi_max_sysex_bytes);
            }
        }
    }
    // Both outcomes happen, so the mutations reach past the header checks.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST(MidiFile, EveryGeneratedTuneIsAccepted)
{
    for (const char* tune : {"48sere", "rinbo2", "rinbo3", "motome", "today_xg", "hare", "ai",
                             "loop007"}) {
        SCOPED_TRACE(tune);
        char why[160] = "";
        EXPECT_EQ(read(read_file(std::string("./bgm/") + tune + ".mid"), why), 0) << why;
        EXPECT_GT(g_song.length, 20u * k_rate);
    }
}

}  // namespace
