// The canvas: boxes, pictures and text onto a surface or onto the frame, all on the CPU by the
// rules every backend shares.

#include "platform/canvas.h"

#include <algorithm>

#include "platform/png_decode.h"
#include "platform/web/web_state.h"

using namespace platform_internal;

namespace {

// Draws boxes and pictures into one current target, whose number sits in the shared state: -2 for
// none, -1 for the frame, 0 and up for a surface. BeginCanvas chooses the target, the drawing
// calls ask CanvasPicture for its pixels, and EndCanvas lets it go. A drawing call made without a
// usable target does nothing.
constexpr int kNoCanvas = -2;
constexpr int kScreen = -1;

}  // namespace

namespace platform_internal {

Picture* CanvasPicture() {
    State& s = S();
    // Looked up afresh for each call, so a closed display or an erased surface gives null, not a
    // stale pointer.
    if (s.canvasSurface == kScreen) return s.display.open ? &s.display.frame : nullptr;
    if (s.canvasSurface < 0) return nullptr;
    auto it = s.surfaces.find(s.canvasSurface);
    return it == s.surfaces.end() ? nullptr : &it->second.pixels;
}

}  // namespace platform_internal

CanvasTarget ScreenCanvas() {
    return CanvasTarget{kScreen};
}

CanvasTarget SurfaceCanvas(int n) {
    return CanvasTarget{n};
}

int BeginCanvas(CanvasTarget target) {
    State& s = S();
    // The earlier surface still gets its colour key, and it is let go even if the new target is
    // then refused.
    if (s.canvasSurface != kNoCanvas) EndCanvas();
    if (target.surface == kScreen) {
        if (!s.display.open) return 0;
        s.canvasSurface = kScreen;
        return 1;
    }
    if (target.surface < 0 || s.surfaces.count(target.surface) == 0) return 0;
    s.canvasSurface = target.surface;
    return 1;
}

void EndCanvas() {
    State& s = S();
    if (s.canvasSurface >= 0) {
        auto it = s.surfaces.find(s.canvasSurface);
        if (it != s.surfaces.end() && it->second.colourKey) ApplyColourKey(it->second.pixels);
    }
    s.canvasSurface = kNoCanvas;
}

void SetCanvasMode(int mode) {
    S().canvasMode = mode;
}

void FillBox(int x, int y, int w, int h, Colour colour) {
    if (w <= 0 || h <= 0) return;
    if (Picture* p = CanvasPicture()) FillPicture(*p, x, y, w, h, colour);
}

void FillRoundedBox(int x, int y, int w, int h, int rx, int ry, Colour colour) {
    if (w <= 0 || h <= 0) return;
    Picture* p = CanvasPicture();
    if (p == nullptr) return;
    // Radii stop at half the side: a box 9 wide takes at most rx 4.
    rx = std::clamp(rx, 0, w / 2);
    ry = std::clamp(ry, 0, h / 2);
    if (rx == 0 || ry == 0) {
        FillPicture(*p, x, y, w, h, colour);
        return;
    }
    for (int row = 0; row < h; ++row) {
        const int inset = RoundedInset(row, h, rx, ry);
        if (w - 2 * inset > 0) FillPicture(*p, x + inset, y + row, w - 2 * inset, 1, colour);
    }
}

ImageRef ImageHandle(int n) {
    return n;
}

int DecodeImage(int n, std::span<const unsigned char> png) {
    State& s = S();
    // Erased first, so a failed decode leaves the number empty instead of keeping the old picture.
    s.images.erase(n);
    Picture picture;
    if (!DecodePng(png, picture)) return 0;
    s.images[n] = std::move(picture);
    return 1;
}

void BlitImage(ImageRef image, int x, int y) {
    State& s = S();
    auto it = s.images.find(image);
    if (it == s.images.end()) return;
    if (Picture* p = CanvasPicture()) BlendPicture(*p, it->second, x, y);
}
