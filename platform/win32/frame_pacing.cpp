// Frames are paced to the display. On its own so that a build that steps thousands of frames
// (the tests, the benchmarks) can link a version that turns the wait off.

#include "platform/win32/platform_state.h"

namespace platform_internal {

bool FramePacingWanted() {
    return true;
}

}  // namespace platform_internal
