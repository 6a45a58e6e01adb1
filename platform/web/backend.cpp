// The browser backend: the page is the game's window, its event queue (page.js) the window
// system's, the canvas the screen. Presenting hands the CPU-composed frame to the canvas and waits
// for the browser's next animation frame; every wait lets the browser run meanwhile.

#include <emscripten/emscripten.h>

#include "platform/input.h"
#include "platform/input_switches.h"
#include "platform/layer_state.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_state.h"

using namespace platform_internal;

namespace platform_internal {

WebState& Web() {
    static WebState state;
    return state;
}

}  // namespace platform_internal

// The page is there before the game starts.
bool backend::Start(bool* canRender) {
    Web().started = true;
    *canRender = true;
    return true;
}

// Only at the game's end: the page says so, once the saved profile is in the browser's storage.
void backend::Stop() {
    Web() = WebState();
    PageGameEnded();
}

// A page is closed by the browser, which gives it no time to quit: the page saves when it is
// hidden or closed instead (page.js), so nothing from outside ever asks the game to end.
bool backend::QuitSignalArrived() {
    return false;
}

// Every application window is the page; its size is the page's business. A window made anew
// under the number the display is on takes the display with it, as on the desktop.
bool backend::CreateAppWindow(int n, int /*x*/, int /*y*/, int /*clientW*/, int /*clientH*/,
                              const std::string& /*title*/, WindowStyle style) {
    WebState& web = Web();
    if (style != WindowStyle::Minimised && web.windows.count(n) != 0 &&
        web.displayWindow == &web.windows[n]) {
        ::CloseDisplay();
    }
    web.windows[n];
    return true;
}

void backend::DesktopUsableSize(int* w, int* h) {
    PageScreenSize(w, h);
}

void* backend::WindowHandle(int n) {
    auto it = Web().windows.find(n);
    return it == Web().windows.end() ? nullptr : &it->second;
}

// Nothing minimises a page: a hidden tab simply gets no animation frames.
bool backend::WindowMinimised(int /*n*/) {
    return false;
}

namespace {

WindowEvent Take(const int (&e)[3]) {
    Input& in = InputState();
    switch (e[0]) {
        case page_event::KeyDown:
        case page_event::KeyUp: {
            const int code = e[1];
            if (code <= 0 || code >= 256) return WindowEvent::Other;
            const bool down = e[0] == page_event::KeyDown;
            const bool altDown =
                in.keys[ScanCode::LeftAlt].live || in.keys[ScanCode::RightAlt].live;
            if (down && !in.keys[code].live &&
                (code == ScanCode::F11 ||
                 ((code == ScanCode::Return || code == ScanCode::KeypadEnter) && altDown))) {
                in.displaySwitchRequested = true;
            }
            SetSwitch(in.keys[code], down);
            return WindowEvent::Key;
        }
        case page_event::PointerTo:
            in.liveX = e[1];
            in.liveY = e[2];
            return WindowEvent::Pointer;
        case page_event::ButtonDown:
        case page_event::ButtonUp:
            if (e[1] >= 1 && e[1] <= 3) SetSwitch(in.buttons[e[1]], e[0] == page_event::ButtonDown);
            return WindowEvent::Pointer;
        case page_event::AllUp:
            // The page lost the keyboard: what it held is let go, as no key-up will come.
            for (Switch& key : in.keys) SetSwitch(key, false);
            for (Switch& button : in.buttons) SetSwitch(button, false);
            return WindowEvent::Window;
        case page_event::Redraw:
            DisplayPictureLost();
            return WindowEvent::Window;
        default:
            return WindowEvent::Other;
    }
}

}  // namespace

WindowEvent backend::TakeEvents() {
    WindowEvent first = WindowEvent::None;
    int e[3] = {0, 0, 0};
    while (PageTakeEvent(e) != 0) {
        const WindowEvent kind = Take(e);
        if (first == WindowEvent::None) first = kind;
    }
    return first;
}

void backend::TakeHeldInput() {}

// Nothing but an event can end a wait in a page (no signals, no minimise to expire), so the wait
// has no slices: an idle page runs no code at all until the player does something.
bool backend::WaitForEvent(int /*timeoutMs*/, bool /*waitBegins*/) {
    return PageWaitEvent(-1) != 0;
}

bool backend::WaitEnds() {
    return false;
}

// The browser moves no system mouse for a page.
void backend::WarpPointer(int /*x*/, int /*y*/) {}

std::uint64_t backend::ClockMicroseconds() {
    return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
}

void backend::SleepMilliseconds(int ms) {
    if (ms > 0) PageSleep(ms);
}

namespace {

backend::Renderer* Open(bool fullScreen, int* window, int w, int h) {
    ::CloseDisplay();
    Web().displayWindow = window;
    PageSetFullScreen(fullScreen ? 1 : 0);
    Web().renderer = backend::MakeSoftwareRenderer(w, h, [](const Picture& frame) {
        PagePresent(frame.rgba.data(), frame.w, frame.h);
        PageNextFrame();
        return true;
    });
    return Web().renderer.get();
}

}  // namespace

backend::Renderer* backend::OpenFullScreen(int w, int h, const std::string& /*title*/) {
    return Open(true, nullptr, w, h);
}

backend::Renderer* backend::OpenInWindow(void* window, int w, int h) {
    for (auto& [n, page] : Web().windows) {
        if (&page == window) return Open(false, &page, w, h);
    }
    return nullptr;
}

void backend::CloseDisplay() {
    Web().renderer.reset();
    Web().displayWindow = nullptr;
}
