// The picture, sound and music files the game reads.
#include "data/assets.h"

// The playable characters' sheets, by g_character.
const char* const character_sheet_files[4] = {
    "./img/01pimo.png", "./img/02zuvi.png", "./img/03marubo.png", "./img/04golen.png",
};

// The story actors' sheets, by actor index; some are fighters' sheets too.
const char* const actor_sheet_files[15] = {
    "./img/01pimo.png",    "./img/02zuvi.png",   "./img/03marubo.png", "./img/04golen.png",
    "./img/05senpu.png",   "./img/06dabine.png", "./img/07kurio.png",  "./img/08orphet.png",
    "./img/09vanta.png",   "./img/10quell.png",  "./img/11bisette.png", "./img/12tolvaru.png",
    "./img/ana.png",       "./img/teki.png",     "./img/teki2.png",
};

// By enemy type.
const char* const enemy_sheet_files[4] = {
    "./img/teki.png", "./img/teki2.png", "./img/03marubo.png", "./img/04golen.png",
};

// By stage.
const char* const background_files[3] = {
    "./img/haikei.png", "./img/haikei2.png", "./img/haikei3.png",
};

// By sound-effect index.
const char* const sound_effect_files[9] = {
    "./se/hit63.wav",     "./se/hit61_b.wav",   "./se/hit_p01_a.wav",
    "./se/hit_p02_b.wav", "./se/hit_p01_c.wav", "./se/swing24_a.wav",
    "./se/swing22.wav",   "./se/swing26.wav",   "./se/step07.wav",
};
