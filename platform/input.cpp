// Keyboard and pointer: the state every backend feeds from its events (platform/input_switches.h
// holds the tap rule and the queries), and the pointer placed by the game.

#include "platform/input.h"

#include "platform/layer_state.h"

using namespace platform_internal;

namespace platform_internal {

Input& InputState() {
    return S().input;
}

void DisplayPictureSize(int* w, int* h) {
    *w = S().display.w;
    *h = S().display.h;
}

void TakeArrivedInput() {
    if (S().started) backend::TakeEvents();
}

}  // namespace platform_internal

bool InputWaiting() {
    if (S().started) backend::TakeHeldInput();
    return InputSwitchesWaiting();
}

bool InitKeyboardInput() {
    return S().started;
}

bool InitMouseInput() {
    return S().started;
}

void PlacePointer(int x, int y) {
    State& s = S();
    Input& in = s.input;
    in.liveX = in.pointerX = ClampedPointerX(x);
    in.liveY = in.pointerY = ClampedPointerY(y);
    if (s.started) backend::WarpPointer(in.pointerX, in.pointerY);
}
