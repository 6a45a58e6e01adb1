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

int KeyIsDown(int scanCode) {
    if (scanCode <= 0 || scanCode >= 256) return 0;
    return InputState().keys[scanCode].polled ? 1 : 0;
}

int KeyWasReleased(int scanCode) {
    if (scanCode <= 0 || scanCode >= 256) return 0;
    Switch& key = InputState().keys[scanCode];
    if (key.polled) {
        key.querySawDown = true;
        return 0;
    }
    if (key.querySawDown) {
        key.querySawDown = false;
        return 1;
    }
    return 0;
}

void PollMouse() {
    TakeArrivedInput();
    Input& in = InputState();
    for (Switch& button : in.buttons) Poll(button);
    in.pointerX = ClampedPointerX(in.liveX);
    in.pointerY = ClampedPointerY(in.liveY);
}

int TakeDisplaySwitchRequest() {
    Input& in = InputState();
    const int asked = in.displaySwitchRequested ? 1 : 0;
    in.displaySwitchRequested = false;
    return asked;
}

int PointerX() {
    return InputState().pointerX;
}

int PointerY() {
    return InputState().pointerY;
}

int PointerButtonDown(int button) {
    if (button < 1 || button > 3) return 0;
    return InputState().buttons[button].polled ? 1 : 0;
}
