// Reading a load's picture files on helper threads, ahead of the game asking for them.
#pragma once
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/png_decode.h"

struct PrefetchFile {
    std::string path;
    int key;  // the key colour to clear (0xRRGGBB)
};

// Starts decoding the files, in order, a few at a time ahead of prefetch_take; drops
// whatever an earlier start left.
void prefetch_start(const std::vector<PrefetchFile>& files, PictureLimits limits);
// The decode of a started file, as decode_png_file would give it (*result 0 or -1, why),
// once it is done; false when the file was not started, was started and has not begun,
// or has changed since it was read (`file` is its state now): the caller reads it itself.
bool prefetch_take(const char* path, int key, const struct stat& file, DecodedImage* out,
                   int* result, char* why, int why_size);
// Drops every file not taken, waiting for those being decoded.
void prefetch_drop();
// Drops everything and ends the helper threads.
void prefetch_shutdown();
