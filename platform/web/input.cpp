// Keyboard, mouse and touch from the page's event queue. The page turns the browser's events into
// the game's own: set-1 scan codes, picture pixels, and touches as mouse buttons (page.js).

#include "platform/input.h"

#include "platform/web/page_calls.h"
#include "platform/web/web_state.h"

using namespace platform_internal;

namespace {

bool AltHeld() {
    const Input& in = InputState();
    return in.keys[ScanCode::LeftAlt].live || in.keys[ScanCode::RightAlt].live;
}

void TakeEvent(const int (&e)[3]) {
    Input& in = InputState();
    switch (e[0]) {
        case page_event::KeyDown:
        case page_event::KeyUp: {
            const int code = e[1];
            if (code <= 0 || code >= 256) return;
            const bool down = e[0] == page_event::KeyDown;
            if (down && (code == ScanCode::F11 ||
                         ((code == ScanCode::Return || code == ScanCode::KeypadEnter) &&
                          AltHeld()))) {
                in.displaySwitchRequested = true;
            }
            SetSwitch(in.keys[code], down);
            return;
        }
        case page_event::PointerTo:
            in.liveX = e[1];
            in.liveY = e[2];
            return;
        case page_event::ButtonDown:
        case page_event::ButtonUp:
            if (e[1] >= 1 && e[1] <= 3) SetSwitch(in.buttons[e[1]], e[0] == page_event::ButtonDown);
            return;
        case page_event::AllUp:
            for (Switch& key : in.keys) SetSwitch(key, false);
            for (Switch& button : in.buttons) SetSwitch(button, false);
            return;
        case page_event::Redraw:
            S().display.redrawRequested = true;
            return;
        default:
            return;
    }
}

}  // namespace

namespace platform_internal {

Input& InputState() {
    return S().input;
}

void TakeArrivedInput() {
    DrainPageEvents();
}

void DrainPageEvents() {
    int e[3] = {0, 0, 0};
    while (PageTakeEvent(e) != 0) TakeEvent(e);
}

}  // namespace platform_internal

int InitKeyboardInput() {
    return 1;
}

int InitMouseInput() {
    return 1;
}

int InputWaiting() {
    DrainPageEvents();
    return InputSwitchesWaiting() ? 1 : 0;
}

// The browser moves no system mouse for a page: the game's pointer goes there, and the next real
// movement brings it back under the mouse.
void PlacePointer(int x, int y) {
    Input& in = InputState();
    in.liveX = in.pointerX = ClampedPointerX(x);
    in.liveY = in.pointerY = ClampedPointerY(y);
}
