#pragma once
// The Windows layer's shared state, seen only by platform/win32/*.cpp. Each concern keeps its own
// part here so that ReleasePlatform can drop everything in one place.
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
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/input_switches.h"
#include "platform/message_box.h"
#include "platform/picture.h"
#include "platform/scaling.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/utf16.h"

namespace platform_internal {

struct Surface {
    Picture pixels;
    bool textureCapable = false;
    bool colourKey = false;  // no per-pixel alpha: black is transparent when a canvas ends
};

struct Image {
    Picture pixels;
    std::uint64_t serial = 0;  // changes whenever the number gets a new picture
};

// A picture on the graphics card. Managed textures outlive a device reset, so only the picture
// the frame is drawn into has to be made again.
struct Texture {
    IDirect3DTexture9* texture = nullptr;
    int w = 0;  // the picture's size; the texture may be larger where the card wants powers of 2
    int h = 0;
    float u = 1.0f;  // the picture's right and bottom edge in texture coordinates
    float v = 1.0f;
};

struct Quad {
    Texture texture;
    bool opaqueOrClear = false;  // every pixel's alpha is 0 or 255
};

struct AppWindow {
    HWND hwnd = nullptr;
    bool resizable = false;
};

// Looks strings up by std::string_view, so a cache hit copies nothing.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

struct Font {
    HFONT font = nullptr;
    std::string family;
    std::uint64_t serial = 0;
    int height = 0;  // ascent + descent in pixels, the height of a drawn line
    // Measured widths: the screens centre the same few texts every frame.
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> widths;
};

struct CachedText {
    std::string key;  // font serial, colour and text
    Texture texture;
};

struct Display {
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
    bool focus = false;
    bool redrawRequested = false;  // the window system lost the window's picture
    bool fresh = false;            // opened, and neither cleared for a frame nor presented since
    double paceHz = 60.0;
    std::int64_t lastPresentCounter = 0;
    bool timerPeriodRaised = false;  // timeBeginPeriod(1) while full screen
    std::map<int, Quad> quads;
    // Rendered strings, most recently used first, bounded so a stream of changing texts cannot
    // grow it without end.
    std::list<CachedText> textCache;
    std::unordered_map<std::string, std::list<CachedText>::iterator> textIndex;
    // Textures of images blitted straight to the screen, by image number, with the image's serial.
    std::map<int, std::pair<std::uint64_t, Texture>> imageTextures;
};

struct State {
    bool started = false;
    bool comStarted = false;
    bool quitRequested = false;
    std::string error;
    HINSTANCE instance = nullptr;
    IDirect3D9* d3d = nullptr;
    std::map<int, AppWindow> windows;
    Display display;
    std::map<int, Surface> surfaces;
    std::map<int, Image> images;
    std::map<int, Font> fonts;
    HDC textDc = nullptr;  // a memory device context the fonts measure and draw in
    std::uint64_t nextSerial = 1;
    Input input;

    // Canvas.
    int canvasSurface = -2;  // -2 none, -1 screen, else a surface number
    int canvasMode = 1;
    int canvasFont = -1;
};

State& S();

void SetError(const std::string& what);
std::uint64_t NewSerial();

// The box itself, which the game's message boxes and the tests' both show.
int ShowSystemMessageBox(const std::string& title, const std::string& text, MessageButtons buttons);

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
// together. A null texture fills with the colour.
bool BeginDrawing();
void DrawRect(const Texture* texture, int x, int y, int w, int h, Colour colour, int alpha,
              bool blend);
void FlushDrawing();
// A texture of the picture's pixels; false, and nothing made, where the card cannot.
bool MakeTexture(const Picture& picture, Texture& out);
void FreeTexture(Texture& texture);

// The quit requests that do not come as window messages: a console closed, Ctrl+C, Ctrl+Break.
void InstallConsoleQuit();
void RemoveConsoleQuit();
bool ConsoleQuitArrived();
// Set when any quit request arrives, so that every wait wakes at once.
HANDLE QuitEvent();
void RequestQuit();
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

// The code AwaitWindowEvent returns for a quit.
constexpr int kQuitEventCode = WM_QUIT;

}  // namespace platform_internal
