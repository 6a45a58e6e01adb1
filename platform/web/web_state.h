#pragma once
// The browser backend's own state, seen only by platform/web/*.cpp: the page is the game's one
// window, and the display is the CPU half's software renderer whose frames go to the page's canvas.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <memory>

#include "platform/backend.h"

namespace platform_internal {

struct WebState {
    bool started = false;
    bool pageWindow = false;  // the game made its application window: the page
    std::unique_ptr<backend::Renderer> renderer;
};

WebState& Web();

}  // namespace platform_internal
