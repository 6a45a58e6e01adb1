#pragma once
// The layer's one shared state, the same on every backend: what the CPU half keeps of surfaces,
// images, fonts, quads and cached texts, the open display, the canvas and the input. Each backend
// keeps only its system's own handles beside it. ReleasePlatform drops everything in one place.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/coverage.h"
#include "platform/display.h"
#include "platform/input_switches.h"
#include "platform/picture.h"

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
    backend::Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    bool opaqueOrClear = false;  // every pixel's alpha is 0 or 255
    // Its opaque and drawn pixels, for leaving out draws of it that others hide.
    std::unique_ptr<PictureMasks> masks;
};

// A draw or fill on the screen, held until the frame is needed (platform/held_draws.h).
struct HeldDraw {
    backend::Texture* texture = nullptr;  // nullptr: a fill
    // The texture's pixels as masks; nullptr for one whose every pixel counts as shown wherever
    // its box lies and which never covers (text, a blitted image).
    const PictureMasks* masks = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    int opacity = 255;
    // A fill: boxes [firstBox, firstBox + boxes) of Display::heldBoxes in one opaque colour.
    Colour colour = 0;
    std::size_t firstBox = 0, boxes = 0;
};

// Looks strings up by std::string_view, so a cache hit copies nothing.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

struct Font {
    backend::Font* font = nullptr;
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
    backend::Texture* texture = nullptr;
    int w = 0;
    int h = 0;
};

struct Display {
    backend::Renderer* renderer = nullptr;  // the backend's; nullptr while no display is open
    bool fullScreen = false;
    int w = 800;  // display (logical) size
    int h = 600;
    bool focus = false;
    bool redrawRequested = false;  // the window system lost the display's picture
    bool fresh = false;            // opened, and neither cleared for a frame nor presented since
    std::uint64_t lastPresentMicros = 0;
    std::map<int, Quad> quads;
    // The quads numbered below kIndexedQuads, by number, kept with `quads`: a draw, done for
    // every element of the board in every frame, finds its quad without a search.
    std::vector<const Quad*> quadIndex;
    // Rendered strings, most recently used first, bounded so a stream of changing texts cannot
    // grow it without end.
    std::list<CachedText> textCache;
    std::unordered_map<TextKey, std::list<CachedText>::iterator, TextKeyHash, TextKeyEqual>
        textIndex;
    // Textures of images blitted straight to the screen, by image number, with the image's serial.
    std::map<int, std::pair<std::uint64_t, backend::Texture*>> imageTextures;
    // The frame's draws and fills not yet given to the renderer, in call order, and what the
    // pass that leaves out the hidden ones works with.
    std::vector<HeldDraw> held;
    std::vector<Box> heldBoxes;
    Coverage coverage;
    std::vector<std::uint8_t> heldShown;
    // For a renderer that takes shown runs: each held draw's runs, those of draw k from
    // heldRunsFrom[k + 1] to heldRunsFrom[k] (the pass adds them from the last draw to the first).
    std::vector<ShownRun> heldRuns;
    std::vector<std::size_t> heldRunsFrom;
    std::uint64_t drawsLeftOut = 0;  // since the display opened
    // Whether this frame's draws are held at all: the frame before lay deep enough for the pass to
    // pay (the first frame of a display is held). A sparse board's draws go straight to the
    // renderer, as they did before anything was held.
    bool holdDraws = true;
    // The area the frame's draws cover, counted as often as they overlap, and their bounds.
    std::int64_t drawnArea = 0;
    FrameArea drawnBounds{0, 0, 0, 0};
};

struct State {
    bool started = false;
    bool canRender = false;
    bool quitRequested = false;
    std::string error;
    Display display;
    std::map<int, Surface> surfaces;
    std::map<int, Image> images;
    std::map<int, Font> fonts;
    std::uint64_t nextSerial = 1;
    Input input;
    // Draws wholly hidden under later opaque pixels are left out of the frame; off, every draw
    // goes to the renderer as it is made (the test interface compares the two).
    bool leaveOutHidden = true;

    // Canvas.
    int canvasSurface = -2;  // -2 none, -1 screen, else a surface number
    int canvasMode = 1;
    int canvasFont = -1;
};

State& S();
std::uint64_t NewSerial();
// Starts the shared state afresh (serials stay unique for the process).
void ResetState();

// The surface the open canvas draws on, or nullptr (screen canvas, or none).
Surface* CanvasSurface();
// The renderer when the open canvas is the screen, or nullptr.
backend::Renderer* CanvasRenderer();

}  // namespace platform_internal
