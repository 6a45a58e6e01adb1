#pragma once
// The null backend's own state, seen only by platform/null/*.cpp: windows that are records, events
// that tests put in a queue, a clock that moves only when the game sleeps or waits, and the frame
// composed on the CPU and kept where tests read it.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/layer_state.h"

namespace platform_internal {

struct NullWindow {
    int w = 0;  // client size, in pixels (a window point is a pixel here)
    int h = 0;
    std::string title;
    bool minimised = false;
    bool fullScreen = false;
};

// One event as a window system would deliver it.
struct NullEvent {
    enum class Kind { Key, Pointer, Button, Quit, FocusLost, Minimised, Restored, Shown, Other };
    Kind kind = Kind::Other;
    int window = -1;  // application window number, -1 for the display's
    int code = 0;     // scan code or button
    bool down = false;
    bool repeat = false;
    int x = 0;  // pointer in picture pixels
    int y = 0;
};

struct NullState {
    bool started = false;
    std::map<int, NullWindow> windows;
    NullWindow ownScreen;           // the full-screen display's own "window"
    NullWindow* display = nullptr;  // the window the display is on, nullptr while closed
    int displayW = 800;
    int displayH = 600;
    std::unique_ptr<backend::Renderer> renderer;
    Picture presented;  // the last frame shown
    std::uint64_t presents = 0;
    std::deque<NullEvent> events;
    std::uint64_t clockMicros = 1;
};

NullState& Null();

}  // namespace platform_internal
