// Start and release of the layer, and the one place its shared state lives.

#include "platform/layer_state.h"
#include "platform/platform.h"

namespace platform_internal {

State& S() {
    static State state;
    return state;
}

std::uint64_t NewSerial() {
    return S().nextSerial++;
}

void ResetState() {
    State& s = S();
    const std::uint64_t serial = s.nextSerial;
    s = State();
    s.nextSerial = serial;
}

void SetError(const std::string& what) {
    S().error = what;
}

void RequestQuit() {
    S().quitRequested = true;
}

void DisplayFocusLost() {
    Display& d = S().display;
    if (d.renderer != nullptr) d.focus = false;
}

void DisplayPictureLost() {
    S().display.redrawRequested = true;
}

}  // namespace platform_internal

using namespace platform_internal;

bool InitPlatform() {
    State& s = S();
    if (s.started) return true;
    bool canRender = false;
    if (!backend::Start(&canRender)) return false;
    s.started = true;
    s.canRender = canRender;
    return true;
}

void ReleasePlatform() {
    State& s = S();
    CloseDisplay();
    for (auto& [n, font] : s.fonts) backend::FreeFont(font.font);
    s.fonts.clear();
    backend::Stop();
    // Serials stay unique for the whole process; everything else starts anew.
    ResetState();
}

std::string PlatformError() {
    return S().error;
}

bool QuitRequested() {
    return S().quitRequested || backend::QuitSignalArrived();
}
