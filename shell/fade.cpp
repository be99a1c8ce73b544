// Fades, the input lock and the confirm press shared by every state.
#include "shell/shell.h"
#include "action/action.h"
#include "platform/input.h"

// A shared brightness ramp holds the input lock from start to end, and a latch turns a held
// confirm button into a single press.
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
    // From 10 the 49th step lands on 255, and the direction turns so that setting g_fading alone
    // dims next.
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

bool confirm_pressed()
{
    if (!(ReadPadState(0x1001) & pad_button1)) {
        g_confirm_latch = 0;
        return false;
    }
    if (g_confirm_latch) return false;
    g_confirm_latch = 1;
    return true;
}
