// today_xg, an ordinary day in the village: an easy-going G major clarinet tune.
#include "tools/assetgen/mus.h"

namespace {

// Two eight-bar halves; the second ends on D7 to lead home to G.
const char* const k_tune =
    "| D5/4 B4/8 D5 G5/4 D5 | E5/4. D5/8 B4/4 G4 | C5/8 D5 E5 G5 -/4 E5/8 C5 | D5/2 A4/4 r/4"
    "| B4/8 C5 D5 G5 -/4 F#5/8 E5 | D5/4. B4/8 G4/4 B4 | C5/4 E5 D5 F#4 | G4/2. r/4"
    "| E5/4. F#5/8 G5/4 E5 | F#5/4. E5/8 D5/4 A4 | D5/8 F#5 B5 A5 -/4 F#5/8 D5 | E5/2 B4/4 G4"
    "| C5/8 E5 G5 E5 C6/4 B5/8 A5 | A5/4 F#5/8 D5 A4/4 D5 | C5/4. B4/8 A4/4 E5"
    "| D5/2 C5/8 B4 A4 C5 |";
// The marimba answers in the clarinet's breaths.
const char* const k_answers =
    "| r/1 | r/1 | r/1 | r/2 A5/8' F#5' D5' A4' | r/1 | r/1 | r/1 | r/2 B5/8' G5' D5' B4'"
    "| r/1 | r/1 | r/1 | r/2 G5/8' E5' B4' G4' | r/1 | r/1 | r/1 | r/1 |";
const char* const k_chords =
    "| G2+D3+G3+B3/1 | E2+B2+E3+G3/1 | C3+G3+C4+E4/1 | D3+A3+D4+F#4/1 | G2+D3+G3+B3/1"
    "| E2+B2+E3+G3/1 | A2+E3+A3+C4/2 D3+A3+D4+F#4 | G2+D3+G3+B3/1"
    "| C3+G3+C4+E4/1 | D3+A3+D4+F#4/1 | B2+F#3+B3+D4/1 | E2+B2+E3+G3/1 | C3+G3+C4+E4/1"
    "| D3+A3+D4+F#4/1 | A2+E3+A3+C4/1 | D3+A3+C4+F#4/1 |";
const char* const k_roots =
    "| G2+D2/1 | E2+B1/1 | C2+G2/1 | D2+A2/1 | G2+D2/1 | E2+B1/1 | A1+E2/2 D2+A2 | G2+D2/1"
    "| C2+G2/1 | D2+A2/1 | B1+F#2/1 | E2+B1/1 | C2+G2/1 | D2+A2/1 | A1+E2/1 | D2+A2/1 |";

const char* const k_beat =
    "K x.....o.x....... "
    "R ....x.......x... "
    "A o.g.o.g.o.g.o.g.";
const char* const k_beat_end =
    "K x.....o.x....... "
    "R ....x.......x.x. "
    "A o.g.o.g.o.g.o.g. "
    "G x...............";

// name, channel, program, volume, pan, reverb, chorus, velocity, gate %, rhythm, its step,
// transpose, phrases
const Part k_parts[] = {
    {"clarinet", 0, gm_clarinet, 116, 64, 50, 0, 90, 90, nullptr, 0, 0, {k_tune}},
    {"marimba", 1, gm_marimba, 127, 90, 50, 0, 100, 80, nullptr, 0, 0, {k_answers}},
    {"guitar", 2, gm_nylon_guitar, 110, 40, 50, 0, 90, 95, "0213 0213", 240, 0, {k_chords}},
    {"bass", 3, gm_acoustic_bass, 120, 64, 20, 0, 90, 85, "0--01---", 240, 0, {k_roots}},
    {"drums", 9, gm_standard_kit, 127, 64, 30, 0, 90, 100, nullptr, 0, 0,
     {k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat_end,
      k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat_end}},
};

}  // namespace

const Tune k_village_day = {"today_xg.mid", 112, 4, 4, 1, 0, 16, 120, k_parts,
                            (int)(sizeof k_parts / sizeof k_parts[0]), -4.1};
