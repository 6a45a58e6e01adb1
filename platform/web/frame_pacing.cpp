// The game's frames follow the browser's animation frames.

#include "platform/frame_pacing.h"

bool FramePacingWanted() {
    return true;
}
