// The stand-in pictures (placeholder until the generator lands).
#include "tools/assetgen/assetgen.h"

int make_pictures(const char* out_dir) { return 0; }
