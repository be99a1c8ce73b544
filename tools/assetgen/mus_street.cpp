// rinbo2, the village-street fight: a driving E minor rock tune, guitar riff and brass lead.
#include "tools/assetgen/mus.h"

namespace {

// Riff (4) - guitar tune (8) - brass tune (8) - riff turned toward B (4).
const char* const k_riff =
    "| E4/8 E4 G4 E4 A4 E4 B4 A4 | G4/8 E4 D4 E4 -/4 D5/8 B4 | C5/8 B4 G4 C5 D5 C5 A4 D5 ";
// Fills bar 4 of the riff; its opening bar line closes the third bar, which k_riff leaves open.
const char* const k_riff_end = "| E5/4' E5/8 D5 B4 A4 G4 F#4 |";
// Replaces k_riff_end at the end of the loop. The D#4 belongs to the B chord that leads back to
// the E of the opening riff.
const char* const k_riff_turn = "| B4/4' B4/8 A4 F#4 D#4 E4 F#4 |";
const char* const k_guitar_tune =
    "| B4/4 E5/8 F#5 G5/4 F#5/8 E5 | F#5/4. D5/8 A4/4 D5 | E5/4 G5/8 E5 C5/4 E5/8 G5"
    "| A5/2. -/8 F#5 | G5/4 F#5/8 E5 B5/4 A5/8 G5 | F#5/4 A5/8 F#5 D5/4 A4"
    "| G5/4. E5/8 C5/4 G5/8 E5 | F#5/4 D#5/8 F#5 B5/4 A5 |";
// Sounds in bars 13 to 20 while the lead guitar rests. In the first bar the "-/4" stretches A5
// from an eighth to 720 ticks.
const char* const k_brass_tune =
    "| A4/8 C5 E5 A5 -/4 G5/8 E5 | F#5/4 D5/8 F#5 A5/4 F#5 | G5/4. D5/8 B4/4 D5"
    "| E5/2 G5/4 B5 | C6/4. B5/8 A5/4 E5 | F#5/4. E5/8 D5/4 A4"
    "| G5/8 E5 C5 E5 G5/4 C6 | B5/2 D#5/4 F#5 |";
// Each chord is both accented and staccato, so a quarter lasts 216 of its 480 ticks. The first
// stab reaches 108 + 10 + 14 = 132 and is clamped to 127.
const char* const k_riff_stabs =
    "| E4+G4+B4/4^' r/4 r/2 | r/1 | C4+E4+G4/4^' r/4 D4+F#4+A4/4^' r/4 ";
// Two clipped eighths of 108 ticks each, then rests to fill the bar that k_riff_stabs leaves to
// it.
const char* const k_stabs_end = "| E4+G4+B4/8^' E4+G4+B4/8^' r/4 r/2 |";
const char* const k_stabs_turn = "| B3+D#4+F#4/8^' B3+D#4+F#4/8^' r/4 r/2 |";
// Silent except in the second half of bars 4 and 8, where the guitar tune stands on D and on B.
const char* const k_tune_stabs =
    "| r/1 | r/1 | r/1 | r/2 D4+F#4+A4/4^' r/4 | r/1 | r/1 | r/1"
    "| r/2 B3+D#4+F#4+A4/4^' r/4 |";
const char* const k_rest4 = "| r/1 | r/1 | r/1 | r/1 |";
const char* const k_rest8 = "| r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1 |";

// Power chords, played as palm-muted eighths by the rhythm guitar.
const char* const k_riff_power = "| E3+B3/1 | E3+B3/1 | C3+G3/2 D3+A3 ";
const char* const k_power_end = "| E3+B3/1 |";
const char* const k_power_turn = "| B2+F#3/1 |";
const char* const k_guitar_power =
    "| E3+B3/1 | D3+A3/1 | C3+G3/1 | D3+A3/1 | E3+B3/1 | D3+A3/1 | C3+G3/1 | B2+F#3/1 |";
const char* const k_brass_power =
    "| A2+E3/1 | D3+A3/1 | G2+D3/1 | E3+B3/1 | A2+E3/1 | D3+A3/1 | C3+G3/1 | B2+F#3/1 |";

const char* const k_beat =
    "K X.....x.X.x..x.. "
    "S ....X.......X... "
    "H x.xxx.xxx.xxx.xx";
// Starts the guitar and brass tunes; the hat gives up its first step to the crash.
const char* const k_beat_crash =
    "K X.....x.X.x..x.. "
    "S ....X.......X... "
    "H ..xxx.xxx.xxx.xx "
    "C X...............";
// Closes all four sections. Snare, then M, then N take over in turn during the second half, after
// the hat has stopped.
const char* const k_fill =
    "K X.....x.X....... "
    "S ....X...XxXx.... "
    "M ............Xx.. "
    "N ..............XX "
    "H x.x.x.x.........";
// Carries the two riff sections, with the O row on the quarters in place of the running H row.
const char* const k_riff_beat =
    "K X.x...x.X.x...x. "
    "S ....X.......X... "
    "O x...x...x...x...";

// name, channel, program, volume, pan, reverb, chorus, velocity, gate %, rhythm, its step,
// transpose, phrases
const Part k_parts[] = {
    {"lead guitar", 0, gm_overdrive_guitar, 127, 70, 40, 10, 110, 88, nullptr, 0, 0,
     {k_riff, k_riff_end, k_guitar_tune, k_rest8, k_riff, k_riff_turn}},
    {"brass", 1, gm_brass, 127, 54, 50, 0, 108, 85, nullptr, 0, 0,
     {k_riff_stabs, k_stabs_end, k_tune_stabs, k_brass_tune, k_riff_stabs, k_stabs_turn}},
    {"rhythm guitar", 2, gm_distortion_guitar, 96, 30, 20, 0, 84, 60, "xxxx xxxx", 240, 0,
     {k_riff_power, k_power_end, k_guitar_power, k_brass_power, k_riff_power,
      k_power_turn}},
    {"bass", 3, gm_pick_bass, 106, 64, 10, 0, 98, 80, "0000 0020", 240, -12,
     {k_riff_power, k_power_end, k_guitar_power, k_brass_power, k_riff_power,
      k_power_turn}},
    {"drums", 9, gm_standard_kit, 100, 64, 25, 0, 100, 100, nullptr, 0, 0,
     {k_riff_beat, k_riff_beat, k_riff_beat, k_fill,
      k_beat_crash, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_fill,
      k_beat_crash, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_fill,
      k_riff_beat, k_riff_beat, k_riff_beat, k_fill}},
};

}  // namespace

// One sharp with the minor flag set is E minor. The 24 bars are 4 + 8 + 8 + 4, and each part's
// phrases follow that division. At -7.7 dB the drums' volume of 100 goes out as 64.
const Tune k_street_fight = {"rinbo2.mid", 160, 4, 4, 1, 1, 24, 120, k_parts,
                             (int)(sizeof k_parts / sizeof k_parts[0]), -7.7};
