// The display as the game sees it: application windows and the wait for their events handed to
// the backend, the display's renderer opened and closed, presenting and its pacing by the clock.

#include "platform/display.h"

#include <algorithm>

#include "platform/frame_pacing.h"
#include "platform/held_draws.h"
#include "platform/layer_state.h"
#include "platform/platform.h"
#include "platform/window_wait.h"

using namespace platform_internal;

namespace {

// Longest a wait sleeps before it looks at quit signals and pending minimises again.
constexpr int kWaitSliceMs = 100;

// Holds presents to the renderer's rate where presenting does not wait for the retrace (or the
// driver claims it does and does not), so the game never spins a core.
void PaceFrame(Display& d) {
    if (!FramePacingWanted()) return;
    if (d.lastPresentMicros == 0) {
        d.lastPresentMicros = backend::ClockMicroseconds();
        return;
    }
    const std::uint64_t period = static_cast<std::uint64_t>(1e6 / d.renderer->PaceHz());
    const std::uint64_t due = d.lastPresentMicros + period;
    std::uint64_t now = backend::ClockMicroseconds();
    // Sleep, never spin: whole milliseconds until the frame is due.
    while (now < due) {
        const std::uint64_t waitMillis = (due - now) / 1000;
        if (waitMillis == 0) break;
        backend::SleepMilliseconds(static_cast<int>(waitMillis));
        now = backend::ClockMicroseconds();
    }
    // After a long frame start afresh instead of rushing to catch up.
    d.lastPresentMicros = (now > due + period) ? now : std::max(now, due);
}

// Forgets the textures of the display, freeing them while the renderer still can.
void ForgetTextures(Display& d) {
    backend::Renderer* r = d.renderer;
    DropHeldDraws();
    for (auto& [q, quad] : d.quads) r->FreeTexture(quad.texture);
    for (CachedText& text : d.textCache) r->FreeTexture(text.texture);
    for (auto& [n, image] : d.imageTextures) r->FreeTexture(image.second);
    d.quads.clear();
    d.quadIndex.clear();
    d.textIndex.clear();
    d.textCache.clear();
    d.imageTextures.clear();
}

bool StartDisplay(backend::Renderer* renderer, bool fullScreen, int w, int h) {
    if (renderer == nullptr) return false;
    Display& d = S().display;
    d.renderer = renderer;
    d.fullScreen = fullScreen;
    d.w = w;
    d.h = h;
    d.focus = true;
    // Nothing of the game is on a new display yet.
    d.redrawRequested = true;
    // Nothing shown yet: the first frame goes to the screen without a pacing wait.
    d.lastPresentMicros = 0;
    d.fresh = true;
    // A new display's first frame is held, whatever the last one's frames were.
    d.holdDraws = true;
    d.drawnArea = 0;
    return true;
}

}  // namespace

Colour MakeColour(int r, int g, int b) {
    auto c = [](int v) { return static_cast<Colour>(std::clamp(v, 0, 255)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

bool CreateAppWindow(int n, int x, int y, int clientW, int clientH, const std::string& title,
                     WindowStyle style) {
    if (!S().started || clientW <= 0 || clientH <= 0) return false;
    return backend::CreateAppWindow(n, x, y, clientW, clientH, title, style);
}

void DesktopUsableSize(int* w, int* h) {
    *w = 0;
    *h = 0;
    if (S().started) backend::DesktopUsableSize(w, h);
}

void* NativeWindowHandle(int n) {
    return S().started ? backend::WindowHandle(n) : nullptr;
}

bool QueryWindowState(int n) {
    return S().started && backend::WindowMinimised(n);
}

WindowEvent AwaitWindowEvent() {
    if (QuitRequested() || !S().started) return WindowEvent::Quit;
    // In short slices: a quit signal, or a minimise that nothing carries out, ends the wait.
    for (bool begins = true;; begins = false) {
        if (WaitForWindowEvent(kWaitSliceMs, begins)) {
            // The whole backlog at once, so input is never answered frames late.
            const WindowEvent first = backend::TakeEvents();
            if (first != WindowEvent::None) return QuitRequested() ? WindowEvent::Quit : first;
        }
        if (QuitRequested()) return WindowEvent::Quit;
        if (backend::WaitEnds()) return WindowEvent::None;
    }
}

bool OpenFullScreen(int w, int h, int /*depth*/, const std::string& title) {
    if (!S().started || w <= 0 || h <= 0) return false;
    return StartDisplay(backend::OpenFullScreen(w, h, title), true, w, h);
}

bool OpenScreenInWindow(void* windowHandle, int w, int h) {
    if (!S().started || windowHandle == nullptr || w <= 0 || h <= 0) return false;
    return StartDisplay(backend::OpenInWindow(windowHandle, w, h), false, w, h);
}

void CloseDisplay() {
    Display& d = S().display;
    if (d.renderer != nullptr) ForgetTextures(d);
    backend::CloseDisplay();
    const int w = d.w, h = d.h;
    d = Display();
    // The pointer keeps being clamped to the last display's size.
    d.w = w;
    d.h = h;
}

bool DisplayIsOpen() {
    return S().display.renderer != nullptr;
}

bool DisplayHasFocus() {
    return DisplayIsOpen() && S().display.focus;
}

void PresentFrame() {
    Display& d = S().display;
    if (d.renderer == nullptr) return;
    d.fresh = false;
    SendHeldDraws();
    EndHeldFrame();
    const bool shown = d.renderer->Present();
    PaceFrame(d);
    if (shown) d.redrawRequested = false;
    // Windowed frames take their events in the polls and the window wait; taking them here would
    // make that wait sleep through input that has already arrived.
    if (d.fullScreen) backend::TakeEvents();
}

void ClearBackBuffer(Colour colour) {
    Display& d = S().display;
    if (d.renderer == nullptr) return;
    d.fresh = false;
    DropHeldDraws();
    d.renderer->Clear(colour);
}

bool RedrawRequested() {
    const Display& d = S().display;
    return d.renderer != nullptr && d.redrawRequested;
}

bool DisplayIsFresh() {
    const Display& d = S().display;
    return d.renderer != nullptr && d.fresh;
}
