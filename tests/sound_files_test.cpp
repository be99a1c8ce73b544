// Sound effect files that are not what they claim: each is refused with one line, or
// plays, the same with the real mixer open and with no device at all.
#include "tests/harness.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/shell.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds sound files byte by byte, well formed and malformed, and checks that LoadSoundFile either
// loads each one without a word or refuses it with a single line giving the cause. The builders
// nest: little-endian numbers go into chunks, and chunks into a RIFF file whose stated size may be
// made false. The table of cases is loaded in full twice, first with no audio and then with SDL's
// dummy driver, and the outcomes are compared only after both runs. A last test puts one refused
// file into the running game.
std::string le(uint32_t v, int n)
{
    std::string s;
    for (int i = 0; i < n; i++) s += (char)(v >> (8 * i));
    return s;
}

// The size field counts the body without its pad byte: "abc" is stored with size 3 followed by one
// zero, which keeps the next chunk at an even offset. Passing pad as false leaves that zero out.
std::string chunk(const char* id, const std::string& body, bool pad = true)
{
    std::string c = std::string(id, 4) + le((uint32_t)body.size(), 4) + body;
    if (pad && body.size() % 2) c += '\0';
    return c;
}

// Cases fill this by position: tag, channels, rate, bits, block. An empty pair of braces therefore
// means 44.1 kHz 16-bit mono PCM.
struct Fmt {
    int tag = 1, channels = 1, rate = 44100, bits = 16;
    int block = -1;  // -1: channels x bits / 8
};

std::string fmt(Fmt f)
{
    // 16-bit stereo gives 2 x 16 / 8 = 4 bytes a frame. A block given outright is written as it
    // stands, even where it contradicts the other fields, as 2 bytes for 16-bit stereo does.
    int block = f.block >= 0 ? f.block : f.channels * f.bits / 8;
    return chunk("fmt ", le(f.tag, 2) + le(f.channels, 2) + le(f.rate, 4) +
                         le(f.rate * block, 4) + le(block, 2) + le(f.bits, 2));
}

// WAVE_FORMAT_EXTENSIBLE with the sub-format's number and GUID tail given.
std::string extensible(int subformat, int channels, int bits,
                       const std::string& tail = std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14))
{
    // The 22 written after the bit depth is the length of the extension: 2 bytes of valid bits, 4
    // of channel mask and 16 of GUID, the last being the 2-byte sub-format and a 14-byte tail. The
    // default tail is built with its length because it contains zero bytes, at which a plain C
    // string would end.
    int block = channels * bits / 8;
    return chunk("fmt ", le(0xFFFE, 2) + le(channels, 2) + le(44100, 4) + le(44100 * block, 4) +
                         le(block, 2) + le(bits, 2) + le(22, 2) + le(bits, 2) + le(0, 4) +
                         le(subformat, 2) + tail);
}

// 37 is odd, so the bytes run through all 256 values before repeating, and the sound is not
// silence.
std::string samples(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; i++) s[i] = (char)(i * 37);
    return s;
}

std::string data(size_t bytes) { return chunk("data", samples(bytes)); }

// Without a size the true one is written: 4 for "WAVE" plus the chunks. A size of 0 or more is
// written as given, so a case can claim less or more than the file holds. The value 0xFFFFFFFF
// relies on long being wider than 32 bits, as it would otherwise turn negative and count as no
// size given.
std::string riff(const std::string& chunks, long size = -1)
{
    return "RIFF" + le(size >= 0 ? (uint32_t)size : (uint32_t)(4 + chunks.size()), 4) + "WAVE" +
           chunks;
}

std::string wav(Fmt f, size_t bytes) { return riff(fmt(f) + data(bytes)); }

const size_t two_mb = (size_t)2 << 20;
// 12 bytes of RIFF and WAVE, 24 of fmt chunk and 8 of data heading: taking 44 from the samples
// makes the whole file exactly 2 MB.
const size_t header = 44;

// The line is only a part of the expected message, enough to identify the cause, so the wording
// around it may change without breaking a case.
struct Case {
    const char* name;
    std::string bytes;
    const char* line;  // "" when it plays
};

std::vector<Case> cases()
{
    Fmt mono8_1hz{1, 1, 1, 8};
    Fmt mono8_100hz{1, 1, 100, 8};
    Fmt mono8_8k{1, 1, 8000, 8};
    Fmt mono16_22k{1, 1, 22050, 16};
    Fmt stereo16{1, 2, 44100, 16};
    // A MOD file has no signature at its start; its "M.K." sits 1080 bytes in, after what looks
    // like arbitrary data.
    std::string mod = samples(1080) + "M.K." + samples(2000);
    // The order gives each case its file name, so the first is 0.wav. Limits are tried from both
    // sides: 192000 Hz plays and 192001 does not. The 2 MB cases show that playing time decides
    // and not file size: at 44.1 kHz 16-bit mono they last about 24 seconds and play, at 22.05 kHz
    // about 48 and are refused. Where samples end inside a frame, the whole frames count: 6 bytes
    // of 16-bit stereo hold one and play, 2 bytes hold none.
    return {
        {"the game's kind: 44.1 kHz 16-bit mono, half a second", wav({}, 44100), ""},
        {"8-bit mono at 1 Hz, 6087 bytes", wav(mono8_1hz, 6087), "a rate of 1 Hz (8000 to 192000 only)"},
        {"8-bit mono at 100 Hz, 2 MB", wav(mono8_100hz, two_mb - header), "100 Hz"},
        {"8-bit mono at 8 kHz, 2 MB", wav(mono8_8k, two_mb - header),
         "too long for a sound effect"},
        {"16-bit mono at 22.05 kHz, 2 MB", wav(mono16_22k, two_mb - header),
         "too long for a sound effect"},
        {"8-bit mono at 8 kHz, a second", wav(mono8_8k, 8000), ""},
        {"16-bit mono at 44.1 kHz, 2 MB", wav({}, two_mb - header), ""},
        {"16-bit stereo at 44.1 kHz, 2 MB, as the device plays", wav(stereo16, two_mb - header),
         ""},
        {"16-bit stereo at 192 kHz", wav({1, 2, 192000, 16}, 40000), ""},
        {"16-bit stereo at 192001 Hz", wav({1, 2, 192001, 16}, 40000), "192001 Hz"},
        {"16-bit mono at 7999 Hz", wav({1, 1, 7999, 16}, 4000), "7999 Hz"},
        {"24-bit stereo", wav({1, 2, 44100, 24}, 6000), ""},
        {"32-bit integer stereo", wav({1, 2, 48000, 32}, 8000), ""},
        {"32-bit floating point mono", wav({3, 1, 44100, 32}, 8000), ""},
        {"extensible, 16-bit PCM", riff(extensible(1, 2, 16) + data(4000)), ""},
        {"extensible, of an unknown kind", riff(extensible(1, 2, 16, std::string(14, 'x')) + data(4000)),
         "names no sub-format"},
        {"64-bit floating point", wav({3, 1, 44100, 64}, 8000), "64-bit floating-point"},
        {"12-bit integer", wav({1, 1, 44100, 12}, 8000), "12-bit integer"},
        {"IMA ADPCM", wav({0x11, 1, 22050, 4, 256}, 4096), "format 0x0011"},
        {"mu-law", wav({7, 1, 8000, 8}, 4096), "format 0x0007"},
        {"three channels", wav({1, 3, 44100, 16}, 6000), "3 channels"},
        {"no channels", wav({1, 0, 44100, 16, 2}, 6000), "0 channels"},
        {"frames that do not fit the channels", wav({1, 2, 44100, 16, 2}, 6000), "frames of 2 bytes"},
        {"a format chunk too short", riff(chunk("fmt ", std::string(14, '\1')) + data(100)),
         "fmt chunk is too short"},
        {"the format after the samples", riff(data(4000) + fmt({})), ""},
        {"an odd-sized chunk and its pad byte first", riff(chunk("LIST", "abc") + fmt({}) + data(4000)),
         ""},
        {"an odd-sized last chunk without its pad byte",
         riff(fmt({}) + data(4000) + chunk("LIST", "abc", false)), ""},
        {"a RIFF size far short of the file", riff(fmt({}) + data(4000), 4), ""},
        {"a RIFF size of 4 GB", riff(fmt({}) + data(4000), 0xFFFFFFFF), ""},
        {"a last chunk that claims 4 GB", riff(fmt({}) + data(4000) + "LIST" + le(0xFFFFFFFF, 4) + "x"),
         ""},
        {"samples that run past the end", riff(fmt({}) + "data" + le(1000000, 4) + samples(4000)),
         "its sound runs past the end of the file"},
        {"samples that claim 4 GB", riff(fmt({}) + "data" + le(0xFFFFFFFF, 4) + samples(4000)),
         "its sound runs past the end of the file"},
        {"a format that runs past the end", riff("fmt " + le(1000, 4) + std::string(16, '\1')),
         "fmt chunk runs past the end of the file"},
        {"a chunk that claims 4 GB before the format", riff("LIST" + le(0xFFFFFFF0, 4) + fmt({}) + data(4000)),
         "no fmt chunk"},
        {"RIFF WAVE and nothing more", riff(""), "no fmt chunk"},
        {"no samples", riff(fmt({})), "no data chunk"},
        {"two formats", riff(fmt({}) + fmt(stereo16) + data(4000)), "two fmt chunks"},
        {"two sample chunks", riff(fmt({}) + data(4000) + data(4000)), "two data chunks"},
        {"half a frame of samples", riff(fmt(stereo16) + data(2)), "holds no sound"},
        {"a frame and a half", riff(fmt(stereo16) + data(6)), ""},
        {"AIFF", "FORM" + le(0x10000000, 4) + "AIFFCOMM" + samples(200), "not a WAVE file"},
        {"AIFF-C", "FORM" + le(0x10000000, 4) + "AIFCFVER" + samples(200), "not a WAVE file"},
        {"VOC", "Creative Voice File\x1a\x1a\x00\x0a\x01\x29\x11" + samples(200), "not a WAVE file"},
        {"FLAC", "fLaC" + samples(200), "not a WAVE file"},
        {"Ogg Vorbis", "OggS" + std::string(24, '\0') + "\x01vorbis" + samples(200), "not a WAVE file"},
        {"Opus", "OggS" + std::string(24, '\0') + "OpusHead" + samples(200), "not a WAVE file"},
        {"MP3 with an ID3 tag", "ID3\x03" + std::string(6, '\0') + samples(200), "not a WAVE file"},
        {"MP3 frames", "\xFF\xFB\x90\x00" + samples(400), "not a WAVE file"},
        {"MOD", mod, "not a WAVE file"},
        {"MIDI", "MThd" + le(0x06000000, 4) + std::string("\0\0\0\1\0\x60", 6) + "MTrk" + samples(20),
         "not a WAVE file"},
        {"MIDI inside RIFF", riff("") .replace(8, 4, "RMID") + chunk("data", "MThd"), "not a WAVE file"},
        {"RIFF of another kind", "RIFF" + le(100, 4) + "AVI " + samples(100), "not a WAVE file"},
        {"a few bytes", "RIFF", "not a WAVE file"},
        {"empty", "", "the file is empty"},
        {"a FIFO", "(fifo)", "not a file"},
    };
}

size_t lines(const std::string& s) { return (size_t)std::count(s.begin(), s.end(), '\n'); }

// Loads every case from a folder of its own; what each said and whether it loaded.
std::vector<std::pair<bool, std::string>> load_all(const std::vector<Case>& all)
{
    std::string dir = temp_dir();
    std::vector<std::pair<bool, std::string>> out;
    for (size_t i = 0; i < all.size(); i++) {
        std::string path = dir + "/" + std::to_string(i) + ".wav";
        // The text "(fifo)" is a marker and not content: a named pipe is made in place of a file.
        // Nothing ever writes to it, so a loader that simply opened it for reading would wait for
        // good.
        if (all[i].bytes == "(fifo)") EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
        else write_file(path, all[i].bytes);
        // Capture begins once the file exists and ends before the sound is started, so the text
        // holds only what the loads printed.
        testing::internal::CaptureStderr();
        int handle = -1;
        // Each file is loaded three times and the output gathered, so a refusal repeated at every
        // attempt would show as three lines where one is expected.
        for (int n = 0; n < 3; n++) handle = LoadSoundFile(path.c_str(), 3, -1);
        std::string err = testing::internal::GetCapturedStderr();
        if (handle >= 0) {
            // A handle alone is not proof enough: the sound must also start, with a device and
            // without.
            EXPECT_EQ(StartSound(handle, 1, 1), 0);
        }
        out.push_back({handle >= 0, err});
        unlink(path.c_str());
    }
    return out;
}

// Each case through LoadSoundFile, with SDL's dummy audio driver under the mixer (as a
// player has a device) and with no audio at all: a file that plays loads in both, and
// one that does not is named once with its cause, the same in both. None is given to
// the mixer unchecked, whose conversion of a 1 Hz file wrote past its buffer.
TEST(SoundFiles, EachIsRefusedWithOneLineOrPlaysWithAndWithoutADevice)
{
    Deadline deadline(60);
    std::vector<Case> all = cases();
    std::vector<std::pair<bool, std::string>> results[2];
    // The audio choice is made before StartupRuntime, for the runtime to start under it, and set
    // back to none after the shutdown so that it does not reach later tests.
    for (int device = 0; device < 2; device++) {
        headless_enable(1);
        headless_use_audio(device ? "dummy" : nullptr);
        ASSERT_EQ(StartupRuntime(), 0);
        results[device] = load_all(all);
        ShutdownRuntime();
        headless_use_audio(nullptr);
    }
    for (size_t i = 0; i < all.size(); i++) {
        SCOPED_TRACE(all[i].name);
        for (int device = 0; device < 2; device++) {
            SCOPED_TRACE(device ? "with the mixer open" : "with no device");
            const std::string& err = results[device][i].second;
            // An empty line marks a file that must load, and it must do so without printing
            // anything.
            if (!all[i].line[0]) {
                EXPECT_TRUE(results[device][i].first) << err;
                EXPECT_EQ(err, "");
                continue;
            }
            EXPECT_FALSE(results[device][i].first);
            EXPECT_EQ(lines(err), 1u) << err;
            EXPECT_NE(err.find(std::to_string(i) + ".wav: "), std::string::npos) << err;
            EXPECT_NE(err.find(all[i].line), std::string::npos) << err;
        }
        // The two runs ask for their folders separately, so the paths may differ; cutting each
        // message at ".wav: " leaves just the cause to compare. A file that plays printed nothing,
        // and its empty text is returned whole.
        auto cause = [](const std::string& err) {
            size_t at = err.find(".wav: ");
            return at == std::string::npos ? err : err.substr(at);
        };
        EXPECT_EQ(cause(results[0][i].second), cause(results[1][i].second));
    }
}

// The game itself with the mixer open and the 1 Hz effect as its footstep: the title
// runs on, and the file is named once.
TEST(SoundFiles, TheGameRunsOnWithAHostileEffect)
{
    Deadline deadline(60);
    enter_fixture_assets();
    // This replaces the fixture's footstep, so it must come after the fixture is entered, which
    // also settles the folder that the relative path refers to.
    write_file("./se/step07.wav", wav({1, 1, 1, 8}, 6087));
    headless_enable(1);
    headless_use_audio("dummy");
    headless_set_seed(1);
    // The frame limit is what makes game_main return, and the fixed seed keeps the run the same
    // each time.
    headless_set_frame_limit(120);
    testing::internal::CaptureStderr();
    EXPECT_EQ(game_main(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    headless_use_audio(nullptr);
    EXPECT_EQ(headless_frames_run(), 120);
    // Everything the run prints is captured, so a single line shows both that the refusal is not
    // repeated and that nothing else was reported.
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_NE(err.find("./se/step07.wav: not a WAVE file that can be played: a rate of 1 Hz"),
              std::string::npos) << err;
}

}  // namespace
