// The fifteen story actors; load_images fills their sheets.
#include "story/story.h"

Actor g_actors[15];
