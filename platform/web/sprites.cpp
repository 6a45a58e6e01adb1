// Surfaces (CPU-side RGBA pictures) and quads (snapshots of them, blended into the frame).

#include "platform/sprites.h"

#include <cstdint>

#include "platform/png_decode.h"
#include "platform/web/web_state.h"

using namespace platform_internal;

// Keeps numbered surfaces in the shared state and turns them into quads for drawing onto the
// frame. A surface comes from CreateSurface or DecodeSurface; CreateQuad copies its pixels, so
// later changes to the surface show only once the quad is made again. Quads belong to the open
// display: closing it drops them, and they must be created anew after the next opening. The batch
// calls do nothing here, as DrawQuad blends straight away.
int EnablePngDecoding() {
    return 1;
}

int InitSpriteRenderer() {
    return S().started ? 1 : 0;
}

int InitQuadRenderer() {
    return S().started ? 1 : 0;
}

int CreateSurface(int n, int w, int h, bool textureCapable, SurfaceAlpha alpha) {
    State& s = S();
    // The old surface goes even when the new size is refused, so a failure leaves the number
    // empty.
    s.surfaces.erase(n);
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return 0;
    Surface surface;
    surface.textureCapable = textureCapable;
    const bool perPixelAlpha = alpha == SurfaceAlpha::PerPixel;
    surface.colourKey = !perPixelAlpha;
    surface.pixels.w = w;
    surface.pixels.h = h;
    surface.pixels.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // Black everywhere: transparent under the colour key, opaque black where alpha is kept.
    if (perPixelAlpha) {
        for (std::size_t i = 3; i < surface.pixels.rgba.size(); i += 4)
            surface.pixels.rgba[i] = 255;
    }
    s.surfaces[n] = std::move(surface);
    return 1;
}

int DecodeSurface(int n, std::span<const unsigned char> png) {
    State& s = S();
    s.surfaces.erase(n);
    Surface surface;
    if (!DecodePng(png, surface.pixels)) return 0;
    surface.textureCapable = true;
    s.surfaces[n] = std::move(surface);
    return 1;
}

int CreateQuad(int q, int n) {
    State& s = S();
    Display& d = s.display;
    d.quads.erase(q);
    auto it = s.surfaces.find(n);
    if (!d.open || it == s.surfaces.end() || !it->second.textureCapable) return 0;
    Quad quad;
    quad.pixels = it->second.pixels;
    quad.opaqueOrClear = true;
    const auto& rgba = quad.pixels.rgba;
    // One partly transparent pixel settles the answer, so the scan stops there.
    for (std::size_t i = 3; i < rgba.size() && quad.opaqueOrClear; i += 4)
        quad.opaqueOrClear = rgba[i] == 0 || rgba[i] == 255;
    d.quads[q] = std::move(quad);
    return 1;
}

void BeginQuadBatch() {}

// The opacity scales each pixel's alpha (rounded), then the pixel blends as any picture does.
void DrawQuad(int q, int x, int y, int opacity) {
    Display& d = S().display;
    if (!d.open || opacity <= 0) return;
    auto it = d.quads.find(q);
    if (it == d.quads.end()) return;
    const Picture& src = it->second.pixels;
    Picture& dst = d.frame;
    if (opacity > 255) opacity = 255;
    // Clipped to the frame: at x -3, x0 is 0 and each source row starts at its column 3.
    const int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    const int x1 = x + src.w < dst.w ? x + src.w : dst.w;
    const int y1 = y + src.h < dst.h ? y + src.h : dst.h;
    for (int py = y0; py < y1; ++py) {
        const std::uint8_t* s = &src.rgba[(static_cast<std::size_t>(py - y) * src.w + (x0 - x)) * 4];
        std::uint8_t* t = &dst.rgba[(static_cast<std::size_t>(py) * dst.w + x0) * 4];
        for (int px = x0; px < x1; ++px, s += 4, t += 4) {
            int a = s[3];
            if (a == 0) continue;
            // Alpha 200 at opacity 128 gives (25600 + 127) / 255 = 100.
            if (opacity != 255) a = (a * opacity + 127) / 255;
            // Same result as the blend below, without the arithmetic.
            if (a == 255) {
                t[0] = s[0];
                t[1] = s[1];
                t[2] = s[2];
                t[3] = 255;
                continue;
            }
            for (int c = 0; c < 3; ++c)
                t[c] = static_cast<std::uint8_t>((s[c] * a + t[c] * (255 - a) + 127) / 255);
            // Over an opaque pixel this comes to 255 whatever the source alpha, so an opaque frame
            // stays opaque.
            t[3] = static_cast<std::uint8_t>((a * 255 + t[3] * (255 - a) + 127) / 255);
        }
    }
}

void EndQuadBatch() {}

int QuadIsOpaqueOrClear(int q) {
    const auto& quads = S().display.quads;
    auto it = quads.find(q);
    return it != quads.end() && it->second.opaqueOrClear ? 1 : 0;
}

int SurfacesOverlap(int a, int ax, int ay, int b, int bx, int by) {
    const auto& surfaces = S().surfaces;
    auto sa = surfaces.find(a);
    auto sb = surfaces.find(b);
    if (sa == surfaces.end() || sb == surfaces.end()) return 0;
    // In 64 bits, so a surface placed near either end of the 32-bit range cannot wrap around.
    const std::int64_t aw = sa->second.pixels.w, ah = sa->second.pixels.h;
    const std::int64_t bw = sb->second.pixels.w, bh = sb->second.pixels.h;
    const std::int64_t x1 = ax, y1 = ay, x2 = bx, y2 = by;
    // Compares whole rectangles, clear pixels included. The tests are strict, so boxes that only
    // touch do not overlap: with ax 0, aw 10 and bx 10, 10 < 10 fails.
    return x1 < x2 + bw && x2 < x1 + aw && y1 < y2 + bh && y2 < y1 + ah ? 1 : 0;
}
