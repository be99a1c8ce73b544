// Fades and the input lock shared by every state.
#include "shell/shell.h"

int32_t g_bright = 10;
int32_t g_fade_dir = 1;
uint8_t g_fading;
uint8_t g_input_lock;

void start_fade_in()
{
    g_bright = 10;
    g_fade_dir = 1;
    g_fading = 1;
    g_input_lock = 1;
}

void fade_step()
{
    if (!g_fading) return;
    g_bright += 5 * g_fade_dir;
    g_input_lock = 1;
    if (g_bright >= 255) {
        g_bright = 255;
        g_fading = 0;
        g_fade_dir = -1;
        g_input_lock = 0;
    } else if (g_bright <= 10) {
        g_bright = 10;
        g_fading = 0;
        g_fade_dir = 1;
        g_input_lock = 0;
    }
}
