// The sound and music generator: every effect is a short, loud mono PCM WAVE, every tune a
// well-formed Standard MIDI loop of 20 to 60 seconds, and two runs write the same bytes.
#include "tests/generated_sets.h"
#include "tests/audio/smf.h"
#include "platform/midi_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const char* const k_effects[] = {
    "hit63.wav",     "hit61_b.wav",   "hit_p01_a.wav", "hit_p02_b.wav", "hit_p01_c.wav",
    "swing24_a.wav", "swing22.wav",   "swing26.wav",   "step07.wav",
};
const char* const k_tunes[] = {
    "48sere.mid", "rinbo2.mid", "rinbo3.mid", "motome.mid",
    "today_xg.mid", "hare.mid", "ai.mid", "loop007.mid",
};

// The last byte goes in first, so the byte at `at` ends up lowest: 44 AC 00 00 reads as 44100. The
// uint8_t cast stops a negative char from filling the higher bits with ones. Callers must check
// the range first.
uint32_t le(const std::string& b, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--) v = v << 8 | (uint8_t)b[at + i];
    return v;
}

uint32_t be(const std::string& b, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; i++) v = v << 8 | (uint8_t)b[at + i];
    return v;
}

struct Wave {
    std::string fault;  // empty when the file is sound
    uint32_t rate = 0;
    size_t frames = 0;
    int peak = 0;
};

// Walks the RIFF chunks; they must tile the file exactly.
Wave read_wave(const std::string& b)
{
    Wave w;
    // Returns a copy of what has been read so far, so the other fields mean something only while
    // fault is empty.
    auto fail = [&](const char* why) {
        w.fault = why;
        return w;
    };
    // The size test must come first: compare throws when its start lies past the string's end, and
    // b.size() - 8 below would wrap.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return fail("not RIFF/WAVE");
    if (le(b, 4, 4) != b.size() - 8) return fail("RIFF size is not the file's");
    bool fmt = false, data = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t len = le(b, at + 4, 4);
        size_t body = at + 8;
        if (body + len > b.size()) return fail("chunk runs past the file");
        if (b.compare(at, 4, "fmt ") == 0) {
            if (len < 16 || le(b, body, 2) != 1) return fail("not PCM");
            w.rate = le(b, body + 4, 4);
            // Mono 16-bit settles the derived fields: two bytes a frame, and a byte rate of twice
            // the sample rate, 44100 for 22050.
            if (le(b, body + 2, 2) != 1 || le(b, body + 14, 2) != 16 ||
                le(b, body + 12, 2) != 2 || le(b, body + 8, 4) != w.rate * 2)
                return fail("not 16-bit mono");
            fmt = true;
        } else if (b.compare(at, 4, "data") == 0) {
            if (!fmt) return fail("data before fmt");
            if (len % 2 != 0) return fail("odd data size");
            w.frames = len / 2;
            // Going through int16_t restores the sign, and widening to int before abs lets -32768
            // count as 32768.
            for (size_t i = 0; i < len; i += 2)
                w.peak = std::max(w.peak, std::abs((int)(int16_t)le(b, body + i, 2)));
            data = true;
        }
        // RIFF pads an odd chunk to an even length without counting the pad: a 5-byte chunk at 12
        // has its body at 20 and its successor at 26.
        at = body + len + (len & 1);
    }
    if (at != b.size()) return fail("trailing bytes after the chunks");
    if (!fmt || !data) return fail("no fmt or no data chunk");
    return w;
}

struct Midi {
    std::string fault;
    uint32_t ticks = 0, bar_ticks = 0;
    double seconds = 0;
};

// The tune as the game's own reader makes it, with what a looping player needs on top:
// the chunks tile the file, every note is released before the loop's end, and each
// channel gets its program before its first note.
Midi read_midi(const std::string& b)
{
    // All calls share this one song, so they must not overlap; what outlives a call is copied into
    // m.
    static MidiSong song;
    const int rate = 44100;
    Midi m;
    auto fail = [&](const char* why) {
        m.fault = why;
        return m;
    };
    char why[160] = "";
    if (midi_read((const uint8_t*)b.data(), b.size(), rate, &song, why, sizeof why) != 0)
        return fail(why);
    size_t at = 0;
    while (at + 8 <= b.size()) at += 8 + (size_t)be(b, at + 4, 4);
    if (at != b.size()) return fail("trailing bytes after the chunks");
    // Counts, not flags: a key struck twice needs two releases. This relies on the events being in
    // time order and on data1 staying below 128.
    int held[16][128] = {};
    uint32_t first_note[16], first_program[16];
    // UINT32_MAX stands for never, so a channel that plays without any program change also fails
    // the last check.
    std::fill(first_note, first_note + 16, UINT32_MAX);
    std::fill(first_program, first_program + 16, UINT32_MAX);
    for (int i = 0; i < song.event_count; i++) {
        const MidiEvent& e = song.events[i];
        int kind = e.status >> 4, ch = e.status & 15;
        if (kind == 0xC) first_program[ch] = std::min(first_program[ch], e.frame);
        // A note-on with velocity 0 is a release by the MIDI standard and falls through to the
        // next branch, where a release with nothing held is ignored.
        if (kind == 0x9 && e.data2 > 0) {
            held[ch][e.data1]++;
            first_note[ch] = std::min(first_note[ch], e.frame);
        } else if ((kind == 0x8 || kind == 0x9) && held[ch][e.data1] > 0) {
            held[ch][e.data1]--;
            // The loop wraps at song.length, so a release on that very frame is already too late.
            if (e.frame >= song.length) return fail("note still sounding at the end");
        }
    }
    for (auto& by_channel : held)
        for (int n : by_channel)
            if (n) return fail("note never released");
    // Channels without notes are skipped, and a program change on the same frame as the first note
    // passes.
    for (int ch = 0; ch < 16; ch++)
        if (first_note[ch] != UINT32_MAX && first_program[ch] > first_note[ch])
            return fail("channel plays before its program change");
    m.ticks = song.ticks;
    // Four quarters make a whole note, and the shift divides it by the beat unit: 6/8 at 480 ticks
    // a quarter gives 6 * 1920 >> 3 = 1440.
    m.bar_ticks = (song.beats * song.ticks_per_quarter * 4) >> song.beat_unit_log2;
    m.seconds = (double)song.length / rate;
    return m;
}

class AssetAudio : public TwoGeneratedSets {};

TEST_F(AssetAudio, ToolSucceedsTwice)
{
    EXPECT_EQ(g_status, (std::vector<int>{0, 0}));
}

TEST_F(AssetAudio, EveryEffectIsShortMonoPcmPeakingNearFullScale)
{
    for (const char* name : k_effects) {
        SCOPED_TRACE(name);
        std::string bytes = read_all(g_first + "/se/" + name);
        ASSERT_FALSE(bytes.empty());
        Wave w = read_wave(bytes);
        ASSERT_EQ(w.fault, "");
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
        EXPECT_GT(w.frames, 0u);
        EXPECT_LT((double)w.frames / w.rate, 0.5);
        // the game plays effects at 1/255 volume, so each must sit at about -1 dBFS
        double peak_db = 20 * std::log10(w.peak / 32768.0);
        // The two bounds admit peaks from 26029 to 30934; a silent file gives minus infinity and
        // fails this one.
        EXPECT_GT(peak_db, -2.0);
        EXPECT_LT(peak_db, -0.5);
    }
}

TEST_F(AssetAudio, EveryTuneIsAWellFormedLoopOfWholeBarsLastingTwentyToSixtySeconds)
{
    for (const char* name : k_tunes) {
        SCOPED_TRACE(name);
        std::string bytes = read_all(g_first + "/bgm/" + name);
        ASSERT_FALSE(bytes.empty());
        Midi m = read_midi(bytes);
        ASSERT_EQ(m.fault, "");
        EXPECT_GE(m.seconds, 20.0);
        EXPECT_LE(m.seconds, 60.0);
        // Fatal on failure, because the next line divides by bar_ticks.
        ASSERT_GT(m.bar_ticks, 0);
        EXPECT_EQ(m.ticks % m.bar_ticks, 0u) << m.ticks << " ticks, bar " << m.bar_ticks;
    }
}

TEST_F(AssetAudio, TwoRunsWriteTheSameBytes)
{
    std::vector<std::string> files;
    for (const char* n : k_effects) files.push_back(std::string("/se/") + n);
    for (const char* n : k_tunes) files.push_back(std::string("/bgm/") + n);
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        std::string a = read_all(g_first + f);
        // Two empty strings would compare equal below, so emptiness needs its own check.
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == read_all(g_second + f));
    }
}

// The checks above are what vouch for the tunes, so they must catch what a player trips on.
TEST(MidiReader, AcceptsRunningStatusAndCatchesBrokenLoops)
{
    // Builds a one-track format 0 file, then overwrites the length smf_chunk wrote, so that
    // len_fix can make the header disagree with the body: 4 turns 15 into 19.
    auto file = [](const std::string& track, uint32_t len_fix = 0) {
        std::string chunk = smf_chunk("MTrk", track);
        uint32_t len = (uint32_t)track.size() + len_fix;
        for (int i = 0; i < 4; i++) chunk[4 + i] = (char)(len >> (24 - 8 * i));
        return smf_header(0, 1, 480) + chunk;  // 480 ticks a quarter
    };
    // program, then C4 on and (by running status) off a bar later, a whole 4/4 bar at 120
    std::string good("\x00\xC0\x00\x00\x90\x3C\x64\x8E\x7F\x3C\x00\x01\xFF\x2F\x00", 15);
    // fault is compared word for word, so rewording midi_read's messages breaks these cases.
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"running status", file(good), ""},
        {"track length past the file", file(good, 4), "track 1 runs past the end of the file"},
        {"no end-of-track", file(good.substr(0, 11)), "track 1 has no end-of-track"},
        {"bytes after the track", file(good) + "MTr", "trailing bytes after the chunks"},
        {"note released at the very end",
         file(std::string("\x00\xC0\x00\x00\x90\x3C\x64\x8F\x00\x3C\x00\x00\xFF\x2F\x00", 15)),
         "note still sounding at the end"},
        {"note before its program",
         file(std::string("\x00\x90\x3C\x64\x10\x3C\x00\x00\xC0\x00\x83\x60\xFF\x2F\x00", 15)),
         "channel plays before its program change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Midi m = read_midi(c.bytes);
        EXPECT_EQ(m.fault, c.fault);
    }
    Midi m = read_midi(file(good));
    EXPECT_EQ(m.ticks, 1920u);
    EXPECT_EQ(m.bar_ticks, 1920u);
    // Without a tempo event MIDI runs at 120 quarters a minute, so four of them take two seconds;
    // the tolerance is about four frames at 44100.
    EXPECT_NEAR(m.seconds, 2.0, 1e-4);
}

}  // namespace
