// Records what the real mixer plays: a headless platform on SDL's disk audio driver,
// running as fast as it can render, and levels of the recorded samples.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

const int capture_rate = 44100;  // stereo 16-bit frames a second, as the platform opens

// Starts the platform headless with its mixer writing to raw_path; 0 or -1.
int capture_start(const std::string& raw_path);
// Stereo frames the mixer has made so far, every one of them bound for the file (the
// count is the audio probe's: a test that resets it while recording loses its place).
long capture_frames();
// Waits until at least `frames` are written; false after timeout_s seconds.
bool capture_wait(long frames, double timeout_s);
// Holds the mixer (the platform's calls go on), and lets it run until at least `frames`
// are written, then holds it again: what is started meanwhile falls where the recording
// stood. False after timeout_s seconds.
void capture_hold();
bool capture_run_to(long frames, double timeout_s);
// Shuts the platform down and returns every sample written (left, right, ...), from the
// first frame the mixer counted: sample 2 * n is of frame n of capture_frames().
std::vector<int16_t> capture_stop();

struct Level {
    double rms = 0;    // of full scale (32768)
    double peak = 0;   // of full scale
    long clipped = 0;  // samples at either end of the 16-bit range
};
Level measure(const int16_t* samples, size_t count);
// The sounds of a recording, each a run of samples parted from the next by at least
// `gap` frames of silence, as [first, end) sample indices.
std::vector<std::pair<size_t, size_t>> sounds(const int16_t* samples, size_t count, long gap);
// The index of the first sample that is not silent, or count.
size_t first_sound(const int16_t* samples, size_t count);
double decibels(double ratio);
// The true peak of stereo samples, of full scale, from eight times oversampling.
double true_peak(const int16_t* samples, size_t count);
