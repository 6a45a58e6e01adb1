#pragma once
// What the canvas and the text drawing share.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include "platform/sdl/platform_state.h"

namespace platform_internal {

// The surface the open canvas draws on, or nullptr (screen canvas, or none).
Surface* CanvasSurface();
// The renderer when the open canvas is the screen, or nullptr.
SDL_Renderer* CanvasRenderer();

}  // namespace platform_internal
