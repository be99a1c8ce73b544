// Script text helpers.
#include "story/story.h"

int32_t bounded_length(const char* text)
{
    for (int32_t i = 0; i < 255; i++)
        if (text[i] == 0) return i;
    return 0;
}
