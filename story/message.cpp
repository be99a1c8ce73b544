// The message window: typewriter reveal, the script's control codes, line advance, Z and X.
#include "story/story.h"
#include "action/action.h"
#include "shell/shell.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/text.h"

int32_t g_script_line;
int32_t g_revealed;
int32_t g_face;

int32_t bounded_length(const char* text)
{
    for (int32_t i = 0; i < 255; i++)
        if (text[i] == 0) return i;
    return 0;
}

// The line after this one; a code on the last line wraps to the first like an advance,
// so the story never reads past its 128 records.
static void next_line()
{
    g_script_line = g_script_line < 127 ? g_script_line + 1 : 0;
}

// Performs a control code; false when the byte is not one and starts a text unit.
static bool perform_code(char code)
{
    switch (code) {
    case '#':
        // Only the line's first byte, on the frame it first shows, starts the fade.
        if (g_revealed <= 1) start_fade_in();
        return true;
    case '$': {
        bool dark = g_bright == 10;
        g_fading = 1;
        if (dark) advance_line();
        return true;
    }
    case '@': return true;
    case 'a': g_face = 13; return true;
    case 'b': g_evening = 1; return true;
    case 'e':
        next_line();
        go_stage(g_stage);
        return true;
    case 'f':
        next_line();
        go_results();
        return true;
    case 'h': g_face = 1; return true;
    case 'k': g_face = 3; return true;
    case 'm': g_face = 7; return true;
    case 'n': g_face = 0; return true;
    case 's': g_face = 2; return true;
    case 't': g_face = 4; return true;
    case 'w': g_evening = 0; return true;
    }
    return false;
}

void message_window(const char* text, int32_t x, int32_t y)
{
    // A "$" may move to the next line mid-walk; this frame still shows what it began with.
    int32_t n = g_revealed;
    int32_t dx = 0, ry = y + 6;
    int32_t p = 0;
    while (p < n) {
        if (perform_code(text[p])) {
            if (text[p] == '@') {
                dx = 0;
                ry += 14;
            }
            p += 1;
            continue;
        }
        char unit[3] = {text[p], text[p + 1], 0};
        RenderText(x + 52 + dx, ry, unit, g_text_colour, 0);
        dx += 13;
        if (dx >= 255 - x) {
            dx = 0;
            ry += 14;
        }
        p += 2;
    }
    int32_t len = bounded_length(text);
    g_revealed += 1;
    if (g_revealed >= len) g_revealed = len;
    if (!g_debug_off)
        RenderTextFormatted(0, 30, g_text_colour, "文字数:%d msg:%d", g_revealed, g_script_line);
    // The last face set stays, also over lines that set none.
    BlitPicture(x + 4, y + 6, g_face_images[g_face], 1);
}

void advance_line()
{
    int32_t len = bounded_length(scenario[g_stage][g_script_line]);
    if (g_revealed != len) {
        g_revealed = len;
        return;
    }
    g_line_timer = 0;
    g_revealed = 0;
    if (g_script_line < 127) {
        g_script_line += 1;
    } else {
        g_script_line = 0;
        go_results();
    }
}

void story_input()
{
    bool completed = false;
    if (confirm_pressed()) {
        int32_t line = g_script_line;
        advance_line();
        completed = g_script_line == line;
    }
    // Held X fast-forwards with no latch: complete, move on, complete... but not past a
    // line Z has just completed, whose codes (the fight, the results) must run first.
    if ((ReadPadState(0x1001) & pad_button2) && !completed) advance_line();
}
