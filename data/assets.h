// The picture, sound and music files the game reads, relative to its working directory.
#pragma once

extern const char* const character_sheet_files[4];
extern const char* const actor_sheet_files[15];
extern const char* const enemy_sheet_files[4];
extern const char* const background_files[3];
extern const char* const sound_effect_files[9];
