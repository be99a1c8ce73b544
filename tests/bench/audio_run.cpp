// The whole game headless with its mixer open on SDL's dummy audio driver, as a player's
// run would have it, for the measurements of damaged files: ./audio_run DIR [FRAMES]
// runs FRAMES frames (600) of the title from DIR.
#include "shell/shell.h"
#include "platform/headless.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: audio_run DIR [FRAMES]\n");
        return 2;
    }
    headless_enable(1);
    headless_use_audio("dummy");
    headless_set_seed(1);
    headless_set_frame_limit(argc > 2 ? std::atoi(argv[2]) : 600);
    return game_main();
}
