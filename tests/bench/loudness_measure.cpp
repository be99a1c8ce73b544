// The game's loudness as a player hears it: the title, a story scene and a fight played
// headless through SDL's disk audio driver, the audio held in step with the game's
// frames, then metered (EBU R128 when libebur128 was found at build time).
// Run from the build folder: ./loudness_measure [title|story|fight|all] [--seconds S]
//     [--stage N]   (the story and the fight of stage 1, 2 or 3)
//     [--paced]     (the fight with a break after each combo, not the bot's flurry)
//     [--wav DIR]   (also writes DIR/SCENE.wav, for listening or for ffmpeg's ebur128)
#include "tests/audio/capture.h"
#include "tests/bot.h"
#include "shell/shell.h"
#include "action/action.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/sound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/audio_probe.h"
#ifdef HAVE_EBUR128
#include <ebur128.h>
#endif

namespace {

const long k_frame_samples = capture_rate / 60;  // 735 stereo frames a game frame

enum Scene { scene_title, scene_story, scene_fight };
const char* const k_scene_names[] = {"title", "story", "fight"};

Scene g_scene;
bool g_paced;
int g_stage_wanted = 1;
int g_seconds;
int g_scene_frames;           // frames of the scene measured so far
std::vector<char> g_counted;  // per game frame: 1 when it belongs to the scene
long g_base = -1;

bool in_scene()
{
    switch (g_scene) {
    case scene_title: return g_state == state_title;
    case scene_story: return g_state == state_story;
    case scene_fight: return g_state == state_play || g_state == state_pause;
    }
    return false;
}

int pad_for(int frame)
{
    switch (g_state) {
    case state_title: {
        // Held while confirming, C starts at the second stage and A at the third.
        int stage = g_stage_wanted == 2 ? pad_button3 : g_stage_wanted == 3 ? pad_button4 : 0;
        return g_scene == scene_title ? 0 : stage | (frame % 2 ? pad_button1 : 0);
    }
    case state_story:
        // The story read at a player's pace, a line a second; skipped on the way to a fight.
        if (g_scene == scene_fight) return pad_button2;
        return frame % 60 == 0 ? pad_button1 : 0;
    case state_play:
        g_player.hp = g_player.hp_max;  // the bot never loses, so the fight goes on
        if (g_input_lock) return frame % 2 ? pad_button1 : 0;
        // The bot attacks without a break; a paced player strikes a combo and breathes.
        if (g_paced && frame % 90 >= 30)
            return pad_against_nearest_enemy(frame, false) & ~(pad_button1 | pad_button3);
        return pad_against_nearest_enemy(frame, true);
    default: return frame % 2 ? pad_button1 : 0;
    }
}

// Before each frame: the audio is let run until it has played the frames before this one,
// then held while the game makes this frame, so that every effect falls where it is played.
void on_frame_start(int)
{
    int frame = (int)g_counted.size();  // the platform counts frames over every run
    if (frame == 0) g_base = capture_frames();
    audio_hold(0);
    long target = g_base + frame * k_frame_samples;
    if (!capture_wait(target, 60)) {
        std::fprintf(stderr, "loudness_measure: the mixer stopped writing\n");
        std::exit(1);
    }
    bool counted = in_scene();
    g_counted.push_back(counted ? 1 : 0);
    if (counted) g_scene_frames++;
    bool done = g_scene_frames >= g_seconds * 60 || (g_scene == scene_story && g_scene_frames > 0 &&
                                                     !counted && g_state != state_title);
    if (done) {
        headless_close_window();
        return;  // the audio is left free for the shut-down
    }
    headless_set_pad_bits(pad_for(frame));
    audio_hold(1);
}

struct Metered {
    double lufs = -999, true_peak_db = -999, lra = 0;
};

Metered meter(const std::vector<int16_t>& s)
{
    Metered m;
#ifdef HAVE_EBUR128
    ebur128_state* st = ebur128_init(2, capture_rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK |
                                                          EBUR128_MODE_LRA);
    ebur128_add_frames_short(st, s.data(), s.size() / 2);
    ebur128_loudness_global(st, &m.lufs);
    ebur128_loudness_range(st, &m.lra);
    double tp = 0;
    for (unsigned c = 0; c < 2; c++) {
        double p = 0;
        ebur128_true_peak(st, c, &p);
        tp = std::max(tp, p);
    }
    m.true_peak_db = decibels(tp);
    ebur128_destroy(&st);
#endif
    return m;
}

void write_wav(const std::string& path, const std::vector<int16_t>& s)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t bytes = (uint32_t)(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(2);
    u32(capture_rate);
    u32(capture_rate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::fwrite(s.data(), 2, s.size(), f);
    std::fclose(f);
}

int run_scene(Scene scene, int seconds, const std::string& wav_dir)
{
    g_scene = scene;
    g_seconds = seconds;
    g_scene_frames = 0;
    g_counted.clear();
    g_base = -1;
    std::string raw = "/tmp/kurumoara-loudness-" + std::to_string(getpid()) + ".raw";
    if (capture_start(raw) != 0) return 1;
    audio_hold(1);  // from the start: nothing plays while the game loads
    headless_set_frame_limit(seconds * 60 * 20);
    headless_on_frame_start(on_frame_start);
    auto t0 = std::chrono::steady_clock::now();
    game_main();
    AudioProbe probe = audio_probe();
    std::vector<int16_t> all = capture_stop();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // The scene's frames, in order, as one recording.
    std::vector<int16_t> s;
    for (size_t f = 0; f < g_counted.size(); f++) {
        if (!g_counted[f]) continue;
        size_t from = (size_t)(g_base + (long)f * k_frame_samples) * 2;
        size_t to = from + (size_t)k_frame_samples * 2;
        if (to > all.size()) break;
        s.insert(s.end(), all.begin() + (long)from, all.begin() + (long)to);
    }
    Level l = measure(s.data(), s.size());
    Metered m = meter(s);
    std::printf("%-6s %d%s %6.1f s  %7.1f LUFS  LRA %4.1f LU  true peak %6.1f dBTP  "
                "sample peak %6.1f dBFS  clipped %ld", k_scene_names[scene], g_stage_wanted,
                scene == scene_fight && g_paced ? " (paced)" : "",
                s.size() / 2.0 / capture_rate, m.lufs, m.lra, m.true_peak_db, decibels(l.peak),
                l.clipped);
    double limited = probe.frames_mixed ? 100.0 * probe.frames_limited_3db / probe.frames_mixed : 0;
    std::printf("  limiter over 3 dB %.2f%% of the run (deepest %.1f dB)", limited,
                std::fabs(probe.deepest_reduction_db));
    std::printf("  (%.1f s to run)\n", wall);
    if (!wav_dir.empty()) write_wav(wav_dir + "/" + k_scene_names[scene] + ".wav", s);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<Scene> scenes;
    int seconds = 0;
    std::string wav_dir;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "title") scenes.push_back(scene_title);
        else if (a == "story") scenes.push_back(scene_story);
        else if (a == "fight") scenes.push_back(scene_fight);
        else if (a == "all") scenes = {scene_title, scene_story, scene_fight};
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
        else if (a == "--wav" && i + 1 < argc) wav_dir = argv[++i];
        else if (a == "--paced") g_paced = true;
        else if (a == "--stage" && i + 1 < argc) g_stage_wanted = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: loudness_measure [title|story|fight|all] "
                                 "[--seconds S] [--stage 1|2|3] [--paced] [--wav DIR]\n");
            return 2;
        }
    }
    if (scenes.empty()) scenes = {scene_title, scene_story, scene_fight};
#ifndef HAVE_EBUR128
    std::printf("(built without libebur128: no loudness; meter the --wav files with ffmpeg -i "
                "FILE -af ebur128=peak=true -f null -)\n");
#endif
    for (Scene sc : scenes) {
        int s = seconds > 0 ? seconds : sc == scene_fight ? 120 : 60;
        if (run_scene(sc, s, wav_dir) != 0) return 1;
    }
    return 0;
}
