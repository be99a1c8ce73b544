// Writes a tune as a format 1 Standard MIDI file: a conductor track, then one per part.
#include "tools/assetgen/mus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Writes the highest byte first, as MIDI files require: 480 in two bytes becomes 01 E0.
void put_be(std::vector<uint8_t>& b, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; i--) b.push_back((uint8_t)(v >> (8 * i)));
}

// Splits the value into groups of seven bits, collected lowest first and written highest first.
// 480 gives 83 60: the high bit marks all bytes but the last. Five groups are enough for 32 bits.
void put_vlq(std::vector<uint8_t>& b, uint32_t v)
{
    uint8_t tmp[5];
    int n = 0;
    // The body runs at least once, so a delta of 0 still yields its one byte.
    do {
        tmp[n++] = (uint8_t)(v & 0x7F);
        v >>= 7;
    } while (v);
    while (n > 1) b.push_back((uint8_t)(tmp[--n] | 0x80));
    b.push_back(tmp[0]);
}

// Every status byte is written out in full (no running status) and every track stops at
// the loop's end, so all of them end together on the bar line.
std::vector<uint8_t> encode_track(std::vector<MidiEvent>& ev, int32_t end_tick)
{
    // Sorts the caller's list in place. Rendering pushes a note-off right after its note-on, out
    // of time order, and the deltas below need rising ticks. Stability keeps setup events in the
    // order they were pushed.
    std::stable_sort(ev.begin(), ev.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    int32_t at = 0;
    for (const MidiEvent& e : ev) {
        put_vlq(body, (uint32_t)(e.tick - at));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        at = e.tick;
    }
    // The end mark is placed by its own delta, so a part that falls silent early still lasts the
    // full loop.
    put_vlq(body, (uint32_t)(end_tick - at));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
    // The length counts the body without the eight header bytes, which is why the body is built
    // first.
    put_be(chunk, (uint32_t)body.size(), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<MidiEvent> conductor(const Tune& t)
{
    // The time signature stores the beat unit as a power of two: 8 becomes 3.
    int log2_unit = 0;
    while ((1 << log2_unit) < t.beat_unit) log2_unit++;
    // Microseconds per quarter, rounded down: 176 gives 340909, sent as the three bytes 05 33 AD.
    uint32_t tempo = 60000000u / (uint32_t)t.bpm;
    return {
        track_name(t.file),
        MidiEvent{0, 0, {0xFF, 0x58, 4, (uint8_t)t.beats, (uint8_t)log2_unit, 24, 8}},
        MidiEvent{0, 0, {0xFF, 0x59, 2, (uint8_t)(int8_t)t.key_sharps, (uint8_t)t.minor}},
        MidiEvent{0, 0, {0xFF, 0x51, 3, (uint8_t)(tempo >> 16), (uint8_t)(tempo >> 8),
                         (uint8_t)tempo}},
    };
}

}  // namespace

// The length goes out as a single byte, so the text must stay below 128 bytes.
MidiEvent track_name(const char* text)
{
    std::vector<uint8_t> bytes = {0xFF, 0x03, (uint8_t)std::strlen(text)};
    bytes.insert(bytes.end(), text, text + std::strlen(text));
    return MidiEvent{0, 0, bytes};
}

int write_tune(const char* path, const Tune& t)
{
    int32_t end = tune_ticks(t);
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    // One more than the parts, for the conductor track.
    put_be(file, (uint32_t)(t.part_count + 1), 2);
    put_be(file, k_ppq, 2);
    std::vector<MidiEvent> ev = conductor(t);
    std::vector<uint8_t> chunk = encode_track(ev, end);
    file.insert(file.end(), chunk.begin(), chunk.end());
    for (int i = 0; i < t.part_count; i++) {
        // The list is reused, and render_part appends to it.
        ev.clear();
        if (render_part(t, t.parts[i], ev) != 0) return -1;
        chunk = encode_track(ev, end);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    // Opened after all parts have rendered, so a mistake in a phrase leaves an existing file
    // untouched.
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", path);
        return -1;
    }
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Buffered data may not reach the disk until the close, so its result counts as well.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "make_assets: failed writing %s\n", path);
        return -1;
    }
    return 0;
}
