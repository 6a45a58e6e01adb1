#pragma once
// The SDL layer's shared state, seen only by platform/sdl/*.cpp. Each concern keeps its own part
// here so that ReleasePlatform can drop everything in one place.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <SDL.h>
#include <SDL_ttf.h>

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

struct Quad {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    bool opaqueOrClear = false;  // every pixel's alpha is 0 or 255
};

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
};

// Looks strings up by std::string_view, so a cache hit copies nothing.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

struct ResolvedFace {
    std::string path;
    int index = 0;
    std::string family;
    bool bold = false;
};

struct Font {
    TTF_Font* font = nullptr;
    std::string family;
    std::uint64_t serial = 0;
    // Measured widths: the screens centre the same few texts every frame.
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> widths;
};

struct TextKey {
    std::uint64_t fontSerial;
    Colour colour;
    std::string text;
};
struct TextKeyView {
    std::uint64_t fontSerial;
    Colour colour;
    std::string_view text;
};
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(const TextKeyView& k) const {
        return std::hash<std::string_view>()(k.text) ^
               (std::hash<std::uint64_t>()(k.fontSerial) * 31u) ^
               (static_cast<std::size_t>(k.colour) * 1000003u);
    }
    std::size_t operator()(const TextKey& k) const {
        return (*this)(TextKeyView{k.fontSerial, k.colour, k.text});
    }
};
struct TextKeyEqual {
    using is_transparent = void;
    static TextKeyView View(const TextKey& k) { return {k.fontSerial, k.colour, k.text}; }
    static TextKeyView View(const TextKeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        const TextKeyView x = View(a), y = View(b);
        return x.fontSerial == y.fontSerial && x.colour == y.colour && x.text == y.text;
    }
};
struct CachedText {
    TextKey key;
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
};

struct Display {
    SDL_Window* window = nullptr;  // the window drawn into
    SDL_Renderer* renderer = nullptr;
    // The logical picture: every frame is drawn into it and then scaled once onto the window.
    SDL_Texture* picture = nullptr;
    bool direct = false;      // the frame goes straight into the window, which shows it 1:1
    bool ownsWindow = false;  // full screen: the display made its window itself
    bool fullScreen = false;
    int w = 800;  // display (logical) size
    int h = 600;
    bool focus = false;
    bool vsync = false;    // presenting waits for the retrace (as the renderer says)
    double paceHz = 60.0;  // frame rate the pacing holds to
    std::uint64_t lastPresentCounter = 0;
    std::map<int, Quad> quads;
    // Rendered strings, most recently used first, bounded so a stream of changing texts cannot
    // grow it without end.
    std::list<CachedText> textCache;
    std::unordered_map<TextKey, std::list<CachedText>::iterator, TextKeyHash, TextKeyEqual>
        textIndex;
    // Textures of images blitted straight to the screen, by image number.
    std::map<int, std::pair<std::uint64_t, SDL_Texture*>> imageTextures;
    bool redrawRequested = false;  // the window system lost the window's picture
    bool fresh = false;            // opened, and neither cleared for a frame nor presented since
};

struct State {
    bool sdlStarted = false;
    bool ttfStarted = false;
    bool fontLookupStarted = false;
    bool quitRequested = false;
    std::string error;
    std::map<int, AppWindow> windows;
    Display display;
    std::map<int, Surface> surfaces;
    std::map<int, Image> images;
    std::map<int, Font> fonts;
    std::map<std::string, ResolvedFace> resolvedFaces;  // face and weight -> the file found
    std::uint64_t nextSerial = 1;
    Input input;

    // Canvas.
    int canvasSurface = -2;  // -2 none, -1 screen, else a surface number
    int canvasMode = 1;
    int canvasFont = -1;
};

State& S();

void SetError(const std::string& what);

// Gives a newly made window the icon, if one is set.
void ApplyWindowIcon(SDL_Window* window);

// The box itself: SDL's message box, or stderr where none can be shown.
int ShowSystemMessageBox(const std::string& title, const std::string& text, MessageButtons buttons);

// Every event the layer takes passes here: quit, window and input events.
void HandleEvent(const SDL_Event& event);
// Takes every pending event into the layer's state without waiting.
void DrainEvents();

// Converts between the game's set-1 scan codes and SDL's.
int ScanCodeFromSdl(SDL_Scancode code);
SDL_Scancode SdlFromScanCode(int scanCode);

// Display helpers shared by the canvas and the seams.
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

std::uint64_t NewSerial();

// Drops fontconfig's tables once no font is open.
void ReleaseFontLookup();

// SIGHUP, SIGTERM and SIGINT are recorded rather than ending the process (installed before SDL,
// which then leaves them alone). The signal number, or 0.
void InstallQuitSignals();
int QuitSignalArrived();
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
