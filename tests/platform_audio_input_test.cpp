// The platform's sound voices and volume, music state, random numbers, keys and pads.
#include "tests/harness.h"
#include "tests/audio/smf.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/graphics.h"
#include "platform/timing.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Sound, VoicesRotateAndAFourthPlayRestartsTheOldest)
{
    HeadlessPlatform pf;
    std::string path = temp_dir() + "/hit.wav";
    write_wav(path, 2000);
    // The 3 is how many voices the sound gets: the plays below use voices 0, 1 and 2, then come
    // round to 0 again.
    int s = LoadSoundFile(path.c_str(), 3, -1);
    ASSERT_GE(s, 0);
    int voices[5];
    for (int& v : voices) {
        StartSound(s, 1, 1);
        v = headless_last_voice(s);
    }
    EXPECT_EQ(voices[0], 0);
    EXPECT_EQ(voices[1], 1);
    EXPECT_EQ(voices[2], 2);
    EXPECT_EQ(voices[3], 0);
    EXPECT_EQ(voices[4], 1);
}

TEST(Sound, VolumeOneIsAbout24DecibelsDown)
{
    HeadlessPlatform pf;
    std::string path = temp_dir() + "/hit.wav";
    write_wav(path, 100);
    int s = LoadSoundFile(path.c_str(), 3, -1);
    // The scale is logarithmic: 10^(-1.203) is about 0.0627, and 0.0627 * 128 is 8.02, kept as 8.
    // A linear scale would give 128 / 255, about half a step, so this value tells the two apart.
    // The ends are exact: 255 is the full 128 steps and 0 is silence.
    SetSoundVolume(1, s);
    // 10^(-2406 / 2000) of the mixer's 128 steps.
    EXPECT_EQ(headless_sound_volume(s), 8);
    SetSoundVolume(255, s);
    EXPECT_EQ(headless_sound_volume(s), 128);
    SetSoundVolume(0, s);
    EXPECT_EQ(headless_sound_volume(s), 0);
}

TEST(Sound, ReloadingKeepsOneSoundPerFileAndBadFilesFail)
{
    HeadlessPlatform pf;
    std::string dir = temp_dir();
    write_wav(dir + "/a.wav", 100);
    write_wav(dir + "/b.wav", 100);
    int a = -1;
    // The two files take turns, so each reload comes after a load of the other one. Were a reload
    // to add a sound instead of taking the place of its file's earlier one, 200 would be live at
    // the end, not 2.
    for (int n = 0; n < 100; n++) {
        a = LoadSoundFile((dir + "/a.wav").c_str(), 3, -1);
        LoadSoundFile((dir + "/b.wav").c_str(), 3, -1);
    }
    EXPECT_GE(a, 0);
    EXPECT_EQ(headless_live_sounds(), 2);
    EXPECT_EQ(LoadSoundFile((dir + "/missing.wav").c_str(), 3, -1), -1);
    // A failed load gives -1, and callers may pass that straight on: playing it fails as well and
    // starts nothing.
    EXPECT_EQ(StartSound(-1, 1, 1), -1);
}

// An effect file may hold 2 MB: one that claims more is refused with one line, unread
// (a 2 GB file of nothing would take seconds and gigabytes to read).
TEST(Sound, AFileTooLargeForAnEffectIsRefusedUnread)
{
    HeadlessPlatform pf;
    std::string dir = temp_dir();
    std::string fits = dir + "/fits.wav", big = dir + "/big.wav", huge = dir + "/huge.wav";
    // Exactly at the bound: (2097152 - 44) / 4 is 524277 stereo frames of 4 bytes, which with the
    // 44-byte header make 2097152 bytes.
    write_wav(fits, ((2 << 20) - 44) / 4, 44100, 2);  // as the device plays it
    // Just past the bound: 1048554 + 1 samples of 2 bytes and the header make 2097154 bytes, two
    // too many.
    write_wav(big, ((2 << 20) - 44) / 2 + 1);
    int fd = open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // The cast comes before the shift because 2 << 30 does not fit in a 32-bit int.
    ASSERT_EQ(ftruncate(fd, (off_t)2 << 30), 0);  // sparse: it takes no room
    close(fd);
    EXPECT_GE(LoadSoundFile(fits.c_str(), 3, -1), 0);
    testing::internal::CaptureStderr();
    // Six refusals give two lines, since a file that keeps failing for the same cause is named
    // once.
    for (int n = 0; n < 3; n++) {
        EXPECT_EQ(LoadSoundFile(big.c_str(), 3, -1), -1);
        EXPECT_EQ(LoadSoundFile(huge.c_str(), 3, -1), -1);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find(huge + ": too large for a sound effect"), std::string::npos) << err;
    EXPECT_NE(err.find(big + ": too large for a sound effect"), std::string::npos) << err;
    // The files go first: rmdir removes a directory only when it is empty.
    for (const std::string& f : {fits, big, huge}) unlink(f.c_str());
    rmdir(dir.c_str());
}

TEST(Music, PlaysUntilHaltedAndAMissingFileLeavesSilence)
{
    HeadlessPlatform pf;
    std::string dir = temp_dir();
    write_midi(dir + "/tune.mid");
    EXPECT_EQ(IsMusicPlaying(), 0);
    EXPECT_EQ(StartMusicFile((dir + "/tune.mid").c_str(), 3), 0);
    EXPECT_EQ(IsMusicPlaying(), 1);
    EXPECT_EQ(headless_music_starts(), 1);
    HaltMusic();
    EXPECT_EQ(IsMusicPlaying(), 0);
    // The tune was halted above, so the 0 that follows means a failed start leaves nothing
    // playing.
    EXPECT_EQ(StartMusicFile((dir + "/missing.mid").c_str(), 3), -1);
    EXPECT_EQ(IsMusicPlaying(), 0);
}

// The game asks for a tune every frame while none plays: a damaged one is refused without
// being read again while its file stays as it was. Here it is mended in place, to the
// same size and time, and still refused; once its time moves on, it is read and plays.
TEST(Music, ADamagedTuneIsNotReadAgainUntilItsFileChanges)
{
    HeadlessPlatform pf;
    std::string path = temp_dir() + "/tune.mid";
    // One track of 12 bytes: note 60 on at once, off 0x60 = 96 ticks later, then the end-of-track
    // event.
    std::string good = smf_file(0, 96, {smf_bytes({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0,
                                                   0x00, 0xFF, 0x2F, 0x00})});
    std::string bad = good;
    // The header chunk fills bytes 0 to 13 and the track's tag bytes 14 to 17, so its big-endian
    // length lies in bytes 18 to 21. Raising the last of them turns 12 into 13.
    bad[21]++;  // the track's length, one byte past the file
    write_file(path, bad);
    struct stat st;
    // The times are taken before the file is mended, so that they can be put back on it
    // afterwards.
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 600; frame++) EXPECT_EQ(StartMusicFile(path.c_str(), 3), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("track 1 runs past the end"), std::string::npos) << err;

    write_file(path, good);
    // Writing the good tune moved the file's times. Restoring both, with the size unchanged, makes
    // the mended file look like the refused one.
    timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(StartMusicFile(path.c_str(), 3), -1);
    // Entry 1 is the modification time; the access time in entry 0 stays as it was.
    times[1].tv_sec++;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(StartMusicFile(path.c_str(), 3), 0);
    EXPECT_EQ(IsMusicPlaying(), 1);
}

TEST(Random, CoversZeroToNInclusiveAndFollowsTheSeed)
{
    HeadlessPlatform pf;
    // With a fixed seed the 2000 draws are the same in every run, so finding all 11 values from 0
    // to 10 does not depend on luck.
    headless_set_seed(42);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 2000; i++) {
        int r = RandomUpTo(10);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 10);
        seen.insert(r);
        if (i < 20) first.push_back(r);
    }
    EXPECT_EQ(seen.size(), 11u);
    headless_set_seed(42);
    for (int i = 0; i < 20; i++) EXPECT_EQ(RandomUpTo(10), first[i]);
    EXPECT_EQ(RandomUpTo(0), 0);
}

TEST(Clock, VirtualClockAdvancesBySixtiethsAndWaits)
{
    HeadlessPlatform pf;
    headless_set_clock(1000);
    EXPECT_EQ(CurrentTimeMs(0), 1000);
    // Three sixtieths of a second are exactly 50 ms. Frames rounded one by one to 16 or 17 ms
    // would end at 1048 or 1051.
    for (int i = 0; i < 3; i++) PresentFrame();
    EXPECT_EQ(CurrentTimeMs(0), 1050);
    WaitMilliseconds(50);
    EXPECT_EQ(CurrentTimeMs(0), 1100);
}

TEST(Input, KeyboardMergesIntoThePadBits)
{
    HeadlessPlatform pf;
    const struct { int key; int bit; } keys[] = {
        {0xD0, 0x1}, {0xCB, 0x2}, {0xCD, 0x4}, {0xC8, 0x8},
        {0x2C, 0x10}, {0x2D, 0x20}, {0x2E, 0x40}, {0x1E, 0x80}, {0x01, 0x1000},
    };
    for (const auto& k : keys) {
        // Letting go of the previous key first leaves one key down, so the whole pad state must
        // equal that key's single bit.
        headless_release_all_keys();
        headless_set_key(k.key, 1);
        EXPECT_EQ(ReadPadState(0x1001), k.bit) << "key " << k.key;
        EXPECT_EQ(KeyIsDown(k.key), 1);
    }
    headless_release_all_keys();
    EXPECT_EQ(ReadPadState(0x1001), 0);
}

TEST(Input, AControllerPluggedInAtAnyTimeIsRead)
{
    HeadlessPlatform pf;
    ASSERT_EQ(headless_plug_pad(), 0);
    // Plugging in and unplugging are noticed while messages are processed, so this call stands
    // between each such change and the next read.
    ProcessMessage();
    const int bits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x1000};
    for (int b : bits) {
        // Each press replaces the buttons held before it, which is why the state equals the new
        // bit alone with no release in between.
        headless_press_pad(b);
        EXPECT_EQ(ReadPadState(0x1001), b) << "bit " << b;
    }
    headless_press_pad(0x10 | 0x4);
    EXPECT_EQ(ReadPadState(0x1001), 0x14);
    // Buttons 0x14 are still held at this point; the read below must give 0, so a pad that goes
    // away leaves no button stuck down.
    headless_unplug_pad();
    ProcessMessage();
    EXPECT_EQ(ReadPadState(0x1001), 0);
    ASSERT_EQ(headless_plug_pad(), 0);
    ProcessMessage();
    headless_press_pad(0x20);
    EXPECT_EQ(ReadPadState(0x1001), 0x20);
    headless_unplug_pad();
}

TEST(Text, ShiftJisTextDrawsGlyphsWithABlackEdge)
{
    HeadlessPlatform pf;
    SetTextStyle(1);
    SetTextSize(12);
    // The blue ground differs from both the text's 0xDEDEDE (222 is 0xDE) and the edge's black, so
    // each pixel can be counted as one or the other.
    RenderBox(0, 0, 320, 240, MakeColour(0, 0, 255), 1);
    RenderTextFormatted(10, 10, MakeColour(222, 222, 222), "%s", "クルモアラ！");
    int lit = 0, edge = 0;
    std::vector<uint32_t> px = screen();
    for (int y = 8; y < 24; y++)
        for (int x = 8; x < 90; x++) {
            uint32_t p = px[(size_t)y * 320 + x];
            if (p == 0xDEDEDEu) lit++;
            if (p == 0u) edge++;
        }
    EXPECT_GT(lit, 60);
    EXPECT_GT(edge, 60);
    // Nothing outside the six 12-pixel characters and their edges.
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++)
            if (x < 9 || x > 10 + 6 * 12 + 1 || y < 9 || y > 23) {
                // Text drawn at 10, 10 may touch x from 9 to 83 (10 + 72 + 1) and y from 9 to 23;
                // elsewhere the blue must be intact. The assertion ends the test at the first
                // stray pixel instead of reporting each one.
                ASSERT_EQ(px[(size_t)y * 320 + x], 0x0000FFu) << x << "," << y;
            }
}

TEST(Text, TabsAdvanceToTheNextStopAtEverySize)
{
    HeadlessPlatform pf;
    for (int size : {1, 2, 12}) {
        SCOPED_TRACE(size);
        SetTextSize(size);
        EXPECT_EQ(RenderText(0, 0, "a\tb\t\tc", MakeColour(255, 255, 255), 0), 0);
    }
}

// A file that fails is named once with its cause, however often it is loaded again,
// and again after it has loaded once or when its fault changes.
TEST(Failures, EachFileAndCauseIsSaidOnceUntilTheFileLoads)
{
    HeadlessPlatform pf;
    std::string dir = temp_dir();
    std::string png = dir + "/pic.png", wav = dir + "/snd.wav";
    auto load_both = [&](int times) {
        testing::internal::CaptureStderr();
        for (int n = 0; n < times; n++) {
            LoadPictureFile(png.c_str(), 0);
            LoadSoundFile(wav.c_str(), 3, -1);
        }
        return testing::internal::GetCapturedStderr();
    };
    auto count = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };

    std::string err = load_both(5);
    EXPECT_EQ(count(err), 2) << err;
    EXPECT_NE(err.find("cannot load " + png + ": missing"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot load " + wav + ": missing"), std::string::npos) << err;

    write_file(png, "not a picture");
    // The length is given because the bytes contain zeros, which would otherwise end the string
    // early. The RIFF size of 4 covers the word WAVE alone, so no format or sample chunk follows.
    write_file(wav, std::string("RIFF\x04\0\0\0WAVE", 12));
    err = load_both(5);
    EXPECT_EQ(count(err), 2) << err;
    EXPECT_NE(err.find(png + ": not a PNG file"), std::string::npos) << err;
    EXPECT_NE(err.find(wav + ": not a WAVE file"), std::string::npos) << err;

    write_rgba_png(png, 1, 1, {0xFFFFFFFF});
    write_wav(wav, 100);
    // Loading without fault says nothing and also clears what was remembered about both files.
    // That is why the deletion below is reported again, although "missing" was already said at the
    // start.
    EXPECT_EQ(load_both(3), "");
    unlink(png.c_str());
    unlink(wav.c_str());
    EXPECT_EQ(count(load_both(3)), 2);
}

TEST(Window, ModeSwitchDropsEveryPictureAndResetsTheDrawingSettings)
{
    HeadlessPlatform pf;
    std::string path = temp_dir() + "/white.png";
    write_rgba_png(path, 1, 1, {0xFFFFFFFF});
    int pic = LoadPictureFile(path.c_str(), 0);
    SetDrawingBrightness(100, 100, 100);
    ChangeWindowMode(0);
    EXPECT_EQ(headless_live_pictures(), 0);
    // The handle was valid before the switch; drawing with it now fails with -1, so pictures have
    // to be loaded again after a change of mode.
    EXPECT_EQ(BlitPicture(0, 0, pic, 0), -1);
    // At the earlier brightness of 100 this white box would come out as 0x646464.
    RenderBox(0, 0, 1, 1, MakeColour(255, 255, 255), 1);
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFu) << "brightness back at 255";
    ChangeWindowMode(1);
}

}  // namespace
