// The page's icons are the web app manifest's: the game's own icon set, beside the page.

#include "platform/png_decode.h"
#include "platform/window_icon.h"

bool SetWindowIcon(std::span<const unsigned char> png) {
    platform_internal::Picture icon;
    return platform_internal::DecodePng(png, icon);
}
