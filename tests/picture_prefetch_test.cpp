// A load that begins as the last full load did reads its files on helper threads: the
// pictures and the failures come out as a load in order gives them.
#include "tests/harness.h"
#include "platform/graphics.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const int k_files = 12;

uint32_t colour_of(int file) { return 0xFF000000u | (uint32_t)(file * 20 + 10) << 16 | 0x3355; }

std::string file_path(const std::string& dir, int i) { return dir + "/p" + std::to_string(i) + ".png"; }

// Loads the first `count` files in a frame of their own, calling `between` (if any) after
// the second; each handle (-1 failed) and what was said on stderr.
std::vector<int> load(const std::string& dir, int count, std::string* err,
                      const std::function<void()>& between = nullptr)
{
    PresentFrame();
    testing::internal::CaptureStderr();
    std::vector<int> handles;
    for (int i = 0; i < count; i++) {
        handles.push_back(LoadPictureFile(file_path(dir, i).c_str(), 0));
        if (i == 1 && between) between();
    }
    *err = testing::internal::GetCapturedStderr();
    return handles;
}

// Another file in place of file i, as an editor leaves it.
void replace_file(const std::string& dir, int i, uint32_t colour)
{
    write_rgba_png(dir + "/new.png", 8, 8, std::vector<uint32_t>(64, colour));
    ASSERT_EQ(std::rename((dir + "/new.png").c_str(), file_path(dir, i).c_str()), 0);
}

// The colour a picture draws (0 when it draws nothing).
uint32_t drawn(int handle)
{
    RenderBox(0, 0, 320, 240, MakeColour(0, 0, 0), 1);
    BlitPicture(10, 10, handle, 0);
    return pixel(12, 12) | (pixel(12, 12) ? 0xFF000000u : 0);
}

TEST(PicturesReadAhead, GiveTheSamePicturesAndFailuresAsALoadInOrder)
{
    HeadlessPlatform pf;
    SelectDrawTarget(-2);
    std::string dir = temp_dir();
    for (int i = 0; i < k_files; i++)
        write_rgba_png(file_path(dir, i), 8, 8, std::vector<uint32_t>(64, colour_of(i)));
    std::string err;
    std::vector<int> first = load(dir, k_files, &err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(headless_pictures_read_ahead(), 0);  // nothing to go by yet

    // Between the loads one file is damaged and another is replaced; one more is
    // replaced after the helpers have read it.
    write_file(file_path(dir, 6), "not a picture");
    replace_file(dir, 9, 0xFF0000FF);
    int decodes = headless_picture_decodes();
    std::vector<int> second = load(dir, k_files, &err, [&] {
        headless_wait_for_read_ahead();
        replace_file(dir, 4, 0xFFFF00FF);
    });
    EXPECT_GE(headless_pictures_read_ahead(), 5);
    EXPECT_EQ(headless_picture_decodes() - decodes, k_files + 1);  // file 4 read again
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("cannot load " + file_path(dir, 6) + ": not a PNG file"),
              std::string::npos) << err;
    for (int i = 0; i < k_files; i++) {
        SCOPED_TRACE(i);
        if (i == 6) {
            EXPECT_EQ(second[i], -1);
            continue;
        }
        EXPECT_EQ(second[i], first[i]);  // the same handles, drawn anew
        uint32_t want = i == 9 ? 0xFF0000FFu : i == 4 ? 0xFFFF00FFu : colour_of(i);
        EXPECT_EQ(drawn(second[i]), want);
    }

    // A load that stops early leaves nothing read ahead past its frame.
    write_rgba_png(file_path(dir, 6), 8, 8, std::vector<uint32_t>(64, colour_of(6)));
    load(dir, 3, &err);
    EXPECT_GT(headless_pictures_held_ahead(), 0);
    PresentFrame();
    EXPECT_EQ(headless_pictures_held_ahead(), 0);
    replace_file(dir, 5, 0xFF00FF00);
    std::vector<int> third = load(dir, k_files, &err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(drawn(third[5]), 0xFF00FF00u);
    EXPECT_EQ(drawn(third[6]), colour_of(6));
    EXPECT_EQ(headless_live_images(), k_files);
}

// A FIFO put in a file's place between two loads is turned away by the helper that
// reads it ahead as by the main thread, without waiting for a writer that never comes.
TEST(PicturesReadAhead, AFifoInAFilesPlaceIsRefusedWithoutWaiting)
{
    Deadline deadline(30);
    HeadlessPlatform pf;
    SelectDrawTarget(-2);
    std::string dir = temp_dir();
    for (int i = 0; i < k_files; i++)
        write_rgba_png(file_path(dir, i), 8, 8, std::vector<uint32_t>(64, colour_of(i)));
    std::string err;
    load(dir, k_files, &err);
    ASSERT_EQ(unlink(file_path(dir, 7).c_str()), 0);
    ASSERT_EQ(mkfifo(file_path(dir, 7).c_str(), 0644), 0);
    std::vector<int> handles = load(dir, k_files, &err, [] { headless_wait_for_read_ahead(); });
    PresentFrame();
    EXPECT_EQ(handles[7], -1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(file_path(dir, 7) + ": not a file"), std::string::npos) << err;
    EXPECT_EQ(drawn(handles[8]), colour_of(8));
}

}  // namespace
