// Start and release of SDL, the clock, and the one place the backend's own state lives.

#include "platform/sdl/platform_state.h"

namespace platform_internal {

SdlState& Sdl() {
    static SdlState state;
    return state;
}

void SdlError(const std::string& what) {
    const char* sdl = SDL_GetError();
    SetError((sdl != nullptr && *sdl != '\0') ? what + ": " + sdl : what);
}

}  // namespace platform_internal

using namespace platform_internal;

bool backend::Start(bool* canRender) {
    SdlState& s = Sdl();
    *canRender = false;
    // The game gives the full-screen display up itself when it loses the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Quads of a frame go to the renderer in one batch.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The picture is scaled onto the window by nearest texels, keeping pixel art sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The first click on an inactive window still reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Before SDL, so SDL leaves these signals to us and records none of its own.
    InstallQuitSignals();
    // Only real desktops: without them SDL would fall back to its invisible offscreen driver and
    // the game would run blind forever. SDL_VIDEODRIVER in the environment still wins (tests).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SdlError("no X11 or Wayland display could be reached");
        return false;
    }
    s.sdlStarted = true;
    SDL_SetEventFilter(FlushBeforeResize, nullptr);
    if (TTF_Init() != 0) {
        SdlError("the font renderer could not be started");
        SDL_Quit();
        s.sdlStarted = false;
        return false;
    }
    s.ttfStarted = true;
    // The game draws its own pointer; the system one is hidden over our windows.
    SDL_ShowCursor(SDL_DISABLE);
    *canRender = true;
    return true;
}

void backend::Stop() {
    SdlState& s = Sdl();
    if (s.fontLookupStarted) ReleaseFontLookup();
    for (auto& [n, w] : s.windows) SDL_DestroyWindow(w.window);
    s.windows.clear();
    if (s.ttfStarted) TTF_Quit();
    if (s.sdlStarted) SDL_Quit();
    s = SdlState();
    ForgetQuitSignal();
}

bool backend::QuitSignalArrived() {
    return QuitSignalNumber() != 0;
}

std::uint64_t backend::ClockMicroseconds() {
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    return counter / frequency * 1000000u + counter % frequency * 1000000u / frequency;
}

void backend::SleepMilliseconds(int ms) {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}
