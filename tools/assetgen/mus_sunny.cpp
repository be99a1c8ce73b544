// hare, sunny weather and a new friend: a pastoral A major 6/8 for oboe, flute and harp.
#include "tools/assetgen/mus.h"

namespace {

// Eight bars, eight more that rise, four that turn on E back to A.
const char* const k_oboe =
    "| E5/4. C#5/8 D5 E5 | B4/4 E5/8 G#5/4 E5/8 | A5/4 F#5/8 C#5/4 F#5/8 | F#5/4. E5/4 D5/8"
    "| C#5/4 E5/8 A5/4 G#5/8 | F#5/4. A5 | D5/4 F#5/8 E5/4 D5/8 | C#5/2."
    "| A5/4 F#5/8 A5/4 D6/8 | C#6/4. B5/4 A5/8 | B5/4 F#5/8 D5/4 F#5/8 | A5/4. C#5"
    "| D5/4 F#5/8 A5/4 F#5/8 | E5/4 C#5/8 A4/4 C#5/8 | D5/4 C#5/8 B4/4 D5/8 | E5/2."
    "| E5/8 A5 C#6 B5/4 A5/8 | F#5/4. D5/4 F#5/8 | E5/4 D5/8 B4/4 D5/8 | E5/4. r/4 D5/8 |";
// Waits four bars, then holds long notes above the oboe. A dotted half fills a whole 6/8 bar of
// 1440 ticks.
const char* const k_flute =
    "| r/2. | r/2. | r/2. | r/2. | E6/2. | F#6/2. | F#6/4. E6 | E6/2."
    "| D6/2. | C#6/2. | D6/2. | C#6/2. | F#6/4. E6 | E6/2. | D6/4. B5 | B5/2."
    "| r/2. | A5/4. F#5 | F#5/2. | G#5/2. |";
// Four notes to a chord, lowest first, read in two ways: the strings hold them, while the harp's
// grid "012321" runs up and down, so bar 1 gives A3 C#4 E4 A4 E4 C#4. The last chord has D4 on top
// instead of E4, which pulls back to A.
const char* const k_chords =
    "| A3+C#4+E4+A4/2. | E3+G#3+B3+E4/2. | F#3+A3+C#4+F#4/2. | D3+F#3+A3+D4/2."
    "| A3+C#4+E4+A4/2. | D3+F#3+A3+D4/2. | B2+D3+F#3+B3/4. E3+G#3+B3+E4 | A3+C#4+E4+A4/2."
    "| D3+F#3+A3+D4/2. | A3+C#4+E4+A4/2. | B2+D3+F#3+B3/2. | F#3+A3+C#4+F#4/2."
    "| D3+F#3+A3+D4/2. | A3+C#4+E4+A4/2. | B2+D3+F#3+B3/2. | E3+G#3+B3+E4/2."
    "| A3+C#4+E4+A4/2. | D3+F#3+A3+D4/2. | B2+D3+F#3+B3/2. | E3+G#3+B3+D4/2. |";
// The bass grid "0..1.." takes the first pitch on cell 0 and the second on cell 3. In bar 7 the
// chord changes at cell 3, so E2+B2 contributes its B2.
const char* const k_roots =
    "| A2+E3/2. | E2+B2/2. | F#2+C#3/2. | D2+A2/2. | A2+E3/2. | D2+A2/2. | B1+F#2/4. E2+B2"
    "| A2+E3/2. | D2+A2/2. | A2+E3/2. | B1+F#2/2. | F#2+C#3/2. | D2+A2/2. | A2+E3/2."
    "| B1+F#2/2. | E2+B2/2. | A2+E3/2. | D2+A2/2. | B1+F#2/2. | E2+B2/2. |";

// Six steps of 240 ticks fill the bar. The T row strikes nothing, yet must still have six steps to
// match the other row.
const char* const k_lilt =
    "A o.go.g "
    "T ......";
// Marks the start of each four-bar group with one stroke on the downbeat.
const char* const k_lilt_bell =
    "A o.go.g "
    "G x.....";
// Fourth bar of each group: two strokes, the second louder, lead into the next downbeat.
const char* const k_lilt_turn =
    "A o.go.g "
    "T ...o.x";

// name, channel, program, volume, pan, reverb, chorus, velocity, gate %, rhythm, its step,
// transpose, phrases
const Part k_parts[] = {
    {"oboe", 0, gm_oboe, 112, 60, 55, 0, 88, 92, nullptr, 0, 0, {k_oboe}},
    {"flute", 1, gm_flute, 95, 80, 60, 0, 76, 97, nullptr, 0, 0, {k_flute}},
    {"harp", 2, gm_harp, 104, 44, 60, 0, 78, 98, "012321", 240, 0, {k_chords}},
    {"strings", 3, gm_slow_strings, 60, 64, 70, 20, 66, 98, nullptr, 0, 0, {k_chords}},
    {"bass", 4, gm_pizzicato, 96, 64, 40, 0, 88, 80, "0..1..", 240, 0, {k_roots}},
    {"percussion", 9, gm_standard_kit, 110, 64, 40, 0, 80, 100, nullptr, 0, 0,
     {k_lilt_bell, k_lilt, k_lilt, k_lilt_turn, k_lilt_bell, k_lilt, k_lilt, k_lilt_turn,
      k_lilt_bell, k_lilt, k_lilt, k_lilt_turn, k_lilt_bell, k_lilt, k_lilt, k_lilt_turn,
      k_lilt_bell, k_lilt, k_lilt, k_lilt_turn}},
};

}  // namespace

// The tempo counts quarters even in 6/8, so 114 amounts to 76 dotted-quarter beats a minute. Three
// sharps, major; 20 bars. The drum step is an eighth, 240 ticks, because the grids have six steps
// to a bar.
const Tune k_sunny_day = {"hare.mid", 114, 6, 8, 3, 0, 20, 240, k_parts,
                          (int)(sizeof k_parts / sizeof k_parts[0]), -5.9};
