// Shared helpers of the tests: a headless platform, fixture files and the call log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"

// Starts the platform headless with the call log on; stops it when the test ends.
struct HeadlessPlatform {
    HeadlessPlatform();
    ~HeadlessPlatform();
};

// Ends the test process with a message when the test has run for `seconds`: a hang
// fails at once instead of stalling the run.
struct Deadline {
    explicit Deadline(int seconds);
    ~Deadline();
};

// A fresh folder under $TMPDIR (or /tmp) for this test's files, removed with all it
// holds when the test process ends.
std::string temp_dir();
// Runs the asset generator into a fresh folder and returns the folder; *status gets the
// generator's exit status (0 when it succeeded).
std::string generate_assets(int* status);

// Writes a PNG: `samples` holds the rows packed as libpng expects them for the colour
// type and depth; palette entries are r, g, b triples, trns the tRNS bytes.
void write_png(const std::string& path, int w, int h, int colour_type, int depth,
               const std::vector<uint8_t>& samples, const std::vector<uint8_t>& palette = {},
               const std::vector<uint8_t>& trns = {});
// Writes a w x h 8-bit RGBA PNG from 0xAARRGGBB pixels.
void write_rgba_png(const std::string& path, int w, int h, const std::vector<uint32_t>& px);
// A file's bytes ("" when it cannot be read), and writing bytes to a file.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
// A short 16-bit WAVE file of `samples` frames, mono at 22050 Hz unless told.
void write_wav(const std::string& path, int samples, int rate = 22050, int channels = 1);
// A minimal Standard MIDI file.
void write_midi(const std::string& path);

// A folder holding every picture, sound and music file the game reads, each as small as
// its cut allows. Picture file i (in `fixture_picture_files` order) is filled with
// 0xFF000000 | (i + 1) << 16 | cell << 8 | 0x40, cell numbered row by row by its cut.
std::string fixture_assets();
extern const char* const fixture_picture_files[30];
// Runs the test from that folder (the game reads ./img, ./se and ./bgm).
void enter_fixture_assets();

// The back screen, and one pixel of it (0x00RRGGBB).
std::vector<uint32_t> screen();
uint32_t pixel(int x, int y);

// Calls of one kind in the log, in order.
std::vector<HeadlessCall> calls(int op);
// The text of every text call in the log, in order.
std::vector<std::string> texts();
