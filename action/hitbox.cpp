// The one overlap test of every hit.
#include "data/tables.h"

bool boxes_overlap(HitBox a, HitBox b)
{
    return a.right > b.left && a.left < b.right && a.bottom > b.top && a.top < b.bottom;
}

void set_fighter_box_edges(HitBox* b)
{
    int32_t half = b->size / 2;
    b->left = b->centre_x - half;
    b->right = b->centre_x + half;
    b->top = b->centre_y - half;
    b->bottom = b->centre_y + half;
}

// Always exactly `size` across, also for an odd size.
void set_projectile_box_edges(HitBox* b)
{
    b->left = b->centre_x - b->size / 2;
    b->top = b->centre_y - b->size / 2;
    b->right = b->left + b->size;
    b->bottom = b->top + b->size;
}
