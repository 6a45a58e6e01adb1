#pragma once
// The SDL backend's own handles for the benchmarks' bare SDL loops, which measure the game against
// SDL used directly: part of the test interface on SDL only (platform/sdl/testing.cpp).
#ifndef VANTORIA_PLATFORM_TESTING
#error "The platform's test interface is for tests, benchmarks and tools only."
#endif

#include <vector>

// What the benchmarks' bare SDL loops draw with: the renderer, a quad's texture and a loaded font
// (SDL_Renderer*, SDL_Texture*, TTF_Font*), nullptr where there is none.
void* SeamSdlRenderer();
// The texture the frame is drawn into before it is scaled onto the window (SDL_Texture*); nullptr
// where the frame goes straight into the window.
void* SeamSdlPicture();
void* SeamSdlQuadTexture(int q);
void* SeamSdlFont(int n);
// Hands the open renderer, the windows and the fonts to the caller to free, and starts the
// layer's bookkeeping afresh, as if it had been released.
struct SeamSdlHandles {
    void* renderer = nullptr;
    std::vector<void*> windows;
    std::vector<void*> fonts;
};
SeamSdlHandles SeamTakeSdlHandles();
