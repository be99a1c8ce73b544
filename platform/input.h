// Platform input: keys by DirectInput scan code, and the pad merged with the keyboard.
#pragma once

enum PadBits {
    pad_down = 0x1, pad_left = 0x2, pad_right = 0x4, pad_up = 0x8,
    pad_button1 = 0x10, pad_button2 = 0x20, pad_button3 = 0x40, pad_button4 = 0x80,
    pad_button9 = 0x1000,
};

// 1 while the key is held.
int KeyIsDown(int scan_code);
// Pad 1 merged with the keyboard when asked with 0x1001: arrows, Z, X, C, A, Esc.
int ReadPadState(int which);
