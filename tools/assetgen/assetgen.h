// The stand-in asset generator: original pictures, sounds and music made from code.
#pragma once

// Each writes its files under out_dir (img/, se/, bgm/) and returns 0, or -1 after
// printing what failed.
int make_pictures(const char* out_dir);
int make_sounds(const char* out_dir);
int make_music(const char* out_dir);
