#pragma once
// The layer's shared state, seen only by platform/*.cpp. Each concern keeps its own part here so
// that ReleasePlatform can drop everything in one place.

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

namespace platform_internal {

// A CPU-side picture: w * h pixels of R, G, B, A bytes, rows top to bottom.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
};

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
};

struct AppWindow {
    SDL_Window* window = nullptr;
    bool minimised = false;  // our own view, fed by window events (pushed ones included)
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
};

// A key or button as the game sees it, with the tap rule between polls.
struct Switch {
    bool live = false;          // as the event stream says now
    bool polled = false;        // as the last poll reported
    bool pending = false;       // a change away from `polled` happened since the last poll
    bool querySawDown = false;  // for KeyWasReleased
};

struct Input {
    Switch keys[256];
    Switch buttons[4];  // 1 left, 2 right, 3 middle
    int liveX = 0;
    int liveY = 0;
    int pointerX = 0;
    int pointerY = 0;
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

    // Test seams.
    bool framePacing = true;
    int messageBoxAnswer = -1;
    bool seamPointerPushed = false;  // a pushed button lands where the last pushed motion went
    int seamPointerX = 0;
    int seamPointerY = 0;
    std::vector<std::string> messageBoxes;
};

State& S();

void SetError(const std::string& what);

// Every event the layer takes passes here: quit, window and input events.
void HandleEvent(const SDL_Event& event);
// Takes every pending event into the layer's state without waiting.
void DrainEvents();

// Converts between the game's set-1 scan codes and SDL's.
int ScanCodeFromSdl(SDL_Scancode code);
SDL_Scancode SdlFromScanCode(int scanCode);

// Display helpers shared by the canvas and the seams.
void DropTextCache();
void DropDisplayTextures();
// Forgets the textures without destroying them, once their renderer has freed them itself.
void ForgetDisplayTextures();
// Maps a display pixel to window coordinates (what SDL's mouse events carry).
void DisplayToWindow(int x, int y, int* wx, int* wy);

std::uint64_t NewSerial();

// Drops fontconfig's tables once no font is open.
void ReleaseFontLookup();

}  // namespace platform_internal
