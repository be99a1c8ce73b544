// The sequencer on a fake synthesiser and a fake clock: every event sent at its frame,
// the loop straight on from the top, and each block's time budget: the note-ons it has no
// time for left out, its other events put off to the next block.
#include "platform/sequencer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Sent {
    uint32_t frame;  // of the song, when it was sent
    uint8_t status, data1;
};

std::vector<Sent> g_sent;
uint64_t g_frames;        // rendered so far
double g_clock;           // the fake thread clock, seconds
double g_cost_s;          // what each event sent costs it
uint32_t g_song_length;

void fake_send(const MidiSong*, const MidiEvent* e)
{
    g_sent.push_back({(uint32_t)(g_frames % g_song_length), e->status, e->data1});
    g_clock += g_cost_s;
}
void fake_render(float* stereo, int frames)
{
    for (int i = 0; i < 2 * frames; i++) stereo[i] = 0;
    g_frames += (uint64_t)frames;
}
double fake_clock() { return g_clock; }
const SynthCalls k_fake = {fake_send, fake_render, fake_clock};

MidiSong g_song;

void make_song(uint32_t length, const std::vector<MidiEvent>& events)
{
    g_song.event_count = (int)events.size();
    for (size_t i = 0; i < events.size(); i++) g_song.events[i] = events[i];
    g_song.length = length;
    g_song_length = length;
    g_sent.clear();
    g_frames = 0;
    g_clock = 0;
}

// Renders `total` frames in pieces of `piece`, as the thread does.
Sequencer render(uint64_t total, int piece)
{
    Sequencer s;
    sequencer_start(&s, &g_song);
    static float buf[2 * 4096];
    for (uint64_t done = 0; done < total; done += (uint64_t)piece)
        sequencer_render(&s, &k_fake, buf, piece);
    return s;
}

MidiEvent note_on(uint32_t frame, int key) { return {frame, 0x90, (uint8_t)key, 100, 0}; }
MidiEvent note_off(uint32_t frame, int key) { return {frame, 0x80, (uint8_t)key, 0, 0}; }

TEST(Sequencer, EveryEventIsSentAtItsFrameHoweverTheFramesAreAskedFor)
{
    for (int piece : {1, 3, 64, 256, 1024}) {
        SCOPED_TRACE(piece);
        g_cost_s = 0;
        make_song(3072, {note_on(0, 60), note_on(1, 61), note_on(63, 62), note_on(64, 63),
                         note_off(65, 60), note_on(1000, 64), note_off(3071, 64)});
        Sequencer s = render(3072, piece);
        ASSERT_EQ(g_sent.size(), 7u);
        const uint32_t frames[] = {0, 1, 63, 64, 65, 1000, 3071};
        for (int i = 0; i < 7; i++) EXPECT_EQ(g_sent[i].frame, frames[i]) << "event " << i;
        EXPECT_EQ(g_frames, 3072u);
        EXPECT_EQ(s.dropped, 0);
    }
}

// Each pass starts exactly one song length after the last, with nothing sent twice or
// left out at the seam, even when the song ends inside a block.
TEST(Sequencer, TheSongLoopsStraightOnFromTheTop)
{
    g_cost_s = 0;
    make_song(1000, {note_on(0, 60), note_off(999, 60)});
    Sequencer s = render(5 * 1000, 200);
    EXPECT_EQ(s.loops, 4);  // a pass is counted as the next begins
    ASSERT_EQ(g_sent.size(), 10u);
    for (int pass = 0; pass < 5; pass++) {
        EXPECT_EQ(g_sent[2 * pass].status, 0x90);
        EXPECT_EQ(g_sent[2 * pass].frame, 0u);
        EXPECT_EQ(g_sent[2 * pass + 1].frame, 999u);
    }
}

// 200 note-ons at one frame, then a control change, each costing the thread `cost`: the
// first 16 are free, and from then on the clock is read every 8. Dear ones spend the
// 250 us at the 48th (320 us after the 16th): the 152 note-ons beyond are left out and
// the control change waits for the next block. Nothing of the blocks after is late.
TEST(Sequencer, ABlockThatSpendsItsBudgetDropsNoteOnsAndPutsTheRestOff)
{
    struct Case {
        const char* what;
        double cost_us;
        int sent_at_ten, dropped;
        uint32_t control_at;
    } cases[] = {
        {"cheap events all go", 0.1, 201, 0, 10},
        {"dear events spend the budget", 10, 48, 152, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_cost_s = c.cost_us * 1e-6;
        std::vector<MidiEvent> events;
        for (int i = 0; i < 200; i++) events.push_back(note_on(10, i % 128));
        events.push_back({10, 0xB0, 7, 100, 0});
        events.push_back(note_on(200, 1));
        make_song(4096, events);
        Sequencer s = render(4096, 512);
        int at_ten = 0;
        uint32_t control_at = 0;
        for (const Sent& e : g_sent) {
            if (e.frame == 10) at_ten++;
            if (e.status == 0xB0) control_at = e.frame;
        }
        EXPECT_EQ(at_ten, c.sent_at_ten);
        EXPECT_EQ(s.dropped, c.dropped);
        EXPECT_EQ(control_at, c.control_at);
        EXPECT_EQ(g_sent.back().frame, 200u);
        EXPECT_EQ(g_sent.back().data1, 1);
    }
}

// A system-exclusive message may reset the synthesiser: it weighs as 16 events, so the
// clock is read at every one, and 27 of them at 10 us spend a block. The rest wait for
// the next block, and the note-on behind them waits with them rather than being dropped.
TEST(Sequencer, ASystemExclusiveMessageWeighsSixteenEvents)
{
    g_cost_s = 10e-6;
    std::vector<MidiEvent> events;
    for (int i = 0; i < 40; i++) events.push_back({10, 0xF0, 0, 0, 0});
    events.push_back(note_on(10, 60));
    make_song(4096, events);
    Sequencer s = render(4096, 512);
    int at_ten = 0, at_64 = 0;
    for (const Sent& e : g_sent) {
        if (e.frame == 10) at_ten++;
        if (e.frame == 64) at_64++;
    }
    EXPECT_EQ(at_ten, 27);
    EXPECT_EQ(at_64, 14);
    EXPECT_EQ(g_sent.back().status, 0x90);
    EXPECT_EQ(s.dropped, 0);
}

}  // namespace
