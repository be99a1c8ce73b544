// ai, bonds and a stranger at dusk: a slow, tender E-flat major piano song with strings.
#include "tools/assetgen/mus.h"

namespace {

// Twelve bars; the voices join for the last four, which close on B-flat to begin again.
const char* const k_melody =
    "| G5/4. F5/8 Eb5/4 Bb4 | F5/2 D5/4 Bb4 | Eb5/4. D5/8 C5/4 G5 | Ab5/2 G5/4 Eb5"
    "| D5/4. Eb5/8 F5/4 G5 | Eb5/2 C5/4 Ab4 | F5/4. G5/8 Ab5/4 C6 | Bb5/2. r/4"
    "| C6/4. Bb5/8 G5/4 Eb5 | Ab5/4. G5/8 F5/4 Eb5 | Ab5/4. G5/8 F5/4 D5 | Eb5/2 D5/4 F5 |";
const char* const k_chords =
    "| Eb3+Bb3+Eb4+G4/1 | D3+Bb3+D4+F4/1 | C3+G3+C4+Eb4/1 | Ab2+Eb3+Ab3+C4/1"
    "| G2+D3+G3+Bb3/1 | Ab2+Eb3+Ab3+C4/1 | F2+C3+F3+Ab3/1 | Bb2+F3+Bb3+D4/1"
    "| C3+G3+C4+Eb4/1 | Ab2+Eb3+Ab3+C4/1 | F2+C3+F3+Ab3/2 Bb2+F3+Bb3+D4 | Bb2+F3+Bb3+D4/1 |";
const char* const k_pad =
    "| G3+Bb3+Eb4/1 | F3+Bb3+D4/1 | G3+C4+Eb4/1 | Ab3+C4+Eb4/1 | G3+Bb3+D4/1 | Ab3+C4+Eb4/1"
    "| F3+Ab3+C4/1 | F3+Bb3+D4/1 | G3+C4+Eb4/1 | Ab3+C4+Eb4/1 | F3+Ab3+C4/2 F3+Bb3+D4"
    "| F3+Bb3+Eb4/2 F3+Bb3+D4 |";
const char* const k_cello =
    "| Eb3/1 | D3/1 | C3/1 | Ab2/1 | G2/1 | Ab2/1 | F2/1 | Bb2/2 D3 | C3/1 | Ab2/1"
    "| F2/2 Bb2 | Bb2/2 Bb2 |";
const char* const k_voices =
    "| r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1"
    "| Eb4+G4/1 | Eb4+Ab4/1 | F4+Ab4/2 F4+Bb4 | F4+Bb4/1 |";

const char* const k_quiet = "G ................";
const char* const k_chime = "G x...............";

// name, channel, program, volume, pan, reverb, chorus, velocity, gate %, rhythm, its step,
// transpose, phrases
const Part k_parts[] = {
    {"piano", 0, gm_piano, 127, 70, 60, 0, 108, 95, nullptr, 0, 0, {k_melody}},
    {"piano arpeggio", 1, gm_piano, 116, 54, 60, 0, 80, 100, "0123 2123", 240, 0,
     {k_chords}},
    {"strings", 2, gm_slow_strings, 80, 40, 80, 20, 66, 98, nullptr, 0, 0, {k_pad}},
    {"cello", 3, gm_cello, 84, 84, 60, 0, 72, 98, nullptr, 0, 0, {k_cello}},
    {"voices", 4, gm_voice_oohs, 112, 64, 90, 0, 64, 98, nullptr, 0, 0, {k_voices}},
    {"chimes", 9, gm_standard_kit, 100, 64, 90, 0, 70, 100, nullptr, 0, 0,
     {k_chime, k_quiet, k_quiet, k_quiet, k_chime, k_quiet, k_quiet, k_quiet, k_chime,
      k_quiet, k_quiet, k_quiet}},
};

}  // namespace

const Tune k_dusk_bonds = {"ai.mid", 72, 4, 4, -3, 0, 12, 120, k_parts,
                           (int)(sizeof k_parts / sizeof k_parts[0]), 0.0};
