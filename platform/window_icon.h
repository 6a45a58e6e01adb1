#pragma once
// The picture the window manager shows for the game's windows (title bar, task bar, switcher).

#include <span>

// Sets the icon of every window the game opens from now on, from PNG bytes. It lasts for the
// process, through ReleasePlatform. False, and no icon, when the bytes are not a picture.
bool SetWindowIcon(std::span<const unsigned char> png);
