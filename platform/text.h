// Platform text: Shift-JIS strings in the default Japanese font.
#pragma once

// y is the top of the character cell; the edge colour is used by the outlined style.
int RenderText(int x, int y, const char* sjis_text, unsigned colour, unsigned edge_colour);
int RenderTextFormatted(int x, int y, unsigned colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Character cells of this height in pixels.
int SetTextSize(int size);
// 0 plain, 1 outlined (a one-pixel edge around every glyph).
int SetTextStyle(int style);
