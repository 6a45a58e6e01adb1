// The tests' frame pacing: on by default as in the game, switched off by the tests that step
// many frames (the software renderer would otherwise wait 1/60 s at every present).

#include "platform/platform_state.h"
#include "tests/seams/platform_seams.h"

namespace {
bool pacing = true;
}  // namespace

namespace platform_internal {

bool FramePacingWanted() {
    return pacing;
}

}  // namespace platform_internal

void SeamSetFramePacing(bool on) {
    using namespace platform_internal;
    pacing = on;
    if (S().display.renderer != nullptr) SDL_RenderSetVSync(S().display.renderer, on ? 1 : 0);
}
