// Turns a part's written phrases (note names, chords, drum grids) into timed MIDI events.
#include "tools/assetgen/mus.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Context for rendering one part. It holds references, so tune, part and event list must outlive
// it, and the helpers append to the caller's list even through a const Score.
struct Score {
    const Tune& tune;
    const Part& part;
    std::vector<MidiEvent>& out;
    int32_t bar_ticks, loop_ticks;
};

// Notes written but not yet sent: a later "-" may still lengthen them.
struct Pending {
    // Eight pitches at most; render_line checks count before it stores another.
    int pitches[8];
    int count = 0;  // 0 for a rest
    int32_t start = 0, length = 0;
    bool staccato = false, accent = false;
};

// Returns -1 so that callers can report and give up in a single return statement.
int fail(const Score& s, const char* what, const std::string& token)
{
    std::fprintf(stderr, "make_assets: bgm/%s, part %s: %s '%s'\n", s.tune.file, s.part.name,
                 what, token.c_str());
    return -1;
}

// The floor is 1 because MIDI reads a note-on with velocity 0 as a note-off.
int clamp_velocity(int v) { return v < 1 ? 1 : v > 127 ? 127 : v; }

// Downbeats lean in and offbeats lean back, so plain tables still phrase like a player.
int velocity_at(const Score& s, int32_t tick, int base)
{
    int32_t in_bar = tick % s.bar_ticks;
    int32_t beat = k_ppq * 4 / s.tune.beat_unit;
    // In 6/8 the eighth of 240 ticks becomes 720, giving beats at 0 and 720 in a bar of 1440.
    if (s.tune.beat_unit == 8) beat *= 3;  // compound time moves in dotted quarters
    // Tested first, because a downbeat would also pass the plain beat test below.
    if (in_bar == 0) return base + 10;
    if (s.tune.beats == 4 && in_bar == s.bar_ticks / 2) return base + 5;
    if (in_bar % beat == 0) return base;
    return base - 8;
}

void add_note(const Score& s, int pitch, int32_t start, int32_t length, int velocity,
              bool staccato)
{
    // Staccato replaces the part's gate instead of multiplying it: a quarter of 480 ticks sounds
    // for 422 at gate 88, but for 216 when staccato.
    int32_t sound = length * (staccato ? 45 : s.part.gate) / 100;
    int32_t end = start + (sound < 1 ? 1 : sound);
    // nothing may ring past the loop, so the restart is clean
    if (end > s.loop_ticks - 12) end = s.loop_ticks - 12;
    // A note that starts within the last 12 ticks has no room left after the cut and is dropped.
    if (end <= start) return;
    uint8_t ch = (uint8_t)s.part.channel;
    // The second field orders events on the same tick: setup 0, note-off 1, note-on 2. A repeated
    // pitch is thus released before it is struck again.
    s.out.push_back(MidiEvent{start, 2, {(uint8_t)(0x90 | ch), (uint8_t)pitch,
                                         (uint8_t)clamp_velocity(velocity)}});
    s.out.push_back(MidiEvent{end, 1, {(uint8_t)(0x80 | ch), (uint8_t)pitch, 0}});
}

// Plays a chord through the part's rhythm grid.
void strike_rhythm(const Score& s, const Pending& n)
{
    // Spaces in a rhythm are for reading alone and take up no step.
    std::string grid;
    for (const char* c = s.part.rhythm; *c; c++)
        if (*c != ' ') grid += *c;
    int32_t step = s.part.rhythm_step;
    int32_t end = n.start + n.length;
    // Starts at the first grid step at or after the chord. Cells are counted from the start of the
    // loop, not of the chord, so a chord entering at tick 960 with step 240 picks up the pattern
    // at cell 4.
    for (int32_t pos = (n.start + step - 1) / step * step; pos < end; pos += step) {
        char c = grid[(size_t)(pos / step) % grid.size()];
        if (c == '.' || c == '-') continue;
        int32_t len = step;
        // Lengthens the stroke over following "-" cells, but no further than the chord: "X--."
        // with step 240 holds for 720 ticks.
        while (pos + len < end && grid[(size_t)((pos + len) / step) % grid.size()] == '-')
            len += step;
        // The bonus of 14 is added once, even when the cell is "X" and the chord is accented too.
        int vel = velocity_at(s, pos, s.part.velocity) + (c == 'X' || n.accent ? 14 : 0);
        if (c == 'x' || c == 'X') {
            for (int i = 0; i < n.count; i++)
                add_note(s, n.pitches[i], pos, len, vel, n.staccato);
        } else if (c >= '0' && c <= '9') {
            // A digit picks one chord note from the bottom up, and digits past the top wrap an
            // octave higher: on D2+A2, "2" gives 2 % 2 = 0 and 2 / 2 = 1, so D3.
            int i = c - '0';
            add_note(s, n.pitches[i % n.count] + 12 * (i / n.count), pos, len, vel,
                     n.staccato);
        }
    }
}

// Sends the held note once its length is final, that is when another note or rest begins or the
// part ends.
void flush(const Score& s, Pending& n)
{
    if (n.count == 0 || n.length == 0) {
        n.count = 0;
        return;
    }
    if (s.part.rhythm) {
        strike_rhythm(s, n);
    } else {
        int vel = velocity_at(s, n.start, s.part.velocity) + (n.accent ? 14 : 0);
        for (int i = 0; i < n.count; i++)
            add_note(s, n.pitches[i], n.start, n.length, vel, n.staccato);
    }
    // Emptying the chord keeps it from being sent twice and lets render_line append pitches from
    // index 0.
    n.count = 0;
}

// "F#4" -> 66; -1 when it is not a pitch.
int parse_pitch(const std::string& w)
{
    static const int k_steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (w.empty() || w[0] < 'A' || w[0] > 'G') return -1;
    int v = k_steps[w[0] - 'A'];
    size_t i = 1;
    // Accidentals add up, and the octave stays that of the letter: Bb4 is 60 + 11 - 1 = 70, while
    // Cb4 is 59, the same key as B3.
    for (; i < w.size() && (w[i] == '#' || w[i] == 'b'); i++) v += w[i] == '#' ? 1 : -1;
    if (i >= w.size() || !std::isdigit((unsigned char)w[i])) return -1;
    int octave = std::atoi(w.c_str() + i);
    for (; i < w.size(); i++)
        if (!std::isdigit((unsigned char)w[i])) return -1;
    int p = 12 * (octave + 1) + v;
    return p >= 0 && p <= 127 ? p : -1;
}

// The tick and the pending note belong to the caller and carry over between phrases, so a "-"
// opening one phrase can extend the last note of the previous one. The current length does not
// carry over; it restarts at a quarter.
int render_line(const Score& s, const char* phrase, int32_t& tick, Pending& n)
{
    int32_t length = k_ppq;
    const char* c = phrase;
    while (*c) {
        while (*c == ' ' || *c == '\n') c++;
        if (!*c) break;
        const char* t0 = c;
        if (*c == '|') {
            c++;  // a bar line needs no spaces round it
        } else {
            while (*c && *c != ' ' && *c != '\n' && *c != '|') c++;
        }
        std::string tok(t0, c);
        if (tok == "|") {
            if (tick % s.bar_ticks != 0) return fail(s, "bar line off the bar at", tok);
            continue;
        }
        bool staccato = false, accent = false;
        // Marks stand after the length, as in "B4/4^'", so they are stripped before the slash is
        // looked for.
        while (!tok.empty() && (tok.back() == '\'' || tok.back() == '^')) {
            (tok.back() == '\'' ? staccato : accent) = true;
            tok.pop_back();
        }
        size_t slash = tok.find('/');
        if (slash != std::string::npos) {
            std::string d = tok.substr(slash + 1);
            bool dotted = !d.empty() && d.back() == '.';
            int div = std::atoi(d.c_str());
            // The divisor must split a whole note of 1920 ticks exactly: 7 leaves 2 over and is
            // refused, and text that is not a number reads as 0.
            if (div <= 0 || k_ppq * 4 % div != 0) return fail(s, "bad length in", tok);
            // The length stays in force for later tokens until another is written. "4." gives 480
            // * 3 / 2 = 720.
            length = k_ppq * 4 / div * (dotted ? 3 : 2) / 2;
            tok.resize(slash);
        }
        // After a rest the count is 0, so this merely prolongs the silence.
        if (tok == "-") {
            n.length += length;
        } else {
            // The previous note must go out before its start, length and marks are overwritten.
            flush(s, n);
            n.start = tick;
            n.length = length;
            n.staccato = staccato;
            n.accent = accent;
            if (tok != "r") {
                size_t from = 0;
                // The test is <= so that an empty word, as after the plus in "C4+", still reaches
                // parse_pitch and is refused.
                while (from <= tok.size()) {
                    size_t plus = tok.find('+', from);
                    if (plus == std::string::npos) plus = tok.size();
                    int p = parse_pitch(tok.substr(from, plus - from));
                    if (p < 0 || n.count == 8) return fail(s, "bad note", tok);
                    n.pitches[n.count++] = p + s.part.transpose;
                    from = plus + 1;
                }
            }
        }
        tick += length;
    }
    return 0;
}

int drum_note(char letter)
{
    static const char k_letters[] = "KJSRPEHFOCDYBTWNLMUQVAGZ";
    // Runs parallel to k_letters, so both tables need the same order and length: "S" is at index 2
    // and gives 38.
    static const int k_notes[] = {36, 35, 38, 37, 39, 40, 42, 44, 46, 49, 57, 51,
                                  53, 54, 56, 41, 45, 47, 50, 75, 76, 70, 81, 55};
    const char* at = std::strchr(k_letters, letter);
    // strchr also finds the closing zero of the string, hence the separate test of letter.
    return letter && at ? k_notes[at - k_letters] : -1;
}

// Lays the rows of a phrase over each other from the same tick, which moves on once after the last
// row.
int render_drums(const Score& s, const char* phrase, int32_t& tick)
{
    int32_t step = s.tune.drum_step, span = -1;
    const char* c = phrase;
    while (*c) {
        while (*c == ' ' || *c == '\n') c++;
        if (!*c) break;
        std::string name(1, *c++);
        int note = drum_note(name[0]);
        if (note < 0) return fail(s, "unknown drum", name);
        while (*c == ' ') c++;
        int32_t at = tick;
        for (; *c && *c != ' ' && *c != '\n'; c++) {
            int vel = *c == 'X' ? 122 : *c == 'x' ? 98 : *c == 'o' ? 74 : *c == 'g' ? 50 : 0;
            // Skipping here also skips the advance below, so a bar mark takes no time.
            if (*c == '|') continue;
            if (vel == 0 && *c != '.') return fail(s, "bad drum step in row", name);
            if (vel > 0) {
                // The part's velocity works as a percentage: "x" at 80 gives 98 * 80 / 100 = 78.
                int v = vel * s.part.velocity / 100;
                s.out.push_back(MidiEvent{at, 2, {0x99, (uint8_t)note,
                                                  (uint8_t)clamp_velocity(v)}});
                // Releasing after half a step puts the note-off before the next step, and inside
                // the loop even for the last one.
                s.out.push_back(MidiEvent{at + step / 2, 1, {0x89, (uint8_t)note, 0}});
            }
            at += step;
        }
        if (span >= 0 && at - tick != span) return fail(s, "drum rows differ in length at", name);
        span = at - tick;
    }
    if (span < 0) return fail(s, "empty drum phrase", "");
    tick += span;
    return 0;
}

}  // namespace

// A synthesiser takes 40 log10(volume / 127) dB from controller 7, as General MIDI has it.
int channel_volume(const Tune& t, const Part& p)
{
    // Inverts that curve, hence the division by 40: volume 120 at -7.2 dB becomes 79.
    int v = (int)std::lround(p.volume * std::pow(10.0, t.level_db / 40));
    return v < 1 ? 1 : v > 127 ? 127 : v;
}

// At 480 ticks a quarter, 24 bars of 4/4 make 46080 and 20 bars of 6/8 make 28800.
int32_t tune_ticks(const Tune& t) { return t.bars * t.beats * k_ppq * 4 / t.beat_unit; }

// Emits the channel setup at tick 0, then the phrases in order. On failure the events gathered so
// far stay in out.
int render_part(const Tune& t, const Part& p, std::vector<MidiEvent>& out)
{
    Score s{t, p, out, t.beats * k_ppq * 4 / t.beat_unit, tune_ticks(t)};
    uint8_t ch = (uint8_t)p.channel;
    out.push_back(track_name(p.name));
    // Bank select has to come before the program change. All setup events share tick and order, so
    // the stable sort in encode_track keeps them as pushed here.
    out.push_back(MidiEvent{0, 0, {(uint8_t)(0xB0 | ch), 0, 0}});
    out.push_back(MidiEvent{0, 0, {(uint8_t)(0xC0 | ch), (uint8_t)p.program}});
    out.push_back(MidiEvent{0, 0, {(uint8_t)(0xB0 | ch), 7, (uint8_t)channel_volume(t, p)}});
    out.push_back(MidiEvent{0, 0, {(uint8_t)(0xB0 | ch), 10, (uint8_t)p.pan}});
    out.push_back(MidiEvent{0, 0, {(uint8_t)(0xB0 | ch), 91, (uint8_t)p.reverb}});
    out.push_back(MidiEvent{0, 0, {(uint8_t)(0xB0 | ch), 93, (uint8_t)p.chorus}});
    int32_t tick = 0;
    Pending n;
    // Ends at the first null phrase, or after 40.
    for (int i = 0; i < 40 && p.phrases[i]; i++) {
        // Channel 9, counted from 0, is General MIDI's percussion channel, where phrases are grids
        // instead of note names.
        int rc = p.channel == 9 ? render_drums(s, p.phrases[i], tick)
                                : render_line(s, p.phrases[i], tick, n);
        if (rc != 0) return -1;
    }
    // No later token follows to release the last note. For drums nothing is pending and this does
    // nothing.
    flush(s, n);
    if (tick != s.loop_ticks)
        return fail(s, "does not fill the loop exactly:",
                    std::to_string(tick) + " of " + std::to_string(s.loop_ticks) + " ticks");
    return 0;
}
