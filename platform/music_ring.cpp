// The music ring's two sides (the protocol is in music_ring.h).
#include "platform/music_ring.h"

#include <algorithm>
#include <cstring>

MusicRing g_music_ring;

// Neither side may be running: the stores are separate, and a RingReader left ahead of zero would
// make the unsigned differences in ring_take wrap.
void ring_reset(MusicRing* r)
{
    r->written = 0;
    r->read = 0;
    r->track = 0;
    r->asked = 0;
}

void ring_begin_track(MusicRing* r, uint32_t start)
{
    r->track.store(ring_track(start, r->written.load(std::memory_order_relaxed)),
                   std::memory_order_release);
}

uint64_t ring_room(const MusicRing* r)
{
    // Both counts only grow, so their difference is the frames held. The acquire pairs with
    // ring_release: the hook is done with those frames before they are overwritten.
    return ring_frames - (r->written.load(std::memory_order_relaxed) -
                          r->read.load(std::memory_order_acquire));
}

uint64_t ring_ahead(const MusicRing* r)
{
    // Just after ring_begin_track the hook may still stand in the song before, whose leftover
    // frames must not count.
    uint64_t from = std::max(r->read.load(std::memory_order_acquire),
                             ring_track_first(r->track.load(std::memory_order_relaxed)));
    uint64_t w = r->written.load(std::memory_order_relaxed);
    return w > from ? w - from : 0;
}

void ring_write(MusicRing* r, const float* stereo, int frames)
{
    uint64_t w = r->written.load(std::memory_order_relaxed);
    size_t at = (size_t)(w % ring_frames);
    // With at 262142 and 5 frames, 2 go at the end and 3 at the front. Room is not checked here:
    // the caller keeps within ring_room.
    size_t first = std::min((size_t)frames, (size_t)ring_frames - at);
    std::memcpy(r->frames + 2 * at, stereo, first * 2 * sizeof(float));
    std::memcpy(r->frames, stereo + 2 * first, (frames - first) * 2 * sizeof(float));
    r->written.store(w + (uint64_t)frames, std::memory_order_release);
}

int ring_take(MusicRing* r, RingReader* reader, int frames, uint32_t* start)
{
    *start = 0;
    // The ask first: a track read after it is as new as the ask, or newer.
    uint32_t asked = r->asked.load(std::memory_order_acquire);
    uint64_t track = r->track.load(std::memory_order_acquire);
    uint32_t song = ring_track_start(track);
    if (!ring_is_asked(song, asked)) return 0;
    if (reader->at < ring_track_first(track)) reader->at = ring_track_first(track);
    // Loaded after the track, so it is never behind the track's first frame and the subtraction
    // cannot wrap.
    uint64_t have = r->written.load(std::memory_order_acquire) - reader->at;
    // With calls of 512 frames and 300 held, a new song waits, while one already playing gives its
    // 300.
    if (reader->playing != song) {
        if (have < (uint64_t)frames) return 0;
        reader->playing = song;
    }
    *start = song;
    return have < (uint64_t)frames ? (int)have : frames;
}

bool ring_ready(const MusicRing* r, const RingReader* reader, int frames)
{
    uint32_t asked = r->asked.load(std::memory_order_acquire);
    if (asked == 0) return true;
    uint64_t track = r->track.load(std::memory_order_acquire);
    if (!ring_is_asked(ring_track_start(track), asked)) return false;
    uint64_t from = std::max(reader->at, ring_track_first(track));
    return r->written.load(std::memory_order_acquire) - from >= (uint64_t)frames;
}

const float* ring_frame(const MusicRing* r, uint64_t at)
{
    return r->frames + 2 * (size_t)(at % ring_frames);
}

void ring_release(MusicRing* r, const RingReader* reader)
{
    // Only after the frames are copied out, since this lets the thread overwrite them.
    r->read.store(reader->at, std::memory_order_release);
}
