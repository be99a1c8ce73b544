// Program entry: the whole game runs inside game_main.
#include "shell/shell.h"

int main() { return game_main(); }
