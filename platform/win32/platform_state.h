#pragma once
// The Windows backend's own state and helpers, seen only by platform/win32/*.cpp: the handles the
// system gives out for windows, the Direct3D device and fonts. What is the same on every backend
// lives in platform/layer_state.h.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// windows.h first: d3d9.h needs its types.
#include <d3d9.h>
#include <mmsystem.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/layer_state.h"
#include "platform/scaling.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/utf16.h"

namespace backend {

// A picture on the graphics card. Managed textures outlive a device reset, so only the picture
// the frame is drawn into has to be made again.
struct Texture {
    IDirect3DTexture9* texture = nullptr;
    int w = 0;  // the picture's size; the texture may be larger where the card wants powers of 2
    int h = 0;
    float u = 1.0f;  // the picture's right and bottom edge in texture coordinates
    float v = 1.0f;
};

struct Font {
    HFONT font = nullptr;
    int height = 0;  // ascent + descent in pixels, the height of a drawn line
};

}  // namespace backend

namespace platform_internal {

struct AppWindow {
    HWND hwnd = nullptr;
    bool resizable = false;
};

struct WinDisplay {
    HWND hwnd = nullptr;      // the window drawn into
    bool ownsWindow = false;  // full screen: the display made its window itself
    bool fullScreen = false;
    IDirect3DDevice9* device = nullptr;
    D3DPRESENT_PARAMETERS params{};
    // The logical picture: every frame is drawn into it and then scaled once onto the back buffer.
    IDirect3DSurface9* picture = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    bool sceneOpen = false;
    bool lost = false;           // the device was lost; drawing waits until it can be reset
    bool resizePending = false;  // the window's client area changed size since the last reset
    bool powerOfTwoTextures = false;
    int w = 800;  // display (logical) size
    int h = 600;
    double paceHz = 60.0;
    bool timerPeriodRaised = false;              // timeBeginPeriod(1) while full screen
    std::unique_ptr<backend::Renderer> drawing;  // what the CPU half draws through
};

struct WinState {
    bool started = false;
    bool comStarted = false;
    HINSTANCE instance = nullptr;
    IDirect3D9* d3d = nullptr;
    std::map<int, AppWindow> windows;
    WinDisplay display;
    HDC textDc = nullptr;  // a memory device context the fonts measure and draw in
};

WinState& Win();

// The window class every window of the game uses, registered once by InitPlatform.
bool RegisterWindowClass();
void UnregisterWindowClass();
extern const wchar_t kWindowClassName[];
LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Takes every message waiting for the game's thread without waiting. After a quit request it
// takes none: the end of the session then waits until the game has saved and gone.
void DrainMessages();

// Input from the window's messages; true when the message was one of them.
bool HandleInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Everything held is let go, as when the window loses the keyboard.
void ReleaseAllSwitches();

// Where the picture sits in the display window's client area, and mapping between the two.
PictureRect OutputPictureRect();
void ClientToDisplay(int cx, int cy, int* x, int* y);
void DisplayToClient(int x, int y, int* cx, int* cy);
// Scales the picture onto the back buffer, bars around it, as presenting shows it; drawing goes
// to the back buffer until BindPicture points it back at the picture.
void ComposePicture();
void BindPicture();
// A window message said the display window's picture is gone or its size changed.
void DisplayWindowChanged(HWND hwnd, bool resized);
void DisplayFocusChanged(HWND hwnd, bool focus);

// Drawing onto the picture, in call order; consecutive draws of one texture go to the card
// together.
bool BeginDrawing();
void FlushDrawing();
// What the CPU half draws the display with: Direct3D 9.
std::unique_ptr<backend::Renderer> MakeD3dRenderer();
// The whole picture in one colour, and the picture scaled onto the window and shown; false while
// the device is lost and nothing could be shown.
void ClearPicture(Colour colour);
bool PresentPicture();

// The quit requests that do not come as window messages: a console closed, Ctrl+C, Ctrl+Break.
void InstallConsoleQuit();
void RemoveConsoleQuit();
bool ConsoleQuitArrived();
// Set when any quit request arrives, so that every wait wakes at once.
HANDLE QuitEvent();
// A quit request from a window message: recorded for the game, and every wait woken.
void AskToQuit();
void ForgetQuitRequests();

// Drops the DIB and device context text is drawn in.
void ReleaseText();

}  // namespace platform_internal

namespace platform_internal {

// Gives a newly made window the game's icon: the one in the program's resources, else the picture
// SetWindowIcon was given.
void ApplyWindowIcon(HWND hwnd);
// The icon's resource number in the program (the .ico the build embeds).
constexpr int kIconResource = VANTORIA_ICON_RESOURCE;

// Counts the messages the window procedure handled, so a wait can tell that one arrived even
// when the system delivered it straight to the procedure.
std::uint64_t MessagesHandled();

}  // namespace platform_internal
