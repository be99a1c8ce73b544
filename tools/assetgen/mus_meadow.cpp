// rinbo3, the meadow fight: a quick, bouncy F major romp on xylophone, pizzicato and tuba.
#include "tools/assetgen/mus.h"

namespace {

// Tune (8), tune again with a turn (8), a clarinet middle (8) that swings back to F.
const char* const k_hop =
    "| C5/8 F5 A5 F5 C6/4 A5 | G5/8 E5 C5 E5 G5/4 r/4 "
    "| Bb5/8 A5 G5 D5 Bb4 D5 G5/4 | E5/8 G5 C6 Bb5 A5 G5 E5/4"
    "| F5/8 A5 C6 A5 F6/4 C6 | D6/8 C6 Bb5 F5 D5/4 F5 |";
// Supplies the last two bars of the eight-bar tune, since k_hop holds six. Both strings have a bar
// line at the join; the doubled mark passes because render_line merely checks that the tick sits
// on a bar.
const char* const k_hop_close = "| G5/8 Bb5 D6 Bb5 C6 Bb5 G5 E5 | F5/4 A5/8 C6 F6/4 r/4 |";
// Takes the place of k_hop_close the second time round. The last bar ends on E5 G5 C6, which needs
// the C chord that k_hop_turn_chords puts in that half, so change them together.
const char* const k_hop_turn = "| Bb5/8 D6 Bb5 G5 E5 G5 C6/4 | A5/8 F5 C5 F5 E5 G5 C6/4 |";
const char* const k_middle =
    "| D5/4 F5/8 D5 Bb4/4 D5 | C5/4 A4/8 C5 F5/2 | D5/4 Bb4/8 D5 G5/4 F5/8 D5"
    "| F5/4. E5/8 D5/4 A4 | Bb4/8 D5 F5 Bb5 -/4 A5/8 G5 | A5/4 F5/8 C5 A4/4 C5"
    "| B4/4 D5/8 G5 F5/4 D5 | E5/4 G5/8 E5 C5 D5 E5 G5 |";
// Enters in the second half of bars 2, 4 and 6, leaving the rest of the middle to the clarinet.
const char* const k_middle_pops =
    "| r/1 | r/2 A5/8 C6 F6/4 | r/1 | r/2 F5/8 A5 D6/4 | r/1 | r/2 C6/8 A5 F5/4"
    "| r/1 | r/1 |";
const char* const k_clarinet_hold =
    "| A4/1 | G4/1 | Bb4/1 | G4/2 Bb4 | A4/1 | D5/1 | D5/2 E5 | F5/2 E5 |";
// Rests still advance the tick, and render_part rejects a part whose phrases do not add up to the
// loop, so silence has to be written out.
const char* const k_rest8 = "| r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1 |";

// One chord a bar (two where the harmony turns), for pizzicato and tuba alike.
const char* const k_hop_chords =
    "| F4+A4+C5/1 | E4+G4+C5/1 | D4+G4+Bb4/1 | E4+G4+Bb4+C5/1 | F4+A4+C5/1 | D4+F4+Bb4/1"
    "| D4+G4+Bb4/2 E4+G4+C5 | F4+A4+C5/1 |";
const char* const k_hop_turn_chords =
    "| F4+A4+C5/1 | E4+G4+C5/1 | D4+G4+Bb4/1 | E4+G4+Bb4+C5/1 | F4+A4+C5/1 | D4+F4+Bb4/1"
    "| D4+G4+Bb4/2 E4+G4+C5 | F4+A4+C5/2 E4+G4+C5 |";
const char* const k_middle_chords =
    "| D4+F4+Bb4/1 | F4+A4+C5/1 | D4+G4+Bb4/1 | D4+F4+A4/1 | D4+F4+Bb4/1 | F4+A4+C5/1"
    "| D4+G4+B4/1 | E4+G4+Bb4+C5/1 |";
// Root first, fifth second: the tuba's grid "0.1. 0.1." picks pitches by position, so bar 1 sounds
// F2, C3, F2, C3.
const char* const k_hop_roots =
    "| F2+C3/1 | C2+G2/1 | G2+D3/1 | C2+G2/1 | F2+C3/1 | Bb1+F2/1 | G2+D3/2 C2+G2 | F2+C3/1 |";
const char* const k_hop_turn_roots =
    "| F2+C3/1 | C2+G2/1 | G2+D3/1 | C2+G2/1 | F2+C3/1 | Bb1+F2/1 | G2+D3/2 C2+G2"
    "| F2+C3/2 C2+G2 |";
const char* const k_middle_roots =
    "| Bb1+F2/1 | F2+C3/1 | G2+D3/1 | D2+A2/1 | Bb1+F2/1 | F2+C3/1 | G2+D3/1 | C2+G2/1 |";

// Sixteen steps of 120 ticks fill one 4/4 bar of 1920 ticks. The rows sound together and must be
// equally long.
const char* const k_beat =
    "K X.......x.x..... "
    "R ....x.......x... "
    "H x.x.x.x.x.x.x.x. "
    "V ..........x...x.";
// Opens the first two eight-bar sections; the hat skips step 0 to leave the crash alone on top.
const char* const k_beat_crash =
    "K X.......x.x..... "
    "R ....x.......x... "
    "H ..x.x.x.x.x.x.x. "
    "C X...............";
const char* const k_fill =
    "K X.......x....... "
    "R ....x........... "
    "U ........x.x..... "
    "M ............x.x. "
    "S ..............xX "
    "H x.x.x.x.........";
const char* const k_middle_beat =
    "K X.......X....... "
    "S ....o.......o... "
    "T x.x.x.x.x.x.x.x. "
    "Q ...x.....x..x...";

// name, channel, program, volume, pan, reverb, chorus, velocity, gate %, rhythm, its step,
// transpose, phrases
const Part k_parts[] = {
    {"xylophone", 0, gm_xylophone, 127, 72, 40, 0, 115, 90, nullptr, 0, 0,
     {k_hop, k_hop_close, k_hop, k_hop_turn, k_middle_pops}},
    {"piccolo", 4, gm_piccolo, 90, 90, 50, 0, 96, 55, nullptr, 0, 0,
     {k_hop, k_hop_close, k_hop, k_hop_turn, k_rest8}},
    {"clarinet", 1, gm_clarinet, 96, 52, 50, 0, 90, 88, nullptr, 0, 0,
     {k_rest8, k_clarinet_hold, k_middle}},
    {"pizzicato", 2, gm_pizzicato, 110, 40, 40, 0, 100, 80, ".x.x .x.x", 240, 0,
     {k_hop_chords, k_hop_turn_chords, k_middle_chords}},
    {"tuba", 3, gm_tuba, 120, 64, 20, 0, 108, 70, "0.1. 0.1.", 240, 0,
     {k_hop_roots, k_hop_turn_roots, k_middle_roots}},
    {"drums", 9, gm_standard_kit, 120, 64, 30, 0, 100, 100, nullptr, 0, 0,
     {k_beat_crash, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_fill,
      k_beat_crash, k_beat, k_beat, k_beat, k_beat, k_beat, k_beat, k_fill,
      k_middle_beat, k_middle_beat, k_middle_beat, k_middle_beat,
      k_middle_beat, k_middle_beat, k_middle_beat, k_fill}},
};

}  // namespace

// One flat, major, 24 bars: three sections of eight, which the phrases of each part must fill. The
// level of -6.1 dB turns the xylophone's volume of 127 into 89.
const Tune k_meadow_fight = {"rinbo3.mid", 176, 4, 4, -1, 0, 24, 120, k_parts,
                             (int)(sizeof k_parts / sizeof k_parts[0]), -6.1};
