// The stand-in pictures: every file under img/, drawn from code.
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/pic.h"

#include <string>

int make_pictures(const char* out_dir)
{
    std::string img = std::string(out_dir) + "/img";
    const char* dir = img.c_str();
    if (make_sheets(dir) != 0) return -1;
    if (make_faces(dir) != 0) return -1;
    if (make_ui(dir) != 0) return -1;
    if (make_effects(dir) != 0) return -1;
    if (make_backdrops(dir) != 0) return -1;
    if (make_title(dir) != 0) return -1;
    return 0;
}
