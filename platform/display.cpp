// Application windows, the display (a renderer on a window), presenting and frame pacing.

#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_state.h"

using namespace platform_internal;

namespace {

SDL_Window* WindowFromHandle(void* handle) {
    for (auto& [n, w] : S().windows) {
        if (w.window == handle) return w.window;
    }
    return nullptr;
}

// OpenGL run on the processor (a machine without a graphics driver): every picture of the board
// costs it a draw call of its own, where SDL's own software renderer just copies the pixels.
bool EmulatedOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (name == nullptr) return false;
    for (const char* emulated : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (std::strstr(name, emulated) != nullptr) return true;
    }
    return false;
}

// Makes the renderer for the display's window, asking for vsync unless pacing is off (the software
// renderer would otherwise simulate a 60 Hz wait that tests stepping many frames cannot afford).
bool MakeRenderer(Display& d) {
    Uint32 flags = S().framePacing ? SDL_RENDERER_PRESENTVSYNC : 0;
    d.renderer = SDL_CreateRenderer(d.window, -1, flags);
    if (d.renderer != nullptr && EmulatedOpenGl(d.renderer)) {
        SDL_DestroyRenderer(d.renderer);
        d.renderer = SDL_CreateRenderer(d.window, -1, flags | SDL_RENDERER_SOFTWARE);
    }
    if (d.renderer == nullptr)
        d.renderer = SDL_CreateRenderer(d.window, -1, flags | SDL_RENDERER_SOFTWARE);
    if (d.renderer == nullptr) {
        SetError("no renderer could be created");
        return false;
    }
    SDL_RendererInfo info;
    d.vsync = SDL_GetRendererInfo(d.renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Where the retrace is waited for, pace only as a floor at the display's own rate, in case the
    // driver claims vsync and does not wait; elsewhere hold 60 frames a second.
    d.paceHz = 60.0;
    SDL_DisplayMode mode;
    if (d.vsync && SDL_GetWindowDisplayMode(d.window, &mode) == 0 && mode.refresh_rate >= 30) {
        d.paceHz = mode.refresh_rate;
    }
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    // Nothing shown yet: the first frame goes to the screen without a pacing wait.
    d.lastPresentCounter = 0;
    return true;
}

// Puts the display on a window and gives it a renderer; false (display closed) on failure.
bool AttachDisplay(SDL_Window* window, bool ownsWindow, bool fullScreen, int w, int h) {
    Display& d = S().display;
    d.window = window;
    d.ownsWindow = ownsWindow;
    d.fullScreen = fullScreen;
    d.w = w;
    d.h = h;
    if (!MakeRenderer(d)) {
        CloseDisplay();
        return false;
    }
    return true;
}

void StartDisplay(Display& d) {
    d.focus = true;
    // The game draws its own pointer; the system one is hidden over our windows.
    SDL_ShowCursor(SDL_DISABLE);
}

void PaceFrame(Display& d) {
    if (!S().framePacing) return;
    if (d.lastPresentCounter == 0) {
        d.lastPresentCounter = SDL_GetPerformanceCounter();
        return;
    }
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t period =
        static_cast<std::uint64_t>(static_cast<double>(frequency) / d.paceHz);
    const std::uint64_t due = d.lastPresentCounter + period;
    std::uint64_t now = SDL_GetPerformanceCounter();
    // Sleep, never spin: whole milliseconds until the frame is due.
    while (now < due) {
        const std::uint64_t waitMillis = (due - now) * 1000 / frequency;
        if (waitMillis == 0) break;
        SDL_Delay(static_cast<Uint32>(waitMillis));
        now = SDL_GetPerformanceCounter();
    }
    // After a long frame start afresh instead of rushing to catch up.
    d.lastPresentCounter = (now > due + period) ? now : std::max(now, due);
}

}  // namespace

Colour MakeColour(int r, int g, int b) {
    auto c = [](int v) { return static_cast<Colour>(std::clamp(v, 0, 255)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

int CreateAppWindow(int n, int x, int y, int clientW, int clientH, const std::string& title,
                    WindowStyle style) {
    State& s = S();
    if (!s.sdlStarted || clientW <= 0 || clientH <= 0) return 0;
    auto old = s.windows.find(n);
    if (old != s.windows.end()) {
        if (s.display.window == old->second.window) CloseDisplay();
        SDL_DestroyWindow(old->second.window);
        s.windows.erase(old);
    }
    const int px = x == kWindowCentred ? SDL_WINDOWPOS_CENTERED : x;
    const int py = y == kWindowCentred ? SDL_WINDOWPOS_CENTERED : y;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), px, py, clientW, clientH, SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        SetError("the window could not be created");
        return 0;
    }
    AppWindow app;
    app.window = window;
    if (style == WindowStyle::Minimised) {
        // Asking for a minimised window at creation does not iconify it under X11; this does.
        SDL_MinimizeWindow(window);
        app.minimised = true;
    }
    s.windows[n] = app;
    return 1;
}

void* NativeWindowHandle(int n) {
    auto it = S().windows.find(n);
    return it == S().windows.end() ? nullptr : it->second.window;
}

int QueryWindowState(int n) {
    auto it = S().windows.find(n);
    return it != S().windows.end() && it->second.minimised ? 1 : 0;
}

int AwaitWindowEvent() {
    State& s = S();
    if (s.quitRequested || !s.sdlStarted) return SDL_QUIT;
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) return 0;
    HandleEvent(event);
    // Take the whole backlog now, so input is never answered frames late.
    DrainEvents();
    return static_cast<int>(event.type);
}

int OpenFullScreen(int w, int h, int /*depth*/, const std::string& title) {
    State& s = S();
    if (!s.sdlStarted || w <= 0 || h <= 0) return 0;
    CloseDisplay();
    // A window left from an earlier loss of focus would otherwise sit behind the display.
    for (auto& [n, app] : s.windows) SDL_HideWindow(app.window);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (window == nullptr) {
        SetError("the full-screen window could not be created");
        return 0;
    }
    if (!AttachDisplay(window, true, true, w, h)) return 0;
    Display& d = s.display;
    SDL_RenderSetLogicalSize(d.renderer, w, h);
    StartDisplay(d);
    return 1;
}

int OpenScreenInWindow(void* windowHandle, int x, int y, int w, int h) {
    State& s = S();
    SDL_Window* window = WindowFromHandle(windowHandle);
    if (!s.sdlStarted || window == nullptr || w <= 0 || h <= 0) return 0;
    CloseDisplay();
    if (!AttachDisplay(window, false, false, w, h)) return 0;
    Display& d = s.display;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (x != 0 || y != 0 || w != ww || h != wh) {
        SDL_Rect viewport{x, y, w, h};
        SDL_RenderSetViewport(d.renderer, &viewport);
    }
    StartDisplay(d);
    return 1;
}

void CloseDisplay() {
    State& s = S();
    Display& d = s.display;
    if (d.renderer != nullptr) {
        // The renderer goes first: it drops a frame still queued unseen and frees every texture
        // it made. Destroying a texture while draws are queued would run that whole frame first.
        SDL_DestroyRenderer(d.renderer);
        ForgetDisplayTextures();
    } else {
        DropDisplayTextures();
    }
    if (d.ownsWindow && d.window != nullptr) SDL_DestroyWindow(d.window);
    const int w = d.w, h = d.h;
    d = Display();
    // The pointer keeps being clamped to the last display's size.
    d.w = w;
    d.h = h;
}

int DisplayIsOpen() {
    return S().display.renderer != nullptr ? 1 : 0;
}

int DisplayHasFocus() {
    return DisplayIsOpen() && S().display.focus ? 1 : 0;
}

void PresentFrame() {
    State& s = S();
    Display& d = s.display;
    if (d.renderer == nullptr) return;
    SDL_RenderPresent(d.renderer);
    PaceFrame(d);
    // Windowed frames take their events in the window wait; draining here would make that wait
    // sleep through input that has already arrived.
    if (d.fullScreen) DrainEvents();
}

void ClearBackBuffer(Colour colour) {
    Display& d = S().display;
    if (d.renderer == nullptr) return;
    SDL_SetRenderDrawColor(d.renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                           255);
    SDL_RenderClear(d.renderer);
}

namespace platform_internal {

void DropTextCache() {
    Display& d = S().display;
    for (auto& entry : d.textCache) SDL_DestroyTexture(entry.texture);
    d.textCache.clear();
    d.textIndex.clear();
}

void ForgetDisplayTextures() {
    Display& d = S().display;
    d.textCache.clear();
    d.textIndex.clear();
    d.quads.clear();
    d.imageTextures.clear();
}

void DropDisplayTextures() {
    Display& d = S().display;
    DropTextCache();
    for (auto& [q, quad] : d.quads) SDL_DestroyTexture(quad.texture);
    d.quads.clear();
    for (auto& [n, entry] : d.imageTextures) SDL_DestroyTexture(entry.second);
    d.imageTextures.clear();
}

void DisplayToWindow(int x, int y, int* wx, int* wy) {
    Display& d = S().display;
    if (d.renderer == nullptr) {
        *wx = x;
        *wy = y;
        return;
    }
    SDL_Rect viewport;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetViewport(d.renderer, &viewport);
    SDL_RenderGetScale(d.renderer, &sx, &sy);
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    SDL_GetWindowSize(d.window, &ww, &wh);
    // Output pixels per window pixel (above 1 on high-density screens).
    const double px = (ww > 0 && ow > 0) ? static_cast<double>(ow) / ww : 1.0;
    const double py = (wh > 0 && oh > 0) ? static_cast<double>(oh) / wh : 1.0;
    // Rounded up, so that SDL's truncating way back to display pixels lands on (x, y) again.
    *wx = static_cast<int>(std::ceil(((viewport.x + x) * sx) / px - 1e-4));
    *wy = static_cast<int>(std::ceil(((viewport.y + y) * sy) / py - 1e-4));
}

}  // namespace platform_internal
