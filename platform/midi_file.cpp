// Reading Standard MIDI files: header, tracks, running status, system-exclusive messages,
// tempo map, loop length.
#include "platform/midi_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// An event as the tracks hold it, before the tracks are merged and timed.
struct TrackEvent {
    uint32_t tick;
    uint32_t tempo;  // microseconds a quarter note, for tempo changes
    uint8_t status, data1, data2;
};

const uint8_t tempo_change = 0xFF;
const uint8_t sysex = 0xF0;
TrackEvent g_track_events[midi_max_events];
int g_runs[65536];  // where each track's events begin

uint32_t be(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; i++) v = v << 8 | p[i];
    return v;
}

struct Reader {
    const uint8_t* data;
    size_t at, end;
    char* why;
    int why_size;
    MidiSong* song;
    int count;
    int beats, beat_unit_log2;  // the first time signature, 4/4 when there is none
    uint32_t sysex_used;        // bytes of the song's system-exclusive messages
    bool divided;               // a system-exclusive message goes on in the next packet
    uint32_t divided_at;        // where its bytes begin

    int fail(const char* format, ...)
    {
        va_list ap;
        va_start(ap, format);
        std::vsnprintf(why, (size_t)why_size, format, ap);
        va_end(ap);
        return -1;
    }

    bool vlq(uint32_t* v)
    {
        *v = 0;
        for (int i = 0; i < 4 && at < end; i++) {
            uint8_t c = data[at++];
            *v = *v << 7 | (c & 0x7F);
            if (!(c & 0x80)) return true;
        }
        return false;
    }

    int add(uint32_t tick, uint8_t status, uint8_t d1, uint8_t d2, uint32_t tempo)
    {
        if (count >= midi_max_events) return fail("it holds more than %d events", midi_max_events);
        g_track_events[count] = TrackEvent{tick, tempo, status, d1, d2};
        count++;
        return 0;
    }

    // A packet of a system-exclusive message: 0xF0 begins one, 0xF7 goes on with one
    // begun before (an 0xF7 packet of its own is an escape, not played). A message ends
    // with 0xF7; one that does not fit, or that its track leaves unfinished, is left out.
    int sysex_packet(uint8_t kind, const uint8_t* bytes, uint32_t len, uint32_t tick)
    {
        MidiSong& s = *song;
        if (kind == 0xF0) {
            drop_divided();
            divided = true;
            divided_at = sysex_used;
        } else if (!divided) {
            return 0;
        }
        bool ends = len > 0 && bytes[len - 1] == 0xF7;
        uint32_t keep = ends ? len - 1 : len;
        if (sysex_used + (size_t)keep > (size_t)midi_max_sysex_bytes ||
            s.sysex_count >= midi_max_sysex) {
            drop_divided();
            return 0;
        }
        std::memcpy(s.sysex_bytes + sysex_used, bytes, keep);
        sysex_used += keep;
        if (!ends) return 0;
        divided = false;
        int n = s.sysex_count++;
        s.sysex_at[n] = divided_at;
        s.sysex_length[n] = sysex_used - divided_at;
        return add(tick, sysex, (uint8_t)(n & 0x7F), (uint8_t)(n >> 7), 0);
    }

    void drop_divided()
    {
        if (divided) sysex_used = divided_at;
        divided = false;
    }

    // One track chunk's body, [at, end); its end-of-track tick in *length.
    int track(int number, uint32_t* length)
    {
        uint64_t tick = 0;
        uint8_t status = 0;
        drop_divided();
        while (at < end) {
            uint32_t delta, len;
            if (!vlq(&delta)) return fail("track %d breaks off in a delta time", number);
            tick += delta;
            if (tick > 0x7FFFFFFF) return fail("track %d is too long", number);
            if (at >= end) return fail("track %d breaks off after a delta time", number);
            uint8_t c = data[at];
            if (c == 0xFF) {
                if (at + 2 > end) return fail("track %d breaks off in a meta event", number);
                uint8_t type = data[at + 1];
                at += 2;
                if (!vlq(&len) || len > end - at)
                    return fail("track %d breaks off in a meta event", number);
                if (type == 0x2F) {
                    *length = (uint32_t)tick;
                    return 0;  // whatever follows the end of a track is not played
                }
                if (type == 0x58 && len >= 2 && beats == 0) {
                    beats = data[at];
                    beat_unit_log2 = data[at + 1];
                }
                if (type == 0x51) {
                    if (len != 3) return fail("track %d has a bad tempo change", number);
                    uint32_t us = be(data + at, 3);
                    if (us == 0) return fail("track %d sets a tempo of zero", number);
                    if (add((uint32_t)tick, tempo_change, 0, 0, us) != 0) return -1;
                }
                at += len;
                status = 0;
            } else if (c == 0xF0 || c == 0xF7) {
                at++;
                if (!vlq(&len) || len > end - at)
                    return fail("track %d breaks off in a system exclusive message", number);
                if (sysex_packet(c, data + at, len, (uint32_t)tick) != 0) return -1;
                at += len;
                status = 0;
            } else if (c >= 0xF1) {
                return fail("track %d holds a stray system message 0x%02X", number, c);
            } else {
                if (c & 0x80) {
                    status = c;
                    at++;
                } else if (!status) {
                    return fail("track %d has a data byte with no status", number);
                }
                int kind = status >> 4;
                size_t n = kind == 0xC || kind == 0xD ? 1 : 2;
                if (n > end - at) return fail("track %d breaks off inside an event", number);
                uint8_t d1 = data[at], d2 = n == 2 ? data[at + 1] : 0;
                if ((d1 | d2) & 0x80) return fail("track %d has a bad data byte", number);
                at += n;
                if (add((uint32_t)tick, status, d1, d2, 0) != 0) return -1;
            }
        }
        return fail("track %d has no end-of-track", number);
    }
};


// What the header says: the number of tracks and how ticks become time.
struct Header {
    int tracks;
    uint32_t ppq;     // ticks a quarter note, or 0 for SMPTE time
    double smpte_us;  // microseconds a tick, for SMPTE time
    size_t first_chunk;
};

int read_header(Reader& r, Header* h)
{
    const uint8_t* data = r.data;
    size_t size = r.end;
    if (size == 0) return r.fail("the file is empty");
    if (size < 4 || std::memcmp(data, "MThd", 4) != 0)
        return r.fail("not a Standard MIDI file");
    if (size < 14) return r.fail("its header breaks off");
    uint32_t length = be(data + 4, 4);
    if (length < 6 || length > size - 8) return r.fail("its header has a bad length");
    int format = (int)be(data + 8, 2);
    h->tracks = (int)be(data + 10, 2);
    uint32_t division = be(data + 12, 2);
    if (format > 1) return r.fail("format %d is not played (only 0 and 1 are)", format);
    if (h->tracks == 0 || (format == 0 && h->tracks != 1))
        return r.fail("it declares %d tracks for format %d", h->tracks, format);
    // Microseconds a tick as a fraction: tempo / ppq, or 1e6 / (frames * ticks) for SMPTE.
    h->smpte_us = 0;
    h->ppq = 0;
    if (division & 0x8000) {
        int fps = -(int8_t)(division >> 8), per_frame = (int)(division & 0xFF);
        if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || per_frame == 0)
            return r.fail("its SMPTE time division is bad");
        h->smpte_us = 1e6 / ((fps == 29 ? 29.97 : fps) * per_frame);
    } else {
        h->ppq = division;
        if (h->ppq == 0) return r.fail("its time division is zero ticks a quarter note");
    }
    h->first_chunk = 8 + length;
    return 0;
}

// Every track's events into g_track_events, each track a run that starts at g_runs[i];
// the song's length in ticks (the latest end-of-track) in *length.
int read_tracks(Reader& r, const Header& h, int* run_count, uint32_t* length)
{
    size_t size = r.end, at = h.first_chunk;
    *length = 0;
    *run_count = 0;
    for (int t = 1; t <= h.tracks;) {
        if (at == size) return r.fail("it holds %d of its %d tracks", t - 1, h.tracks);
        if (size - at < 8) return r.fail("the header of track %d breaks off", t);
        uint32_t len = be(r.data + at + 4, 4);
        if (len > size - at - 8) return r.fail("track %d runs past the end of the file", t);
        bool is_track = std::memcmp(r.data + at, "MTrk", 4) == 0;
        at += 8 + (size_t)len;
        if (!is_track) continue;  // chunks of other kinds are skipped, as the format allows
        r.at = at - len;
        r.end = at;
        uint32_t track_length = 0;
        g_runs[(*run_count)++] = r.count;
        if (r.track(t, &track_length) != 0) return -1;
        *length = std::max(*length, track_length);
        t++;
    }
    if (*length == 0) return r.fail("it lasts no time at all");
    return 0;
}

// The tracks, each already in time order, merged by tick, in file order at a tie.
void merge_tracks(int run_count, int count)
{
    for (int width = 1; width < run_count; width *= 2)
        for (int i = 0; i + width < run_count; i += 2 * width) {
            int end = i + 2 * width < run_count ? g_runs[i + 2 * width] : count;
            std::inplace_merge(g_track_events + g_runs[i], g_track_events + g_runs[i + width],
                               g_track_events + end,
                               [](const TrackEvent& a, const TrackEvent& b) {
                                   return a.tick < b.tick;
                               });
        }
}

// Every merged event timed in frames by the tempo map, and the loop's length.
int time_events(Reader& r, const Header& h, uint32_t length, int rate, MidiSong* song)
{
    // Sums of whole ticks keep the loop free of drift.
    uint64_t tempo = 500000, us_x_ppq = 0;
    uint32_t last_tick = 0;
    auto frames_at = [&](uint32_t tick) {
        double us = h.ppq ? (double)(us_x_ppq + (uint64_t)(tick - last_tick) * tempo) / h.ppq
                          : tick * h.smpte_us;
        return us * rate / 1e6;
    };
    int n = 0;
    for (int i = 0; i < r.count; i++) {
        const TrackEvent& e = g_track_events[i];
        if (e.status == tempo_change) {
            us_x_ppq += (uint64_t)(e.tick - last_tick) * tempo;
            last_tick = e.tick;
            tempo = e.tempo;
            continue;
        }
        double frame = frames_at(e.tick);
        if (frame > 4e9) return r.fail("it lasts too long");
        song->events[n++] = MidiEvent{(uint32_t)frame, e.status, e.data1, e.data2, 0};
    }
    double frames = frames_at(length);
    if (frames > 4e9) return r.fail("it lasts too long");
    if (frames < rate / 20.0)
        return r.fail("it is too short to loop (%.0f ms)", frames * 1000 / rate);
    song->event_count = n;
    song->length = (uint32_t)frames;
    song->ticks = length;
    song->ticks_per_quarter = h.ppq;
    song->beats = r.beats ? r.beats : 4;
    song->beat_unit_log2 = r.beats ? r.beat_unit_log2 : 2;
    return 0;
}

}  // namespace

void midi_prepare()
{
    std::memset(g_track_events, 0, sizeof g_track_events);
    std::memset(g_runs, 0, sizeof g_runs);
}

int midi_read(const uint8_t* data, size_t size, int rate, MidiSong* song, char* why,
              int why_size)
{
    Reader r{data, 0, size, why, why_size, song, 0, 0, 0, 0, false, 0};
    song->event_count = 0;
    song->length = 0;
    song->sysex_count = 0;
    Header h{};
    int runs = 0;
    uint32_t length = 0;
    if (read_header(r, &h) != 0 || read_tracks(r, h, &runs, &length) != 0) return -1;
    merge_tracks(runs, r.count);
    return time_events(r, h, length, rate, song);
}
