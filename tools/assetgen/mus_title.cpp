// 48sere, the title theme: a bright trumpet fanfare in D major over driving rock drums.
#include "tools/assetgen/mus.h"

namespace {

// Four-bar fanfare (D Bb C A), then an eight-bar theme and an eight-bar answer that
// climbs back to the dominant, so the loop restarts on the fanfare's downbeat.
const char* const k_fanfare =
    "| A4/8 D5/16 D5 D5/8 F#5 A5/4 F#5/8 A5 | Bb5/4. A5/8 F5/4 D5"
    "| C6/4. Bb5/8 G5/4 E5 | A5/2 E5/8 F#5 G5 A5 |";
// Played by the trumpet and, through a transpose of 12, by the glockenspiel an octave higher. In
// bar 4 the "-/8" extends G5 to 1200 ticks.
const char* const k_theme =
    "| D5/4 F#5/8 A5 -/4 G5/8 F#5 | E5/4. C#5/8 A4/4 E5 | F#5/4 D5/8 F#5 B5/4 A5/8 F#5"
    "| G5/2 -/8 F#5 E5 D5 | A5/4 F#5/8 A5 D6/4 C#6/8 B5 | C#6/4. B5/8 A5/4 E5"
    "| G5/4 B5 A5 C#6 | D6/2. r/4 |";
const char* const k_answer =
    "| B5/4. A5/8 G5/4 D5 | E5/4 C#5/8 E5 A5/2 | F#5/4. E5/8 C#5/4 A4 | B4/4 D5/8 F#5 B5/2"
    "| D6/4. B5/8 G5/4 B5 | C#6/4. A5/8 E5/4 C#6 | B5/4 G5/8 B5 E5/4 G5"
    "| A5/2 -/8 G5 F#5 E5 |";

// The strings hold these chords. The stabs read a grid of 16 eighths, two bars long with the
// second empty, so they sound in bars 1 and 3 and leave out Bb and A.
const char* const k_fanfare_chords = "| D4+F#4+A4/1 | Bb3+D4+F4/1 | C4+E4+G4/1 | C#4+E4+A4/1 |";
const char* const k_theme_chords =
    "| D4+F#4+A4/1 | C#4+E4+A4/1 | D4+F#4+B4/1 | B3+D4+G4/1 | D4+F#4+A4/1 | C#4+E4+A4/1"
    "| B3+D4+G4/2 C#4+E4+A4 | D4+F#4+A4/1 |";
// The closing chord adds G4 to the A chord, which pulls toward the D that restarts the loop.
const char* const k_answer_chords =
    "| B3+D4+G4/1 | C#4+E4+A4/1 | C#4+F#4+A4/1 | B3+D4+F#4/1 | B3+D4+G4/1 | C#4+E4+A4/1"
    "| B3+E4+G4/1 | C#4+E4+G4+A4/1 |";

// Root then fifth, since the bass picks by position. With "0020 0021", D2+A2 becomes D2 D2 D3 D2
// D2 D2 D3 A2.
const char* const k_fanfare_roots = "| D2+A2/1 | Bb1+F2/1 | C2+G2/1 | A1+E2/1 |";
const char* const k_theme_roots =
    "| D2+A2/1 | A1+E2/1 | B1+F#2/1 | G1+D2/1 | D2+A2/1 | A1+E2/1 | G1+D2/2 A1+E2"
    "| D2+A2/1 |";
const char* const k_answer_roots =
    "| G1+D2/1 | A1+E2/1 | F#1+C#2/1 | B1+F#2/1 | G1+D2/1 | A1+E2/1 | E2+B2/1 | A1+E2/1 |";

// Keeps the glockenspiel silent through the fanfare while its tick still advances, so that k_theme
// enters at bar 5.
const char* const k_rest4 = "| r/1 | r/1 | r/1 | r/1 |";
const char* const k_rest8 = "| r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1 |";

const char* const k_beat =
    "K X.....x.X.x..... "
    "S ....X.......X... "
    "H x.x.x.x.x.x.x.x.";
// Used every four bars from the theme onward; the hat leaves step 0 to the crash.
const char* const k_beat_crash =
    "K X.....x.X.x..... "
    "S ....X.......X... "
    "H ..x.x.x.x.x.x.x. "
    "C X...............";
// From step 8 on, pairs of strokes pass from S through U and L to N, falling in pitch after the
// hat has stopped.
const char* const k_fill =
    "K X.....x.X....... "
    "S ....X...Xx...... "
    "U ..........Xx.... "
    "L ............Xx.. "
    "N ..............XX "
    "H x.x.x.x.........";
// One crash, then a snare line that grows from "o" at 74 through "x" at 98 to "X" at 122, leading
// into bar 2.
const char* const k_fanfare_hit =
    "K X.......X.....x. "
    "S ........o.o.x.xX "
    "C X............... "
    "H ....x...........";

// name, channel, program, volume, pan, reverb, chorus, velocity, gate %, rhythm, its step,
// transpose, phrases
const Part k_parts[] = {
    {"trumpet", 0, gm_trumpet, 120, 64, 50, 0, 100, 92, nullptr, 0, 0,
     {k_fanfare, k_theme, k_answer}},
    {"glockenspiel", 1, gm_glockenspiel, 127, 84, 60, 0, 112, 60, nullptr, 0, 12,
     {k_rest4, k_theme, k_rest8}},
    {"strings", 2, gm_strings, 48, 40, 70, 20, 78, 98, nullptr, 0, 0,
     {k_fanfare_chords, k_theme_chords, k_answer_chords}},
    {"brass stabs", 3, gm_brass, 100, 88, 50, 0, 90, 80, "X--.x.x- ........", 240, 0,
     {k_fanfare_chords, k_theme_chords, k_answer_chords}},
    {"bass", 4, gm_finger_bass, 104, 64, 10, 0, 96, 85, "0020 0021", 240, 0,
     {k_fanfare_roots, k_theme_roots, k_answer_roots}},
    {"drums", 9, gm_standard_kit, 100, 64, 30, 0, 100, 100, nullptr, 0, 0,
     {k_fanfare_hit, k_beat, k_beat, k_fill,
      k_beat_crash, k_beat, k_beat, k_beat, k_beat_crash, k_beat, k_beat, k_fill,
      k_beat_crash, k_beat, k_beat, k_beat, k_beat_crash, k_beat, k_beat, k_fill}},
};

}  // namespace

// Two sharps, major. The 20 bars are 4 + 8 + 8, so a section changed in one part must keep its
// length or change in all parts along with the bar count.
const Tune k_title_theme = {"48sere.mid", 144, 4, 4, 2, 0, 20, 120, k_parts,
                            (int)(sizeof k_parts / sizeof k_parts[0]), -7.2};
