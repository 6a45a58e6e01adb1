// SDL's event stream into the layer's state: the one funnel every event of the backend passes
// through, keys, pointer and window events, and the wait for them.

#include "platform/input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/sdl/platform_state.h"

using namespace platform_internal;

namespace {

// SDL's positional scan codes and the classic set-1 codes of the same keys (extended keys as
// 0x80 + code).
constexpr std::pair<SDL_Scancode, int> kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

const std::array<int, SDL_NUM_SCANCODES>& SdlToSetOne() {
    static const std::array<int, SDL_NUM_SCANCODES> table = [] {
        std::array<int, SDL_NUM_SCANCODES> t{};
        for (auto [sdl, code] : kScanCodes) t[sdl] = code;
        return t;
    }();
    return table;
}

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            return 0;
    }
}

// Alt+Enter and F11, the desktop's usual keys for full screen. Taken from the event stream, where
// the order of Alt and Enter is still known, so a quick chord is never lost between two polls.
bool AsksForDisplaySwitch(int code) {
    const Input& in = InputState();
    const bool altDown = in.keys[ScanCode::LeftAlt].live || in.keys[ScanCode::RightAlt].live;
    return code == ScanCode::F11 ||
           ((code == ScanCode::Return || code == ScanCode::KeypadEnter) && altDown);
}

AppWindow* AppWindowById(Uint32 id) {
    for (auto& [n, w] : Sdl().windows) {
        if (SDL_GetWindowID(w.window) == id) return &w;
    }
    return nullptr;
}

bool FromDisplayWindow(Uint32 windowId) {
    const SdlDisplay& d = Sdl().display;
    return d.window != nullptr && windowId != 0 && SDL_GetWindowID(d.window) == windowId;
}

// The window system dropped the display window's picture (uncovered, restored, resized): the
// next present must happen even if the frame is the same.
void RequestRedraw(Uint32 windowId) {
    if (FromDisplayWindow(windowId)) DisplayPictureLost();
}

// A sign of the player at a minimised window counts only once the window system had minimised
// it; before that it is the window just appearing.
void PlayerCameBack(Uint32 windowId) {
    AppWindow* w = AppWindowById(windowId);
    if (w != nullptr && w->minimiseConfirmed) w->minimised = false;
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
    SdlState& s = Sdl();
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            RequestQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (s.display.window != nullptr && SDL_GetWindowID(s.display.window) == e.windowID) {
                DisplayFocusLost();
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (AppWindow* w = AppWindowById(e.windowID)) {
                w->minimised = true;
                w->minimiseConfirmed = true;
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (AppWindow* w = AppWindowById(e.windowID)) w->minimised = false;
            RequestRedraw(e.windowID);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            RequestRedraw(e.windowID);
            PlayerCameBack(e.windowID);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RequestRedraw(e.windowID);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            PlayerCameBack(e.windowID);
            break;
        default:
            break;
    }
}

}  // namespace

namespace platform_internal {

int ScanCodeFromSdl(SDL_Scancode code) {
    if (code < 0 || code >= SDL_NUM_SCANCODES) return 0;
    return SdlToSetOne()[code];
}

SDL_Scancode SdlFromScanCode(int scanCode) {
    for (auto [sdl, code] : kScanCodes) {
        if (code == scanCode) return sdl;
    }
    return SDL_SCANCODE_UNKNOWN;
}

WindowEvent HandleEvent(const SDL_Event& event) {
    Input& in = InputState();
    switch (event.type) {
        case SDL_QUIT:
            RequestQuit();
            return WindowEvent::Quit;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            return WindowEvent::Window;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = ScanCodeFromSdl(event.key.keysym.scancode);
            // Once per press: a held key's repeats are no presses, nor is a key SDL reports down
            // again while it is down already (as when a window takes the focus).
            const bool press = event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                               !(code > 0 && code < 256 && in.keys[code].live);
            if (press && AsksForDisplaySwitch(code)) in.displaySwitchRequested = true;
            if (code > 0 && code < 256) SetSwitch(in.keys[code], event.type == SDL_KEYDOWN);
            if (event.type == SDL_KEYDOWN) PlayerCameBack(event.key.windowID);
            return WindowEvent::Key;
        }
        case SDL_MOUSEMOTION:
            // Window points over the display's window become picture pixels; a warp without mouse
            // focus arrives without a window and is already in the state.
            if (FromDisplayWindow(event.motion.windowID)) {
                WindowToDisplay(event.motion.x, event.motion.y, &in.liveX, &in.liveY);
            }
            return WindowEvent::Pointer;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = ButtonIndex(event.button.button);
            // The place first: the button's change keeps it.
            if (FromDisplayWindow(event.button.windowID)) {
                WindowToDisplay(event.button.x, event.button.y, &in.liveX, &in.liveY);
            }
            if (b != 0) SetSwitch(in.buttons[b], event.type == SDL_MOUSEBUTTONDOWN);
            if (event.type == SDL_MOUSEBUTTONDOWN) PlayerCameBack(event.button.windowID);
            return WindowEvent::Pointer;
        }
        default:
            return WindowEvent::Other;
    }
}

void DrainEvents() {
    if (!Sdl().sdlStarted) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

}  // namespace platform_internal

WindowEvent backend::TakeEvents() {
    if (!Sdl().sdlStarted) return WindowEvent::None;
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) return WindowEvent::None;
    const WindowEvent first = HandleEvent(event);
    DrainEvents();
    return first;
}

// SDL keeps its own queue: everything that arrived is in it.
void backend::TakeHeldInput() {}

bool backend::WaitForEvent(int timeoutMs, bool /*waitBegins*/) {
    return SDL_WaitEventTimeout(nullptr, timeoutMs) != 0;
}

bool backend::WaitEnds() {
    return ExpireUnconfirmedMinimise();
}

void backend::WarpPointer(int x, int y) {
    const SdlDisplay& d = Sdl().display;
    if (d.window == nullptr) return;
    int wx = 0, wy = 0;
    DisplayToWindow(x, y, &wx, &wy);
    SDL_WarpMouseInWindow(d.window, wx, wy);
}
