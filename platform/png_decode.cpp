// PNG decoding with libpng: every colour type and depth to 8-bit ARGB.
#include "platform/png_decode.h"

#include <png.h>
#include <cerrno>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    FILE* file = nullptr;
    long file_size = 0;
    char* why = nullptr;
    int why_size = 0;
    ~PngReader()
    {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

void quiet_warning(png_structp, png_const_charp) {}

void quiet_error(png_structp png, png_const_charp message)
{
    PngReader* r = (PngReader*)png_get_error_ptr(png);
    std::snprintf(r->why, (size_t)r->why_size, "damaged PNG file: %s", message);
    png_longjmp(png, 1);
}

// Deflate packs at most 1032 bytes into one, so a file too small to hold its pixels
// can be turned away before a buffer for them is made.
const double deflate_max_ratio = 1032;

}  // namespace

// Kept out of the setjmp frame so that nothing with a destructor lives across longjmp.
static int decode(PngReader& r, DecodedImage* out, std::vector<png_bytep>& rows,
                  std::unique_ptr<uint8_t[]>& data)
{
    if (setjmp(png_jmpbuf(r.png))) return -1;
    png_init_io(r.png, r.file);
    png_read_info(r.png, r.info);

    png_uint_32 w = png_get_image_width(r.png, r.info);
    png_uint_32 h = png_get_image_height(r.png, r.info);
    int colour_type = png_get_color_type(r.png, r.info);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        std::snprintf(r.why, (size_t)r.why_size, "%u x %u pixels is too large (16384 at most)",
                      (unsigned)w, (unsigned)h);
        return -1;
    }
    double packed = (double)h * ((double)w * png_get_channels(r.png, r.info) *
                                 png_get_bit_depth(r.png, r.info) / 8 + 1);
    if (packed > ((double)r.file_size + 1024) * deflate_max_ratio) {
        std::snprintf(r.why, (size_t)r.why_size,
                      "damaged PNG file: %ld bytes cannot hold %u x %u pixels", r.file_size,
                      (unsigned)w, (unsigned)h);
        return -1;
    }

    png_set_strip_16(r.png);
    png_set_packing(r.png);
    if (colour_type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(r.png);
    bool trns = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
    if (trns) {
        // A palette image with tRNS becomes colour with alpha; grey and colour gain alpha.
        if (colour_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
        png_set_tRNS_to_alpha(r.png);
    }
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);

    int channels = png_get_channels(r.png, r.info);
    size_t stride = png_get_rowbytes(r.png, r.info);
    data.reset(new uint8_t[stride * h]);  // left unfilled: libpng writes every byte
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; y++) rows[y] = data.get() + stride * y;
    png_read_image(r.png, rows.data());
    png_read_end(r.png, nullptr);

    png_colorp palette = nullptr;
    int palette_size = 0;
    bool indexed = !trns && colour_type == PNG_COLOR_TYPE_PALETTE;
    if (indexed) png_get_PLTE(r.png, r.info, &palette, &palette_size);

    out->width = (int)w;
    out->height = (int)h;
    out->pixels.resize((size_t)w * h);
    for (png_uint_32 y = 0; y < h; y++) {
        const uint8_t* s = rows[y];
        uint32_t* d = out->pixels.data() + (size_t)y * w;
        for (png_uint_32 x = 0; x < w; x++, s += channels) {
            uint32_t a = 255, rr, gg, bb;
            if (indexed) {
                int i = s[0];
                if (i < palette_size) {
                    rr = palette[i].red; gg = palette[i].green; bb = palette[i].blue;
                } else {
                    rr = gg = bb = 0;
                }
            } else if (channels <= 2) {
                rr = gg = bb = s[0];
                if (channels == 2) a = s[1];
            } else {
                rr = s[0]; gg = s[1]; bb = s[2];
                if (channels == 4) a = s[3];
            }
            d[x] = a << 24 | rr << 16 | gg << 8 | bb;
        }
    }
    return 0;
}

int decode_png_file(const char* path, DecodedImage* out, char* why, int why_size)
{
    PngReader r;
    r.why = why;
    r.why_size = why_size;
    std::snprintf(why, (size_t)why_size, "cannot be decoded");
    r.file = std::fopen(path, "rb");
    if (!r.file) {
        std::snprintf(why, (size_t)why_size, "%s", std::strerror(errno));
        return -1;
    }
    struct stat st;
    r.file_size = fstat(fileno(r.file), &st) == 0 ? (long)st.st_size : 0;
    unsigned char sig[8];
    if (r.file_size == 0) {
        std::snprintf(why, (size_t)why_size, "the file is empty");
        return -1;
    }
    if (std::fread(sig, 1, 8, r.file) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        std::snprintf(why, (size_t)why_size, "not a PNG file");
        return -1;
    }
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, quiet_error, quiet_warning);
    if (!r.png) return -1;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return -1;
    png_set_sig_bytes(r.png, 8);
    std::vector<png_bytep> rows;
    std::unique_ptr<uint8_t[]> data;
    if (decode(r, out, rows, data) != 0) {
        *out = DecodedImage();
        return -1;
    }
    return 0;
}
