// The window icon SetWindowIcon was given, on each window SDL makes.

#include "platform/sdl/platform_state.h"

namespace platform_internal {

void ApplyWindowIcon(SDL_Window* window) {
    const Picture& icon = WindowIconPicture();
    if (window == nullptr || icon.w <= 0 || icon.h <= 0) return;
    // SDL only reads the pixels: it copies them into the window manager's property at once.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.w,
                                           icon.h, 32, icon.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform_internal
