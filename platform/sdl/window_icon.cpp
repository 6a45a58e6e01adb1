#include "platform/window_icon.h"

#include "platform/png_decode.h"
#include "platform/sdl/platform_state.h"

namespace {

platform_internal::Picture& Icon() {
    static platform_internal::Picture icon;
    return icon;
}

}  // namespace

bool SetWindowIcon(std::span<const unsigned char> png) {
    return platform_internal::DecodePng(png, Icon());
}

namespace platform_internal {

void ApplyWindowIcon(SDL_Window* window) {
    Picture& icon = Icon();
    if (window == nullptr || icon.w <= 0 || icon.h <= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.w, icon.h, 32,
                                                              icon.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    // SDL copies the pixels into the window manager's property at once.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform_internal
