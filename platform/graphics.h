// Platform drawing: the back screen, pictures, boxes and ellipses.
#pragma once

enum { draw_target_back = -2 };

int ClearTargetScreen();
// Shows the back screen once the display is ready for the next frame.
int PresentFrame();
int SelectDrawTarget(int target);
// Every later draw has each channel multiplied by value / 255 (truncated).
int SetDrawingBrightness(int r, int g, int b);
// Pictures made afterwards leave pixels of this colour out of transparent draws.
int SetKeyColour(int r, int g, int b);
unsigned MakeColour(int r, int g, int b);

// A handle (>= 0), or -1 when the file cannot be loaded.
int LoadPictureFile(const char* path, int unused);
// Cuts the image row by row into cells; handle k goes to handles[k]. 0, or -1 with
// every element -1 when the file or a cell cannot be made. Loading the same file with
// the same cut again replaces the pictures it made before.
int LoadPictureCells(const char* path, int cells, int columns, int rows,
                     int cell_width, int cell_height, int* handles, int unused);
int BlitPicture(int x, int y, int picture, int transparent);
int BlitPictureMirrored(int x, int y, int picture, int transparent);
// Filled: x1 <= x < x2, y1 <= y < y2; otherwise a one-pixel outline on that border.
int RenderBox(int x1, int y1, int x2, int y2, unsigned colour, int filled);
int RenderEllipse(int cx, int cy, int rx, int ry, unsigned colour, int filled);
