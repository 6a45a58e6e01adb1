// The game always paces its frames to the display.

#include "platform/frame_pacing.h"

bool FramePacingWanted() {
    return true;
}
