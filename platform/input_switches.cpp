// The queries of platform/input.h over the input state every backend keeps alike.

#include "platform/input_switches.h"

#include <algorithm>
#include <iterator>

#include "platform/input.h"

namespace platform_internal {

namespace {

// At a poll the switch shows the oldest change not shown yet; the next poll shows the next.
void Poll(Switch& s) {
    if (s.unseen == 0) return;
    s.polled = !s.polled;
    s.unseen -= 1;
}

bool Waiting(const Switch& s) {
    return s.unseen > 0;
}

}  // namespace

void SetSwitch(Switch& s, bool down) {
    // A repeat (a key held down) is no change.
    if (down == s.live) return;
    s.live = down;
    s.unseen += 1;
    Input& in = InputState();
    const bool isButton = &s >= std::begin(in.buttons) && &s < std::end(in.buttons);
    const int button = isButton ? static_cast<int>(&s - std::begin(in.buttons)) : 0;
    if (isButton) in.changes.push_back({button, in.liveX, in.liveY});
    if (s.unseen <= kMostUnseenChanges) return;
    // The oldest two dropped, so the polls still end where the live state is.
    s.unseen -= 2;
    if (!isButton) return;
    for (int i = 0; i < 2; ++i) {
        in.changes.erase(std::find_if(in.changes.begin(), in.changes.end(),
                                      [&](const ButtonChange& c) { return c.button == button; }));
    }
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

// One button's change a poll, the oldest, with the pointer where it was made; with none waiting,
// the pointer where it is.
void PollMouse() {
    TakeArrivedInput();
    Input& in = InputState();
    int x = in.liveX, y = in.liveY;
    if (!in.changes.empty()) {
        const ButtonChange change = in.changes.front();
        in.changes.erase(in.changes.begin());
        Poll(in.buttons[change.button]);
        x = change.x;
        y = change.y;
    }
    in.pointerX = ClampedPointerX(x);
    in.pointerY = ClampedPointerY(y);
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
