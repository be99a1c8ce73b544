// PNG decoding with libpng: every colour type and depth to 8-bit ARGB.
#include "platform/png_decode.h"
#include "platform/files.h"

#include <png.h>
#include <atomic>
#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    FILE* file = nullptr;
    long file_size = 0;
    char* why = nullptr;
    int why_size = 0;
    PictureLimits limits;
    png_bytep* rows = nullptr;    // of an interlaced picture
    ~PngReader()
    {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
        std::free(rows);
    }
};

void quiet_warning(png_structp, png_const_charp) {}

void quiet_error(png_structp png, png_const_charp message)
{
    PngReader* r = (PngReader*)png_get_error_ptr(png);
    // libpng's own allocations that fail say so: the file is not at fault.
    if (strcasestr(message, "memory"))
        std::snprintf(r->why, (size_t)r->why_size, "not enough memory to decode it (%s)",
                      message);
    else std::snprintf(r->why, (size_t)r->why_size, "damaged PNG file: %s", message);
    png_longjmp(png, 1);
}

std::atomic<int> g_decodes;

// Deflate packs at most 1032 bytes into one, so a file too small to hold its pixels
// can be turned away before a buffer for them is made.
const double deflate_max_ratio = 1032;

// libpng's own bound on what it takes in for one chunk, whatever it was built with.
const png_alloc_size_t max_chunk = 8000000;

// Every page is written as the picture is decoded: asked for at once, they cost less
// than one fault each.
uint32_t* new_pixels(size_t bytes)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return p == MAP_FAILED ? nullptr : (uint32_t*)p;
}

}  // namespace

void PixelsFree::operator()(uint32_t* pixels) const
{
    if (pixels) munmap(pixels, bytes);
}

// Pixels of the key colour lose their alpha: they are transparent whatever the file says.
void clear_key(uint32_t* row, png_uint_32 n, int key)
{
    if (key < 0) return;
    for (png_uint_32 x = 0; x < n; x++)
        if ((row[x] & 0xFFFFFF) == (uint32_t)key) row[x] = (uint32_t)key;
}

// Kept out of the setjmp frame so that nothing with a destructor lives across longjmp.
static int decode(PngReader& r, DecodedImage* out, int key)
{
    if (setjmp(png_jmpbuf(r.png))) return -1;
    png_init_io(r.png, r.file);
    png_read_info(r.png, r.info);

    png_uint_32 w = png_get_image_width(r.png, r.info);
    png_uint_32 h = png_get_image_height(r.png, r.info);
    int colour_type = png_get_color_type(r.png, r.info);
    if (w == 0 || h == 0) {
        std::snprintf(r.why, (size_t)r.why_size, "damaged PNG file: %u x %u pixels",
                      (unsigned)w, (unsigned)h);
        return -1;
    }
    if (w > (png_uint_32)r.limits.side || h > (png_uint_32)r.limits.side) {
        std::snprintf(r.why, (size_t)r.why_size,
                      "%u x %u pixels is too large (%d a side at most)", (unsigned)w,
                      (unsigned)h, r.limits.side);
        return -1;
    }
    if ((double)w * h > (double)r.limits.pixels) {
        std::snprintf(r.why, (size_t)r.why_size,
                      "%u x %u pixels is too large (%ld pixels at most)", (unsigned)w,
                      (unsigned)h, r.limits.pixels);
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

    // libpng itself turns every colour type into 8-bit pixels laid out as 0xAARRGGBB words:
    // palettes and grey become colour, tRNS becomes alpha, and opaque files gain it.
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(r.png);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    png_set_bgr(r.png);
    png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
#else
    png_set_swap_alpha(r.png);
    png_set_filler(r.png, 0xFF, PNG_FILLER_BEFORE);
#endif
    int passes = png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != (size_t)w * 4) {
        std::snprintf(r.why, (size_t)r.why_size, "unexpected pixel layout");
        return -1;
    }

    // Left unfilled: libpng writes it all.
    size_t bytes = (size_t)w * h * 4;
    out->pixels = std::unique_ptr<uint32_t[], PixelsFree>(new_pixels(bytes), PixelsFree{bytes});
    uint32_t* px = out->pixels.get();
    if (!px || (passes > 1 && !(r.rows = (png_bytep*)std::malloc(h * sizeof(png_bytep))))) {
        std::snprintf(r.why, (size_t)r.why_size,
                      "not enough memory for its %u x %u pixels", (unsigned)w, (unsigned)h);
        return -1;
    }
    if (passes == 1) {
        // Row by row, the key colour cleared while the row is fresh.
        for (png_uint_32 y = 0; y < h; y++) {
            png_read_row(r.png, (png_bytep)(px + (size_t)y * w), nullptr);
            clear_key(px + (size_t)y * w, w, key);
        }
    } else {
        for (png_uint_32 y = 0; y < h; y++) r.rows[y] = (png_bytep)(px + (size_t)y * w);
        png_read_image(r.png, r.rows);
        for (png_uint_32 y = 0; y < h; y++) clear_key(px + (size_t)y * w, w, key);
    }
    png_read_end(r.png, nullptr);
    out->width = (int)w;
    out->height = (int)h;
    return 0;
}

int decode_png_file(const char* path, DecodedImage* out, char* why, int why_size, int key,
                    PictureLimits limits, struct stat* file)
{
    g_decodes++;
    PngReader r;
    r.why = why;
    r.why_size = why_size;
    r.limits = limits;
    struct stat st;
    if (!file) file = &st;
    int fd = open_file(path, why, why_size, file);
    if (fd < 0) return -1;
    r.file = fdopen(fd, "rb");
    if (!r.file) {
        close(fd);
        std::snprintf(why, (size_t)why_size, "not enough memory to read it");
        return -1;
    }
    std::snprintf(why, (size_t)why_size, "cannot be decoded");
    r.file_size = (long)file->st_size;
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
    if (r.png) r.info = png_create_info_struct(r.png);
    if (!r.info) {
        std::snprintf(why, (size_t)why_size, "not enough memory to decode it");
        return -1;
    }
    png_set_sig_bytes(r.png, 8);
    // The game reads the pixels alone: text, colour profiles, suggested palettes, Exif
    // and chunks libpng does not know are passed over unread, however many there are.
    // tRNS, the transparency, is still read.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_cache_max(r.png, 1);  // and none is kept should one be read
    png_set_chunk_malloc_max(r.png, max_chunk);
    if (decode(r, out, key) != 0) {
        *out = DecodedImage();
        return -1;
    }
    return 0;
}

int png_decodes() { return g_decodes; }
