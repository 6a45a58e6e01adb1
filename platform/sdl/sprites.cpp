// Surfaces (CPU-side RGBA pictures) and quads (textures uploaded from them).

#include "platform/sprites.h"

#include <cstdint>

#include "platform/png_decode.h"
#include "platform/sdl/platform_state.h"

using namespace platform_internal;

int EnablePngDecoding() {
    return 1;
}

int InitSpriteRenderer() {
    return S().sdlStarted ? 1 : 0;
}

int InitQuadRenderer() {
    return S().sdlStarted ? 1 : 0;
}

int CreateSurface(int n, int w, int h, bool textureCapable, SurfaceAlpha alpha) {
    State& s = S();
    s.surfaces.erase(n);
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return 0;
    Surface surface;
    surface.textureCapable = textureCapable;
    const bool perPixelAlpha = alpha == SurfaceAlpha::PerPixel;
    surface.colourKey = !perPixelAlpha;
    surface.pixels.w = w;
    surface.pixels.h = h;
    surface.pixels.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // Black everywhere: transparent under the colour key, opaque black where alpha is kept, so
    // that blending onto it follows the same rule either way.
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
    surface.colourKey = false;
    s.surfaces[n] = std::move(surface);
    return 1;
}

int CreateQuad(int q, int n) {
    State& s = S();
    Display& d = s.display;
    auto old = d.quads.find(q);
    if (old != d.quads.end()) {
        SDL_DestroyTexture(old->second.texture);
        d.quads.erase(old);
    }
    auto it = s.surfaces.find(n);
    if (d.renderer == nullptr || it == s.surfaces.end() || !it->second.textureCapable) return 0;
    const Picture& p = it->second.pixels;
    SDL_Texture* texture =
        SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
    if (texture == nullptr) {
        SetError("a quad could not be created");
        return 0;
    }
    SDL_UpdateTexture(texture, nullptr, p.rgba.data(), p.w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    bool opaqueOrClear = true;
    for (std::size_t i = 3; i < p.rgba.size() && opaqueOrClear; i += 4)
        opaqueOrClear = p.rgba[i] == 0 || p.rgba[i] == 255;
    d.quads[q] = Quad{texture, p.w, p.h, opaqueOrClear};
    return 1;
}

// Batching is SDL's own: draws queue up and go to the driver together at present or read-back.
void BeginQuadBatch() {}

void DrawQuad(int q, int x, int y, int opacity) {
    Display& d = S().display;
    if (d.renderer == nullptr || opacity <= 0) return;
    auto it = d.quads.find(q);
    if (it == d.quads.end()) return;
    const Quad& quad = it->second;
    // The alpha modulation is recorded with each queued draw, so changing it does not flush.
    SDL_SetTextureAlphaMod(quad.texture, static_cast<Uint8>(opacity > 255 ? 255 : opacity));
    SDL_Rect dst{x, y, quad.w, quad.h};
    SDL_RenderCopy(d.renderer, quad.texture, nullptr, &dst);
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
    return x1 < x2 + bw && x2 < x1 + aw && y1 < y2 + bh && y2 < y1 + ah ? 1 : 0;
}
