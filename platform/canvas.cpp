// The canvas: boxes and pictures onto a surface (exact, on the CPU, by the rules of
// platform/picture.cpp) or onto the screen (through the display's renderer, in call order, held
// until the frame is needed: platform/held_draws.h).

#include "platform/canvas.h"

#include <algorithm>
#include <vector>

#include "platform/held_draws.h"
#include "platform/layer_state.h"
#include "platform/png_decode.h"

using namespace platform_internal;

namespace {

// Surface numbers start at 0, so the two negative values can share the field with them;
// BeginCanvas refuses any other negative target.
constexpr int kNoCanvas = -2;
constexpr int kScreen = -1;

// Gives the texture for image n, made on first use and reused while the serial matches. Needs an
// open renderer. A failed creation is not stored, so the next blit tries again.
backend::Texture* ImageTexture(int n, const Image& image) {
    Display& d = S().display;
    auto it = d.imageTextures.find(n);
    if (it != d.imageTextures.end()) {
        if (it->second.first == image.serial) return it->second.second;
        FreeDisplayTexture(it->second.second);
        d.imageTextures.erase(it);
    }
    backend::Texture* texture = d.renderer->MakeTexture(image.pixels);
    if (texture == nullptr) return nullptr;
    d.imageTextures[n] = {image.serial, texture};
    return texture;
}

}  // namespace

namespace platform_internal {

// Looks the surface up by number on each call, so one removed while it is the canvas yields null
// and drawing does nothing.
Surface* CanvasSurface() {
    State& s = S();
    if (s.canvasSurface < 0) return nullptr;
    auto it = s.surfaces.find(s.canvasSurface);
    return it == s.surfaces.end() ? nullptr : &it->second;
}

backend::Renderer* CanvasRenderer() {
    State& s = S();
    return s.canvasSurface == kScreen ? s.display.renderer : nullptr;
}

}  // namespace platform_internal

CanvasTarget ScreenCanvas() {
    return CanvasTarget{kScreen};
}
CanvasTarget SurfaceCanvas(int n) {
    return CanvasTarget{n};
}

bool BeginCanvas(CanvasTarget target) {
    State& s = S();
    // A canvas still open is ended first, so its surface gets its colour key; if the new target is
    // then refused, no canvas is left.
    if (s.canvasSurface != kNoCanvas) EndCanvas();
    if (target.surface == kScreen) {
        if (s.display.renderer == nullptr) return false;
        s.canvasSurface = kScreen;
        return true;
    }
    if (target.surface < 0 || s.surfaces.count(target.surface) == 0) return false;
    s.canvasSurface = target.surface;
    return true;
}

void EndCanvas() {
    State& s = S();
    // The key has to go on before the reset below, because CanvasSurface finds the surface through
    // canvasSurface.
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
    } else if (CanvasRenderer() != nullptr) {
        const Box box{x, y, w, h};
        HoldFill(std::span<const Box>(&box, 1), colour);
    }
}

void FillRoundedBox(int x, int y, int w, int h, int rx, int ry, Colour colour) {
    if (w <= 0 || h <= 0) return;
    // Radii stop at half the size, so opposite corners never overlap: a width of 5 allows rx up to
    // 2.
    rx = std::clamp(rx, 0, w / 2);
    ry = std::clamp(ry, 0, h / 2);
    if (rx == 0 || ry == 0) {
        FillBox(x, y, w, h, colour);
        return;
    }
    // Rows that lose pixels at the corners, each as its own span; the straight middle as one box.
    std::vector<Box> spans;
    for (int row = 0; row < h; ++row) {
        // With h = 10 and ry = 3, rows 0 to 2 are spans, row 3 adds a box 4 high and sets row to
        // 6, and the loop goes on at 7. When h is twice ry there is no middle, and each row is a
        // span.
        if (row == ry && h - 2 * ry > 0) {
            spans.push_back(Box{x, y + ry, w, h - 2 * ry});
            row = h - ry - 1;
            continue;
        }
        const int inset = RoundedInset(row, h, rx, ry);
        if (w - 2 * inset > 0) spans.push_back(Box{x + inset, y + row, w - 2 * inset, 1});
    }
    if (Surface* surface = CanvasSurface()) {
        for (const Box& span : spans)
            FillPicture(surface->pixels, span.x, span.y, span.w, span.h, colour);
    } else if (CanvasRenderer() != nullptr) {
        HoldFill(spans, colour);
    }
}

ImageRef ImageHandle(int n) {
    return n;
}

bool DecodeImage(int n, std::span<const unsigned char> png) {
    State& s = S();
    // Erased before decoding, so damaged data leaves n empty instead of showing the old picture.
    s.images.erase(n);
    Image image;
    if (!DecodePng(png, image.pixels)) return false;
    // The new serial makes ImageTexture replace a texture cached from the previous picture under
    // this number.
    image.serial = NewSerial();
    s.images[n] = std::move(image);
    return true;
}

void BlitImage(ImageRef image, int x, int y) {
    State& s = S();
    auto it = s.images.find(image);
    if (it == s.images.end()) return;
    if (Surface* surface = CanvasSurface()) {
        BlendPicture(surface->pixels, it->second.pixels, x, y);
    } else if (CanvasRenderer() != nullptr) {
        const Picture& p = it->second.pixels;
        if (backend::Texture* texture = ImageTexture(image, it->second))
            HoldDraw(texture, nullptr, p.w, p.h, x, y, 255);
    }
}
