// The canvas: boxes and pictures onto a surface (exact, on the CPU, by the rules every backend
// shares in platform/picture.cpp) or onto the screen (through Direct3D, in call order).

#include "platform/canvas.h"

#include <algorithm>
#include <vector>

#include "platform/png_decode.h"
#include "platform/win32/canvas_internal.h"

using namespace platform_internal;

namespace {

// The open canvas is one number in the shared state: a surface's own from 0 up, or one of these
// two negatives, which no surface opened by BeginCanvas can have.
constexpr int kNoCanvas = -2;
constexpr int kScreen = -1;

struct Span {
    int x, y, w, h;
};

// The texture of picture n, made at its first use on the screen and kept under its number. The
// serial tells whether the cached copy still shows the present pixels: a new decode changes it,
// and the old texture is freed here before another is made. Returns nullptr if none can be made.
const Texture* ImageTexture(int n, const Image& image) {
    Display& d = S().display;
    auto it = d.imageTextures.find(n);
    if (it != d.imageTextures.end()) {
        if (it->second.first == image.serial) return &it->second.second;
        FreeTexture(it->second.second);
        d.imageTextures.erase(it);
    }
    Texture texture;
    if (!MakeTexture(image.pixels, texture)) return nullptr;
    auto& entry = d.imageTextures[n];
    entry = {image.serial, texture};
    return &entry.second;
}

}  // namespace

namespace platform_internal {

// Looked up anew at each call, so a surface removed while its canvas is open gives nullptr rather
// than a stale pointer.
Surface* CanvasSurface() {
    State& s = S();
    if (s.canvasSurface < 0) return nullptr;
    auto it = s.surfaces.find(s.canvasSurface);
    return it == s.surfaces.end() ? nullptr : &it->second;
}

bool CanvasOnScreen() {
    State& s = S();
    return s.canvasSurface == kScreen && s.display.device != nullptr;
}

}  // namespace platform_internal

CanvasTarget ScreenCanvas() {
    return CanvasTarget{kScreen};
}
CanvasTarget SurfaceCanvas(int n) {
    return CanvasTarget{n};
}

// A canvas still open is ended first, so its colour key is not skipped. On 0 no canvas is open,
// and drawing does nothing until a later call succeeds.
int BeginCanvas(CanvasTarget target) {
    State& s = S();
    if (s.canvasSurface != kNoCanvas) EndCanvas();
    if (target.surface == kScreen) {
        if (s.display.device == nullptr) return 0;
        s.canvasSurface = kScreen;
        return 1;
    }
    if (target.surface < 0 || s.surfaces.count(target.surface) == 0) return 0;
    s.canvasSurface = target.surface;
    return 1;
}

void EndCanvas() {
    State& s = S();
    // The surface must be fetched before the number is reset below, as CanvasSurface finds it by
    // that number.
    if (Surface* surface = CanvasSurface(); surface != nullptr && surface->colourKey) {
        ApplyColourKey(surface->pixels);
    }
    s.canvasSurface = kNoCanvas;
}

void SetCanvasMode(int mode) {
    S().canvasMode = mode;
}

void FillBox(int x, int y, int w, int h, Colour colour) {
    if (w <= 0 || h <= 0) return;
    if (Surface* surface = CanvasSurface()) {
        FillPicture(surface->pixels, x, y, w, h, colour);
    } else if (CanvasOnScreen()) {
        DrawRect(nullptr, x, y, w, h, colour, 255, false);
    }
}

void FillRoundedBox(int x, int y, int w, int h, int rx, int ry, Colour colour) {
    if (w <= 0 || h <= 0) return;
    // A radius reaches at most half the side, so opposite corners never overlap: with w = 10, an
    // rx of 8 becomes 5.
    rx = std::clamp(rx, 0, w / 2);
    ry = std::clamp(ry, 0, h / 2);
    if (rx == 0 || ry == 0) {
        FillBox(x, y, w, h, colour);
        return;
    }
    // Rows that lose pixels at the corners, each as its own span; the straight middle as one box.
    std::vector<Span> spans;
    for (int row = 0; row < h; ++row) {
        // With h = 10 and ry = 3, row 3 adds one box 4 high, then row is set to 6 and the loop's
        // own step goes on at 7, the first row of the lower corners.
        if (row == ry && h - 2 * ry > 0) {
            spans.push_back(Span{x, y + ry, w, h - 2 * ry});
            row = h - ry - 1;
            continue;
        }
        const int inset = RoundedInset(row, h, rx, ry);
        if (w - 2 * inset > 0) spans.push_back(Span{x + inset, y + row, w - 2 * inset, 1});
    }
    if (Surface* surface = CanvasSurface()) {
        for (const Span& span : spans)
            FillPicture(surface->pixels, span.x, span.y, span.w, span.h, colour);
    } else if (CanvasOnScreen()) {
        for (const Span& span : spans)
            DrawRect(nullptr, span.x, span.y, span.w, span.h, colour, 255, false);
    }
}

ImageRef ImageHandle(int n) {
    return n;
}

int DecodeImage(int n, std::span<const unsigned char> png) {
    State& s = S();
    // The old picture goes first, so after a failed decode the number has no picture and BlitImage
    // draws nothing for it.
    s.images.erase(n);
    Image image;
    if (!DecodePng(png, image.pixels)) return 0;
    image.serial = NewSerial();
    s.images[n] = std::move(image);
    return 1;
}

void BlitImage(ImageRef image, int x, int y) {
    State& s = S();
    auto it = s.images.find(image);
    if (it == s.images.end()) return;
    if (Surface* surface = CanvasSurface()) {
        BlendPicture(surface->pixels, it->second.pixels, x, y);
    } else if (CanvasOnScreen()) {
        if (const Texture* texture = ImageTexture(image, it->second))
            DrawRect(texture, x, y, texture->w, texture->h, 0xFFFFFF, 255, true);
    }
}
