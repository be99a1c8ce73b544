// How the 320 x 240 back screen reaches the window at any size, on SDL's software renderer
// and on its OpenGL one: every source column and row covers the same area, and whole
// multiples stay exact blocks of pixels.
#include "tests/harness.h"
#include "platform/graphics.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Output {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    int at(int x, int y) const { return (int)(px[(size_t)y * w + x] & 0xFF); }
};

Output present_and_read()
{
    PresentFrame();
    Output o;
    o.px.resize(2600 * 2000);
    EXPECT_EQ(headless_read_output(o.px.data(), (int)o.px.size(), &o.w, &o.h), 0);
    return o;
}

// The largest 4:3 rectangle in the output, centred.
struct Rect {
    int x, y, w, h;
};
Rect letterbox(int ow, int oh)
{
    Rect r{};
    if ((long)ow * 240 > (long)oh * 320) {
        r.h = oh;
        r.w = (int)((long)oh * 320 / 240);
    } else {
        r.w = ow;
        r.h = (int)((long)ow * 240 / 320);
    }
    r.x = (ow - r.w) / 2;
    r.y = (oh - r.h) / 2;
    return r;
}

// White lines, one source pixel wide, every fourth column (or row) from `offset`.
void draw_lines(bool columns, int offset)
{
    RenderBox(0, 0, 320, 240, MakeColour(0, 0, 0), 1);
    for (int i = offset; i < (columns ? 320 : 240); i += 4) {
        if (columns) RenderBox(i, 0, i + 1, 240, MakeColour(255, 255, 255), 1);
        else RenderBox(0, i, 320, i + 1, MakeColour(255, 255, 255), 1);
    }
}

// Each source line's light summed across it in the output, over the scale: 1 is even.
// *soft gets the most output pixels neither lit nor dark at one edge of a line.
std::vector<double> coverage(const Output& o, bool columns, int offset, int* soft)
{
    Rect r = letterbox(o.w, o.h);
    double scale = (double)r.w / 320;
    std::vector<double> out;
    for (int i = offset; i < (columns ? 320 : 240); i += 4) {
        int from = (int)std::floor((i - 1) * scale), to = (int)std::ceil((i + 2) * scale);
        double sum = 0, middle = (i + 0.5) * scale;
        int before = 0, after = 0;
        for (int k = std::max(0, from); k < std::min(columns ? r.w : r.h, to); k++) {
            int v = columns ? o.at(r.x + k, r.y + r.h / 2) : o.at(r.x + r.w / 2, r.y + k);
            sum += v;
            if (v > 8 && v < 247) (k + 0.5 < middle ? before : after)++;
        }
        *soft = std::max(*soft, std::max(before, after));
        out.push_back(sum / 255 / scale);
    }
    return out;
}

struct Size {
    int w, h;
};

// Starts the platform on the renderer of the test's parameter.
struct OnRenderer {
    explicit OnRenderer(const char* name)
    {
        headless_use_renderer(std::strcmp(name, "software") == 0 ? nullptr : name);
    }
    ~OnRenderer() { headless_use_renderer(nullptr); }
};

class Presentation : public ::testing::TestWithParam<const char*> {};

TEST_P(Presentation, EverySourceColumnAndRowCoversTheSameAreaAtAnySize)
{
    OnRenderer renderer(GetParam());
    HeadlessPlatform pf;
    ASSERT_STREQ(headless_renderer_name(), GetParam());
    SelectDrawTarget(-2);
    for (Size s : {Size{1440, 1080}, Size{1024, 768}, Size{1000, 750}, Size{960, 720},
                   Size{1366, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        headless_set_output_size(s.w, s.h);
        double worst = 0;
        int soft = 0;
        for (bool columns : {true, false})
            for (int offset = 0; offset < 4; offset++) {
                draw_lines(columns, offset);
                Output o = present_and_read();
                ASSERT_EQ(o.w, s.w);
                for (double c : coverage(o, columns, offset, &soft))
                    worst = std::max(worst, std::fabs(c - 1));
            }
        EXPECT_LE(worst, 0.01);
        // The blend between whole-pixel blocks spans no more than 1.125 output pixels.
        EXPECT_LE(soft, 2);
    }
}

TEST_P(Presentation, WholeMultiplesShowExactBlocksOfPixels)
{
    OnRenderer renderer(GetParam());
    HeadlessPlatform pf;
    ASSERT_STREQ(headless_renderer_name(), GetParam());
    SelectDrawTarget(-2);
    // A picture with every pixel different from its neighbours.
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++)
            RenderBox(x, y, x + 1, y + 1, MakeColour(x * 7 & 255, y * 13 & 255, (x ^ y) & 255), 1);
    std::vector<uint32_t> source = screen();
    for (Size s : {Size{960, 720}, Size{1280, 960}, Size{1000, 720}}) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        headless_set_output_size(s.w, s.h);
        Output o = present_and_read();
        Rect r = letterbox(o.w, o.h);
        int k = r.w / 320;
        ASSERT_EQ(r.w, 320 * k);
        for (int y = 0; y < r.h; y++)
            for (int x = 0; x < r.w; x++)
                ASSERT_EQ(o.px[(size_t)(r.y + y) * o.w + r.x + x], source[(size_t)(y / k) * 320 + x / k])
                    << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, Presentation, ::testing::Values("software", "opengl"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
