#pragma once
// What the canvas and the text drawing share.

#include "platform/win32/platform_state.h"

namespace platform_internal {

// The surface the open canvas draws on, or nullptr (screen canvas, or none).
Surface* CanvasSurface();
// True while the open canvas is the screen and a display is there to draw on.
bool CanvasOnScreen();

// Blends `src` onto `dst` at (x, y): each channel becomes src * a/255 + dst * (1 - a/255),
// rounded to nearest; the alpha becomes a + dst alpha * (1 - a/255).
void BlendPicture(Picture& dst, const Picture& src, int x, int y);
void FillPicture(Picture& dst, int x, int y, int w, int h, Colour colour);

}  // namespace platform_internal
