// The tests' frame pacing: on by default as in the game, switched off by the tests that step
// many frames (the software renderer would otherwise wait 1/60 s at every present).

#include "platform/frame_pacing.h"

#include "tests/seams/platform_seams.h"

namespace {
bool pacing = true;
}  // namespace

bool FramePacingWanted() {
    return pacing;
}

void SeamSetFramePacing(bool on) {
    pacing = on;
    SeamSetVSync(on);
}
