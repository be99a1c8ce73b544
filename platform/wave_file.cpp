// Reading a sound effect's WAVE header: its chunks walked and checked, and what it will
// cost the mixer to load, before the mixer sees any of it.
#include "platform/wave_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

uint32_t le(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--) v = v << 8 | p[i];
    return v;
}

void put(uint8_t* p, uint32_t v, int n)
{
    for (int i = 0; i < n; i++) p[i] = (uint8_t)(v >> (8 * i));
}

// The tail that every WAVE_FORMAT_EXTENSIBLE sub-format shares after its format number.
const uint8_t guid_tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

int fail(char* why, int why_size, const char* cause)
{
    std::snprintf(why, (size_t)why_size, "not a WAVE file that can be played: %s", cause);
    return -1;
}

int read_format(const uint8_t* p, uint32_t size, WaveSound* s, char* why, int why_size)
{
    if (size < 16) return fail(why, why_size, "its fmt chunk is too short");
    int tag = (int)le(p, 2);
    uint32_t rate = le(p + 4, 4);
    int block = (int)le(p + 12, 2);
    s->channels = (int)le(p + 2, 2);
    s->bits = (int)le(p + 14, 2);
    if (tag == 0xFFFE) {
        if (size < 40 || le(p + 16, 2) < 22 || std::memcmp(p + 26, guid_tail, 14) != 0)
            return fail(why, why_size, "its extensible format names no sub-format");
        tag = (int)le(p + 24, 2);
    }
    char cause[96];
    if (tag != 1 && tag != 3) {
        std::snprintf(cause, sizeof cause,
                      "sound encoded as format 0x%04X (PCM or floating point only)", tag);
        return fail(why, why_size, cause);
    }
    bool bits_ok = tag == 3 ? s->bits == 32
                            : s->bits == 8 || s->bits == 16 || s->bits == 24 || s->bits == 32;
    if (!bits_ok) {
        std::snprintf(cause, sizeof cause, "%d-bit %s samples", s->bits,
                      tag == 3 ? "floating-point" : "integer");
        return fail(why, why_size, cause);
    }
    if (s->channels < 1 || s->channels > 2) {
        std::snprintf(cause, sizeof cause, "%d channels (1 or 2 only)", s->channels);
        return fail(why, why_size, cause);
    }
    if (rate < 8000 || rate > 192000) {
        std::snprintf(cause, sizeof cause, "a rate of %u Hz (8000 to 192000 only)", (unsigned)rate);
        return fail(why, why_size, cause);
    }
    s->rate = (int)rate;
    if (block != s->channels * s->bits / 8) {
        std::snprintf(cause, sizeof cause, "frames of %d bytes for %d channels of %d bits",
                      block, s->channels, s->bits);
        return fail(why, why_size, cause);
    }
    s->format = tag;
    return 0;
}

}  // namespace

int wave_read_header(const uint8_t* file, long size, WaveSound* out, char* why, int why_size)
{
    *out = WaveSound();
    if (size < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0) {
        std::snprintf(why, (size_t)why_size, "not a WAVE file");
        return -1;
    }
    // The chunks are walked to the end of the file, whatever the RIFF header claims:
    // writers get its size wrong. Each chunk's body is padded to an even length; a last
    // chunk may lack its pad byte.
    bool have_format = false, have_data = false;
    WaveSound s;
    long data_length = 0;
    long at = 12;
    while (size - at >= 8) {
        const uint8_t* head = file + at;
        uint32_t length = le(head + 4, 4);
        long body = at + 8;
        bool format = std::memcmp(head, "fmt ", 4) == 0;
        bool data = std::memcmp(head, "data", 4) == 0;
        if ((format || data) && length > (uint64_t)(size - body)) {
            return fail(why, why_size, format ? "its fmt chunk runs past the end of the file"
                                              : "its sound runs past the end of the file");
        }
        if (format) {
            if (have_format) return fail(why, why_size, "it has two fmt chunks");
            if (read_format(file + body, length, &s, why, why_size) != 0) return -1;
            have_format = true;
        } else if (data) {
            if (have_data) return fail(why, why_size, "it has two data chunks");
            s.data_at = body;
            data_length = (long)length;
            have_data = true;
        }
        if (length > (uint64_t)(size - body)) break;  // the rest is not ours to read
        at = body + (long)length + (long)(length & 1);
    }
    if (!have_format) return fail(why, why_size, "it has no fmt chunk");
    if (!have_data) return fail(why, why_size, "it has no data chunk");
    int frame = s.channels * s.bits / 8;
    s.data_length = data_length / frame * frame;
    if (s.data_length == 0) return fail(why, why_size, "it holds no sound");
    *out = s;
    return 0;
}

// What the mixer does with a sound unlike its device: the file's samples are loaded
// (24-bit ones widened to 32), then converted in one buffer of their length times a
// multiple: to 32-bit floats, to more channels, to a higher rate, and all twice over
// while the rate changes. The loaded samples are held until the buffer is filled.
double wave_load_cost(const WaveSound& sound, const SoundDevice& device)
{
    int sample = sound.bits == 8 ? 1 : sound.bits == 16 ? 2 : 4;
    double loaded = (double)sound.data_length / (sound.bits / 8) * sample;
    if (sound.rate == device.rate && sound.channels == device.channels &&
        sample * 8 == device.bits && (sound.format == 3) == device.is_float)
        return loaded;
    double multiple = sample < 4 ? 4 / sample : 1;
    if (device.channels > sound.channels)
        multiple *= std::ceil((double)device.channels / sound.channels);
    if (sound.rate < device.rate) multiple *= std::ceil((double)device.rate / sound.rate);
    if (sound.rate != device.rate) multiple *= 2;
    return loaded + loaded * multiple;
}

long wave_plain_file(uint8_t* buf, const WaveSound& s)
{
    long at = s.data_at - 44;
    if (at < 0) {
        // The format came after the samples, or nothing stood before them.
        std::memmove(buf + 44, buf + s.data_at, (size_t)s.data_length);
        at = 0;
    }
    uint8_t* h = buf + at;
    int frame = s.channels * s.bits / 8;
    std::memcpy(h, "RIFF", 4);
    put(h + 4, (uint32_t)(36 + s.data_length), 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put(h + 16, 16, 4);
    put(h + 20, (uint32_t)s.format, 2);
    put(h + 22, (uint32_t)s.channels, 2);
    put(h + 24, (uint32_t)s.rate, 4);
    put(h + 28, (uint32_t)(s.rate * frame), 4);
    put(h + 32, (uint32_t)frame, 2);
    put(h + 34, (uint32_t)s.bits, 2);
    std::memcpy(h + 36, "data", 4);
    put(h + 40, (uint32_t)s.data_length, 4);
    return at;
}
