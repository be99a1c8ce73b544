// PNG decoding into 32-bit pixels (0xAARRGGBB), for the picture loader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sys/stat.h>

// Decoded pixels have pages of their own, given back to the system when they are freed:
// decoded on a helper thread and freed on the main one, they would otherwise stay in the
// helper's malloc arena.
struct PixelsFree {
    size_t bytes = 0;
    void operator()(uint32_t* pixels) const;
};

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::unique_ptr<uint32_t[], PixelsFree> pixels;  // row by row, 0xAARRGGBB
};

// What a picture may claim: its header is checked against these before any memory is
// asked for its pixels. The game's largest sheet has 0.3 million pixels.
struct PictureLimits {
    int side = 16384;                 // width and height, each
    long pixels = 4096L * 4096;       // width x height: 64 MB decoded
};

// 0, or -1 with the reason in why when the file is missing, is not a readable PNG,
// claims more than the limits allow or finds no memory for its pixels. Every colour type
// and bit depth comes out as 8 bits per channel; a tRNS chunk becomes alpha; no other
// ancillary chunk is read. Pixels of the colour key (0xRRGGBB, -1 for none) come out
// with alpha 0. The file's status as it was opened goes into *file, if given.
int decode_png_file(const char* path, DecodedImage* out, char* why, int why_size,
                    int key = -1, PictureLimits limits = PictureLimits(),
                    struct stat* file = nullptr);
// Calls of decode_png_file so far, on any thread.
int png_decodes();
