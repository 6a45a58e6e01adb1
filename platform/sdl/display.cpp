// Application windows and the display (a renderer on a window, the picture it draws into).

#include "platform/display.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/frame_pacing.h"
#include "platform/held_draws.h"
#include "platform/sdl/platform_state.h"

using namespace platform_internal;

namespace {

SDL_Window* WindowFromHandle(void* handle) {
    for (auto& [n, w] : Sdl().windows) {
        if (w.window == handle) return w.window;
    }
    return nullptr;
}

// The window's own format where the renderer can draw into it, so that showing the picture is a
// plain copy on the software renderer; otherwise a format every renderer has.
Uint32 PictureFormat(const SdlDisplay& d, const SDL_RendererInfo& info) {
    const Uint32 window = SDL_GetWindowPixelFormat(d.window);
    if (SDL_BITSPERPIXEL(window) == 24 && SDL_BYTESPERPIXEL(window) == 4) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == window) return window;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// The picture's channels in their order with alpha in the byte left over (ARGB8888 for a picture
// in RGB888 or ARGB8888), where the renderer takes it; otherwise ARGB8888. Drawing such a texture
// onto the picture blends channel by channel; any other order is converted pixel by pixel, at
// every draw.
Uint32 TextureFormat(Uint32 picture, const SDL_RendererInfo& info) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (SDL_BYTESPERPIXEL(picture) == 4 &&
        SDL_PixelFormatEnumToMasks(picture, &bpp, &r, &g, &b, &a) == SDL_TRUE) {
        const Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == withAlpha) return withAlpha;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// Whether the system has a graphics device OpenGL could run on. Without one, OpenGL can only be
// emulated on the processor, and making its renderer just to find that out and throw it away
// would cost a start-up a tenth of a second.
bool GraphicsDeviceFound() {
#ifdef __linux__
    for (const char* node : {"/dev/dri", "/dev/nvidiactl"}) {
        if (access(node, F_OK) == 0) return true;
    }
    return false;
#else
    return true;
#endif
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
// The renderer must draw into textures: the picture is one.
bool MakeRenderer(SdlDisplay& d) {
    Uint32 flags =
        SDL_RENDERER_TARGETTEXTURE | (FramePacingWanted() ? SDL_RENDERER_PRESENTVSYNC : 0);
    d.renderer = GraphicsDeviceFound() ? SDL_CreateRenderer(d.window, -1, flags) : nullptr;
    // SDL's software renderer only imitates the retrace with a sleep of its own, which would hold
    // even the first frame back; without it the game paces itself to 60 frames a second.
    const Uint32 software = (flags & ~SDL_RENDERER_PRESENTVSYNC) | SDL_RENDERER_SOFTWARE;
    // The software renderer's frame goes to the window as the window system's own picture. SDL
    // would otherwise show it through an OpenGL renderer of its own, emulated where the software
    // renderer is chosen: a tenth of a second at start-up and a texture upload at every present.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (d.renderer != nullptr && EmulatedOpenGl(d.renderer)) {
        SDL_DestroyRenderer(d.renderer);
        d.renderer = SDL_CreateRenderer(d.window, -1, software);
    }
    if (d.renderer == nullptr) d.renderer = SDL_CreateRenderer(d.window, -1, software);
    if (d.renderer == nullptr) {
        SdlError("no renderer could be created");
        return false;
    }
    SDL_RendererInfo info{};
    d.vsync = SDL_GetRendererInfo(d.renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Where the retrace is waited for, pace only as a floor at the display's own rate, in case the
    // driver claims vsync and does not wait; elsewhere hold 60 frames a second.
    d.paceHz = 60.0;
    SDL_DisplayMode mode;
    if (d.vsync && SDL_GetWindowDisplayMode(d.window, &mode) == 0 && mode.refresh_rate >= 30) {
        d.paceHz = mode.refresh_rate;
    }
    const Uint32 pictureFormat = PictureFormat(d, info);
    d.textureFormat = TextureFormat(pictureFormat, info);
    d.picture = SDL_CreateTexture(d.renderer, pictureFormat, SDL_TEXTUREACCESS_TARGET, d.w, d.h);
    if (d.picture == nullptr) {
        SdlError("the picture could not be made");
        return false;
    }
    SDL_SetTextureBlendMode(d.picture, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    BindPicture();
    SDL_RenderClear(d.renderer);
    d.drawing = MakeSdlRenderer();
    return true;
}

// Puts the display on a window and gives it a renderer; nullptr (display closed) on failure.
backend::Renderer* AttachDisplay(SDL_Window* window, bool ownsWindow, bool fullScreen, int w,
                                 int h) {
    SdlDisplay& d = Sdl().display;
    d.window = window;
    d.ownsWindow = ownsWindow;
    d.fullScreen = fullScreen;
    d.w = w;
    d.h = h;
    if (!MakeRenderer(d)) {
        ::CloseDisplay();
        return nullptr;
    }
    // The game draws its own pointer; the system one is hidden over our windows.
    SDL_ShowCursor(SDL_DISABLE);
    return d.drawing.get();
}

// The application window full screen belongs on: the one the display is on, or, with the display
// closed (given up at a loss of focus), the one that was full screen.
AppWindow* SessionWindow() {
    SdlState& s = Sdl();
    for (auto& [n, app] : s.windows) {
        if (s.display.window == app.window && !s.display.ownsWindow) return &app;
    }
    for (auto& [n, app] : s.windows) {
        if (app.fullScreen) return &app;
    }
    return nullptr;
}

}  // namespace

bool backend::CreateAppWindow(int n, int x, int y, int clientW, int clientH,
                              const std::string& title, WindowStyle style) {
    SdlState& s = Sdl();
    auto old = s.windows.find(n);
    if (old != s.windows.end() && style == WindowStyle::Minimised) {
        // The window the player has placed stays as it is, full screen included, for when it is
        // restored; it only goes to the task bar.
        AppWindow& app = old->second;
        SDL_SetWindowTitle(app.window, title.c_str());
        SDL_MinimizeWindow(app.window);
        app.minimised = true;
        app.minimiseConfirmed = false;
        app.minimiseAskedAt = SDL_GetTicks64();
        return true;
    }
    if (old != s.windows.end()) {
        if (s.display.window == old->second.window) ::CloseDisplay();
        SDL_DestroyWindow(old->second.window);
        s.windows.erase(old);
    }
    const int px = x == kWindowCentred ? SDL_WINDOWPOS_CENTERED : x;
    const int py = y == kWindowCentred ? SDL_WINDOWPOS_CENTERED : y;
    const bool resizable = style == WindowStyle::Resizable || style == WindowStyle::FullScreen;
    const Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0) |
                         (style == WindowStyle::FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), px, py, clientW, clientH, flags);
    if (window == nullptr) {
        SdlError("the window could not be created");
        return false;
    }
    ApplyWindowIcon(window);
    // Small enough for any desktop, large enough that the picture stays a picture.
    if (resizable) SDL_SetWindowMinimumSize(window, 160, 120);
    AppWindow app;
    app.window = window;
    app.fullScreen = style == WindowStyle::FullScreen;
    app.windowedW = clientW;
    app.windowedH = clientH;
    if (style == WindowStyle::Minimised) {
        // Asking for a minimised window at creation does not iconify it under X11; this does.
        SDL_MinimizeWindow(window);
        app.minimised = true;
        app.minimiseAskedAt = SDL_GetTicks64();
    }
    s.windows[n] = app;
    return true;
}

void backend::DesktopUsableSize(int* w, int* h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        *w = usable.w;
        *h = usable.h;
    }
}

void* backend::WindowHandle(int n) {
    auto it = Sdl().windows.find(n);
    return it == Sdl().windows.end() ? nullptr : it->second.window;
}

bool backend::WindowMinimised(int n) {
    ExpireUnconfirmedMinimise();
    auto it = Sdl().windows.find(n);
    return it != Sdl().windows.end() && it->second.minimised;
}

backend::Renderer* backend::OpenFullScreen(int w, int h, const std::string& title) {
    SdlState& s = Sdl();
    AppWindow* app = SessionWindow();
    ::CloseDisplay();
    // A window left from an earlier loss of focus would otherwise sit behind the display.
    for (auto& [n, other] : s.windows) {
        if (&other != app) SDL_HideWindow(other.window);
    }
    if (app != nullptr) {
        // The same window, switched in place: the window system keeps its size and place as a
        // window for the way back.
        SDL_SetWindowTitle(app->window, title.c_str());
        if (!app->fullScreen) SDL_GetWindowSize(app->window, &app->windowedW, &app->windowedH);
        if (SDL_SetWindowFullscreen(app->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            SdlError("the window could not be shown full screen");
            return nullptr;
        }
        app->fullScreen = true;
        SDL_ShowWindow(app->window);
        return AttachDisplay(app->window, false, true, w, h);
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (window == nullptr) {
        SdlError("the full-screen window could not be created");
        return nullptr;
    }
    ApplyWindowIcon(window);
    return AttachDisplay(window, true, true, w, h);
}

backend::Renderer* backend::OpenInWindow(void* windowHandle, int w, int h) {
    SdlState& s = Sdl();
    SDL_Window* window = WindowFromHandle(windowHandle);
    if (window == nullptr) return nullptr;
    ::CloseDisplay();
    for (auto& [n, app] : s.windows) {
        if (app.window != window || !app.fullScreen) continue;
        // Back from full screen: the window system gives the window its size and place again.
        if (SDL_SetWindowFullscreen(window, 0) != 0) {
            SdlError("the window could not leave full screen");
            return nullptr;
        }
        app.fullScreen = false;
        // Where no window manager gives it back (the headless driver), the size is given here.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (app.windowedW > 0 && (ww != app.windowedW || wh != app.windowedH))
            SDL_SetWindowSize(window, app.windowedW, app.windowedH);
    }
    return AttachDisplay(window, false, false, w, h);
}

void backend::CloseDisplay() {
    SdlDisplay& d = Sdl().display;
    d.drawing.reset();
    if (d.renderer != nullptr) {
        // Destroying the renderer frees every texture it made, quads, texts and the picture
        // alike. SDL 2.26 leaks two queued commands when it is destroyed with a target still set,
        // so the picture is let go first; that runs a frame still queued, unless the frame was
        // drawn straight into the window, where there is no target to let go.
        SDL_SetRenderTarget(d.renderer, nullptr);
        SDL_DestroyRenderer(d.renderer);
    }
    if (d.ownsWindow && d.window != nullptr) SDL_DestroyWindow(d.window);
    // The pointer's last size is the CPU half's; the backend keeps nothing of a closed display.
    d = SdlDisplay();
}

namespace platform_internal {

bool ExpireUnconfirmedMinimise() {
    const std::uint64_t now = SDL_GetTicks64();
    bool expired = false;
    for (auto& [n, app] : Sdl().windows) {
        if (app.minimised && !app.minimiseConfirmed &&
            now - app.minimiseAskedAt >= kMinimiseGraceMs) {
            app.minimised = false;
            expired = true;
        }
    }
    return expired;
}

int SDLCALL FlushBeforeResize(void* /*unused*/, SDL_Event* event) {
    const SdlDisplay& d = Sdl().display;
    // SDL's software renderer forgets its target on a resize and would send what is still queued
    // for the picture to the window; this filter runs before SDL's own handling of the event. The
    // draws the CPU half holds go into the picture first.
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        d.renderer != nullptr && d.window != nullptr &&
        SDL_GetWindowID(d.window) == event->window.windowID) {
        SendHeldDraws();
        SDL_RenderFlush(d.renderer);
    }
    return 1;
}

PictureRect OutputPictureRect() {
    SdlDisplay& d = Sdl().display;
    if (d.window == nullptr) return PictureRect{0, 0, d.w, d.h};
    int ow = 0, oh = 0;
    SDL_GetWindowSizeInPixels(d.window, &ow, &oh);
    return FitPicture(ow, oh, d.w, d.h, d.fullScreen ? PictureFit::Fill : PictureFit::WholeFactors);
}

void ComposePicture() {
    SdlDisplay& d = Sdl().display;
    if (d.renderer == nullptr || d.picture == nullptr) return;
    SDL_SetRenderTarget(d.renderer, nullptr);
    if (d.direct) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    const PictureRect r =
        FitPicture(ow, oh, d.w, d.h, d.fullScreen ? PictureFit::Fill : PictureFit::WholeFactors);
    // Bars only where the picture leaves room for them.
    if (r.x != 0 || r.y != 0 || r.w != ow || r.h != oh) {
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
        SDL_RenderClear(d.renderer);
    }
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_RenderCopy(d.renderer, d.picture, nullptr, &dst);
}

void BindPicture() {
    SdlDisplay& d = Sdl().display;
    if (d.renderer == nullptr || d.picture == nullptr) return;
    // Unbinding first makes the software renderer take the picture's surface again even when a
    // resize has pointed it at the window meanwhile.
    SDL_SetRenderTarget(d.renderer, nullptr);
    // Where the window shows the picture 1:1 (a window at its start size on a small screen), the
    // frame is drawn straight into the window: the copy would change no pixel and cost a frame's
    // worth of memory traffic.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    d.direct = ow == d.w && oh == d.h;
    if (!d.direct) SDL_SetRenderTarget(d.renderer, d.picture);
}

namespace {

// Window points per output pixel (below 1 on high-density screens).
void PointsPerPixel(const SdlDisplay& d, double* px, double* py) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(d.window, &ww, &wh);
    SDL_GetWindowSizeInPixels(d.window, &ow, &oh);
    *px = (ww > 0 && ow > 0) ? static_cast<double>(ww) / ow : 1.0;
    *py = (wh > 0 && oh > 0) ? static_cast<double>(wh) / oh : 1.0;
}

}  // namespace

void DisplayToWindow(int x, int y, int* wx, int* wy) {
    SdlDisplay& d = Sdl().display;
    if (d.window == nullptr) {
        *wx = x;
        *wy = y;
        return;
    }
    int ox = 0, oy = 0;
    PictureToOutput(OutputPictureRect(), d.w, d.h, x, y, &ox, &oy);
    double px = 1.0, py = 1.0;
    PointsPerPixel(d, &px, &py);
    // Rounded up, so that the truncating way back lands on (x, y) again.
    *wx = static_cast<int>(std::ceil(ox * px - 1e-4));
    *wy = static_cast<int>(std::ceil(oy * py - 1e-4));
}

void WindowToDisplay(int wx, int wy, int* x, int* y) {
    SdlDisplay& d = Sdl().display;
    if (d.window == nullptr) {
        *x = wx;
        *y = wy;
        return;
    }
    double px = 1.0, py = 1.0;
    PointsPerPixel(d, &px, &py);
    const int ox = static_cast<int>(std::floor(wx / px + 1e-4));
    const int oy = static_cast<int>(std::floor(wy / py + 1e-4));
    OutputToPicture(OutputPictureRect(), d.w, d.h, ox, oy, x, y);
}

}  // namespace platform_internal
