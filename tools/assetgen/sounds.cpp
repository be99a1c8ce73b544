// Entry points of the audio generator: which effect and which tune each file gets.
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/mus.h"
#include "tools/assetgen/snd.h"

#include <string>

namespace {

// Pairs each output file with what fills it and writes them in table order, effects under se and
// tunes under bgm. Both entry points stop at the first failure and return -1, leaving the files
// already written in place.
struct EffectFile {
    const char* name;
    Take (*make)();
};

const EffectFile k_effects[] = {
    {"hit63.wav", make_ko_slam},          {"hit61_b.wav", make_body_bounce},
    {"hit_p01_a.wav", make_light_hit},    {"hit_p02_b.wav", make_medium_hit},
    {"hit_p01_c.wav", make_heavy_hit},    {"swing24_a.wav", make_light_swing},
    {"swing22.wav", make_medium_swing},   {"swing26.wav", make_heavy_swing},
    {"step07.wav", make_footstep},
};

// Holds only pointers; each tune carries its own file name.
const Tune* const k_tunes[] = {
    &k_title_theme, &k_street_fight, &k_meadow_fight, &k_golem_fight,
    &k_village_day, &k_sunny_day,    &k_dusk_bonds,   &k_ending,
};

}  // namespace

int make_sounds(const char* out_dir)
{
    for (const EffectFile& e : k_effects) {
        std::string path = std::string(out_dir) + "/se/" + e.name;
        // Each take is built, written and freed before the next. write_wave() creates no folders,
        // so se must already exist.
        if (write_wave(path.c_str(), e.make()) != 0) return -1;
    }
    return 0;
}

int make_music(const char* out_dir)
{
    for (const Tune* t : k_tunes) {
        std::string path = std::string(out_dir) + "/bgm/" + t->file;
        if (write_tune(path.c_str(), *t) != 0) return -1;
    }
    return 0;
}
