#pragma once
// The browser backend's own state, seen only by platform/web/*.cpp: the page is the game's one
// window, and the display is the CPU half's software renderer whose frames go to the page's canvas.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <map>
#include <memory>

#include "platform/backend.h"

namespace platform_internal {

struct WebState {
    bool started = false;
    // The application windows the game made, by number: each is the page, shown as one.
    std::map<int, int> windows;
    int* displayWindow = nullptr;  // the window the display is on, nullptr in full screen
    std::unique_ptr<backend::Renderer> renderer;
};

WebState& Web();

}  // namespace platform_internal
