// The platform's PNG decoding, picture cells, transparency, brightness and reloads.
#include "tests/harness.h"
#include "platform/graphics.h"
#include "platform/png_decode.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct DecodeCase {
    const char* name;
    int colour_type, depth;
    std::vector<uint8_t> samples;  // two pixels in one row
    std::vector<uint8_t> palette, trns;
    uint32_t first, second;        // expected 0xAARRGGBB
};

TEST(PngDecode, EveryColourTypeComesOutAsEightBitArgb)
{
    const DecodeCase cases[] = {
        {"palette keeps its colours", PNG_COLOR_TYPE_PALETTE, 8, {1, 0},
         {10, 20, 30, 40, 50, 60}, {}, 0xFF28323C, 0xFF0A141E},
        {"palette with tRNS gains alpha", PNG_COLOR_TYPE_PALETTE, 8, {0, 1},
         {10, 20, 30, 40, 50, 60}, {0, 255}, 0x000A141E, 0xFF28323C},
        {"4-bit palette", PNG_COLOR_TYPE_PALETTE, 4, {0x10},
         {1, 2, 3, 200, 100, 50}, {}, 0xFFC86432, 0xFF010203},
        {"1-bit grey is widened", PNG_COLOR_TYPE_GRAY, 1, {0x80}, {}, {}, 0xFFFFFFFF,
         0xFF000000},
        {"2-bit grey is widened", PNG_COLOR_TYPE_GRAY, 2, {0x40}, {}, {}, 0xFF555555,
         0xFF000000},
        {"grey with tRNS", PNG_COLOR_TYPE_GRAY, 8, {7, 9}, {}, {0, 7}, 0x00070707,
         0xFF090909},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {5, 128, 6, 255}, {}, {}, 0x80050505,
         0xFF060606},
        {"16-bit colour keeps the high bytes", PNG_COLOR_TYPE_RGB, 16,
         {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 1, 0, 2, 0, 3, 0}, {}, {}, 0xFF12569A,
         0xFF010203},
        {"colour with tRNS", PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}, {},
         {0, 4, 0, 5, 0, 6}, 0xFF010203, 0x00040506},
        {"16-bit colour and alpha", PNG_COLOR_TYPE_RGBA, 16,
         {0xFF, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0}, {}, {}, 0x80FF0000,
         0xFF00FF00},
    };
    std::string dir = temp_dir();
    char why[160];
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/case.png";
        write_png(path, 2, 1, c.colour_type, c.depth, c.samples, c.palette, c.trns);
        DecodedImage img;
        ASSERT_EQ(decode_png_file(path.c_str(), &img, why, sizeof why), 0);
        ASSERT_EQ(img.width, 2);
        ASSERT_EQ(img.height, 1);
        EXPECT_EQ(img.pixels[0], c.first);
        EXPECT_EQ(img.pixels[1], c.second);
    }
}

std::string png_chunk(const char* type, const std::string& body)
{
    std::string c;
    for (int i = 3; i >= 0; i--) c += (char)(body.size() >> (8 * i));
    std::string typed = std::string(type, 4) + body;
    uint32_t crc = (uint32_t)crc32(0, (const Bytef*)typed.data(), (uInt)typed.size());
    c += typed;
    for (int i = 3; i >= 0; i--) c += (char)(crc >> (8 * i));
    return c;
}

// A PNG that claims w x h 8-bit RGBA pixels; with `data`, it also holds a few bytes of
// compressed pixels and ends properly. With `padding`, an IDAT chunk of that many zero
// bytes comes first: a file large enough that deflate could hold the pixels claimed.
std::string png_claiming(uint32_t w, uint32_t h, bool data, size_t padding = 0)
{
    std::string ihdr;
    for (uint32_t v : {w, h})
        for (int i = 3; i >= 0; i--) ihdr += (char)(v >> (8 * i));
    ihdr += std::string("\x08\x06\0\0\0", 5);
    std::string b = "\x89PNG\r\n\x1a\n" + png_chunk("IHDR", ihdr);
    if (padding) b += png_chunk("IDAT", std::string(padding, '\0'));
    if (!data) return b;
    uint8_t raw[64] = {}, packed[128];
    uLongf n = sizeof packed;
    compress(packed, &n, raw, sizeof raw);
    return b + png_chunk("IDAT", std::string((const char*)packed, n)) + png_chunk("IEND", "");
}

// 1 MB claiming 16384 x 16384: within deflate's reach (it would decode to 1 GiB), but
// past the bound on a picture's pixels.
std::string huge_claim() { return png_claiming(16384, 16384, true, 1 << 20); }

TEST(PngDecode, MissingOrBrokenFilesFailSayingWhy)
{
    std::string dir = temp_dir();
    std::vector<uint32_t> px(64 * 64, 0xFF336699);
    write_rgba_png(dir + "/good.png", 64, 64, px);
    std::string good = read_file(dir + "/good.png");
    PictureLimits small;  // a renderer whose textures have 64 pixels a side at most
    small.side = 64;
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
        PictureLimits limits;
    } cases[] = {
        {"empty", "", "the file is empty", {}},
        {"not a PNG", "GIF89a and more bytes", "not a PNG file", {}},
        {"signature alone", good.substr(0, 8), "damaged PNG file", {}},
        {"cut in its pixels", good.substr(0, good.size() / 2), "damaged PNG file", {}},
        {"no pixels after the header", png_claiming(64, 64, false), "damaged PNG file", {}},
        {"too few pixels", png_claiming(64, 64, true), "damaged PNG file", {}},
        {"a large header on a small file", png_claiming(4096, 4096, true),
         "cannot hold 4096 x 4096", {}},
        {"too wide", png_claiming(20000, 10, true), "20000 x 10 pixels is too large", {}},
        {"too many pixels", huge_claim(), "16384 x 16384 pixels is too large", {}},
        {"one pixel too many", png_claiming(4096, 4097, true, 80000),
         "4096 x 4097 pixels is too large", {}},
        {"wider than the renderer's textures", png_claiming(65, 1, true),
         "65 x 1 pixels is too large (64 a side at most)", small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/bad.png";
        write_file(path, c.bytes);
        DecodedImage img;
        char why[160] = "";
        EXPECT_EQ(decode_png_file(path.c_str(), &img, why, sizeof why, -1, c.limits), -1);
        EXPECT_NE(std::string(why).find(c.why), std::string::npos) << why;
        EXPECT_EQ(img.pixels, nullptr);
    }
    DecodedImage img;
    char why[160] = "";
    EXPECT_EQ(decode_png_file((dir + "/none.png").c_str(), &img, why, sizeof why), -1);
}

// A 4 x 2 sheet of 2 x 2 cells, cell k filled with colour 0xFF000000 + k + 1.
std::string cell_sheet(const std::string& dir)
{
    std::vector<uint32_t> px(8 * 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 8; x++) px[y * 8 + x] = 0xFF000000u + (y / 2) * 4 + x / 2 + 1;
    std::string path = dir + "/cells.png";
    write_rgba_png(path, 8, 4, px);
    return path;
}

TEST(Pictures, CellsAreCutRowByRow)
{
    HeadlessPlatform pf;
    std::string path = cell_sheet(temp_dir());
    int h[8];
    ASSERT_EQ(LoadPictureCells(path.c_str(), 8, 4, 2, 2, 2, h, 0), 0);
    for (int k = 0; k < 8; k++) BlitPicture(k * 3, 0, h[k], 0);
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(pixel(k * 3, 0), (uint32_t)k + 1) << "cell " << k;
        EXPECT_EQ(pixel(k * 3 + 1, 1), (uint32_t)k + 1) << "cell " << k;
        EXPECT_EQ(pixel(k * 3 + 2, 0), 0u) << "cell " << k << " is 2 pixels wide";
    }
    EXPECT_EQ(headless_live_pictures(), 8);
}

TEST(Pictures, MissingFileOrTooSmallImageLeavesInvalidHandlesThatDrawNothing)
{
    HeadlessPlatform pf;
    std::string dir = temp_dir();
    std::string path = cell_sheet(dir);
    int h[9];
    EXPECT_EQ(LoadPictureCells((dir + "/missing.png").c_str(), 8, 4, 2, 2, 2, h, 0), -1);
    for (int k = 0; k < 8; k++) EXPECT_EQ(h[k], -1);
    // Three rows of cells do not fit in a four-pixel-high image.
    EXPECT_EQ(LoadPictureCells(path.c_str(), 9, 4, 3, 2, 2, h, 0), -1);
    for (int k = 0; k < 9; k++) EXPECT_EQ(h[k], -1);
    EXPECT_EQ(LoadPictureFile((dir + "/missing.png").c_str(), 0), -1);
    EXPECT_EQ(headless_live_pictures(), 0);
    EXPECT_EQ(BlitPicture(0, 0, -1, 1), -1);
    EXPECT_EQ(pixel(0, 0), 0u);
}

TEST(Pictures, KeyColourAndAlphaAreTransparentOnlyWhereAsked)
{
    HeadlessPlatform pf;
    SetKeyColour(0, 255, 255);
    // Opaque red, cyan, alpha-0 blue.
    std::string path = temp_dir() + "/key.png";
    write_rgba_png(path, 3, 1, {0xFFFF0000, 0xFF00FFFF, 0x000000FF});
    int pic = LoadPictureFile(path.c_str(), 0);
    ASSERT_GE(pic, 0);
    RenderBox(0, 0, 320, 240, MakeColour(0, 80, 0), 1);
    BlitPicture(0, 0, pic, 1);
    BlitPicture(0, 1, pic, 0);
    EXPECT_EQ(pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(pixel(1, 0), 0x005000u) << "cyan is left out of a transparent draw";
    EXPECT_EQ(pixel(2, 0), 0x005000u) << "alpha 0 is left out of a transparent draw";
    EXPECT_EQ(pixel(1, 1), 0x00FFFFu) << "an opaque draw shows the key colour";
    EXPECT_EQ(pixel(2, 1), 0x0000FFu) << "an opaque draw ignores alpha";
}

TEST(Pictures, KeyColourIsTakenWhenThePictureIsMade)
{
    HeadlessPlatform pf;
    std::string path = temp_dir() + "/black.png";
    write_rgba_png(path, 1, 1, {0xFF000000});
    // The default key colour is black.
    int before = LoadPictureFile(path.c_str(), 0);
    RenderBox(0, 0, 4, 4, MakeColour(9, 9, 9), 1);
    BlitPicture(0, 0, before, 1);
    EXPECT_EQ(pixel(0, 0), 0x090909u);
}

TEST(Pictures, BrightnessMultipliesPicturesBoxesAndTextTruncated)
{
    HeadlessPlatform pf;
    std::string path = temp_dir() + "/white.png";
    write_rgba_png(path, 1, 1, {0xFFFFFFFF});
    int pic = LoadPictureFile(path.c_str(), 0);
    SetDrawingBrightness(128, 128, 128);
    BlitPicture(0, 0, pic, 1);
    RenderBox(1, 0, 2, 1, MakeColour(200, 100, 50), 1);
    EXPECT_EQ(pixel(0, 0), 0x808080u);
    EXPECT_EQ(pixel(1, 0), 0x643219u);  // 200, 100, 50 times 128 / 255, truncated
    SetDrawingBrightness(0, 0, 0);
    BlitPicture(2, 0, pic, 0);
    EXPECT_EQ(pixel(2, 0), 0u);
}

TEST(Pictures, MirroredBlitFlipsWithinTheSameRectangle)
{
    HeadlessPlatform pf;
    std::string path = temp_dir() + "/row.png";
    write_rgba_png(path, 3, 1, {0xFF010101, 0xFF020202, 0xFF030303});
    int pic = LoadPictureFile(path.c_str(), 0);
    BlitPictureMirrored(10, 5, pic, 0);
    EXPECT_EQ(pixel(10, 5), 0x030303u);
    EXPECT_EQ(pixel(11, 5), 0x020202u);
    EXPECT_EQ(pixel(12, 5), 0x010101u);
    EXPECT_EQ(pixel(13, 5), 0u);
}

TEST(Pictures, LoadingAgainReplacesTheEarlierPictures)
{
    HeadlessPlatform pf;
    std::string path = cell_sheet(temp_dir());
    int first[8], again[8];
    ASSERT_EQ(LoadPictureCells(path.c_str(), 8, 4, 2, 2, 2, first, 0), 0);
    for (int n = 0; n < 200; n++) ASSERT_EQ(LoadPictureCells(path.c_str(), 8, 4, 2, 2, 2, again, 0), 0);
    EXPECT_EQ(headless_live_pictures(), 8);
    for (int k = 0; k < 8; k++) EXPECT_EQ(again[k], first[k]);
    // The same file with another cut is a set of its own.
    int whole = LoadPictureFile(path.c_str(), 0);
    EXPECT_GE(whole, 0);
    EXPECT_EQ(headless_live_pictures(), 9);
}

// A file that claims a huge picture fails before memory is asked for its pixels:
// decoded in a child process that may not take 32 MB more, it fails cleanly instead of
// running out of memory. Either claim would take 64 MB or more.
TEST(PngDecode, AHugeClaimFailsWithoutAskingForItsMemory)
{
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"more than a small file can hold", png_claiming(4096, 4096, true)},
        {"more pixels than a picture may have", huge_claim()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = temp_dir() + "/huge.png";
        write_file(path, c.bytes);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct rlimit limit;
            getrlimit(RLIMIT_AS, &limit);
            long pages = 0;
            if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
                std::fclose(f);
            }
            limit.rlim_cur = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + (32u << 20);
            setrlimit(RLIMIT_AS, &limit);
            DecodedImage img;
            char why[160];
            try {
                _exit(decode_png_file(path.c_str(), &img, why, sizeof why) == -1 ? 0 : 3);
            } catch (...) {
                _exit(4);  // out of memory: the child must not run on into other tests
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
}

size_t lines(const std::string& s) { return (size_t)std::count(s.begin(), s.end(), '\n'); }

// Loads the file with both cuts of the heroine's sheet, as a fighter and as an actor, in
// `loads` frames of their own; what they said on stderr.
std::string load_as_fighter_and_actor(const std::string& path, int loads, int* fighter,
                                      int* actor)
{
    testing::internal::CaptureStderr();
    for (int n = 0; n < loads; n++) {
        PresentFrame();
        int cells[76];
        *fighter = LoadPictureCells(path.c_str(), 76, 4, 19, 64, 64, cells, 0);
        *actor = LoadPictureCells(path.c_str(), 28, 4, 7, 64, 64, cells, 0);
    }
    return testing::internal::GetCapturedStderr();
}

// A huge claim is turned away at every load, said once, and holds nothing.
TEST(Pictures, AHugeClaimIsRefusedAtEveryLoadWithOneLineAndHoldsNothing)
{
    HeadlessPlatform pf;
    std::string path = temp_dir() + "/01pimo.png";
    write_file(path, huge_claim());
    int fighter = 0, actor = 0;
    std::string err = load_as_fighter_and_actor(path, 7, &fighter, &actor);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadPictureFile(path.c_str(), 0), -1);
    err += testing::internal::GetCapturedStderr();
    EXPECT_EQ(fighter, -1);
    EXPECT_EQ(actor, -1);
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_NE(err.find("cannot load " + path + ": 16384 x 16384 pixels is too large"),
              std::string::npos) << err;
    EXPECT_EQ(headless_live_images(), 0);
    EXPECT_EQ(headless_live_pictures(), 0);
}

// A file large enough for one of its cuts and not for the other: the cut that fits
// loads at every load, and the one that does not is said once, until the file changes
// or that cut has loaded.
TEST(Pictures, AFileTooSmallForOneOfItsCutsIsSaidOnceUntilItChanges)
{
    HeadlessPlatform pf;
    std::string dir = temp_dir();
    std::string path = dir + "/01pimo.png";
    auto write_sheet = [&](int w, int h, uint32_t colour) {
        // Written aside and renamed into place: another file, as an editor would leave it.
        write_rgba_png(dir + "/new.png", w, h, std::vector<uint32_t>((size_t)w * h, colour));
        ASSERT_EQ(rename((dir + "/new.png").c_str(), path.c_str()), 0);
    };
    const std::string too_small = ": 256 x 448 pixels is smaller than its cut of 256 x 1216";
    int fighter = 0, actor = 0;

    write_sheet(256, 448, 0xFF102030);
    std::string err = load_as_fighter_and_actor(path, 7, &fighter, &actor);
    EXPECT_EQ(fighter, -1);
    EXPECT_EQ(actor, 0);
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_NE(err.find("cannot load " + path + too_small), std::string::npos) << err;

    // Another file, as small: said again, once.
    write_sheet(256, 448, 0xFF405060);
    err = load_as_fighter_and_actor(path, 7, &fighter, &actor);
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_NE(err.find(too_small), std::string::npos) << err;

    // Large enough for both: nothing to say; cropped again, said again.
    write_sheet(256, 1216, 0xFF405060);
    EXPECT_EQ(load_as_fighter_and_actor(path, 2, &fighter, &actor), "");
    EXPECT_EQ(fighter, 0);
    write_sheet(256, 448, 0xFF405060);
    err = load_as_fighter_and_actor(path, 7, &fighter, &actor);
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_EQ(actor, 0);
    EXPECT_EQ(headless_live_images(), 1);
}

// The files of a missing folder are one line, whatever is loaded from it, until a file
// in it has loaded again.
TEST(Pictures, AMissingFolderIsOneLineForAllItsFiles)
{
    HeadlessPlatform pf;
    std::string img = temp_dir() + "/img";
    auto load_all = [&](int loads) {
        testing::internal::CaptureStderr();
        for (int n = 0; n < loads; n++) {
            PresentFrame();
            for (const char* name : {"title", "haikei", "rank", "face"})
                LoadPictureFile((img + "/" + name + ".png").c_str(), 0);
        }
        return testing::internal::GetCapturedStderr();
    };
    std::string err = load_all(5);
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_NE(err.find("cannot load anything from " + img + ": there is no such folder"),
              std::string::npos) << err;

    // With the folder back, the files that are missing from it are named each.
    ASSERT_EQ(mkdir(img.c_str(), 0755), 0);
    write_rgba_png(img + "/title.png", 1, 1, {0xFFFFFFFF});
    err = load_all(2);
    EXPECT_EQ(lines(err), 3u) << err;
    EXPECT_EQ(err.find("title.png"), std::string::npos) << err;

    // Gone again after a file in it loaded: said again, once.
    ASSERT_EQ(system(("rm -rf " + img).c_str()), 0);
    EXPECT_EQ(lines(load_all(5)), 1u);
}

// A picture file's chunks after its signature, whole (length, type, body and CRC).
std::vector<std::string> chunks_of(const std::string& png)
{
    std::vector<std::string> out;
    for (size_t at = 8; at + 12 <= png.size();) {
        size_t length = (size_t)(uint8_t)png[at] << 24 | (size_t)(uint8_t)png[at + 1] << 16 |
                        (size_t)(uint8_t)png[at + 2] << 8 | (uint8_t)png[at + 3];
        out.push_back(png.substr(at, length + 12));
        at += length + 12;
    }
    return out;
}

// The picture with `before` put after its header and `after` after its pixels.
std::string with_chunks(const std::string& png, const std::string& before,
                        const std::string& after = "")
{
    std::vector<std::string> c = chunks_of(png);
    std::string out = png.substr(0, 8);
    for (size_t i = 0; i < c.size(); i++) {
        if (c[i].compare(4, 4, "IEND") == 0) out += after;
        out += c[i];
        if (c[i].compare(4, 4, "IHDR") == 0) out += before;
    }
    return out;
}

std::string zlib(const std::string& raw)
{
    uLongf n = compressBound((uLong)raw.size());
    std::string out(n, '\0');
    compress2((Bytef*)&out[0], &n, (const Bytef*)raw.data(), (uLong)raw.size(), 9);
    out.resize(n);
    return out;
}

// `count` compressed text chunks, each inflating to `bytes`.
std::string compressed_texts(const char* type, int count, size_t bytes)
{
    std::string packed = zlib(std::string(bytes, 'x'));
    std::string body = std::string(type) == "zTXt"
                           ? std::string("Comment\0\0", 9) + packed
                           : std::string("Comment\0\1\0\0\0", 12) + packed;
    std::string c = png_chunk(type, body);
    std::string out;
    for (int i = 0; i < count; i++) out += c;
    return out;
}

// Chunks the game never reads, and damaged ones, through the game's load path with the
// real mixer open: what is not read is passed over (the picture shows, its key colour
// and transparency as ever), and what breaks the file is one line.
TEST(PictureChunks, ThoseTheGameDoesNotReadArePassedOverAndDamageIsOneLine)
{
    Deadline deadline(60);
    std::string dir = temp_dir();
    write_png(dir + "/base.png", 2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1},
              {0, 255, 255, 200, 40, 40, 10, 20, 30}, {255, 255, 0});
    std::string base = read_file(dir + "/base.png");
    ASSERT_FALSE(base.empty());
    std::string bad_crc = png_chunk("tEXt", std::string("Title\0picture", 13));
    bad_crc[bad_crc.size() - 1] ^= 0x55;
    std::string cut = with_chunks(base, "");
    cut = cut.substr(0, cut.size() - 16);  // in the middle of the pixels' chunk
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;  // "" when it shows
    } cases[] = {
        {"nothing more", base, ""},
        {"a hundred zTXt, each inflating to 7.9 MB", with_chunks(base, compressed_texts("zTXt", 100, 7900000)), ""},
        {"a hundred compressed iTXt", with_chunks(base, compressed_texts("iTXt", 100, 7900000)), ""},
        {"text after the pixels", with_chunks(base, "", compressed_texts("zTXt", 20, 7900000)), ""},
        {"a megabyte of plain text", with_chunks(base, png_chunk("tEXt", "Comment" + std::string(1, '\0') + std::string(1 << 20, 'y'))), ""},
        {"a colour profile that inflates to 7.9 MB", with_chunks(base, png_chunk("iCCP", std::string("icc\0\0", 5) + zlib(std::string(7900000, 'z')))), ""},
        {"a suggested palette", with_chunks(base, png_chunk("sPLT", std::string("pal\0\x08", 5) + std::string(6000, '\7'))), ""},
        {"Exif", with_chunks(base, png_chunk("eXIf", "MM\0*" + std::string(60000, '\0'))), ""},
        {"a thousand chunks libpng does not know", with_chunks(base, [] { std::string s; for (int i = 0; i < 1000; i++) s += png_chunk("prVt", std::string(100, 'p')); return s; }()), ""},
        {"a text chunk with a damaged CRC", with_chunks(base, bad_crc), ""},
        {"a chunk of 9 MB", with_chunks(base, png_chunk("tEXt", "Comment" + std::string(1, '\0') + std::string(9000000, 'y'))), ""},
        {"a chunk the picture cannot do without, unknown", with_chunks(base, png_chunk("ABCD", "x")), "damaged PNG file"},
        {"cut in its pixels", cut, "damaged PNG file"},
        {"a chunk that runs past the end", with_chunks(base, "", std::string("\0\0\x10\0tEXtabc", 11)), "damaged PNG file"},
    };
    headless_enable(1);
    headless_use_audio("dummy");
    ASSERT_EQ(StartupRuntime(), 0);
    SetKeyColour(0, 255, 255);
    SelectDrawTarget(-2);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::string path = dir + "/" + std::to_string(i) + ".png";
        write_file(path, c.bytes);
        PresentFrame();
        testing::internal::CaptureStderr();
        int pic = LoadPictureFile(path.c_str(), 0);
        std::string err = testing::internal::GetCapturedStderr();
        if (c.line[0]) {
            EXPECT_EQ(pic, -1);
            EXPECT_EQ(lines(err), 1u) << err;
            EXPECT_NE(err.find(path + ": "), std::string::npos) << err;
            EXPECT_NE(err.find(c.line), std::string::npos) << err;
            continue;
        }
        EXPECT_EQ(err, "");
        RenderBox(0, 0, 8, 8, MakeColour(0, 80, 0), 1);
        BlitPicture(0, 0, pic, 1);
        EXPECT_EQ(pixel(0, 0), 0x005000u) << "the key colour, and alpha 0 from tRNS";
        EXPECT_EQ(pixel(1, 0), 0xC82828u);
    }
    ShutdownRuntime();
    headless_use_audio(nullptr);
}

// Runs `body` in a child process with the game's platform started on SDL's dummy audio
// driver; its exit status (0 when all held) and what it said on stderr.
int in_child_with_mixer(const std::function<int()>& body, std::string* err)
{
    std::string out = temp_dir() + "/stderr.txt";
    pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(out.c_str(), "w", stderr)) _exit(2);
        headless_enable(1);
        headless_use_audio("dummy");
        if (StartupRuntime() != 0) _exit(3);
        int status = body();
        std::fflush(stderr);
        _exit(status);  // no destructors: the parent's test goes on
    }
    int status = -1;
    waitpid(child, &status, 0);
    *err = read_file(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// From now on the process may take `bytes` more address space than it holds.
void limit_address_space(long bytes)
{
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    struct rlimit limit;
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + (rlim_t)bytes;
    setrlimit(RLIMIT_AS, &limit);
}

// With little memory left, a picture whose pixels find no room fails alone, with one
// line, whether the main thread or a read-ahead helper decodes it, and the game goes on
// loading; text that would inflate to hundreds of megabytes takes none of it.
TEST(PictureMemory, AnAllocationThatFailsIsAFailureOfThatFileAndTextTakesNone)
{
    Deadline deadline(90);
    std::string dir = temp_dir();
    for (int i = 0; i < 10; i++)
        write_rgba_png(dir + "/p" + std::to_string(i) + ".png", 8, 8,
                       std::vector<uint32_t>(64, 0xFF000000u | (uint32_t)(i + 1) << 16));
    write_rgba_png(dir + "/big.png", 2048, 2048, std::vector<uint32_t>(2048 * 2048, 0xFF336699));
    write_rgba_png(dir + "/texts.png", 1024, 1024, std::vector<uint32_t>(1024 * 1024, 0xFF996633));
    std::string texts = read_file(dir + "/texts.png");
    write_file(dir + "/texts.png", with_chunks(texts, compressed_texts("zTXt", 100, 7900000)));
    auto load_all = [&] {
        PresentFrame();
        int failed = 0;
        for (int i = 0; i < 10; i++)
            failed += LoadPictureFile((dir + "/p" + std::to_string(i) + ".png").c_str(), 0) < 0;
        return failed;
    };
    std::string err;
    int status = in_child_with_mixer([&] {
        load_all();
        load_all();  // the helpers start: the next load reads ahead
        std::rename((dir + "/big.png").c_str(), (dir + "/p5.png").c_str());
        limit_address_space(64 << 20);
        if (LoadPictureFile((dir + "/texts.png").c_str(), 0) < 0) return 10;
        limit_address_space(8 << 20);
        if (load_all() != 1) return 11;
        if (headless_pictures_read_ahead() < 10) return 12;
        std::rename((dir + "/p5.png").c_str(), (dir + "/big.png").c_str());
        PresentFrame();
        if (LoadPictureFile((dir + "/big.png").c_str(), 0) >= 0) return 13;
        if (LoadPictureFile((dir + "/p5.png").c_str(), 0) >= 0) return 14;  // now missing
        write_rgba_png(dir + "/p5.png", 8, 8, std::vector<uint32_t>(64, 0xFF00FF00));
        return load_all() == 0 ? 0 : 15;
    }, &err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(lines(err), 3u) << err;
    EXPECT_NE(err.find(dir + "/p5.png: not enough memory for its 2048 x 2048 pixels"),
              std::string::npos) << err;
    EXPECT_NE(err.find(dir + "/big.png: not enough memory for its 2048 x 2048 pixels"),
              std::string::npos) << err;
    EXPECT_NE(err.find(dir + "/p5.png: missing"), std::string::npos) << err;
}

TEST(Primitives, FilledBoxCoversHalfOpenRangeAndOutlineItsBorder)
{
    HeadlessPlatform pf;
    unsigned white = MakeColour(255, 255, 255);
    RenderBox(10, 10, 13, 12, white, 1);
    EXPECT_EQ(pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(pixel(12, 11), 0xFFFFFFu);
    EXPECT_EQ(pixel(13, 11), 0u);
    EXPECT_EQ(pixel(12, 12), 0u);
    RenderBox(20, 20, 25, 25, white, 0);
    EXPECT_EQ(pixel(20, 20), 0xFFFFFFu);
    EXPECT_EQ(pixel(24, 24), 0xFFFFFFu);
    EXPECT_EQ(pixel(22, 22), 0u);
    EXPECT_EQ(pixel(25, 25), 0u);
    // A box whose far corner is not beyond its near one covers nothing.
    RenderBox(40, 40, 35, 45, white, 1);
    RenderBox(50, 50, 50, 55, white, 1);
    EXPECT_EQ(pixel(37, 42), 0u);
    EXPECT_EQ(pixel(50, 52), 0u);
}

TEST(Primitives, FilledEllipseIsAnOvalOfItsRadii)
{
    HeadlessPlatform pf;
    RenderEllipse(100, 100, 8, 3, MakeColour(1, 2, 3), 1);
    EXPECT_EQ(pixel(92, 100), 0x010203u);
    EXPECT_EQ(pixel(108, 100), 0x010203u);
    EXPECT_EQ(pixel(91, 100), 0u);
    EXPECT_EQ(pixel(100, 97), 0x010203u);
    EXPECT_EQ(pixel(100, 103), 0x010203u);
    EXPECT_EQ(pixel(100, 96), 0u);
    EXPECT_EQ(pixel(100, 104), 0u);
}

}  // namespace
