// The ring that carries the music from the synthesiser's thread to the mixer's music hook.
//
// Who writes what (one writer of each word):
// - The main thread asks: `asked` is the start it asked for last (the count of tunes
//   started, from 1), 0 for a stop. It never touches the frames.
// - The synthesiser's thread writes frames. Frames are counted from the start of the run,
//   and frame n lies at n % ring_frames. The thread writes only frames from `written` on
//   and short of `read` + ring_frames, then moves `written` past them (release). When it
//   begins a song it first sets `track`: the song's start and the frame the song begins
//   at, in one word, so that no one sees the one without the other. Frames before that
//   one belong to the song before.
// - The hook reads frames, from where it stands (its own count, never behind `read`) up to
//   `written`, and only those of the track that is the start asked for: at its first
//   call after a stop or a new start the song before is silent, whatever the thread is
//   doing. On a new track it skips what the ring holds of the song before. It plays a
//   song once the ring holds a whole call of it, and from then on what is there. Then it
//   moves `read` to where it stands (release), which gives the thread its room.
#pragma once
#include <atomic>
#include <cstdint>

const int ring_frames = 1 << 18;  // 5.9 s at 44.1 kHz: two seconds ahead, and room to spare

struct MusicRing {
    float frames[2 * ring_frames];  // stereo
    std::atomic<uint64_t> written{0}, read{0};
    std::atomic<uint64_t> track{0};
    std::atomic<uint32_t> asked{0};
};

extern MusicRing g_music_ring;

// A track word: the start in the top 24 bits (it would take 16 million starts to wrap),
// the song's first frame in the other 40 (eight months of frames).
inline uint64_t ring_track(uint32_t start, uint64_t first)
{
    return (uint64_t)(start & 0xFFFFFF) << 40 | (first & ((1ull << 40) - 1));
}
inline uint32_t ring_track_start(uint64_t track) { return (uint32_t)(track >> 40); }
inline uint64_t ring_track_first(uint64_t track) { return track & ((1ull << 40) - 1); }
inline bool ring_is_asked(uint32_t start, uint32_t asked)
{
    return asked != 0 && (start & 0xFFFFFF) == (asked & 0xFFFFFF);
}

// The thread's side.
void ring_reset(MusicRing* r);
// The frames that belong to `start` (0 for none) begin with the next frame written.
void ring_begin_track(MusicRing* r, uint32_t start);
// Frames the thread may write now, and the frames of the song playing it holds ahead of
// the hook.
uint64_t ring_room(const MusicRing* r);
uint64_t ring_ahead(const MusicRing* r);
void ring_write(MusicRing* r, const float* stereo, int frames);

// The hook's side: where it stands and what it plays.
struct RingReader {
    uint64_t at;         // the next frame it takes
    uint32_t playing;    // the start it has begun to play, 0 for none
};
// The frames of the song asked for that the hook may take now, moving `at` past the
// song before; 0 while that song is not there, or not yet a whole call of it (`frames`).
// In *start, the start they belong to (0 when there is none to play).
int ring_take(MusicRing* r, RingReader* reader, int frames, uint32_t* start);
// Whether the song asked for has `frames` ready for the hook (or silence is asked for).
bool ring_ready(const MusicRing* r, const RingReader* reader, int frames);
// The frame `at` as stereo floats, in up to two spans.
const float* ring_frame(const MusicRing* r, uint64_t at);
// After the call: the hook's place, which frees the ring behind it.
void ring_release(MusicRing* r, const RingReader* reader);
