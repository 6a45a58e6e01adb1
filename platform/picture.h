#pragma once
// CPU-side pictures and the rules the canvas draws on surfaces by, the same on every backend so
// that a surface comes out byte for byte alike everywhere. Internal to the platform library.

#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace platform_internal {

// A box of pixels: top-left corner and size.
struct Box {
    int x, y, w, h;
};

// w * h pixels of R, G, B, A bytes, rows top to bottom.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
};

// Exactly black becomes transparent, every other pixel opaque.
void ApplyColourKey(Picture& p);
// Blends `src` onto `dst` at (x, y): each channel becomes src * a/255 + dst * (1 - a/255),
// rounded to nearest; the alpha becomes a + dst alpha * (1 - a/255). Below full opacity each
// pixel's alpha is first scaled to a * opacity / 255, rounded.
void BlendPicture(Picture& dst, const Picture& src, int x, int y, int opacity = 255);
// One run of n pixels by the same rule (opacity 1..255).
void BlendRow(std::uint8_t* d, const std::uint8_t* s, int n, int opacity);
void FillPicture(Picture& dst, int x, int y, int w, int h, Colour colour);
// How many pixels row `row` of a rounded box h high leaves out at each side: the pixels whose
// centres lie outside the corner's quarter ellipse with radii rx, ry (both above 0).
int RoundedInset(int row, int h, int rx, int ry);

}  // namespace platform_internal
