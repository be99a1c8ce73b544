// Whether the game plays a tune as it is written: each file through the real mixer (SDL's
// disk driver, in step with the synthesiser) against a plain FluidSynth render of it
// (FluidSynth's own MIDI player, looping, the same soundfont, rate and synthesiser gain),
// in EBU R128 short-term loudness (3 s windows), once a second from 3 s to 80 s. A game
// that keeps one gain differs from the plain render by a constant; the band is how far
// that difference strays (the goal: 2 dB or less).
// Run from the build folder: ./tune_fidelity [FILE.mid ...] (default: the game's tunes
// and a few made here that a leveller would have changed: a long silent lead-in, a quiet
// half and a loud half, a tune that swells, and a loud one).
#include "tests/audio/capture.h"
#include "tests/audio/smf.h"
#include "platform/sound.h"

#include <ebur128.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int k_seconds = 83;
std::string g_dir;  // of this run's own files
// As the game sets its synthesiser: the plain render is as loud before the master gain.
const double k_synth_gain = 0.25;

const char* soundfont()
{
    for (const char* p : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                          "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (access(p, R_OK) == 0) return p;
    return nullptr;
}

void quiet(int, const char*, void*) {}

// The short-term loudness every second, of stereo float frames.
std::vector<double> short_term(const std::vector<float>& f)
{
    ebur128_state* st = ebur128_init(2, capture_rate, EBUR128_MODE_S);
    std::vector<double> out;
    size_t frames = f.size() / 2;
    for (size_t at = 0; at + capture_rate <= frames; at += capture_rate) {
        ebur128_add_frames_float(st, f.data() + 2 * at, capture_rate);
        double l = -HUGE_VAL;
        ebur128_loudness_shortterm(st, &l);
        out.push_back(l);
    }
    ebur128_destroy(&st);
    return out;
}

std::vector<float> plain_render(const std::string& path)
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, quiet, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", capture_rate);
    fluid_settings_setnum(settings, "synth.gain", k_synth_gain);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, soundfont(), 1);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add(player, path.c_str());
    fluid_player_set_loop(player, -1);
    fluid_player_play(player);
    std::vector<float> f(2 * (size_t)capture_rate * k_seconds);
    for (size_t at = 0; at < f.size() / 2; at += 1024) {
        int n = (int)std::min<size_t>(1024, f.size() / 2 - at);
        fluid_synth_write_float(synth, n, f.data() + 2 * at, 0, 2, f.data() + 2 * at, 1, 2);
    }
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return f;
}

std::vector<float> game_render(const std::string& path)
{
    if (capture_start(g_dir + "/game.raw") != 0) return {};
    capture_hold();
    long start = capture_frames();
    if (StartMusicFile(path.c_str(), 3) != 0) {
        capture_stop();
        return {};
    }
    capture_run_to(start + (long)capture_rate * k_seconds, 120);
    std::vector<int16_t> s = capture_stop();
    std::vector<float> f;
    for (size_t i = 2 * (size_t)start; i < s.size(); i++) f.push_back(s[i] / 32768.0f);
    return f;
}

std::string made(const char* name, const std::string& bytes)
{
    std::string path = g_dir + "/" + name + ".mid";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

const std::string k_programs = smf_bytes({0x00, 0xC0, 48, 0x00, 0xC1, 49, 0x00, 0xC2, 48, 0x00, 0xC3, 49});

// A chord a second on the four channels for `seconds` (at 96 ticks a quarter and 120 a
// minute), at velocity `vel`, or from `from_vel` up to it; each chord is struck `wait`
// ticks after the events before it, then 12 after the one before.
std::string chords(int seconds, int vel, int wait, int from_vel = -1)
{
    std::string t;
    for (int k = 0; k < seconds; k++) {
        int v = from_vel < 0 ? vel : from_vel + (vel - from_vel) * k / std::max(1, seconds - 1);
        for (int ch = 0; ch < 4; ch++) t += smf_vlq(ch ? 0 : wait) + smf_bytes({0x90 | ch, 48 + 7 * ch, v});
        for (int ch = 0; ch < 4; ch++) t += smf_vlq(ch ? 0 : 180) + smf_bytes({0x80 | ch, 48 + 7 * ch, 0});
        wait = 12;
    }
    return t;
}

std::vector<std::string> made_tunes()
{
    const std::string end = smf_vlq(12) + smf_bytes({0xFF, 0x2F, 0x00});
    return {
        // 2.25 s of silence first.
        // Longer than the measurement, so that no loop point, which two players may place
        // a few milliseconds apart, moves a chord against the windows.
        made("lead_in", smf_file(0, 96, {k_programs + chords(82, 50, 216) + end})),
        made("halves", smf_file(0, 96, {k_programs + chords(42, 30, 0) + chords(42, 70, 12) + end})),
        made("swell", smf_file(0, 96, {k_programs + chords(84, 70, 0, 15) + end})),
        // As loud as a General MIDI file is made: 6 dB over the game's loudest tune.
        made("loud", smf_file(0, 96, {k_programs + chords(84, 70, 0) + end})),
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (!soundfont()) {
        std::fprintf(stderr, "tune_fidelity: no soundfont\n");
        return 1;
    }
    char dir[] = "/tmp/tune_fidelity_XXXXXX";
    if (!mkdtemp(dir)) return 1;
    g_dir = dir;
    std::vector<std::string> files;
    for (int i = 1; i < argc; i++) files.push_back(argv[i]);
    if (files.empty()) {
        for (const char* t : {"48sere", "rinbo2", "rinbo3", "motome", "today_xg", "hare", "ai", "loop007"})
            files.push_back(std::string("./bgm/") + t + ".mid");
        for (const std::string& m : made_tunes()) files.push_back(m);
    }
    std::printf("file                               offset dB   band dB (3-80 s, short-term)\n");
    double worst = 0;
    for (const std::string& path : files) {
        if (access(path.c_str(), R_OK) != 0) {
            std::printf("%-34s cannot be read\n", path.c_str());
            continue;
        }
        std::vector<float> plain_frames = plain_render(path);
        float plain_peak = 0;
        for (float x : plain_frames) plain_peak = std::max(plain_peak, std::fabs(x));
        std::vector<double> plain = short_term(plain_frames);
        double plain_max = *std::max_element(plain.begin(), plain.end());
        std::vector<double> game = short_term(game_render(path));
        double lo = 1e9, hi = -1e9, sum = 0;
        int n = 0;
        for (size_t s = 3; s < 80 && s < plain.size() && s < game.size(); s++) {
            if (plain[s] < -70 && game[s] < -70) continue;  // silence in both
            double d = game[s] - plain[s];
            lo = std::min(lo, d);
            hi = std::max(hi, d);
            sum += d;
            n++;
        }
        if (n == 0) {
            std::printf("%-34s no sound\n", path.c_str());
            continue;
        }
        worst = std::max(worst, hi - lo);
        std::printf("%-34s %8.2f %9.2f   plain: loudest 3 s %6.1f LUFS, peak %6.1f dBFS\n",
                    path.c_str(), sum / n, hi - lo, plain_max, 20 * std::log10(plain_peak));
    }
    std::printf("widest band: %.2f dB (goal: 2 dB or less)\n", worst);
    std::system(("rm -rf " + g_dir).c_str());
    return 0;
}
