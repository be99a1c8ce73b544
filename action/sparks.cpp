// Hit sparks: a three-cell flash where a blow lands, with its hit count rising above it.
#include "action/action.h"
#include "shell/shell.h"
#include "platform/graphics.h"
#include "platform/text.h"

Spark g_sparks[3];

void reset_sparks()
{
    for (Spark& s : g_sparks) {
        s.active = 0;
        s.timer = 0;
        s.frame = 0;
        s.x = 0;
        s.y = 0;
        s.hits = 0;
        s.age = 0;
        s.size = 32;
        s.frames = 3;
    }
}

// With all three slots busy the new spark is dropped.
void spawn_spark(int32_t x, int32_t y, int32_t hits)
{
    for (Spark& s : g_sparks) {
        if (s.active) continue;
        s.active = 1;
        s.timer = 0;
        s.frame = 0;
        s.x = x - s.size / 2;
        s.y = y - s.size / 2;
        s.hits = hits;
        s.age = 0;
        return;
    }
}

// Runs in the draw step, so sparks play on through hit-stop freezes.
void sparks_update_draw()
{
    for (Spark& s : g_sparks) {
        if (!s.active) continue;
        s.age += 1;
        s.timer += 1;
        if (s.timer >= 5) {
            s.timer = 0;
            s.frame += 1;
        }
        if (s.frame >= s.frames) {
            s.frame = 0;
            s.active = 0;  // freed, but still drawn in this pass
        }
        int32_t o = (int32_t)g_scroll;
        if (s.hits > 0) RenderTextFormatted(s.x + o, s.y - s.age, g_text_colour, "%dhit", s.hits);
        BlitPicture(s.x + o, s.y, g_spark_images[s.frame], 1);
    }
}
