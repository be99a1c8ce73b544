// Test-only control of the platform: headless start, scripted input, virtual clock,
// frame read-back and a log of every platform call. Not used by the game itself.
#pragma once
#include <cstdint>

// Call before StartupRuntime. Headless runs use SDL's dummy video driver, the software
// renderer, no audio device, a virtual clock and no frame pacing.
void headless_enable(int on);
int headless_active();
// Call before StartupRuntime: a headless run opens the real mixer on this SDL audio
// driver ("dummy" needs no sound card, "disk" writes the samples to SDL_DISKAUDIOFILE);
// nullptr, the default, opens no audio at all.
void headless_use_audio(const char* driver);
// Call before StartupRuntime: "opengl" runs on SDL's OpenGL renderer (through EGL on
// SDL's offscreen driver, Mesa's llvmpipe where there is no GPU); nullptr, the default,
// on SDL's software renderer, as the game does where OpenGL is drawn on the CPU.
void headless_use_renderer(const char* driver);
// The renderer in use ("software", "opengl"...), "" before start-up.
const char* headless_renderer_name();
// ProcessMessage reports the window closed once this many frames have run (0: never).
void headless_set_frame_limit(int frames);
// ProcessMessage reports the window closed from its next call (or this one, from a hook).
void headless_close_window();
// Frames run so far: calls of ProcessMessage that returned 0.
int headless_frames_run();
void headless_set_seed(uint32_t seed);
// The virtual clock: set it; every present adds 1000/60 ms; WaitMilliseconds adds its wait.
void headless_set_clock(uint32_t ms);

// Scripted input, read by KeyIsDown and merged into ReadPadState.
void headless_set_key(int scan_code, int down);
void headless_release_all_keys();
void headless_set_pad_bits(int bits);

// A virtual game controller plugged in through SDL, as a player's pad would be: its
// buttons are the controller's A, B, X, Y, shoulders, back, stick and start, in the
// pad bits' order (bit 0x10 << k); directions are the d-pad. 0 or -1.
int headless_plug_pad();
void headless_press_pad(int bits);
void headless_unplug_pad();

// Called by ProcessMessage before it returns 0, with the index of the frame about to
// run (from 0): the place to script that frame's input.
typedef void (*HeadlessHook)(int frame);
void headless_on_frame_start(HeadlessHook hook);
// Called by PresentFrame before the frame is shown, with its index (from 0).
void headless_on_present(HeadlessHook hook);

// The size of the picture the window shows (as a user resizing it would set it), and
// what the last present put there: 0x00RRGGBB pixels, row by row. `capacity` is in
// pixels; -1 (with *w and *h set) when it is too small.
void headless_set_output_size(int w, int h);
int headless_read_output(uint32_t* pixels, int capacity, int* w, int* h);

// The 320 x 240 back screen as 0x00RRGGBB pixels, row by row.
int headless_read_screen(uint32_t* pixels);
// Writes the back screen as an RGB PNG; 0 or -1.
int headless_write_png(const char* path);

int headless_live_pictures();
// Textures held for the pictures: one per file, shared by the cuts of one load.
int headless_live_images();
int headless_picture_decodes();  // PNG files decoded so far, on any thread
int headless_pictures_read_ahead();  // decodes the game took from helper threads
int headless_pictures_held_ahead();  // files read ahead (or to be) and not yet taken
// Waits until the helpers have read as far ahead as they may.
void headless_wait_for_read_ahead();
int headless_live_sounds();
int headless_present_count();
int headless_music_starts();
const char* headless_music_path();   // the last music started, "" when none
// Frames the synthesiser has rendered of the song playing, and the loops it has made.
long headless_music_frames();
int headless_music_loops();
int headless_sound_volume(int sound);  // the mixer volume (0..128) a sound plays at
int headless_last_voice(int sound);       // the voice used by the last StartSound, -1 none

// The call log: every drawing, sound and music call with its arguments.
enum HeadlessOp {
    op_clear = 1, op_present, op_select_target, op_brightness, op_key_colour,
    op_blit, op_blit_mirrored, op_box, op_ellipse, op_text,
    op_load_picture, op_load_cells, op_load_sound, op_start_sound, op_sound_volume,
    op_start_music, op_halt_music, op_window_mode, op_text_size, op_text_style,
};
struct HeadlessCall {
    int op;
    int frame;          // presents before this call
    int a, b, c, d, e;  // the call's integer arguments in order
    int picture;        // picture or sound handle, -1 when none
    unsigned colour;
    int bright_r, bright_g, bright_b;  // drawing brightness in effect
    char text[96];      // text drawn (Shift-JIS) or path loaded, truncated
};
void headless_log_enable(int on);
void headless_log_clear();
int headless_log_count();
const HeadlessCall* headless_log_entry(int index);
