// Building blocks of the sound effects: noise, oscillators, filters, shaping and WAVE output.
#include "tools/assetgen/snd.h"

#include <cmath>
#include <cstdio>

namespace {
// Supplies the sample-level parts from which effects are mixed and saved. The add_ functions step
// through a Take from their start time and add to what is there, so layers pile up and may exceed
// full scale until normalise() is called. Filter state is local to each call, while the Noise
// state belongs to the caller and moves on with every draw. The whole-take functions then work in
// place, and write_wave() clamps and stores the result.
constexpr float k_pi = 3.14159265358979f;
}

Take make_take(float seconds)
{
    Take t;
    t.s.assign((size_t)(seconds * k_rate), 0.0f);
    return t;
}

// The state must not be zero: xorshift would stay at zero and return -1 for ever.
float noise_next(Noise& n)
{
    // xorshift32: cheap, and the same sequence on every machine
    n.s ^= n.s << 13;
    n.s ^= n.s >> 17;
    n.s ^= n.s << 5;
    // Keeps the top 24 bits, which a float holds exactly; the result runs from -1 up to just below
    // 1.
    return (float)(n.s >> 8) / 8388608.0f - 1.0f;
}

SvfOut svf_step(Svf& f, float in, float cutoff_hz, float damp)
{
    // The clamp at a sixth of the rate, 7350 Hz, limits k to 2 * sin(pi / 6) = 1. The update order
    // below matters too: high uses the new low, and band uses the new high.
    float k = 2.0f * std::sin(k_pi * std::fmin(cutoff_hz, k_rate / 6.0f) / k_rate);
    f.low += k * f.band;
    float high = in - f.low - damp * f.band;
    f.band += k * high;
    return SvfOut{f.low, f.band, high};
}

float one_pole_lp(OnePole& f, float in, float cutoff_hz)
{
    float a = 1.0f - std::exp(-2.0f * k_pi * cutoff_hz / k_rate);
    f.y += a * (in - f.y);
    return f.y;
}

float env_hit(float t, float attack, float decay)
{
    if (t < 0) return 0;
    // A zero attack never reaches this division, because t is then not below it.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Both halves equal 1 where they meet. peak must stay below 1, as the falling half divides by 1 -
// peak.
float env_bell(float t, float length, float peak)
{
    if (t < 0 || t > length) return 0;
    float x = t / length;
    // raised-cosine halves either side of the peak
    if (x < peak) return 0.5f - 0.5f * std::cos(k_pi * x / peak);
    return 0.5f + 0.5f * std::cos(k_pi * (x - peak) / (1.0f - peak));
}

float sweep_exp(float t, float length, float from, float to)
{
    float x = std::fmin(std::fmax(t / length, 0.0f), 1.0f);
    // Moves by equal ratios, so both ends must be positive: halfway from 160 to 38 Hz is about 78
    // Hz, not 99. Outside the sweep the nearer end value holds.
    return from * std::pow(to / from, x);
}

void add_thump(Take& t, float at, float f0, float f1, float sweep, float attack, float decay,
               float gain)
{
    float phase = 0;
    for (size_t i = (size_t)(at * k_rate); i < t.s.size(); i++) {
        // The start index is rounded down, so tt can begin slightly below zero; env_hit() gives 0
        // there.
        float tt = (float)i / k_rate - at;
        // Phase is summed step by step because the pitch moves; multiplying the current pitch by
        // the time would bend the sweep.
        phase += 2.0f * k_pi * sweep_exp(tt, sweep, f0, f1) / k_rate;
        t.s[i] += gain * env_hit(tt, attack, decay) * std::sin(phase);
    }
}

void add_band_noise(Take& t, Noise& n, float at, float length, float c0, float c1, float damp,
                    float attack, float decay, float gain)
{
    Svf f;
    for (size_t i = (size_t)(at * k_rate); i < t.s.size(); i++) {
        float tt = (float)i / k_rate - at;
        // Once length has passed the centre stays at c1. Noise is drawn up to the end of the take,
        // so the take's length also decides where the next layer's noise begins.
        SvfOut o = svf_step(f, noise_next(n), sweep_exp(tt, length, c0, c1), damp);
        t.s[i] += gain * env_hit(tt, attack, decay) * o.band;
    }
}

void add_low_noise(Take& t, Noise& n, float at, float cutoff, float attack, float decay,
                   float gain)
{
    OnePole a, b;
    for (size_t i = (size_t)(at * k_rate); i < t.s.size(); i++) {
        float tt = (float)i / k_rate - at;
        float x = one_pole_lp(b, one_pole_lp(a, noise_next(n), cutoff), cutoff);
        t.s[i] += gain * 2.0f * env_hit(tt, attack, decay) * x;
    }
}

void add_crackle(Take& t, Noise& n, float at, float density, float attack, float decay,
                 float gain)
{
    int left = 0;
    float amp = 0;
    OnePole lp, top;
    for (size_t i = (size_t)(at * k_rate); i < t.s.size(); i++) {
        float tt = (float)i / k_rate - at;
        // A new click can start only when the last one is over, so the real rate falls below
        // density. At 1400 the wait averages 31.5 samples and a click lasts 6 to 45, giving nearer
        // 790 a second.
        if (left == 0 && (noise_next(n) * 0.5f + 0.5f) < density / k_rate) {
            left = 6 + (int)((noise_next(n) * 0.5f + 0.5f) * 40);
            amp = 0.4f + 0.6f * (noise_next(n) * 0.5f + 0.5f);
        }
        float x = 0;
        if (left > 0) {
            x = amp * noise_next(n);
            left--;
        }
        // a band of roughly 0.9 to 5 kHz: grit, not hiss
        float band = one_pole_lp(top, x - one_pole_lp(lp, x, 900.0f), 5000.0f);
        t.s[i] += gain * 1.5f * env_hit(tt, attack, decay) * band;
    }
}

void add_whoosh(Take& t, Noise& n, float at, float length, float lo_hz, float hi_hz,
                float peak, float damp, float gain)
{
    Svf f;
    for (size_t i = (size_t)(at * k_rate); i < t.s.size(); i++) {
        float tt = (float)i / k_rate - at;
        // Stops drawing noise here, unlike the other noise layers.
        if (tt > length) break;
        float e = env_bell(tt, length, peak);
        float centre = lo_hz * std::pow(hi_hz / lo_hz, e);
        SvfOut o = svf_step(f, noise_next(n), centre, damp);
        t.s[i] += gain * e * o.band;
    }
}

void saturate(Take& t, float drive)
{
    // At drive 2 an input of 0.5 comes out at about 0.79, while 1 stays 1. drive must not be zero.
    float norm = 1.0f / std::tanh(drive);
    for (float& v : t.s) v = norm * std::tanh(drive * v);
}

void lowpass(Take& t, float cutoff_hz)
{
    OnePole a, b;
    for (float& v : t.s) v = one_pole_lp(b, one_pole_lp(a, v, cutoff_hz), cutoff_hz);
}

void fade_edges(Take& t, float in_seconds, float out_seconds)
{
    size_t in = (size_t)(in_seconds * k_rate), out = (size_t)(out_seconds * k_rate);
    size_t n = t.s.size();
    for (size_t i = 0; i < in && i < n; i++) t.s[i] *= (float)i / in;
    // Counts back from the end, so the very last sample becomes 0.
    for (size_t i = 0; i < out && i < n; i++) t.s[n - 1 - i] *= (float)i / out;
}

void normalise(Take& t, float peak_db)
{
    float peak = 0;
    for (float v : t.s) peak = std::fmax(peak, std::fabs(v));
    // A silent take is left alone, which avoids dividing by zero.
    if (peak <= 0) return;
    float k = std::pow(10.0f, peak_db / 20.0f) / peak;
    for (float& v : t.s) v *= k;
}

namespace {
void put_u32(FILE* f, uint32_t v)
{
    uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void put_u16(FILE* f, uint16_t v)
{
    uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
}  // namespace

int write_wave(const char* path, const Take& t)
{
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", path);
        return -1;
    }
    uint32_t data_bytes = (uint32_t)t.s.size() * 2;
    std::fwrite("RIFF", 1, 4, f);
    // Counts all bytes after this field: 36 of header plus the samples. 22050 samples give 44100
    // data bytes and 44136 here.
    put_u32(f, 36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put_u32(f, 16);
    put_u16(f, 1);  // PCM
    put_u16(f, 1);  // mono
    put_u32(f, k_rate);
    put_u32(f, k_rate * 2);
    put_u16(f, 2);
    put_u16(f, 16);
    std::fwrite("data", 1, 4, f);
    put_u32(f, data_bytes);
    for (float v : t.s) {
        // Without the clamp, a sample over full scale would wrap to the opposite sign in 16 bits.
        float c = std::fmin(std::fmax(v, -1.0f), 1.0f) * 32767.0f;
        put_u16(f, (uint16_t)(int16_t)std::lround(c));
    }
    // Single writes go unchecked because the stream remembers an error; fclose() can still fail
    // while flushing.
    bool ok = std::ferror(f) == 0;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "make_assets: failed writing %s\n", path);
        return -1;
    }
    return 0;
}
