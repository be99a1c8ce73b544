// Platform input: DirectInput scan codes on SDL's keyboard, and the first joypad.
#include "platform/internal.h"
#include "platform/input.h"

// DirectInput scan code (set 1) to SDL scan code; 0 where there is no such key.
static SDL_Scancode dik_to_sdl(int dik)
{
    // Indexed by the scan code itself: 0x1E gives A. The order of the entries is the mapping, so
    // one added or removed would shift all those after it.
    static const SDL_Scancode low[0x59] = {
        SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_1, SDL_SCANCODE_2,
        SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6,
        SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0,
        SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB,
        SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R,               // 0x10
        SDL_SCANCODE_T, SDL_SCANCODE_Y, SDL_SCANCODE_U, SDL_SCANCODE_I,
        SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
        SDL_SCANCODE_RETURN, SDL_SCANCODE_LCTRL, SDL_SCANCODE_A, SDL_SCANCODE_S,
        SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H,               // 0x20
        SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_SEMICOLON,
        SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_GRAVE, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_BACKSLASH,
        SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V,
        SDL_SCANCODE_B, SDL_SCANCODE_N, SDL_SCANCODE_M, SDL_SCANCODE_COMMA,           // 0x30
        SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_KP_MULTIPLY,
        SDL_SCANCODE_LALT, SDL_SCANCODE_SPACE, SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_F1,
        SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5,
        SDL_SCANCODE_F6, SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9,           // 0x40
        SDL_SCANCODE_F10, SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_KP_7,
        SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_KP_4,
        SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_KP_1,
        SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_PERIOD,  // 0x50
        SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F11,
        SDL_SCANCODE_F12,
    };
    // Codes outside the table, negative ones included, go on to the switch and end as
    // SDL_SCANCODE_UNKNOWN when it has no case for them.
    if (dik >= 0 && dik < 0x59) return low[dik];
    switch (dik) {
    // These are the extended keys, whose code is that of a key in the table plus 0x80: 0x1C is
    // Return and 0x9C keypad Enter, 0x48 is keypad 8 and 0xC8 the up arrow.
    case 0x9C: return SDL_SCANCODE_KP_ENTER;
    case 0x9D: return SDL_SCANCODE_RCTRL;
    case 0xB5: return SDL_SCANCODE_KP_DIVIDE;
    case 0xB8: return SDL_SCANCODE_RALT;
    case 0xC7: return SDL_SCANCODE_HOME;
    case 0xC8: return SDL_SCANCODE_UP;
    case 0xC9: return SDL_SCANCODE_PAGEUP;
    case 0xCB: return SDL_SCANCODE_LEFT;
    case 0xCD: return SDL_SCANCODE_RIGHT;
    case 0xCF: return SDL_SCANCODE_END;
    case 0xD0: return SDL_SCANCODE_DOWN;
    case 0xD1: return SDL_SCANCODE_PAGEDOWN;
    case 0xD2: return SDL_SCANCODE_INSERT;
    case 0xD3: return SDL_SCANCODE_DELETE;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Indexed by DirectInput scan code, not by SDL's.
static unsigned char g_scripted_keys[256];
static int g_scripted_pad;
// At most one of g_controller and g_joystick is set; both null means that no pad is open.
static SDL_GameController* g_controller;
static SDL_Joystick* g_joystick;  // only for a pad that has no controller mapping
// SDL's instance id, which stays with a device while it is plugged in, unlike its index in the
// device list.
static SDL_JoystickID g_pad_id = -1;

void headless_set_key(int scan_code, int down)
{
    if (scan_code >= 0 && scan_code < 256) g_scripted_keys[scan_code] = down ? 1 : 0;
}

void headless_release_all_keys()
{
    for (unsigned char& k : g_scripted_keys) k = 0;
    g_scripted_pad = 0;
}

void headless_set_pad_bits(int bits) { g_scripted_pad = bits; }

// A headless run sees only the scripted keys, whatever is held on a real keyboard.
int KeyIsDown(int scan_code)
{
    if (g_pf.headless) return scan_code >= 0 && scan_code < 256 && g_scripted_keys[scan_code];
    SDL_Scancode sc = dik_to_sdl(scan_code);
    if (sc == SDL_SCANCODE_UNKNOWN) return 0;
    // The array belongs to SDL and changes as events are pumped, so a key's state is only as fresh
    // as the last pump.
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    return state[sc] ? 1 : 0;
}

// Keeps a pad that is already open, so plugging in a second one does not take over. If opening
// fails both handles stay null and another device can be tried.
static void open_pad(int device_index)
{
    if (g_controller || g_joystick) return;
    if (SDL_IsGameController(device_index)) {
        g_controller = SDL_GameControllerOpen(device_index);
        if (g_controller)
            g_pad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_controller));
    } else {
        g_joystick = SDL_JoystickOpen(device_index);
        if (g_joystick) g_pad_id = SDL_JoystickInstanceID(g_joystick);
    }
}

static void close_pad()
{
    if (g_controller) SDL_GameControllerClose(g_controller);
    if (g_joystick) SDL_JoystickClose(g_joystick);
    // Cleared because open_pad refuses to open anything while either handle is set.
    g_controller = nullptr;
    g_joystick = nullptr;
    g_pad_id = -1;
}

static void open_first_pad()
{
    // Goes past devices that fail to open and stops at the first that does open.
    for (int i = 0; i < SDL_NumJoysticks() && !g_controller && !g_joystick; i++) open_pad(i);
}

void input_startup()
{
    close_pad();
    open_first_pad();
}

void input_shutdown() { close_pad(); }

void input_handle_event(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_JOYDEVICEADDED:
        // For an added device, which is an index in the device list, as open_pad expects; for a
        // removed one below it is an instance id.
        open_pad(e.jdevice.which);
        break;
    case SDL_JOYDEVICEREMOVED:
        // The removal of a pad that is not in use changes nothing; when it is the one in use,
        // another still plugged in takes its place.
        if (e.jdevice.which == g_pad_id) {
            close_pad();
            open_first_pad();
        }
        break;
    }
}

// Axes run from -32768 to 32767, and a direction counts only beyond about half way; exactly 16000
// gives none. SDL's vertical axis grows downwards. For example, ax = -20000 and ay = 17000 give
// pad_left | pad_down, 0x3.
static int stick_bits(int ax, int ay)
{
    const int dead = 16000;
    int bits = 0;
    if (ax < -dead) bits |= pad_left;
    if (ax > dead) bits |= pad_right;
    if (ay < -dead) bits |= pad_up;
    if (ay > dead) bits |= pad_down;
    return bits;
}

// Needs g_controller to be open. The left stick and the d-pad are merged, so either can give a
// direction.
static int controller_bits()
{
    SDL_GameController* c = g_controller;
    int bits = stick_bits(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                          SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= pad_down;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= pad_left;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= pad_right;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= pad_up;
    // The position in this list decides the bit: A at 0 gives 0x10, and start at 8 gives 0x1000,
    // which is pad_button9. headless_press_pad holds the same pairs and must change with it.
    static const SDL_GameControllerButton buttons[] = {
        SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_START,
    };
    for (int k = 0; k < 9; k++)
        if (SDL_GameControllerGetButton(c, buttons[k])) bits |= 0x10 << k;
    return bits;
}

// Without a mapping the layout is taken by number: axes 0 and 1 as the stick, hat 0 as the d-pad,
// and buttons in the device's own order. Axes or a hat the device lacks are passed over.
static int joystick_bits()
{
    SDL_Joystick* j = g_joystick;
    int bits = 0;
    if (SDL_JoystickNumAxes(j) >= 2)
        bits = stick_bits(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1));
    if (SDL_JoystickNumHats(j) >= 1) {
        Uint8 hat = SDL_JoystickGetHat(j, 0);
        // Tested bit by bit because a diagonal sets two of them.
        if (hat & SDL_HAT_DOWN) bits |= pad_down;
        if (hat & SDL_HAT_LEFT) bits |= pad_left;
        if (hat & SDL_HAT_RIGHT) bits |= pad_right;
        if (hat & SDL_HAT_UP) bits |= pad_up;
    }
    int n = SDL_JoystickNumButtons(j);
    // Stops at nine buttons, so that no bit above pad_button9 is set.
    for (int k = 0; k < n && k < 9; k++)
        if (SDL_JoystickGetButton(j, k)) bits |= 0x10 << k;
    return bits;
}

static int keyboard_bits()
{
    static const struct { int dik; int bit; } map[] = {
        {0xD0, pad_down}, {0xCB, pad_left}, {0xCD, pad_right}, {0xC8, pad_up},
        {0x2C, pad_button1}, {0x2D, pad_button2}, {0x2E, pad_button3}, {0x1E, pad_button4},
        {0x01, pad_button9},
    };
    int bits = 0;
    // Goes through KeyIsDown, so scripted keys reach the pad bits in headless runs.
    for (const auto& m : map)
        if (KeyIsDown(m.dik)) bits |= m.bit;
    return bits;
}

// Bit 0x1000 of which asks for the keyboard and bit 0x0001 for the pad; with 0x1001 the two are
// combined, and with neither the result is 0.
int ReadPadState(int which)
{
    int bits = 0;
    if (which & 0x1000) bits |= keyboard_bits();
    if (which & 0x0001) {
        if (g_pf.headless) bits |= g_scripted_pad;
        // Read in headless runs too, on top of the scripted bits: this is how a virtual
        // controller's buttons arrive.
        if (g_controller) bits |= controller_bits();
        else if (g_joystick) bits |= joystick_bits();
    }
    return bits;
}

// ---- A virtual controller for tests ----

static int g_virtual_index = -1;
// The test's own handle on the virtual device, apart from the one open_pad holds; non-null means
// plugged in.
static SDL_Joystick* g_virtual;

int headless_plug_pad()
{
    // Plugging in twice keeps the first device and still succeeds.
    if (g_virtual) return 0;
    g_virtual_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (g_virtual_index < 0) return -1;
    g_virtual = SDL_JoystickOpen(g_virtual_index);
    // Delivers the device-added event, through which input_handle_event opens the pad just as it
    // would a real one.
    pump_events();
    return g_virtual ? 0 : -1;
}

// bits is the whole state of the pad, not a change to it: a button whose bit is clear is released,
// and 0 releases them all. Without a virtual pad the call does nothing.
void headless_press_pad(int bits)
{
    if (!g_virtual) return;
    static const struct { int bit; SDL_GameControllerButton button; } map[] = {
        {pad_down, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {pad_left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {pad_right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {pad_up, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {0x10, SDL_CONTROLLER_BUTTON_A}, {0x20, SDL_CONTROLLER_BUTTON_B},
        {0x40, SDL_CONTROLLER_BUTTON_X}, {0x80, SDL_CONTROLLER_BUTTON_Y},
        {0x100, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {0x200, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {0x400, SDL_CONTROLLER_BUTTON_BACK}, {0x800, SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {0x1000, SDL_CONTROLLER_BUTTON_START},
    };
    for (const auto& m : map)
        SDL_JoystickSetVirtualButton(g_virtual, m.button, (bits & m.bit) ? 1 : 0);
    // SDL applies the values set on a virtual device only at its next update; without this the
    // game could still read the old ones.
    SDL_JoystickUpdate();
}

void headless_unplug_pad()
{
    if (!g_virtual) return;
    SDL_JoystickClose(g_virtual);
    SDL_JoystickDetachVirtual(g_virtual_index);
    g_virtual = nullptr;
    g_virtual_index = -1;
    // Delivers the removal, so that close_pad lets go of the game's handle and another pad can be
    // opened.
    pump_events();
}
