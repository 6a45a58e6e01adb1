#pragma once
// Numbered surfaces (CPU-side RGBA pictures) and quads (displayable copies of surfaces).
// Images, surfaces and quads are three separate number spaces; numbers are the caller's choice,
// creating under a number that is taken replaces what was there, and a number that holds nothing
// draws nothing.

#include <span>

// These three report whether the layer is up and, for the renderers, whether it can draw at all.
bool EnablePngDecoding();
bool InitSpriteRenderer();
bool InitQuadRenderer();

enum class SurfaceAlpha {
    // When a canvas on the surface ends, pixels of exactly (0, 0, 0) become transparent and all
    // others opaque.
    ColourKey,
    PerPixel,  // every pixel keeps its own alpha
};

// A w x h surface filled with black.
bool CreateSurface(int n, int w, int h, bool textureCapable, SurfaceAlpha alpha);
// A texture-capable surface decoded from PNG bytes, keeping the picture's alpha.
bool DecodeSurface(int n, std::span<const unsigned char> png);

// Makes quad q from texture-capable surface n (a snapshot of its pixels now). Needs an open
// display.
bool CreateQuad(int q, int n);
// Quads drawn between these two may go to the renderer together; a renderer that batches by
// itself in call order needs neither.
void BeginQuadBatch();
// Draws quad q 1:1 with its top-left at (x, y); opacity 0..255 multiplies the surface's alpha.
void DrawQuad(int q, int x, int y, int opacity);
void EndQuadBatch();
// True when every pixel of quad q is either fully opaque or fully clear: drawing it opaque twice at
// one place then looks the same as drawing it once.
bool QuadIsOpaqueOrClear(int q);
