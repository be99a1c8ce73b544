// Programme loudness of stereo frames, as EBU R128 measures it.
#include "tests/audio/loudness.h"

#include <cmath>
#include <cstring>

namespace {

// A biquad made by the bilinear transform, at any rate, as ITU-R BS.1770 defines the
// K-weighting at 48 kHz: a high shelf of about +4 dB, then a high pass at 38 Hz.
void k_weighting(int rate, double b[2][3], double a[2][3])
{
    const double pi = 3.14159265358979323846;
    double k = std::tan(pi * 1681.974450955533 / rate), q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    b[0][0] = (vh + vb * k / q + k * k) / a0;
    b[0][1] = 2 * (k * k - vh) / a0;
    b[0][2] = (vh - vb * k / q + k * k) / a0;
    a[0][1] = 2 * (k * k - 1) / a0;
    a[0][2] = (1 - k / q + k * k) / a0;
    k = std::tan(pi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    b[1][0] = 1;
    b[1][1] = -2;
    b[1][2] = 1;
    a[1][1] = 2 * (k * k - 1) / a0;
    a[1][2] = (1 - k / q + k * k) / a0;
    a[0][0] = a[1][0] = 1;
}

double lufs_of(double mean_square) { return -0.691 + 10 * std::log10(mean_square); }

}  // namespace

void loudness_reset(LoudnessMeter* m, int rate)
{
    std::memset(m, 0, sizeof *m);
    k_weighting(rate, m->b, m->a);
    m->sub_frames = rate / 10;
}

void loudness_add(LoudnessMeter* m, const float* stereo, int frames)
{
    if (m->block_count >= loudness_max_blocks) return;
    for (int i = 0; i < frames; i++) {
        double power = 0;
        for (int c = 0; c < 2; c++) {
            double x = stereo[2 * i + c];
            for (int f = 0; f < 2; f++) {
                // Transposed direct form II.
                double* z = m->z[c][f];
                double y = m->b[f][0] * x + z[0];
                z[0] = m->b[f][1] * x - m->a[f][1] * y + z[1];
                z[1] = m->b[f][2] * x - m->a[f][2] * y;
                x = y;
            }
            power += x * x;
        }
        m->sub_sum += power;
        if (++m->in_sub < m->sub_frames) continue;
        // A tenth of a second summed: a block ends with each tenth from the fourth on.
        for (int s = 0; s < 3; s++) m->subs[s] = m->subs[s + 1];
        m->subs[3] = m->sub_sum / m->sub_frames;
        m->sub_sum = 0;
        m->in_sub = 0;
        if (++m->sub_count >= 4) {
            m->blocks[m->block_count++] = (m->subs[0] + m->subs[1] + m->subs[2] + m->subs[3]) / 4;
            if (m->block_count >= loudness_max_blocks) return;
        }
    }
}

bool loudness_integrated(const LoudnessMeter* m, double* lufs)
{
    const double absolute = std::pow(10.0, (-70 + 0.691) / 10);
    double sum = 0;
    int n = 0;
    for (int i = 0; i < m->block_count; i++)
        if (m->blocks[i] > absolute) {
            sum += m->blocks[i];
            n++;
        }
    if (n == 0) return false;
    double relative = sum / n * std::pow(10.0, -10.0 / 10);
    sum = 0;
    n = 0;
    for (int i = 0; i < m->block_count; i++)
        if (m->blocks[i] > absolute && m->blocks[i] > relative) {
            sum += m->blocks[i];
            n++;
        }
    *lufs = lufs_of(sum / n);
    return true;
}
