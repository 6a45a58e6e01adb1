// Keyboard and pointer from the window's own messages into the layer's state: the key messages
// carry the keyboard's set-1 scan code (and the extended bit) the game uses as its key codes, the
// mouse messages the position in the client area.

#include "platform/input.h"

#include <algorithm>

#include "platform/win32/platform_state.h"

using namespace platform_internal;

namespace {

// The set-1 code of a key message: bits 16-23 of lParam, 0x80 added for an extended key.
int ScanCodeOf(LPARAM lParam) {
    const int code = static_cast<int>((lParam >> 16) & 0xFF);
    const bool extended = ((lParam >> 24) & 1) != 0;
    return extended ? (code | 0x80) : code;
}

// Alt+Enter and F11, the desktop's usual keys for full screen; taken from the messages, where
// the order of Alt and Enter is still known, so a quick chord is never lost between two polls.
bool AsksForDisplaySwitch(int code, LPARAM lParam) {
    const bool altDown = ((lParam >> 29) & 1) != 0;  // the key message's own context bit
    return code == ScanCode::F11 ||
           ((code == ScanCode::Return || code == ScanCode::KeypadEnter) && altDown);
}

void TakePosition(HWND hwnd, LPARAM lParam) {
    if (hwnd != Win().display.hwnd || hwnd == nullptr) return;
    Input& in = InputState();
    // Signed: a captured pointer left of or above the window has negative coordinates.
    const int cx = static_cast<short>(LOWORD(lParam));
    const int cy = static_cast<short>(HIWORD(lParam));
    ClientToDisplay(cx, cy, &in.liveX, &in.liveY);
}

// While a button is held, the pointer is followed beyond the window, so a drag let go outside
// it still ends.
void UpdateCapture(HWND hwnd) {
    const Input& in = InputState();
    const bool anyDown = in.buttons[1].live || in.buttons[2].live || in.buttons[3].live;
    if (anyDown && GetCapture() != hwnd) SetCapture(hwnd);
    if (!anyDown && GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace

namespace platform_internal {

bool HandleInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Input& in = InputState();
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // Held keys repeat; only the first message is a press.
            const bool toSystem = message == WM_SYSKEYDOWN && wParam == VK_F4;
            if (((lParam >> 30) & 1) != 0) return !toSystem;
            const int code = ScanCodeOf(lParam);
            if (AsksForDisplaySwitch(code, lParam)) in.displaySwitchRequested = true;
            if (code > 0 && code < 256) SetSwitch(in.keys[code], true);
            // Alt+F4 goes on to the system, which turns it into a close request.
            return !toSystem;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            const int code = ScanCodeOf(lParam);
            if (code > 0 && code < 256) SetSwitch(in.keys[code], false);
            return true;
        }
        case WM_SYSCHAR:
            // Alt+Enter would otherwise beep.
            return true;
        case WM_MOUSEMOVE:
            TakePosition(hwnd, lParam);
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: {
            const bool down =
                message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
            const int b = (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)   ? 1
                          : (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) ? 2
                                                                                   : 3;
            // The place first: the button's change keeps it.
            TakePosition(hwnd, lParam);
            SetSwitch(in.buttons[b], down);
            UpdateCapture(hwnd);
            return true;
        }
        case WM_CAPTURECHANGED:
            // Someone else took the mouse (a window move, a box): what was held is let go.
            if (reinterpret_cast<HWND>(lParam) != hwnd) {
                for (int b = 1; b <= 3; ++b) SetSwitch(in.buttons[b], false);
            }
            return false;
        default:
            return false;
    }
}

void ReleaseAllSwitches() {
    Input& in = InputState();
    for (Switch& key : in.keys) {
        if (key.live) SetSwitch(key, false);
    }
    for (Switch& button : in.buttons) {
        if (button.live) SetSwitch(button, false);
    }
}

}  // namespace platform_internal

void backend::WarpPointer(int x, int y) {
    const WinDisplay& d = Win().display;
    if (d.hwnd == nullptr) return;
    int cx = 0, cy = 0;
    DisplayToClient(x, y, &cx, &cy);
    POINT p{cx, cy};
    ClientToScreen(d.hwnd, &p);
    SetCursorPos(p.x, p.y);
}
