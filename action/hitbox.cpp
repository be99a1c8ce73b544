// The one overlap test of every hit.
#include "data/tables.h"

bool boxes_overlap(HitBox a, HitBox b)
{
    return a.right > b.left && a.left < b.right && a.bottom > b.top && a.top < b.bottom;
}
