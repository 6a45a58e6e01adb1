#pragma once
// The screen's draws and fills, held until something needs the frame (a present, a clear, a read
// of the frame, a texture let go) and then given to the renderer in call order, less those that
// later opaque pixels hide wholly. Internal to the platform library.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <span>

#include "platform/backend.h"
#include "platform/coverage.h"

namespace platform_internal {

// A w x h texture at (x, y) at opacity 1..255; `masks` as HeldDraw::masks says.
void HoldDraw(backend::Texture* texture, const PictureMasks* masks, int w, int h, int x, int y,
              int opacity);
// Boxes in one opaque colour, replacing what is under them.
void HoldFill(std::span<const Box> boxes, Colour colour);
// The end of a batch of quads.
void EndHeldBatch();
// Gives the renderer what is held and shown.
void SendHeldDraws();
// At a present, once the held draws are sent: whether the next frame holds its draws.
void EndHeldFrame();
// Forgets what is held: a clear replaces it, a closing display shows nothing more.
void DropHeldDraws();
// Lets a texture of the open display go, once the draws held with it are sent.
void FreeDisplayTexture(backend::Texture* texture);

}  // namespace platform_internal
