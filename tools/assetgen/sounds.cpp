// The stand-in sound effects and music (placeholder until the generator lands).
#include "tools/assetgen/assetgen.h"

int make_sounds(const char* out_dir) { return 0; }
int make_music(const char* out_dir) { return 0; }
