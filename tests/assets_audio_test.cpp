// The sound and music generator: every effect is a short, loud mono PCM WAVE, every tune a
// well-formed Standard MIDI loop of 20 to 60 seconds, and two runs write the same bytes.
#include "tests/generated_sets.h"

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
    auto fail = [&](const char* why) {
        w.fault = why;
        return w;
    };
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
            if (le(b, body + 2, 2) != 1 || le(b, body + 14, 2) != 16 ||
                le(b, body + 12, 2) != 2 || le(b, body + 8, 4) != w.rate * 2)
                return fail("not 16-bit mono");
            fmt = true;
        } else if (b.compare(at, 4, "data") == 0) {
            if (!fmt) return fail("data before fmt");
            if (len % 2 != 0) return fail("odd data size");
            w.frames = len / 2;
            for (size_t i = 0; i < len; i += 2)
                w.peak = std::max(w.peak, std::abs((int)(int16_t)le(b, body + i, 2)));
            data = true;
        }
        at = body + len + (len & 1);
    }
    if (at != b.size()) return fail("trailing bytes after the chunks");
    if (!fmt || !data) return fail("no fmt or no data chunk");
    return w;
}

struct Midi {
    std::string fault;
    int format = -1;
    int32_t end_tick = 0, bar_ticks = 0;
    double seconds = 0;
};

// Reads every track (running status included) and checks what a looping player needs:
// each track closes with end-of-track, every note is released before the end, and each
// channel gets its program before its first note.
Midi read_midi(const std::string& b)
{
    Midi m;
    auto fail = [&](const char* why) {
        m.fault = why;
        return m;
    };
    if (b.size() < 14 || b.compare(0, 4, "MThd") != 0 || be(b, 4, 4) != 6)
        return fail("no MThd");
    m.format = (int)be(b, 8, 2);
    uint32_t tracks = be(b, 10, 2), ppq = be(b, 12, 2);
    if (m.format > 1 || (m.format == 0 && tracks != 1) || ppq == 0 || ppq & 0x8000)
        return fail("bad header");
    std::vector<std::pair<int32_t, uint32_t>> tempos;
    int beats = 4, unit_log2 = 2;
    std::vector<std::pair<int32_t, int32_t>> notes;  // on and off ticks
    int32_t first_note[16], first_program[16];
    std::fill(first_note, first_note + 16, INT32_MAX);
    std::fill(first_program, first_program + 16, INT32_MAX);
    size_t at = 14;
    for (uint32_t t = 0; t < tracks; t++) {
        if (at + 8 > b.size() || b.compare(at, 4, "MTrk") != 0) return fail("no MTrk");
        size_t end = at + 8 + be(b, at + 4, 4);
        if (end > b.size()) return fail("track length past the file");
        size_t p = at + 8;
        int32_t tick = 0;
        int status = 0;
        bool closed = false;
        std::vector<int32_t> on[16][128];
        auto byte = [&](size_t i) { return i < end ? (uint8_t)b[i] : 0x100; };
        auto vlq = [&](uint32_t& v) {
            v = 0;
            for (int i = 0; i < 4; i++) {
                int c = byte(p++);
                if (c > 0xFF) return false;
                v = v << 7 | (c & 0x7F);
                if (!(c & 0x80)) return true;
            }
            return false;
        };
        while (p < end && !closed) {
            uint32_t delta, len;
            if (!vlq(delta)) return fail("bad delta time");
            tick += (int32_t)delta;
            int c = byte(p);
            if (c == 0xFF) {
                int type = byte(p + 1);
                p += 2;
                if (!vlq(len) || p + len > end) return fail("bad meta event");
                if (type == 0x51 && len == 3) tempos.push_back({tick, be(b, p, 3)});
                if (type == 0x58 && len >= 2) {
                    beats = byte(p);
                    unit_log2 = byte(p + 1);
                }
                if (type == 0x2F) closed = true;
                p += len;
                status = 0;
            } else if (c == 0xF0 || c == 0xF7) {
                p++;
                if (!vlq(len) || p + len > end) return fail("bad sysex");
                p += len;
                status = 0;
            } else {
                if (c & 0x80) {
                    status = c;
                    p++;
                }
                if (!status) return fail("data byte with no running status");
                int kind = status >> 4, ch = status & 15;
                int n = kind == 0xC || kind == 0xD ? 1 : 2;
                if (p + n > end) return fail("event runs past the track");
                int d1 = byte(p), d2 = n == 2 ? byte(p + 1) : 0;
                if ((d1 | d2) & 0x80) return fail("bad data byte");
                p += n;
                if (kind == 0xC) first_program[ch] = std::min(first_program[ch], tick);
                if (kind == 0x9 && d2 > 0) {
                    on[ch][d1].push_back(tick);
                    first_note[ch] = std::min(first_note[ch], tick);
                } else if ((kind == 0x8 || kind == 0x9) && !on[ch][d1].empty()) {
                    notes.push_back({on[ch][d1].back(), tick});
                    on[ch][d1].pop_back();
                }
            }
        }
        if (!closed || p != end) return fail("track does not close with end-of-track");
        for (auto& by_channel : on)
            for (auto& held : by_channel)
                if (!held.empty()) return fail("note never released");
        m.end_tick = std::max(m.end_tick, tick);
        at = end;
    }
    if (at != b.size()) return fail("trailing bytes after the tracks");
    for (auto& n : notes)
        if (n.second >= m.end_tick) return fail("note still sounding at the end");
    for (int ch = 0; ch < 16; ch++)
        if (first_note[ch] != INT32_MAX && first_program[ch] > first_note[ch])
            return fail("channel plays before its program change");
    m.bar_ticks = (int32_t)(beats * ppq * 4) >> unit_log2;
    std::stable_sort(tempos.begin(), tempos.end());
    int32_t from = 0;
    uint32_t us = 500000;
    for (auto& t : tempos) {
        m.seconds += (double)(t.first - from) * us / ppq / 1e6;
        from = t.first;
        us = t.second;
    }
    m.seconds += (double)(m.end_tick - from) * us / ppq / 1e6;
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
        ASSERT_GT(m.bar_ticks, 0);
        EXPECT_EQ(m.end_tick % m.bar_ticks, 0) << m.end_tick << " ticks, bar " << m.bar_ticks;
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
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == read_all(g_second + f));
    }
}

// The reader above is what vouches for the tunes, so it must catch what a player trips on.
TEST(MidiReader, AcceptsRunningStatusAndCatchesBrokenLoops)
{
    auto file = [](const std::string& track, uint32_t len_fix = 0) {
        std::string head("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14);  // 480 ticks a quarter
        uint32_t len = (uint32_t)track.size() + len_fix;
        std::string size = {(char)(len >> 24), (char)(len >> 16), (char)(len >> 8), (char)len};
        return head + "MTrk" + size + track;
    };
    // program, then C4 on and (by running status) off a bar later, a whole 4/4 bar at 120
    std::string good("\x00\xC0\x00\x00\x90\x3C\x64\x8E\x7F\x3C\x00\x01\xFF\x2F\x00", 15);
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"running status", file(good), ""},
        {"track length past the file", file(good, 4), "track length past the file"},
        {"no end-of-track", file(good.substr(0, 11)), "track does not close with end-of-track"},
        {"note released at the very end",
         file(std::string("\x00\xC0\x00\x00\x90\x3C\x64\x8F\x00\x3C\x00\x00\xFF\x2F\x00", 15)),
         "note still sounding at the end"},
        {"note before its program",
         file(std::string("\x00\x90\x3C\x64\x10\x3C\x00\x00\xC0\x00\x01\xFF\x2F\x00", 14)),
         "channel plays before its program change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Midi m = read_midi(c.bytes);
        EXPECT_EQ(m.fault, c.fault);
    }
    Midi m = read_midi(file(good));
    EXPECT_EQ(m.end_tick, 1920);
    EXPECT_NEAR(m.seconds, 2.0, 1e-9);
}

}  // namespace
