#pragma once
// The picture the window manager shows for the game's windows (title bar, task bar, switcher).

#include <span>

struct SDL_Window;

// Sets the icon of every window the game opens from now on, from PNG bytes. It lasts for the
// process, through ReleasePlatform. False, and no icon, when the bytes are not a picture.
bool SetWindowIcon(std::span<const unsigned char> png);

namespace platform_internal {
// Gives a newly made window the icon, if one is set.
void ApplyWindowIcon(SDL_Window* window);
}  // namespace platform_internal
