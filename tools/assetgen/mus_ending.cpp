// loop007, the ending: a warm B-flat major string song with a wistful borrowed minor.
#include "tools/assetgen/mus.h"

namespace {

// Two eight-bar halves; E-flat minor (bars 6 and 15) is the look back, F7 the way home.
const char* const k_melody =
    "| D5/4 F5 Bb5/4. A5/8 | A5/4. G5/8 F5/2 | G5/4 Bb5 D6/4. C6/8 | Bb5/2 G5/4 Eb5"
    "| F5/4. G5/8 F5/4 D5 | Gb5/4. F5/8 Eb5/4 Bb4 | C5/4 Eb5 F5 A5 | Bb5/2. r/4"
    "| G5/4. F5/8 Eb5/4 G5 | A5/4. G5/8 F5/4 C6 | D6/4. C6/8 A5/4 F5 | Bb5/2 G5/4 D5"
    "| Eb5/4 G5 Bb5 Eb6 | D6/4. C6/8 A5/4 F5 | Bb5/4. Gb5/8 Eb5/2 | F5/2. Eb5/8 C5 |";
// Long notes under the melody. A length carries over until the next one, so G4 in bar 4 is also a
// half note.
const char* const k_horn =
    "| D4/1 | C4/1 | D4/1 | Eb4/2 G4 | F4/1 | Gb4/1 | G4/2 A4 | F4/1"
    "| Bb4/1 | A4/1 | A4/1 | Bb4/2 G4 | G4/1 | A4/1 | Bb4/1 | A4/1 |";
// Struck through the piano's eighth-note grid on steps 0, 3 and 6. In bar 7 the first two strikes
// get the C minor chord and the third gets F.
const char* const k_chords =
    "| Bb3+D4+F4/1 | A3+C4+F4/1 | G3+Bb3+D4/1 | G3+Bb3+Eb4/1 | Bb3+D4+F4/1 | Bb3+Eb4+Gb4/1"
    "| C4+Eb4+G4/2 C4+F4+A4 | Bb3+D4+F4/1"
    "| Bb3+Eb4+G4/1 | A3+C4+F4/1 | A3+D4+F4/1 | G3+Bb3+D4/1 | Bb3+Eb4+G4/1 | A3+C4+F4/1"
    "| Bb3+Eb4+Gb4/1 | A3+C4+Eb4+F4/1 |";
// Root and fifth, for the bass grid to pick as tones 0 and 1. Bar 7 gives C2 C2, then C3 F2.
const char* const k_roots =
    "| Bb1+F2/1 | F2+C3/1 | G1+D2/1 | Eb2+Bb2/1 | Bb1+F2/1 | Eb2+Bb2/1 | C2+G2/2 F2+C3"
    "| Bb1+F2/1 | Eb2+Bb2/1 | F2+C3/1 | D2+A2/1 | G1+D2/1 | Eb2+Bb2/1 | F2+C3/1"
    "| Eb2+Bb2/1 | F2+C3/1 |";
// The figure fills the second half of bars 1, 5, 9 and 13, with tones of the chord below it:
// B-flat, then E-flat.
const char* const k_sparkle =
    "| r/2 F6/8' D6' Bb5/4' | r/1 | r/1 | r/1 | r/2 F6/8' D6' Bb5/4' | r/1 | r/1 | r/1"
    "| r/2 G6/8' Eb6' Bb5/4' | r/1 | r/1 | r/1 | r/2 G6/8' Eb6' Bb5/4' | r/1 | r/1 | r/1 |";

// Sixteen steps of 120 ticks make one 4/4 bar. The space ending each string keeps the joined rows
// apart.
const char* const k_beat =
    "K X.......x.x..... "
    "S ....x.......x... "
    "H x.x.x.x.x.x.x.x. "
    "T ....o.......o...";
// The hat leaves out its first stroke to make room for the crash.
const char* const k_beat_crash =
    "K X.......x.x..... "
    "S ....x.......x... "
    "H ..x.x.x.x.x.x.x. "
    "C X...............";
// Ends each half; the hat stops after step 6, where the toms take over.
const char* const k_fill =
    "K X.......x....... "
    "S ....x.....o.x.xx "
    "M ........x....... "
    "L ..........x..... "
    "H x.x.x.x.........";

// name, channel, program, volume, pan, reverb, chorus, velocity, gate %, rhythm, its step,
// transpose, phrases
const Part k_parts[] = {
    {"strings", 0, gm_strings, 84, 64, 70, 20, 92, 97, nullptr, 0, 0, {k_melody}},
    {"horn", 1, gm_french_horn, 100, 44, 60, 0, 80, 96, nullptr, 0, 0, {k_horn}},
    {"piano", 2, gm_piano, 120, 84, 50, 0, 90, 90, "x..x ..x.", 240, 0, {k_chords}},
    {"bass", 3, gm_finger_bass, 110, 64, 20, 0, 90, 85, "0--0 1-0-", 240, 0, {k_roots}},
    {"glockenspiel", 4, gm_glockenspiel, 127, 90, 70, 0, 110, 80, nullptr, 0, 0, {k_sparkle}},
    {"drums", 9, gm_standard_kit, 110, 64, 40, 0, 90, 100, nullptr, 0, 0,
     {k_beat_crash, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_fill,
      k_beat_crash, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_fill}},
};

}  // namespace

// Sixteen bars of 1920 ticks last about 42 seconds at 92 beats a minute.
const Tune k_ending = {"loop007.mid", 92, 4, 4, -2, 0, 16, 120, k_parts,
                       (int)(sizeof k_parts / sizeof k_parts[0]), -8.0};
