#pragma once
// CPU-side pictures and the rules the canvas draws on surfaces by, the same on every backend so
// that a surface comes out byte for byte alike everywhere. Internal to the platform library.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace platform_internal {

// A box of pixels: top-left corner and size.
struct Box {
    int x, y, w, h;
};

// The pixels of a w x h box at (x, y) inside a frameW x frameH picture: columns x0 to x1 - 1, rows
// y0 to y1 - 1, none where Empty(). Worked out in 64 bits, so a box near the end of the range does
// not wrap around.
struct FrameArea {
    int x0, y0, x1, y1;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
inline FrameArea ClipToFrame(int x, int y, int w, int h, int frameW, int frameH) {
    return FrameArea{x < 0 ? 0 : x, y < 0 ? 0 : y,
                     static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + w, frameW)),
                     static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + h, frameH))};
}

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
