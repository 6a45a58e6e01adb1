// Surfaces (CPU-side RGBA pictures) and quads (the renderer's textures made from them).

#include "platform/sprites.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/held_draws.h"
#include "platform/layer_state.h"
#include "platform/png_decode.h"

using namespace platform_internal;

bool EnablePngDecoding() {
    return S().started;
}

bool InitSpriteRenderer() {
    return S().started && S().canRender;
}

bool InitQuadRenderer() {
    return S().started && S().canRender;
}

bool CreateSurface(int n, int w, int h, bool textureCapable, SurfaceAlpha alpha) {
    State& s = S();
    s.surfaces.erase(n);
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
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
    return true;
}

bool DecodeSurface(int n, std::span<const unsigned char> png) {
    State& s = S();
    s.surfaces.erase(n);
    Surface surface;
    if (!DecodePng(png, surface.pixels)) return false;
    surface.textureCapable = true;
    surface.colourKey = false;
    s.surfaces[n] = std::move(surface);
    return true;
}

namespace {

constexpr int kIndexedQuads = 4096;

void IndexQuad(Display& d, int q, const Quad* quad) {
    if (q < 0 || q >= kIndexedQuads) return;
    const auto at = static_cast<std::size_t>(q);
    if (d.quadIndex.size() <= at) d.quadIndex.resize(at + 1, nullptr);
    d.quadIndex[at] = quad;
}

}  // namespace

bool CreateQuad(int q, int n) {
    State& s = S();
    Display& d = s.display;
    auto old = d.quads.find(q);
    if (old != d.quads.end()) {
        if (d.renderer != nullptr) FreeDisplayTexture(old->second.texture);
        d.quads.erase(old);
        IndexQuad(d, q, nullptr);
    }
    auto it = s.surfaces.find(n);
    if (d.renderer == nullptr || it == s.surfaces.end() || !it->second.textureCapable) return false;
    const Picture& p = it->second.pixels;
    backend::Texture* texture = d.renderer->MakeTexture(p);
    if (texture == nullptr) {
        SetError("a quad could not be created");
        return false;
    }
    auto masks = std::make_unique<PictureMasks>(MaskPicture(p));
    // Every pixel's alpha is 0 or 255 where each drawn pixel is an opaque one.
    const bool opaqueOrClear = masks->drawn == masks->opaque;
    Quad& quad = d.quads[q];
    quad = Quad{texture, p.w, p.h, opaqueOrClear, std::move(masks)};
    IndexQuad(d, q, &quad);
    return true;
}

// The screen's draws are held and given to the renderer in call order (platform/held_draws.h);
// a renderer that batches does so by itself.
void BeginQuadBatch() {}

void DrawQuad(int q, int x, int y, int opacity) {
    Display& d = S().display;
    if (d.renderer == nullptr || opacity <= 0) return;
    const Quad* quad = nullptr;
    if (q >= 0 && static_cast<std::size_t>(q) < d.quadIndex.size()) {
        quad = d.quadIndex[static_cast<std::size_t>(q)];
    } else if (auto it = d.quads.find(q); it != d.quads.end()) {
        quad = &it->second;
    }
    if (quad == nullptr) return;
    HoldDraw(quad->texture, quad->masks.get(), quad->w, quad->h, x, y,
             opacity > 255 ? 255 : opacity);
}

void EndQuadBatch() {
    if (S().display.renderer != nullptr) EndHeldBatch();
}

bool QuadIsOpaqueOrClear(int q) {
    const auto& quads = S().display.quads;
    auto it = quads.find(q);
    return it != quads.end() && it->second.opaqueOrClear;
}
