// The display: an 800 x 600 frame on the CPU shown on the page's canvas at each present, which
// waits for the browser's next animation frame. Windowed means in the page; full screen is the
// browser's full screen.

#include "platform/display.h"

#include "platform/frame_pacing.h"
#include "platform/input.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_state.h"
#include "platform/window_wait.h"

using namespace platform_internal;

namespace {

int OpenOn(bool fullScreen, int w, int h) {
    State& s = S();
    if (w <= 0 || h <= 0) return 0;
    CloseDisplay();
    Display& d = s.display;
    d.open = true;
    d.fullScreen = fullScreen;
    d.w = w;
    d.h = h;
    d.frame.w = w;
    d.frame.h = h;
    d.frame.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (std::size_t i = 3; i < d.frame.rgba.size(); i += 4) d.frame.rgba[i] = 255;
    d.redrawRequested = true;
    PageSetFullScreen(fullScreen ? 1 : 0);
    return 1;
}

}  // namespace

namespace platform_internal {

void DisplayPictureSize(int* w, int* h) {
    *w = S().display.w;
    *h = S().display.h;
}

}  // namespace platform_internal

Colour MakeColour(int r, int g, int b) {
    return (static_cast<Colour>(r & 0xFF) << 16) | (static_cast<Colour>(g & 0xFF) << 8) |
           static_cast<Colour>(b & 0xFF);
}

// The page is the game's one window; its size is the page's business.
int CreateAppWindow(int /*n*/, int /*x*/, int /*y*/, int clientW, int clientH,
                    const std::string& /*title*/, WindowStyle /*style*/) {
    if (clientW <= 0 || clientH <= 0) return 0;
    S().appWindow = true;
    return 1;
}

void DesktopUsableSize(int* w, int* h) {
    PageScreenSize(w, h);
}

void* NativeWindowHandle(int /*n*/) {
    static int page;
    return S().appWindow ? &page : nullptr;
}

// Nothing minimises a page: a hidden tab simply gets no animation frames.
int QueryWindowState(int /*n*/) {
    return 0;
}

int AwaitWindowEvent() {
    WaitForWindowEvent(-1, true);
    DrainPageEvents();
    return 1;
}

int OpenFullScreen(int w, int h, int /*depth*/, const std::string& /*title*/) {
    return OpenOn(true, w, h);
}

int OpenScreenInWindow(void* windowHandle, int w, int h) {
    if (windowHandle == nullptr) return 0;
    return OpenOn(false, w, h);
}

void CloseDisplay() {
    Display& d = S().display;
    d.open = false;
    d.quads.clear();
    for (auto& [n, font] : S().fonts) font.coverage.clear();
}

int DisplayIsOpen() {
    return S().display.open ? 1 : 0;
}

// The page keeps its canvas when the player looks elsewhere; full screen left by the browser's own
// Escape shows the picture in the page.
int DisplayHasFocus() {
    return S().display.open ? 1 : 0;
}

void PresentFrame() {
    Display& d = S().display;
    if (!d.open) return;
    PagePresent(d.frame.rgba.data(), d.frame.w, d.frame.h);
    if (FramePacingWanted()) PageNextFrame();
    d.redrawRequested = false;
}

void ClearBackBuffer(Colour colour) {
    Display& d = S().display;
    if (!d.open) return;
    FillPicture(d.frame, 0, 0, d.frame.w, d.frame.h, colour);
}

int RedrawRequested() {
    DrainPageEvents();
    return S().display.redrawRequested ? 1 : 0;
}
