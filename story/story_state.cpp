// The story state's resets: actors, camera and counters before a scene starts or resumes.
#include "story/story.h"
#include "action/action.h"
#include "shell/shell.h"
#include "platform/sound.h"

void reset_story(uint8_t from_start)
{
    if (from_start) g_script_line = 0;
    HaltMusic();
    g_revealed = 0;
    g_face = 0;
    start_fade_in();
    g_frame = 0;
    g_line_timer = 0;
    g_scroll = 0.0f;
    // The sheets belong to the picture loading and survive every reset.
    for (int n = 0; n < 15; n++) {
        Actor& a = g_actors[n];
        a.x = 4.0f * n;
        a.y = 160.0f;
        a.dir = 1;
        a.anim_base = 0;
        a.visible = 0;
        a.anim_frames = 4;
    }
}
