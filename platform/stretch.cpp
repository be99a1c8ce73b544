// Blowing the back screen up on the CPU, every source pixel covering the same area.
#include "platform/internal.h"

#include <cstring>
#include <utility>

namespace {

// For each output column (or row): the source pixel it starts in and the share of it,
// in 256ths, that falls in that pixel; the rest falls in the next.
uint16_t g_col_source[max_stretch], g_col_share[max_stretch];
uint32_t g_row_a[max_stretch], g_row_b[max_stretch];

void shares(int from, int to, uint16_t* source, uint16_t* share)
{
    for (int i = 0; i < to; i++) {
        // Output pixel i spans [i, i + 1) * from / to of the source, in units of 1 / to.
        int64_t left = (int64_t)i * from, right = left + from, s = left / to;
        int64_t edge = (s + 1) * to;
        source[i] = (uint16_t)s;
        share[i] = right <= edge ? 256 : (uint16_t)(((edge - left) * 256 + from / 2) / from);
    }
}

inline uint32_t blend(uint32_t a, uint32_t b, uint32_t wa)
{
    uint32_t wb = 256 - wa;
    uint32_t rb = ((a & 0xFF00FF) * wa + (b & 0xFF00FF) * wb + 0x800080) >> 8 & 0xFF00FF;
    uint32_t g = ((a & 0x00FF00) * wa + (b & 0x00FF00) * wb + 0x008000) >> 8 & 0x00FF00;
    return 0xFF000000u | rb | g;
}

void stretch_row(const uint32_t* src, int sw, int dw, uint32_t* out)
{
    for (int x = 0; x < dw; x++) {
        int s = g_col_source[x];
        uint32_t w = g_col_share[x];
        out[x] = w == 256 || s + 1 >= sw ? src[s] | 0xFF000000u : blend(src[s], src[s + 1], w);
    }
}

}  // namespace

bool can_stretch_by_area(int sw, int sh, int dw, int dh)
{
    return sw > 0 && sh > 0 && dw >= sw && dh >= sh && dw <= max_stretch && dh <= max_stretch;
}

void stretch_by_area(const uint32_t* src, int sw, int sh, uint32_t* dst, int dw, int dh,
                     int dst_pitch)
{
    if (!can_stretch_by_area(sw, sh, dw, dh)) return;
    static uint16_t row_source[max_stretch], row_share[max_stretch];
    shares(sw, dw, g_col_source, g_col_share);
    shares(sh, dh, row_source, row_share);
    // Source rows stretched across, each once: `upper` holds row have_upper, `lower` the
    // row below it once an output row straddles the two.
    uint32_t *upper = g_row_a, *lower = g_row_b;
    int have_upper = -1, have_lower = -1;
    for (int y = 0; y < dh; y++) {
        int s = row_source[y];
        uint32_t w = row_share[y];
        if (s != have_upper) {
            if (s == have_lower) {
                std::swap(upper, lower);
                have_lower = have_upper;
            } else {
                stretch_row(src + (size_t)s * sw, sw, dw, upper);
            }
            have_upper = s;
        }
        uint32_t* out = (uint32_t*)((uint8_t*)dst + (size_t)y * dst_pitch);
        if (w == 256 || s + 1 >= sh) {
            std::memcpy(out, upper, (size_t)dw * 4);
            continue;
        }
        if (have_lower != s + 1) {
            stretch_row(src + (size_t)(s + 1) * sw, sw, dw, lower);
            have_lower = s + 1;
        }
        for (int x = 0; x < dw; x++) out[x] = blend(upper[x], lower[x], w);
    }
}
