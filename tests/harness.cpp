// Shared helpers of the tests.
#include "tests/harness.h"
#include "tests/audio/smf.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <png.h>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <sys/stat.h>

// The switches and the cleared log come before StartupRuntime, so entries of an earlier test are
// gone, while whatever startup itself logs stays visible to calls() and texts(). A failed startup
// is reported with EXPECT because gtest's ASSERT macros need a function that can return, which a
// constructor is not; the test body still runs.
HeadlessPlatform::HeadlessPlatform()
{
    headless_enable(1);
    headless_set_seed(1);
    headless_log_enable(1);
    headless_log_clear();
    EXPECT_EQ(StartupRuntime(), 0);
}

HeadlessPlatform::~HeadlessPlatform() { ShutdownRuntime(); }

// Runs as a signal handler, so it keeps to write and _exit, which are allowed there; printf or
// exit could deadlock on a lock the interrupted code holds. The process ends with a failing status
// either way, 1 normally and 2 when the message could not be written.
static void deadline_passed(int)
{
    const char text[] = "\nthe test ran past its deadline: something hangs\n";
    if (write(2, text, sizeof text - 1) < 0) _exit(2);
    _exit(1);
}

// A process has a single alarm, so use one Deadline at a time: a second replaces the first one's
// time, and whichever is destroyed first cancels the alarm.
Deadline::Deadline(int seconds)
{
    signal(SIGALRM, deadline_passed);
    alarm((unsigned)seconds);
}

Deadline::~Deadline() { alarm(0); }

// The folders temp_dir made, removed as the test process ends: not by a child it forked,
// which shares them, and not after a deadline, which ends the process at once.
static std::vector<std::string> g_temp_dirs;
static pid_t g_temp_dirs_owner;

static void remove_temp_dirs()
{
    if (getpid() != g_temp_dirs_owner) return;
    for (const std::string& d : g_temp_dirs) {
        // The error_code overload reports failure without throwing; an exception leaving an exit
        // handler would terminate the process.
        std::error_code ignored;
        std::filesystem::remove_all(d, ignored);
    }
    g_temp_dirs.clear();
}

std::string temp_dir()
{
    const char* base = std::getenv("TMPDIR");
    // mkdtemp overwrites the X's in place, so the template has to be a writable string of our own.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/kurumoara-test-XXXXXX";
    const char* d = mkdtemp(&tmpl[0]);
    EXPECT_NE(d, nullptr) << tmpl;
    // The fallback is returned without being recorded, so the clean-up at exit cannot delete /tmp
    // itself.
    if (!d) return "/tmp";
    // True on the first call in a process, including a forked child, which starts with a copy of
    // its parent's list. Clearing that copy leaves the child to remove only its own folders. If
    // the child inherited the handler too, it runs twice there, and the second run finds the list
    // empty.
    if (g_temp_dirs_owner != getpid()) {
        g_temp_dirs.clear();
        g_temp_dirs_owner = getpid();
        std::atexit(remove_temp_dirs);
    }
    g_temp_dirs.push_back(d);
    return d;
}

std::string generate_assets(int* status)
{
    std::string dir = temp_dir();
    std::string cmd = std::string(ASSETGEN_PATH) + " " + dir + " > /dev/null 2>&1";
    *status = std::system(cmd.c_str());
    return dir;
}

void write_png(const std::string& path, int w, int h, int colour_type, int depth,
               const std::vector<uint8_t>& samples, const std::vector<uint8_t>& palette,
               const std::vector<uint8_t>& trns)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, w, h, depth, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> pal;
    // An incomplete last triple is dropped: 7 bytes give 2 entries.
    for (size_t i = 0; i + 2 < palette.size(); i += 3)
        pal.push_back(png_color{palette[i], palette[i + 1], palette[i + 2]});
    if (!pal.empty()) png_set_PLTE(png, info, pal.data(), (int)pal.size());
    std::vector<png_color_16> trns_colour(1);
    if (!trns.empty()) {
        // For palette pictures the tRNS bytes are one alpha per entry. For the others they name a
        // single transparent colour as big-endian 16-bit values: 2 bytes for grey, 6 for red,
        // green and blue. So {0x00, 0x80} is grey 128.
        if (colour_type == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, trns.data(), (int)trns.size(), nullptr);
        } else {
            png_color_16& c = trns_colour[0];
            std::memset(&c, 0, sizeof c);
            c.gray = (png_uint_16)(trns[0] << 8 | (trns.size() > 1 ? trns[1] : 0));
            if (trns.size() >= 6) {
                c.red = (png_uint_16)(trns[0] << 8 | trns[1]);
                c.green = (png_uint_16)(trns[2] << 8 | trns[3]);
                c.blue = (png_uint_16)(trns[4] << 8 | trns[5]);
            }
            png_set_tRNS(png, info, nullptr, 0, &c);
        }
    }
    png_write_info(png, info);
    // The row length comes from the data, which makes it right for any depth: a 10 x 4 picture of
    // 1-bit grey has 8 bytes, 2 a row. `samples` must hold exactly h equal rows, and h must not be
    // 0.
    size_t stride = samples.size() / h;
    for (int y = 0; y < h; y++) png_write_row(png, samples.data() + stride * y);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

void write_rgba_png(const std::string& path, int w, int h, const std::vector<uint32_t>& px)
{
    std::vector<uint8_t> s;
    // Alpha moves from the top byte to the end: 0x80FF0000 becomes FF 00 00 80.
    for (uint32_t p : px) {
        s.push_back((uint8_t)(p >> 16));
        s.push_back((uint8_t)(p >> 8));
        s.push_back((uint8_t)p);
        s.push_back((uint8_t)(p >> 24));
    }
    write_png(path, w, h, PNG_COLOR_TYPE_RGBA, 8, s);
}

// Appends the low byte first, as RIFF wants: 44100 (0xAC44) becomes 44 AC 00 00.
static void put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; i++) b.push_back((uint8_t)(v >> (8 * i)));
}

void write_wav(const std::string& path, int samples, int rate, int channels)
{
    std::vector<uint8_t> b;
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    int bytes = samples * channels * 2;
    tag("RIFF");
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of the
    // data header, then the samples. 200 mono frames are 400 bytes, so 436 here.
    put32(b, 36 + bytes);
    tag("WAVE");
    tag("fmt ");
    put32(b, 16);
    b.insert(b.end(), {1, 0, (uint8_t)channels, 0});  // PCM
    put32(b, rate);
    put32(b, rate * channels * 2);
    b.insert(b.end(), {(uint8_t)(channels * 2), 0, 16, 0});
    tag("data");
    put32(b, bytes);
    for (int i = 0; i < samples * channels; i++) {
        // A square wave with a period of 50 frames, 441 Hz at the default rate. Dividing by
        // `channels` gives the frame number, so all channels of a frame get the same value.
        int16_t v = (int16_t)((i / channels % 50 < 25) ? 8000 : -8000);
        b.push_back((uint8_t)v);
        b.push_back((uint8_t)(v >> 8));
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

std::string read_file(const std::string& path)
{
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

void write_file(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void write_midi(const std::string& path)
{
    // Note 60 sounds for 96 ticks (0x60), one quarter, which is half a second at MIDI's default
    // tempo.
    write_file(path, smf_file(0, 96, {smf_bytes({0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0,
                                                 0x00, 0xFF, 0x2F, 0x00})}));
}

std::vector<uint32_t> screen()
{
    std::vector<uint32_t> px(320 * 240);
    EXPECT_EQ(headless_read_screen(px.data()), 0);
    // Drops the top byte, so that pixels compare equal to plain 0x00RRGGBB values.
    for (uint32_t& p : px) p &= 0xFFFFFF;
    return px;
}

// Reads the whole screen on each call; to check many pixels, call screen() once and index the
// result.
uint32_t pixel(int x, int y) { return screen()[(size_t)y * 320 + x]; }

std::vector<HeadlessCall> calls(int op)
{
    std::vector<HeadlessCall> out;
    for (int i = 0; i < headless_log_count(); i++)
        if (headless_log_entry(i)->op == op) out.push_back(*headless_log_entry(i));
    return out;
}

std::vector<std::string> texts()
{
    std::vector<std::string> out;
    for (const HeadlessCall& c : calls(op_text)) out.push_back(c.text);
    return out;
}

// The order is shared with `cuts` in fixture_assets, which pairs the two by index, and it sets
// each picture's red value. A new name needs its cut at the same place; the null marks the end.
const char* const fixture_picture_files[30] = {
    "01pimo", "teki", "teki2", "03marubo", "04golen",
    "02zuvi", "05senpu", "06dabine", "07kurio", "08orphet", "09vanta", "10quell",
    "11bisette", "12tolvaru", "ana",
    "face", "face_mini", "number", "effect01", "effect02", "tama", "life", "bar",
    "haikei", "haikei2", "haikei3", "haikei_eve", "title", "rank",
    nullptr,
};

std::string fixture_assets()
{
    // The size of the whole sheet, then of one cell.
    struct Cut { int w, h, cw, ch; };
    const Cut cuts[29] = {
        {256, 1216, 64, 64}, {256, 1216, 64, 64}, {256, 1216, 64, 64}, {256, 1216, 64, 64},
        {256, 1216, 64, 64},
        {256, 448, 64, 64}, {256, 448, 64, 64}, {256, 448, 64, 64}, {256, 448, 64, 64},
        {256, 448, 64, 64}, {256, 448, 64, 64}, {256, 448, 64, 64}, {256, 448, 64, 64},
        {256, 448, 64, 64}, {256, 448, 64, 64},
        {384, 96, 48, 48}, {256, 64, 32, 32}, {160, 16, 16, 16}, {96, 32, 32, 32},
        {256, 256, 64, 64}, {128, 96, 32, 32}, {24, 24, 24, 24}, {100, 30, 100, 6},
        {320, 240, 320, 240}, {320, 240, 320, 240}, {320, 240, 320, 240}, {320, 240, 320, 240},
        {320, 240, 320, 240}, {160, 32, 32, 32},
    };
    std::string dir = temp_dir();
    for (const char* sub : {"/img", "/se", "/bgm"}) mkdir((dir + sub).c_str(), 0755);
    for (int i = 0; i < 29; i++) {
        const Cut& c = cuts[i];
        std::vector<uint8_t> rgb((size_t)c.w * c.h * 3);
        int columns = c.w / c.cw;
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                uint8_t* p = &rgb[((size_t)y * c.w + x) * 3];
                p[0] = (uint8_t)(i + 1);
                // In a 256-wide sheet of 64 x 64 cells, pixel (70, 130) is in row 2, column 1: 2 *
                // 4 + 1 = cell 9. The number has to fit a byte; the largest sheet here has 76
                // cells.
                p[1] = (uint8_t)((y / c.ch) * columns + x / c.cw);
                p[2] = 0x40;
            }
        write_png(dir + "/img/" + fixture_picture_files[i] + ".png", c.w, c.h, PNG_COLOR_TYPE_RGB,
                  8, rgb);
    }
    for (const char* se : {"hit63", "hit61_b", "hit_p01_a", "hit_p02_b", "hit_p01_c",
                           "swing24_a", "swing22", "swing26", "step07"})
        write_wav(dir + "/se/" + se + ".wav", 200);
    for (const char* bgm : {"48sere", "rinbo2", "rinbo3", "motome", "today_xg", "hare", "ai",
                            "loop007"})
        write_midi(dir + "/bgm/" + bgm + ".mid");
    return dir;
}

// The working folder belongs to the whole process and stays changed after the test, so a test that
// needs the old one must save it and go back itself.
void enter_fixture_assets()
{
    std::string dir = fixture_assets();
    ASSERT_EQ(chdir(dir.c_str()), 0);
}
