// The game's sound effects: impacts, falls, swings and a footstep, each one synthesised.
#include "tools/assetgen/snd.h"

// Every effect plays at a fraction of full volume under the music, so each is driven into
// soft clipping and brought up to -1 dBFS to stay dense and audible.
namespace {
// Builds each effect by adding several layers into one Take and passing the sum through finish().
// Every effect seeds its own Noise, so it sounds the same whatever was made before it. Within an
// effect the noise layers draw from that one sequence in turn, so reordering them, or changing how
// much one draws, alters the layers after it. Thumps draw no noise.
constexpr float k_peak_db = -1.0f;

Take finish(Take t, float drive, float tone_hz)
{
    // The order matters. Clipping creates the overtones that the lowpass then tames, and both the
    // filter and the fades can change the peak, so the level is set last. Scaling by a constant
    // keeps the faded ends at zero.
    saturate(t, drive);
    lowpass(t, tone_hz);
    fade_edges(t, 0.0004f, 0.02f);
    normalise(t, k_peak_db);
    return t;
}
}  // namespace

Take make_ko_slam()
{
    Take t = make_take(0.46f);
    Noise n{0x63a1u};
    add_thump(t, 0, 160, 38, 0.18f, 0.002f, 0.13f, 1.0f);
    // With a 0.2 s decay this layer is still at about a tenth of its height when the take ends, so
    // it relies on the closing fade to avoid a click.
    add_thump(t, 0.004f, 75, 32, 0.25f, 0.004f, 0.2f, 0.55f);  // the floor's boom under it
    add_low_noise(t, n, 0, 650, 0.001f, 0.05f, 0.9f);
    add_band_noise(t, n, 0, 0.08f, 2600, 1100, 0.9f, 0.0008f, 0.035f, 0.7f);
    add_crackle(t, n, 0, 1400, 0.001f, 0.05f, 0.7f);  // the crunch
    add_crackle(t, n, 0.05f, 300, 0.01f, 0.08f, 0.25f);  // grit settling
    return finish(t, 2.6f, 6000);
}

Take make_body_bounce()
{
    Take t = make_take(0.26f);
    Noise n{0x61b0u};
    add_thump(t, 0, 120, 45, 0.1f, 0.0015f, 0.07f, 1.0f);
    add_low_noise(t, n, 0, 480, 0.001f, 0.035f, 0.8f);
    add_crackle(t, n, 0, 500, 0.001f, 0.03f, 0.3f);
    return finish(t, 2.2f, 5000);
}

Take make_light_hit()
{
    Take t = make_take(0.14f);
    Noise n{0xa011u};
    add_band_noise(t, n, 0, 0.04f, 2000, 900, 1.2f, 0.0004f, 0.017f, 1.3f);  // the smack
    add_thump(t, 0, 240, 110, 0.04f, 0.001f, 0.028f, 0.8f);
    add_low_noise(t, n, 0, 1500, 0.0005f, 0.012f, 0.6f);
    return finish(t, 3.0f, 9000);
}

Take make_medium_hit()
{
    Take t = make_take(0.21f);
    Noise n{0xb022u};
    add_band_noise(t, n, 0, 0.06f, 1700, 600, 1.1f, 0.0004f, 0.026f, 1.3f);
    add_thump(t, 0, 180, 70, 0.06f, 0.001f, 0.05f, 1.0f);
    add_low_noise(t, n, 0, 1000, 0.0005f, 0.02f, 0.8f);
    add_crackle(t, n, 0, 700, 0.0005f, 0.02f, 0.35f);
    return finish(t, 3.2f, 8000);
}

Take make_heavy_hit()
{
    Take t = make_take(0.33f);
    Noise n{0xc033u};
    // The 0.012 s is only the length of the pitch sweep; the layer fades by its 0.008 s decay.
    add_band_noise(t, n, 0, 0.012f, 4200, 2600, 1.0f, 0.0003f, 0.008f, 0.7f);  // the crack
    add_band_noise(t, n, 0, 0.09f, 1300, 420, 1.0f, 0.0005f, 0.04f, 1.3f);
    add_thump(t, 0, 150, 48, 0.1f, 0.0015f, 0.09f, 1.2f);
    add_low_noise(t, n, 0, 700, 0.0005f, 0.04f, 1.0f);
    add_crackle(t, n, 0, 1300, 0.0005f, 0.05f, 0.5f);
    return finish(t, 4.0f, 7000);
}

Take make_light_swing()
{
    Take t = make_take(0.18f);
    Noise n{0x5724u};
    add_whoosh(t, n, 0, 0.17f, 900, 4200, 0.35f, 0.35f, 1.0f);
    add_whoosh(t, n, 0, 0.15f, 1800, 5000, 0.35f, 0.8f, 0.4f);
    return finish(t, 1.4f, 7000);
}

Take make_medium_swing()
{
    Take t = make_take(0.26f);
    Noise n{0x5722u};
    add_whoosh(t, n, 0, 0.25f, 600, 3000, 0.4f, 0.35f, 1.0f);
    add_whoosh(t, n, 0, 0.22f, 1500, 5000, 0.4f, 0.8f, 0.35f);
    return finish(t, 1.4f, 6000);
}

Take make_heavy_swing()
{
    Take t = make_take(0.42f);
    Noise n{0x5726u};
    add_whoosh(t, n, 0, 0.4f, 300, 1800, 0.45f, 0.4f, 1.0f);
    add_whoosh(t, n, 0, 0.4f, 110, 600, 0.45f, 0.7f, 0.9f);  // the weight behind it
    // Starts late but peaks at 0.02 + 0.45 * 0.34, about 0.17 s, close to the 0.18 s peak of the
    // other two layers, so they swell together.
    add_whoosh(t, n, 0.02f, 0.34f, 1200, 4000, 0.45f, 0.8f, 0.3f);
    return finish(t, 1.5f, 5000);
}

Take make_footstep()
{
    Take t = make_take(0.09f);
    Noise n{0x5707u};
    add_low_noise(t, n, 0, 900, 0.0008f, 0.012f, 1.0f);  // heel
    add_thump(t, 0, 130, 60, 0.03f, 0.001f, 0.014f, 0.6f);
    add_crackle(t, n, 0, 2500, 0.0005f, 0.02f, 0.6f);  // dirt grit
    // Starts about 20 ms after the heel, with an envelope of its own.
    add_low_noise(t, n, 0.02f, 1400, 0.0006f, 0.008f, 0.5f);  // toe
    add_crackle(t, n, 0.02f, 2000, 0.0005f, 0.012f, 0.4f);
    return finish(t, 2.0f, 7000);
}
