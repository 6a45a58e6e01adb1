// The canvas: boxes and pictures onto a surface (exact, on the CPU, by the same rules as every
// build of the game) or onto the screen (through Direct3D, in call order).

#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win32/canvas_internal.h"
#include "platform/win32/png_decode.h"

using namespace platform_internal;

namespace {

constexpr int kNoCanvas = -2;
constexpr int kScreen = -1;

struct Span {
    int x, y, w, h;
};

// Applies the colour key: exactly black becomes transparent, every other pixel opaque.
void ApplyColourKey(Picture& p) {
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const bool black = p.rgba[i] == 0 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 0;
        p.rgba[i + 3] = black ? 0 : 255;
    }
}

// How many pixels row `row` of a rounded box h high leaves out at each side: the pixels whose
// centres lie outside the corner's quarter ellipse with radii rx, ry.
int RoundedInset(int row, int h, int rx, int ry) {
    double t = 0.0;
    if (row < ry) {
        t = ry - (row + 0.5);
    } else if (row >= h - ry) {
        t = (row + 0.5) - (h - ry);
    }
    if (t <= 0.0) return 0;
    const double ratio = std::min(t / ry, 1.0);
    const double half = rx * std::sqrt(1.0 - ratio * ratio);
    const int inset = static_cast<int>(std::ceil(rx - half - 0.5 - 1e-9));
    return std::clamp(inset, 0, rx);
}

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

void BlendPicture(Picture& dst, const Picture& src, int x, int y) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + src.w, dst.w), y1 = std::min(y + src.h, dst.h);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const std::uint8_t* s =
                &src.rgba[(static_cast<std::size_t>(py - y) * src.w + (px - x)) * 4];
            std::uint8_t* d = &dst.rgba[(static_cast<std::size_t>(py) * dst.w + px) * 4];
            const int a = s[3];
            if (a == 0) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
            d[3] = static_cast<std::uint8_t>((a * 255 + d[3] * (255 - a) + 127) / 255);
        }
    }
}

void FillPicture(Picture& dst, int x, int y, int w, int h, Colour colour) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + std::max(w, 0), dst.w), y1 = std::min(y + std::max(h, 0), dst.h);
    const std::uint8_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            std::uint8_t* d = &dst.rgba[(static_cast<std::size_t>(py) * dst.w + px) * 4];
            d[0] = r;
            d[1] = g;
            d[2] = b;
            d[3] = 255;
        }
    }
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
    rx = std::clamp(rx, 0, w / 2);
    ry = std::clamp(ry, 0, h / 2);
    if (rx == 0 || ry == 0) {
        FillBox(x, y, w, h, colour);
        return;
    }
    // Rows that lose pixels at the corners, each as its own span; the straight middle as one box.
    std::vector<Span> spans;
    for (int row = 0; row < h; ++row) {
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
