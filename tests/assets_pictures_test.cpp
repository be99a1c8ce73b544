// The picture generator: every file the game loads exists, decodes, is big enough, and
// two runs write the same bytes.
#include "tests/generated_sets.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The sizes are minimums: a larger picture passes.
struct PictureFile {
    const char* name;
    int width, height;
};

const PictureFile k_pictures[] = {
    {"01pimo.png", 256, 1216},   {"teki.png", 256, 1216},      {"teki2.png", 256, 1216},
    {"03marubo.png", 256, 1216}, {"04golen.png", 256, 1216},   {"02zuvi.png", 256, 448},
    {"05senpu.png", 256, 448},   {"06dabine.png", 256, 448},   {"07kurio.png", 256, 448},
    {"08orphet.png", 256, 448},  {"09vanta.png", 256, 448},    {"10quell.png", 256, 448},
    {"11bisette.png", 256, 448}, {"12tolvaru.png", 256, 448},  {"ana.png", 256, 448},
    {"face.png", 384, 96},       {"face_mini.png", 256, 64},   {"number.png", 160, 16},
    {"effect01.png", 96, 32},    {"effect02.png", 256, 256},   {"tama.png", 128, 96},
    {"life.png", 24, 24},        {"bar.png", 100, 30},         {"haikei.png", 320, 240},
    {"haikei2.png", 320, 240},   {"haikei3.png", 320, 240},    {"haikei_eve.png", 320, 240},
    {"title.png", 320, 240},     {"rank.png", 160, 32},
};

struct Decoded {
    bool ok = false;
    int width = 0, height = 0;
    std::string rgba;
};

// Reads the whole image so that a truncated or corrupt file fails here.
Decoded decode(const std::string& path)
{
    Decoded d;
    // libpng wants the struct zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
    // Must follow the begin call, which fills in the file's own format. PNG_IMAGE_SIZE below
    // depends on it: RGBA takes four bytes a pixel, so 320 by 240 needs 307200.
    image.format = PNG_FORMAT_RGBA;
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    // A row stride of 0 means tightly packed rows. The call also releases libpng's state, whether
    // it succeeds or not.
    if (!png_image_finish_read(&image, nullptr, &pixels[0], 0, nullptr)) return d;
    d.ok = true;
    d.width = (int)image.width;
    d.height = (int)image.height;
    d.rgba = pixels;
    return d;
}

class AssetPictures : public TwoGeneratedSets {};

TEST_F(AssetPictures, ToolSucceeds)
{
    // Fatal on failure, so the indexing below stays inside the vector.
    ASSERT_EQ(g_status.size(), 2u);
    EXPECT_EQ(g_status[0], 0);
    EXPECT_EQ(g_status[1], 0);
}

TEST_F(AssetPictures, EveryFileDecodesAtItsSize)
{
    for (const PictureFile& f : k_pictures) {
        SCOPED_TRACE(f.name);
        Decoded d = decode(g_first + "/img/" + f.name);
        ASSERT_TRUE(d.ok);
        EXPECT_GE(d.width, f.width);
        EXPECT_GE(d.height, f.height);
    }
}

// The game keys out pure cyan as well as alpha 0: the two must agree in every picture.
TEST_F(AssetPictures, ClearPixelsAreCyanAndNoVisiblePixelIs)
{
    for (const PictureFile& f : k_pictures) {
        SCOPED_TRACE(f.name);
        Decoded d = decode(g_first + "/img/" + f.name);
        ASSERT_TRUE(d.ok);
        // Mismatches are counted and reported once for the picture, not once for each pixel.
        int mismatched = 0;
        for (size_t i = 0; i + 3 < d.rgba.size(); i += 4) {
            const unsigned char* p = (const unsigned char*)&d.rgba[i];
            bool cyan = p[0] == 0 && p[1] == 255 && p[2] == 255;
            // The colour test leaves alpha out, so both kinds of disagreement are caught: (0, 0,
            // 0, 0) is clear but not cyan, and (0, 255, 255, 128) is cyan but still partly
            // visible.
            if (cyan != (p[3] == 0)) mismatched++;
        }
        EXPECT_EQ(mismatched, 0);
    }
}

TEST_F(AssetPictures, TwoRunsWriteTheSameBytes)
{
    for (const PictureFile& f : k_pictures) {
        SCOPED_TRACE(f.name);
        std::string a = read_all(g_first + "/img/" + f.name);
        std::string b = read_all(g_second + "/img/" + f.name);
        // Two empty strings would pass the comparison below, so this has to come first.
        ASSERT_FALSE(a.empty());
        // Compared as a bool, so a failure does not print two whole files.
        EXPECT_TRUE(a == b);
    }
}

}  // namespace
