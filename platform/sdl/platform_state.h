#pragma once
// The SDL backend's own state and helpers, seen only by platform/sdl/*.cpp: the handles SDL gives
// out for windows, the display's renderer and fonts. What is the same on every backend lives in
// platform/layer_state.h.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/layer_state.h"
#include "platform/scaling.h"

namespace backend {

// A texture of SDL's renderer.
struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    int opacity = 255;  // the alpha modulation set on it last (SDL starts at 255)
};

struct Font {
    TTF_Font* font = nullptr;
};

}  // namespace backend

namespace platform_internal {

struct AppWindow {
    SDL_Window* window = nullptr;
    bool minimised = false;  // our own view, fed by window events (pushed ones included)
    // The window system reported the window minimised (or hidden). Until it has, signs that the
    // window is in front (focus, a click) are the window appearing, not the player coming back.
    bool minimiseConfirmed = false;
    std::uint64_t minimiseAskedAt = 0;  // SDL ticks
    // Shown full screen on the desktop (as asked; the window manager's own full screen aside).
    // Its size and place as a window come back when it leaves full screen.
    bool fullScreen = false;
    int windowedW = 0;  // its size as a window, for the way back
    int windowedH = 0;
};

struct ResolvedFace {
    std::string path;
    int index = 0;
    std::string family;
    bool bold = false;
};

struct SdlDisplay {
    SDL_Window* window = nullptr;  // the window drawn into
    SDL_Renderer* renderer = nullptr;
    // The logical picture: every frame is drawn into it and then scaled once onto the window.
    SDL_Texture* picture = nullptr;
    bool direct = false;      // the frame goes straight into the window, which shows it 1:1
    bool ownsWindow = false;  // full screen: the display made its window itself
    bool fullScreen = false;
    int w = 800;  // display (logical) size
    int h = 600;
    bool vsync = false;    // presenting waits for the retrace (as the renderer says)
    double paceHz = 60.0;  // frame rate the pacing holds to
    // What textures are made in: the frame's own channel order with alpha, which SDL's software
    // renderer blends onto the frame without converting a pixel.
    Uint32 textureFormat = SDL_PIXELFORMAT_ARGB8888;
    std::unique_ptr<backend::Renderer> drawing;  // what the CPU half draws through
};

struct SdlState {
    bool sdlStarted = false;
    bool ttfStarted = false;
    bool fontLookupStarted = false;
    std::map<int, AppWindow> windows;
    SdlDisplay display;
    std::map<std::string, ResolvedFace> resolvedFaces;  // face and weight -> the file found
};

SdlState& Sdl();

// Records the error with SDL's own words for it.
void SdlError(const std::string& what);

// Gives a newly made window the icon, if one is set.
void ApplyWindowIcon(SDL_Window* window);

// Every event the layer takes passes here: quit, window and input events. Returns its kind.
WindowEvent HandleEvent(const SDL_Event& event);
// Takes every pending event into the layer's state without waiting.
void DrainEvents();

// Converts between the game's set-1 scan codes and SDL's.
int ScanCodeFromSdl(SDL_Scancode code);
SDL_Scancode SdlFromScanCode(int scanCode);

// Display helpers shared by the renderer and the seams.
// Maps a display pixel to window coordinates (what SDL's mouse events carry) and back.
void DisplayToWindow(int x, int y, int* wx, int* wy);
void WindowToDisplay(int wx, int wy, int* x, int* y);
// Scales the picture onto the window's own back buffer, bars around it, as presenting shows it;
// drawing goes to the window until BindPicture points it back at the picture.
void ComposePicture();
void BindPicture();
// The event filter that keeps the picture whole across a resize of its window.
int SDLCALL FlushBeforeResize(void* unused, SDL_Event* event);
// Where the picture sits in the window's output pixels.
PictureRect OutputPictureRect();
// What the CPU half draws the display with: SDL's renderer.
std::unique_ptr<backend::Renderer> MakeSdlRenderer();

// Drops fontconfig's tables once no font is open.
void ReleaseFontLookup();

// SIGHUP, SIGTERM and SIGINT are recorded rather than ending the process (installed before SDL,
// which then leaves them alone). The signal number, or 0.
void InstallQuitSignals();
int QuitSignalNumber();
void ForgetQuitSignal();
// While due, the next fork is a message box's process: it dies with the game, and a quit signal
// ends it at once.
void BoxProcessDue(bool due);

// How long a window system gets to carry out a minimise before the game takes it that nothing
// can (no window manager): the wait for a restore would otherwise never end.
constexpr std::uint64_t kMinimiseGraceMs = 2000;
// Marks windows whose minimise the window system never carried out as not minimised; true if
// there was one.
bool ExpireUnconfirmedMinimise();

}  // namespace platform_internal
