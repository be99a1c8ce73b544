// How long StartMusicFile holds the main thread for each tune, with the real mixer open on
// SDL's dummy audio driver, against bare programs doing the same work in the same run:
// reading the file, and SDL_mixer loading and starting it on its own.
// Run from the build folder: ./music_bench [rounds, default 7]
#include "platform/headless.h"
#include "platform/sound.h"
#include "platform/window.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const k_tunes[] = {
    "48sere", "rinbo2", "rinbo3", "motome", "today_xg", "hare", "ai", "loop007",
};
const int k_tune_count = 8;

double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The floor: the file's bytes into memory.
double bare_read(const std::string& path)
{
    double t0 = now_ms();
    static std::vector<char> buf(1 << 20);
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        size_t n = std::fread(buf.data(), 1, buf.size(), f);
        std::fclose(f);
        if (n == 0) std::fprintf(stderr, "music_bench: %s is empty\n", path.c_str());
    }
    return now_ms() - t0;
}

// SDL_mixer's own MIDI path: load the song and start it looping.
double bare_mixer(const std::string& path)
{
    double t0 = now_ms();
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (m) Mix_PlayMusic(m, -1);
    double t = now_ms() - t0;
    if (m) {
        Mix_HaltMusic();
        Mix_FreeMusic(m);
    }
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    if (rounds < 2) rounds = 2;
    headless_enable(1);
    headless_use_audio("dummy");
    if (StartupRuntime() != 0) return 1;
    Mix_Init(MIX_INIT_MID);
    for (const char* sf : {"/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (FILE* f = std::fopen(sf, "rb")) {
            std::fclose(f);
            Mix_SetSoundFonts(sf);
            break;
        }

    std::vector<double> game[k_tune_count], read[k_tune_count], mixer[k_tune_count];
    double first = -1;
    for (int r = 0; r < rounds; r++)
        for (int i = 0; i < k_tune_count; i++) {
            std::string path = std::string("./bgm/") + k_tunes[i] + ".mid";
            double t0 = now_ms();
            int ok = StartMusicFile(path.c_str(), 3);
            double t = now_ms() - t0;
            if (ok != 0) std::fprintf(stderr, "music_bench: %s did not start\n", path.c_str());
            if (first < 0) first = t;
            else game[i].push_back(t);
            // Let the mixer play it for a few frames, as the game would.
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            HaltMusic();
            read[i].push_back(bare_read(path));
            mixer[i].push_back(bare_mixer(path));
        }

    std::printf("StartMusicFile on the main thread, median of %d rounds (the very first call "
                "%.2f ms)\n", rounds, first);
    std::printf("tune         game ms   max ms   read ms  mixer ms  game/read  game/mixer\n");
    double worst = 0;
    std::vector<double> all_ratio_mixer;
    for (int i = 0; i < k_tune_count; i++) {
        double g = median(game[i]), rd = median(read[i]), mx = median(mixer[i]);
        double mxx = *std::max_element(game[i].begin(), game[i].end());
        worst = std::max(worst, mxx);
        all_ratio_mixer.push_back(g / mx);
        std::printf("%-10s %8.3f %8.3f %9.4f %9.3f %10.1f %11.3f\n", k_tunes[i], g, mxx, rd, mx,
                    g / rd, g / mx);
    }
    std::printf("slowest call after the first: %.3f ms (goal: 5 ms or less); median "
                "game/mixer ratio %.3f\n", worst, median(all_ratio_mixer));
    Mix_Quit();
    ShutdownRuntime();
    return 0;
}
