// Writing a canvas as a PNG file with libpng.
#include "tools/assetgen/pic.h"

#include <png.h>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// It owns the libpng structs and the file, so each early return in write_png releases whatever had
// been created by then.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    FILE* file = nullptr;
    ~PngWriter()
    {
        // info can still be null if its creation failed, and then only the write struct is
        // destroyed.
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

// Kept apart from the setjmp frame so that nothing with a destructor lives across longjmp.
int write_rows(PngWriter& w, int width, int height, bool opaque, std::vector<png_bytep>& rows)
{
    // libpng reports errors by jumping back here, which makes setjmp return nonzero. It must run
    // before the calls below, any of which may fail.
    if (setjmp(png_jmpbuf(w.png))) return -1;
    png_init_io(w.png, w.file);
    png_set_IHDR(w.png, w.info, width, height, 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    png_write_image(w.png, rows.data());
    png_write_end(w.png, nullptr);
    return 0;
}

}  // namespace

// Returns 0 on success and -1 after printing the reason. The directory must already exist, as
// fopen does not create it.
int write_png(const char* dir, const char* name, const Canvas& c, bool opaque)
{
    std::string file = std::string(dir) + "/" + name;
    const char* path = file.c_str();
    int channels = opaque ? 3 : 4;
    std::vector<uint8_t> data((size_t)c.w * c.h * channels);
    for (size_t i = 0; i < (size_t)c.w * c.h; i++) {
        Rgba p = c.px[i];
        // Clear pixels are cyan and alpha 0 together; no visible pixel may be pure cyan.
        if (p.a == 0 && !opaque) p = k_clear;
        else if (p.r == 0 && p.g == 255 && p.b == 255) p.g = 250;
        uint8_t* d = &data[i * channels];
        d[0] = p.r;
        d[1] = p.g;
        d[2] = p.b;
        if (!opaque) d[3] = p.a;
    }
    // The rows point into data, so data must not be resized or freed until write_rows has
    // returned.
    std::vector<png_bytep> rows(c.h);
    for (int y = 0; y < c.h; y++) rows[y] = &data[(size_t)y * c.w * channels];

    PngWriter w;
    w.file = std::fopen(path, "wb");
    if (!w.file) {
        std::fprintf(stderr, "make_assets: cannot create %s\n", path);
        return -1;
    }
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    // The tests stop at the first failure, so write_rows runs only when both structs exist.
    if (!w.png || !w.info || write_rows(w, c.w, c.h, opaque, rows) != 0) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", path);
        return -1;
    }
    return 0;
}
