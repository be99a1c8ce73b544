// Programme loudness as EBU R128 measures it (ITU-R BS.1770: K-weighted, in 400 ms blocks
// a tenth of a second apart, gated), of stereo float frames: what the tests hear of a tune.
#pragma once

const int loudness_max_blocks = 1200;  // two minutes; later frames are not measured

struct LoudnessMeter {
    double b[2][3], a[2][3];  // the two K-weighting filters
    double z[2][2][2];        // their state, by channel and filter
    int sub_frames;           // frames of a tenth of a second
    int in_sub;               // frames in the tenth being summed
    double sub_sum;
    double subs[4];           // the last four tenths' mean squares
    int sub_count;
    int block_count;
    double blocks[loudness_max_blocks];  // mean square of each 400 ms block
};

void loudness_reset(LoudnessMeter* m, int rate);
void loudness_add(LoudnessMeter* m, const float* stereo, int frames);
// Integrated loudness in LUFS, gated at -70 LUFS and 10 LU under the ungated mean; false
// while no block has passed the gates.
bool loudness_integrated(const LoudnessMeter* m, double* lufs);
