// How long a frame of the game takes headless (software renderer, no pacing): a story
// scene with its text and a fight, against the 16.7 ms a frame has at 60 Hz.
#include "shell/shell.h"
#include "action/action.h"
#include "platform/headless.h"
#include "platform/input.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

int g_mode;  // 0: story scene, 1: fight

// Story: Z confirms the title, then the scene runs at reading pace (a press every second).
// Fight: X skips the scene, then the heroine walks to the nearest enemy and punches.
void script(int frame)
{
    int pad = 0;
    if (g_state == state_title) pad = frame % 2 ? pad_button1 : 0;
    else if (g_state == state_story) pad = g_mode ? pad_button2 : (frame % 60 == 0 ? pad_button1 : 0);
    else if (g_state == state_play) {
        const Enemy* t = nullptr;
        for (const Enemy& e : g_enemies)
            if (e.active && (!t || std::fabs(e.x - g_player.x) < std::fabs(t->x - g_player.x))) t = &e;
        g_player.hp = g_player.hp_max;
        if (t && std::fabs(t->x - g_player.x) > 36) pad = t->x > g_player.x ? pad_right : pad_left;
        else pad = frame % 2 ? pad_button1 : 0;
    }
    headless_set_pad_bits(pad);
}

void run(benchmark::State& state, int mode)
{
    const int frames = 1800;
    g_mode = mode;
    int64_t total = 0;
    for (auto _ : state) {
        headless_enable(1);
        headless_set_seed(5);
        headless_set_frame_limit(frames);
        headless_on_frame_start(script);
        benchmark::DoNotOptimize(game_main());
        total += frames;
    }
    state.SetItemsProcessed(total);  // items are frames
}

void story_scene(benchmark::State& state) { run(state, 0); }
void fight(benchmark::State& state) { run(state, 1); }
BENCHMARK(story_scene)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(fight)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
