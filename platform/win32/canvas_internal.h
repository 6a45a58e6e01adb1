#pragma once
// What the canvas and the text drawing share.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include "platform/win32/platform_state.h"

namespace platform_internal {

// The surface the open canvas draws on, or nullptr (screen canvas, or none).
Surface* CanvasSurface();
// True while the open canvas is the screen and a display is there to draw on.
bool CanvasOnScreen();

}  // namespace platform_internal
