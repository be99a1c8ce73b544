// Platform life cycle and window: start-up settings, the message pump and the window mode.
#pragma once

// Settings recorded before StartupRuntime (ChangeWindowMode also acts at run time).
int SetLogFileEnabled(int enabled);
int SetWindowCaption(const char* sjis_text);
int SetScreenMode(int width, int height, int colour_bits, int refresh_hz);
// 1 windowed, 0 desktop full screen. At run time every picture is released and the
// drawing settings return to their defaults (front screen, brightness 255, key colour
// black, text size 16, text style 0).
int ChangeWindowMode(int windowed);
int AllowWindowResize(int allow, int keep_aspect);

// 0 when the window is open and ready, -1 (after one line on stderr) when it cannot be.
int StartupRuntime();
int ShutdownRuntime();

// Pumps the window's events: 0 to go on, -1 once the window has been closed.
// While the window is inactive (focus lost or minimised) it does not return.
int ProcessMessage();
