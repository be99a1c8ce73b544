// Shift-JIS (code page 932) to Unicode, through a table that iconv fills once.
#include "platform/internal.h"

#include <iconv.h>
#include <cstring>

// Turns Shift-JIS text into code points one character at a time, and whole strings into UTF-8.
// sjis_table_init must run first: it fills g_double, which sjis_decode reads for two-byte
// characters, while ASCII and half-width katakana need no table. sjis_to_utf8 steps through a
// string by the byte count sjis_decode returns, until that is 0.
static uint16_t g_double[0x10000];  // lead << 8 | trail -> BMP code point, 0 if none
static int g_table_ready;

static uint32_t convert_one(iconv_t cd, const unsigned char* in, size_t n)
{
    char src[2] = {(char)in[0], (char)(n > 1 ? in[1] : 0)};
    unsigned char dst[8];
    char* ip = src;
    char* op = (char*)dst;
    size_t il = n, ol = sizeof dst;
    // Back to the initial state, so that a pair that failed leaves nothing behind for the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1 || ol != sizeof dst - 4) return 0;
    return (uint32_t)dst[0] | (uint32_t)dst[1] << 8 | (uint32_t)dst[2] << 16 |
           (uint32_t)dst[3] << 24;
}

static bool is_lead(unsigned c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

void sjis_table_init()
{
    if (g_table_ready) return;
    // Set before iconv is opened, so a failure is not retried: the table stays zero and every pair
    // decodes to the middle dot.
    g_table_ready = 1;
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == (iconv_t)-1) return;
    for (unsigned lead = 0x81; lead <= 0xFC; lead++) {
        if (!is_lead(lead)) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; trail++) {
            if (trail == 0x7F) continue;
            unsigned char pair[2] = {(unsigned char)lead, (unsigned char)trail};
            uint32_t cp = convert_one(cd, pair, 2);
            if (cp > 0 && cp < 0x10000) g_double[lead << 8 | trail] = (uint16_t)cp;
        }
    }
    iconv_close(cd);
}

int sjis_decode(const unsigned char* s, uint32_t* codepoint)
{
    unsigned c = s[0];
    if (c == 0) return 0;
    if (c < 0x80) {
        *codepoint = c;
        return 1;
    }
    if (c >= 0xA1 && c <= 0xDF) {  // half-width katakana
        *codepoint = 0xFF61 + (c - 0xA1);
        return 1;
    }
    // A lead byte just before the terminator takes one byte, not two, so the caller never steps
    // past the end.
    if (is_lead(c) && s[1] != 0) {
        uint16_t cp = g_double[c << 8 | s[1]];
        *codepoint = cp ? cp : 0x30FB;  // an unknown pair shows as a middle dot
        return 2;
    }
    *codepoint = 0x30FB;
    return 1;
}

void sjis_to_utf8(const char* sjis, char* out, int size)
{
    const unsigned char* s = (const unsigned char*)sjis;
    int o = 0;
    for (;;) {
        uint32_t cp;
        int n = sjis_decode(s, &cp);
        if (n == 0) break;
        s += n;
        char buf[4];
        int len;
        if (cp < 0x80) { buf[0] = (char)cp; len = 1; }
        else if (cp < 0x800) {
            buf[0] = (char)(0xC0 | cp >> 6); buf[1] = (char)(0x80 | (cp & 0x3F)); len = 2;
        } else {
            // Three bytes are enough, as sjis_decode gives nothing above 0xFFFF: 0x30FB becomes E3
            // 83 BB.
            buf[0] = (char)(0xE0 | cp >> 12); buf[1] = (char)(0x80 | (cp >> 6 & 0x3F));
            buf[2] = (char)(0x80 | (cp & 0x3F)); len = 3;
        }
        // Keeps a byte for the terminator and cuts only between characters; size must be at least
        // 1.
        if (o + len >= size) break;
        std::memcpy(out + o, buf, len);
        o += len;
    }
    out[o] = 0;
}
