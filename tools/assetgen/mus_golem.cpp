// motome, the golem fight: C minor, a brass call over churning strings, taiko and toms.
#include "tools/assetgen/mus.h"

namespace {

// Call (8), a darker Phrygian answer on Db (8), then the climb to the top (8); every
// section ends on G so the loop falls back into C minor.
const char* const k_call =
    "| C5/4. G4/8 C5/4 D5 | Eb5/2 D5/4 G4 | C5/4. Ab4/8 Eb5/4 C5 | D5/2 F5/4 D5"
    "| G5/4. F5/8 Eb5/4 D5 | Eb5/4 C5 G4/2 | Ab4/4 C5 Eb5 Ab5 | G5/2 F5/4 D5 |";
// Eight bars, like each section, ending on B natural, the leading tone back to C.
const char* const k_answer =
    "| F5/4. G5/8 Ab5/4 F5 | G5/2 Eb5/4 C5 | Db5/4. F5/8 Ab5/4 F5 | Eb5/2 C5"
    "| F5/4 Ab5 C6 Ab5 | G5/4. Eb5/8 C5/2 | F5/4 Db5 Ab4 Db5 | D5/2 B4 |";
// Repeated eighths push the line up to its peak, D6 in the sixth bar.
const char* const k_climb =
    "| G5/8 G5 G5 Ab5 G5/4 Eb5 | F5/8 F5 F5 G5 F5/4 D5 | Eb5/8 Eb5 Eb5 F5 Eb5/4 C5"
    "| D5/4 B4 G4 B4 | C6/4. Bb5/8 G5/4 Eb5 | D6/4. C6/8 Bb5/4 F5 | C6/4 Ab5 Eb5 C5"
    "| B4/4 D5 F5 D5 |";

// Three tones each, for the strings' 0121 figure: C minor runs C3 Eb3 G3 Eb3.
const char* const k_call_chords =
    "| C3+Eb3+G3/1 | C3+Eb3+G3/1 | C3+Eb3+Ab3/1 | D3+F3+Bb3/1 | C3+Eb3+G3/1 | C3+Eb3+G3/1"
    "| C3+Eb3+Ab3/1 | B2+D3+G3/1 |";
const char* const k_answer_chords =
    "| C3+F3+Ab3/1 | C3+Eb3+G3/1 | Db3+F3+Ab3/1 | C3+Eb3+Ab3/1 | C3+F3+Ab3/1 | C3+Eb3+G3/1"
    "| Db3+F3+Ab3/1 | B2+D3+G3/1 |";
const char* const k_climb_chords =
    "| C3+Eb3+G3/1 | D3+F3+Bb3/1 | C3+Eb3+Ab3/1 | B2+D3+G3/1 | C3+Eb3+G3/1 | D3+F3+Bb3/1"
    "| C3+Eb3+Ab3/1 | B2+D3+G3/1 |";

// Root and fifth, shared by two parts. The guitar strikes both an octave higher, C3 and G3 for C2
// and G2; the bass picks single tones, with the fifth only on the last sixteenth.
const char* const k_call_power =
    "| C2+G2/1 | C2+G2/1 | Ab1+Eb2/1 | Bb1+F2/1 | C2+G2/1 | C2+G2/1 | Ab1+Eb2/1 | G1+D2/1 |";
const char* const k_answer_power =
    "| F1+C2/1 | C2+G2/1 | Db2+Ab2/1 | Ab1+Eb2/1 | F1+C2/1 | C2+G2/1 | Db2+Ab2/1 | G1+D2/1 |";
const char* const k_climb_power =
    "| C2+G2/1 | Bb1+F2/1 | Ab1+Eb2/1 | G1+D2/1 | C2+G2/1 | Bb1+F2/1 | Ab1+Eb2/1 | G1+D2/1 |";

// The same chords as k_answer_chords an octave higher, so a change of harmony belongs in both.
const char* const k_choir_answer =
    "| C4+F4+Ab4/1 | C4+Eb4+G4/1 | Db4+F4+Ab4/1 | C4+Eb4+Ab4/1 | C4+F4+Ab4/1 | C4+Eb4+G4/1"
    "| Db4+F4+Ab4/1 | B3+D4+G4/1 |";
// Follows k_climb_chords an octave up for four bars. After that C minor, A-flat and G move to
// higher positions, which brings the top voice up to C5.
const char* const k_choir_climb =
    "| C4+Eb4+G4/1 | D4+F4+Bb4/1 | C4+Eb4+Ab4/1 | B3+D4+G4/1 | Eb4+G4+C5/1 | D4+F4+Bb4/1"
    "| Eb4+Ab4+C5/1 | D4+G4+B4/1 |";
// Written rests are needed because a part must fill all 24 bars, even where it is silent.
const char* const k_rest8 = "| r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1 | r/1 |";

// Three bars of the beat on C, then a roll on G into the next four.
const char* const k_taiko =
    "| C3/4^ r/8 C3/8 r/4 C3/8 C3 | C3/4^ r/8 C3/8 r/4 C3/8 C3 | C3/4^ r/8 C3/8 r/4 C3/8 C3"
    "| G2/8^ G2 G2 G2 G2/16 G2 G2 G2 G2/4^ |";
// Each bar opens on the root of the power chord; four strokes on G lead into the next section.
const char* const k_timpani_call =
    "| C3/2^ G2 | C3/1 | Ab2/2^ Eb3 | Bb2/1 | C3/2^ G2 | C3/1 | Ab2/2^ Eb3 | G2/4^ G2 G2 G2 |";
const char* const k_timpani_climb =
    "| C3/2^ G2 | Bb2/1 | Ab2/2^ Eb3 | G2/4^ G2 G2 G2 | C3/2^ G2 | Bb2/1 | Ab2/2^ Eb3"
    "| G2/8 G2 G2 G2 G2/4^ G2 |";
const char* const k_timpani_answer =
    "| F2/2^ C3 | C3/1 | Db3/2^ Ab2 | Ab2/1 | F2/2^ C3 | C3/1 | Db3/2^ Ab2"
    "| G2/8 G2 G2 G2 G2/4^ G2 |";

// The kick has the same rhythm as the guitar grid, steps 0, 3, 6, 8, 11 and 13, so change them
// together.
const char* const k_beat =
    "K X..x..x.X..x.x.. "
    "S ....X.......X... "
    "H x.x.x.x.x.x.x.x. "
    "C X...............";
// The beat without its crash, with two soft snare strokes leading into the next bar.
const char* const k_beat_b =
    "K X..x..x.X..x.x.. "
    "S ....X.......X.oo "
    "H x.x.x.x.x.x.x.x.";
// Low and floor tom each come every six steps (0, 6, 12 and 2, 8, 14), pulling against the ride on
// the quarters.
const char* const k_toms =
    "K X..x..x.X..x.x.. "
    "S ....X.......X... "
    "L x.....x.....x... "
    "N ..x.....x.....x. "
    "Y x...x...x...x...";
// The kick plays all sixteen steps, with a crash on each quarter.
const char* const k_double =
    "K xxxxxxxxxxxxxxxx "
    "S ....X.......X... "
    "C X...x...x...x...";
// Closes each eight-bar section, with the toms falling from high to floor over steps 8 to 15.
const char* const k_fill =
    "K X.x.X.x.X....... "
    "S ....X..XX.XX.... "
    "U ........X....... "
    "M ..........XX.... "
    "L ............XX.. "
    "N ..............XX";

// name, channel, program, volume, pan, reverb, chorus, velocity, gate %, rhythm, its step,
// transpose, phrases
const Part k_parts[] = {
    {"brass", 0, gm_brass, 127, 64, 45, 0, 108, 90, nullptr, 0, 0,
     {k_call, k_answer, k_climb}},
    {"strings", 1, gm_strings, 62, 40, 40, 0, 86, 85, "0121 0121", 120, 0,
     {k_call_chords, k_answer_chords, k_climb_chords}},
    {"guitar", 2, gm_distortion_guitar, 100, 88, 20, 0, 90, 55, "X..x..x.X..x.x..", 120, 12,
     {k_call_power, k_answer_power, k_climb_power}},
    {"bass", 3, gm_finger_bass, 108, 64, 10, 0, 100, 80, "0..0..0.0..0.0.1", 120, 0,
     {k_call_power, k_answer_power, k_climb_power}},
    {"choir", 4, gm_choir, 84, 64, 70, 0, 84, 97, nullptr, 0, 0,
     {k_rest8, k_choir_answer, k_choir_climb}},
    {"timpani", 5, gm_timpani, 100, 50, 40, 0, 104, 90, nullptr, 0, 0,
     {k_timpani_call, k_timpani_answer, k_timpani_climb}},
    {"taiko", 6, gm_taiko, 90, 78, 40, 0, 108, 90, nullptr, 0, 0,
     {k_taiko, k_taiko, k_taiko, k_taiko, k_taiko, k_taiko}},
    {"drums", 9, gm_standard_kit, 108, 64, 30, 0, 100, 100, nullptr, 0, 0,
     {k_beat, k_beat_b, k_beat_b, k_beat_b, k_beat, k_beat_b, k_beat_b, k_fill,
      k_toms, k_toms, k_toms, k_toms, k_toms, k_toms, k_toms, k_fill,
      k_double, k_double, k_double, k_double, k_double, k_double, k_double, k_fill}},
};

}  // namespace

// Three sections of eight bars make the 24, about 38 seconds at 152 beats a minute. A longer
// section needs the same bars added in all eight parts as well as here.
const Tune k_golem_fight = {"motome.mid", 152, 4, 4, -3, 1, 24, 120, k_parts,
                            (int)(sizeof k_parts / sizeof k_parts[0]), -9.3};
