// Shared kit of the music generator: tune tables and the Standard MIDI writer.
#pragma once
#include <cstdint>
#include <vector>

constexpr int k_ppq = 480;  // ticks per quarter note

// General MIDI programs (0-based, as sent in the program change).
enum GmProgram {
    gm_piano = 0, gm_bright_piano = 1, gm_electric_piano = 4, gm_celesta = 8,
    gm_glockenspiel = 9, gm_music_box = 10, gm_vibraphone = 11, gm_marimba = 12,
    gm_xylophone = 13, gm_accordion = 21, gm_nylon_guitar = 24, gm_steel_guitar = 25,
    gm_clean_guitar = 27, gm_muted_guitar = 28, gm_overdrive_guitar = 29,
    gm_distortion_guitar = 30, gm_acoustic_bass = 32, gm_finger_bass = 33,
    gm_pick_bass = 34, gm_slap_bass = 36, gm_synth_bass = 38, gm_violin = 40, gm_cello = 42,
    gm_contrabass = 43, gm_tremolo_strings = 44, gm_pizzicato = 45, gm_harp = 46,
    gm_timpani = 47, gm_strings = 48, gm_slow_strings = 49, gm_choir = 52, gm_voice_oohs = 53,
    gm_orchestra_hit = 55, gm_trumpet = 56, gm_trombone = 57, gm_tuba = 58,
    gm_french_horn = 60, gm_brass = 61, gm_synth_brass = 62, gm_alto_sax = 65,
    gm_oboe = 68, gm_clarinet = 71, gm_piccolo = 72, gm_flute = 73, gm_recorder = 74,
    gm_pan_flute = 75, gm_ocarina = 79, gm_square_lead = 80, gm_saw_lead = 81,
    gm_warm_pad = 89, gm_fiddle = 110, gm_taiko = 116, gm_standard_kit = 0,
};

// One instrument's line through the whole loop. Melodic phrases are written as tokens:
//   C5/8   a note (scientific pitch, C4 = 60) lasting 1/8 of a whole note; "/4." dots it,
//          "/12" and "/6" are triplet eighths and quarters; without "/N" the last length
//   D4+F#4+A4/2   a chord       r/4   a rest       -/4   holds what sounded before
//   '  after a note: staccato   ^  after a note: accented   |  bar line (checked)
// When `rhythm` is set, each chord is played through that grid instead, one character
// per `rhythm_step` ticks counted from the bar: x or X strikes the whole chord (X louder),
// 0..9 one chord tone (past the top they climb by octaves), - holds, . is silent.
// Drum phrases (channel 9) are rows "K x...x...": an instrument letter, then one
// character per step (X loud, x normal, o soft, g ghost, . none; | is ignored):
//   K kick  J deep kick  S snare  R side stick  P clap  E electric snare  H closed hat
//   F pedal hat  O open hat  C crash  D crash 2  Y ride  B ride bell  T tambourine
//   W cowbell  N floor tom  L low tom  M mid tom  U high tom  Q claves  V wood block
//   A shaker  G triangle  Z splash
struct Part {
    const char* name;
    int channel;  // 0-based; 9 is the drum channel
    int program;
    int volume, pan, reverb, chorus;  // controllers 7, 10, 91, 93
    int velocity;                     // of an unaccented note on a beat
    int gate;                         // percent of each written length that sounds
    const char* rhythm;
    int rhythm_step;
    int transpose;            // semitones added to every written pitch
    const char* phrases[40];  // in order through the loop, ended by nullptr
};

struct Tune {
    const char* file;  // under bgm/
    int bpm;           // quarter notes a minute
    int beats, beat_unit;
    int key_sharps, minor;  // key signature: sharps (negative for flats), 1 for minor
    int bars;               // the loop's length: every part must fill exactly this
    int drum_step;          // ticks per drum grid character
    const Part* parts;
    int part_count;
    // The whole tune's level against the others, in dB (0 or less): every part's channel
    // volume is scaled by it, so the tunes come out as loud as the game wants them.
    double level_db;
};

// A timed MIDI message of one track.
struct MidiEvent {
    int32_t tick;
    int order;  // among events at one tick: set-up first, releases before new notes
    std::vector<uint8_t> bytes;
};

// The track-name meta event, sent first at tick 0.
MidiEvent track_name(const char* text);
// Renders one part into events; returns 0, or -1 after printing what failed.
int render_part(const Tune& t, const Part& p, std::vector<MidiEvent>& out);
// Writes the tune as a format 1 Standard MIDI file; returns 0, or -1 after printing.
int write_tune(const char* path, const Tune& t);
int32_t tune_ticks(const Tune& t);

// The game's tunes.
extern const Tune k_title_theme;   // 48sere: title, results, pause
extern const Tune k_street_fight;  // rinbo2: stage 1
extern const Tune k_meadow_fight;  // rinbo3: stage 2
extern const Tune k_golem_fight;   // motome: stage 3
extern const Tune k_village_day;   // today_xg: stage 1 story
extern const Tune k_sunny_day;     // hare: stage 2 story
extern const Tune k_dusk_bonds;    // ai: stage 3 story
extern const Tune k_ending;        // loop007: the ending
