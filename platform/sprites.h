#pragma once
// Numbered surfaces (CPU-side RGBA pictures) and quads (displayable copies of surfaces).
// Images, surfaces and quads are three separate number spaces; numbers are the caller's choice,
// creating under a number that is taken replaces what was there, and a number that holds nothing
// draws nothing.

#include <span>

// These three only report that SDL is up: decoding and both renderers need nothing more on SDL.
int EnablePngDecoding();
int InitSpriteRenderer();
int InitQuadRenderer();

enum class SurfaceAlpha {
    // When a canvas on the surface ends, pixels of exactly (0, 0, 0) become transparent and all
    // others opaque.
    ColourKey,
    PerPixel,  // every pixel keeps its own alpha
};

// A w x h surface filled with black.
int CreateSurface(int n, int w, int h, bool textureCapable, SurfaceAlpha alpha);
// A texture-capable surface decoded from PNG bytes, keeping the picture's alpha.
int DecodeSurface(int n, std::span<const unsigned char> png);

// Makes quad q from texture-capable surface n (a snapshot of its pixels now). Needs an open
// display.
int CreateQuad(int q, int n);
// Does nothing on SDL, whose renderer batches draws itself; kept so a frame says where its batches
// are.
void BeginQuadBatch();
// Draws quad q 1:1 with its top-left at (x, y); opacity 0..255 multiplies the surface's alpha.
void DrawQuad(int q, int x, int y, int opacity);
// Does nothing on SDL either.
void EndQuadBatch();
// 1 when every pixel of quad q is either fully opaque or fully clear: drawing it opaque twice at
// one place then looks the same as drawing it once.
int QuadIsOpaqueOrClear(int q);
