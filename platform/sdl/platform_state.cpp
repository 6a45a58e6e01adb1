// Start and release of the layer, and the one place its state lives.

#include "platform/sdl/platform_state.h"

#include "platform/platform.h"

namespace platform_internal {

State& S() {
    static State state;
    return state;
}

void SetError(const std::string& what) {
    const char* sdl = SDL_GetError();
    S().error = (sdl != nullptr && *sdl != '\0') ? what + ": " + sdl : what;
}

std::uint64_t NewSerial() {
    return S().nextSerial++;
}

}  // namespace platform_internal

using namespace platform_internal;

int InitPlatform() {
    State& s = S();
    if (s.sdlStarted) return 1;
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
        SetError("no X11 or Wayland display could be reached");
        return 0;
    }
    s.sdlStarted = true;
    SDL_SetEventFilter(FlushBeforeResize, nullptr);
    if (TTF_Init() != 0) {
        SetError("the font renderer could not be started");
        SDL_Quit();
        s.sdlStarted = false;
        return 0;
    }
    s.ttfStarted = true;
    return 1;
}

void ReleasePlatform() {
    State& s = S();
    CloseDisplay();
    for (auto& [n, font] : s.fonts) TTF_CloseFont(font.font);
    s.fonts.clear();
    if (s.fontLookupStarted) ReleaseFontLookup();
    for (auto& [n, w] : s.windows) SDL_DestroyWindow(w.window);
    s.windows.clear();
    s.surfaces.clear();
    s.images.clear();
    if (s.ttfStarted) TTF_Quit();
    if (s.sdlStarted) SDL_Quit();
    // Serials stay unique for the whole process; everything else starts anew.
    std::uint64_t serial = s.nextSerial;
    s = State();
    ForgetQuitSignal();
    s.nextSerial = serial;
}

std::string PlatformError() {
    return S().error;
}

bool QuitRequested() {
    return S().quitRequested || QuitSignalArrived() != 0;
}
