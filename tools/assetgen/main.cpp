// Entry of the asset generator: make_assets OUT_DIR writes img/, se/ and bgm/ there.
#include "tools/assetgen/assetgen.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets OUT_DIR\n");
        return 2;
    }
    std::string out = argv[1];
    for (const char* sub : {"", "/img", "/se", "/bgm"})
        mkdir((out + sub).c_str(), 0755);
    if (make_pictures(out.c_str()) != 0) return 1;
    if (make_sounds(out.c_str()) != 0) return 1;
    if (make_music(out.c_str()) != 0) return 1;
    return 0;
}
