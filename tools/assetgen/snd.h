// Shared kit of the sound-effect generator: noise, oscillators, filters and the WAVE writer.
#pragma once
#include <cstdint>
#include <vector>

constexpr int k_rate = 44100;

// A mono take in floats, nominally -1..1 until it is normalised and written.
struct Take {
    std::vector<float> s;
};
Take make_take(float seconds);
inline float take_seconds(const Take& t) { return (float)t.s.size() / k_rate; }

// Fixed-seed noise, so every build writes the same bytes.
struct Noise {
    uint32_t s;
};
float noise_next(Noise& n);  // -1..1, white

// Resonant state-variable filter (Chamberlin), stable for cutoffs below about rate / 6.
struct Svf {
    float low = 0, band = 0;
};
struct SvfOut {
    float low, band, high;
};
SvfOut svf_step(Svf& f, float in, float cutoff_hz, float damp);  // damp 2 is flat, 0.2 rings

// One-pole lowpass, enough to take the fizz off a layer.
struct OnePole {
    float y = 0;
};
float one_pole_lp(OnePole& f, float in, float cutoff_hz);

// Envelope pieces, t in seconds.
float env_hit(float t, float attack, float decay);  // linear rise, exponential fall
float env_bell(float t, float length, float peak);  // smooth rise to peak (0..1), smooth fall
float sweep_exp(float t, float length, float from, float to);

// Adds a sine whose pitch sweeps exponentially from f0 to f1 over `sweep` seconds, shaped
// by env_hit(attack, decay), starting at `at` seconds.
void add_thump(Take& t, float at, float f0, float f1, float sweep, float attack, float decay,
               float gain);
// Adds noise through a band (state-variable) filter whose centre sweeps from c0 to c1.
void add_band_noise(Take& t, Noise& n, float at, float length, float c0, float c1, float damp,
                    float attack, float decay, float gain);
// Adds noise lowpassed at `cutoff`, shaped by env_hit.
void add_low_noise(Take& t, Noise& n, float at, float cutoff, float attack, float decay,
                   float gain);
// Adds sparse clicks (grit, crunch): `density` clicks a second, each a few samples of
// highpassed noise, fading by env_hit.
void add_crackle(Take& t, Noise& n, float at, float density, float attack, float decay,
                 float gain);

// Adds a swing's whoosh: noise through a band filter whose centre rises from lo_hz to
// hi_hz and back as the loudness swells and fades (peak: where the top falls, 0..1).
void add_whoosh(Take& t, Noise& n, float at, float length, float lo_hz, float hi_hz,
                float peak, float damp, float gain);

// Soft clipping: tanh(drive * x) rescaled so full scale stays full scale.
void saturate(Take& t, float drive);
// Two-pole lowpass over the whole take, to round off the fizz that clipping adds.
void lowpass(Take& t, float cutoff_hz);
// Short fades at both ends so no take starts or stops with a click.
void fade_edges(Take& t, float in_seconds, float out_seconds);
// Scales the take so its peak sits at `peak_db` dBFS.
void normalise(Take& t, float peak_db);
// Writes 16-bit PCM mono WAVE; returns 0, or -1 after printing what failed.
int write_wave(const char* path, const Take& t);

// The effects, by their use in the game.
Take make_ko_slam();      // a knocked-out fighter hitting the ground
Take make_body_bounce();  // a downed fighter bouncing
Take make_light_hit();
Take make_medium_hit();
Take make_heavy_hit();
Take make_light_swing();
Take make_medium_swing();
Take make_heavy_swing();
Take make_footstep();  // one light step on a dirt road
