// Screens of the shell still to be written; they do nothing until then.
#include "shell/shell.h"

int32_t g_stage_rank[3] = {-1, -1, -1};

void results_state() {}
int32_t rank_for_total(int32_t total) { return 0; }
void pause_state() {}
void ending_state() {}
void grid_state() {}
