// Platform sound effects (WAVE, several voices each) and looping MIDI music.
#pragma once

// A handle (>= 0), or -1. The file is decoded at once; `voices` plays may overlap.
// Loading the same file again replaces the sound it made before.
int LoadSoundFile(const char* path, int voices, int unused);
// Plays on the sound's next voice in rotation, restarting that voice if it still sounds.
int StartSound(int sound, int background, int from_start);
// 0 silent .. 255 full, as an attenuation of 1000 * log10(volume / 255) hundredths of a dB.
int SetSoundVolume(int volume, int sound);
// Stops any music and plays the Standard MIDI file, looping.
int StartMusicFile(const char* path, int mode);
int HaltMusic();
int IsMusicPlaying();
