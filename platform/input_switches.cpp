// The queries of platform/input.h over the input state every backend keeps alike.

#include "platform/input_switches.h"

#include <algorithm>

#include "platform/input.h"

namespace platform_internal {

namespace {

// At a poll the switch shows at most one change; if the live state then still differs, the
// next poll shows that too.
void Poll(Switch& s) {
    if (s.pending) {
        s.polled = !s.polled;
        s.pending = s.live != s.polled;
    } else {
        s.polled = s.live;
    }
}

bool Waiting(const Switch& s) {
    return s.pending || s.live != s.polled;
}

}  // namespace

void SetSwitch(Switch& s, bool down) {
    s.live = down;
    if (down != s.polled) s.pending = true;
}

int ClampedPointerX(int x) {
    int w = 0, h = 0;
    DisplayPictureSize(&w, &h);
    return std::clamp(x, 0, std::max(w - 1, 0));
}

int ClampedPointerY(int y) {
    int w = 0, h = 0;
    DisplayPictureSize(&w, &h);
    return std::clamp(y, 0, std::max(h - 1, 0));
}

bool InputSwitchesWaiting() {
    const Input& in = InputState();
    for (const Switch& key : in.keys) {
        if (Waiting(key)) return true;
    }
    for (const Switch& button : in.buttons) {
        if (Waiting(button)) return true;
    }
    return ClampedPointerX(in.liveX) != in.pointerX || ClampedPointerY(in.liveY) != in.pointerY;
}

}  // namespace platform_internal

using namespace platform_internal;

void PollKeyboard() {
    TakeArrivedInput();
    for (Switch& key : InputState().keys) Poll(key);
}

bool KeyIsDown(int scanCode) {
    if (scanCode <= 0 || scanCode >= 256) return false;
    return InputState().keys[scanCode].polled;
}

bool KeyWasReleased(int scanCode) {
    if (scanCode <= 0 || scanCode >= 256) return false;
    Switch& key = InputState().keys[scanCode];
    if (key.polled) {
        key.querySawDown = true;
        return false;
    }
    if (key.querySawDown) {
        key.querySawDown = false;
        return true;
    }
    return false;
}

void PollMouse() {
    TakeArrivedInput();
    Input& in = InputState();
    for (Switch& button : in.buttons) Poll(button);
    in.pointerX = ClampedPointerX(in.liveX);
    in.pointerY = ClampedPointerY(in.liveY);
}

bool TakeDisplaySwitchRequest() {
    Input& in = InputState();
    const bool asked = in.displaySwitchRequested;
    in.displaySwitchRequested = false;
    return asked;
}

int PointerX() {
    return InputState().pointerX;
}

int PointerY() {
    return InputState().pointerY;
}

bool PointerButtonDown(int button) {
    if (button < 1 || button > 3) return false;
    return InputState().buttons[button].polled;
}
