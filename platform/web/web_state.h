#pragma once
// The browser layer's shared state, seen only by platform/web/*.cpp. The picture is drawn on the
// CPU into one frame and handed to the page's canvas at each present.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/input_switches.h"
#include "platform/message_box.h"
#include "platform/picture.h"

namespace platform_internal {

struct Surface {
    Picture pixels;
    bool textureCapable = false;
    bool colourKey = false;  // no per-pixel alpha: black is transparent when a canvas ends
};

// A quad is a snapshot of its surface, drawn into the frame on the CPU.
struct Quad {
    Picture pixels;
    bool opaqueOrClear = false;  // every pixel's alpha is 0 or 255
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

// A face of the shipped font at one size, rasterised inside the game so that widths are the
// layout's own on every browser.
struct Font {
    std::shared_ptr<const std::vector<unsigned char>> file;  // the TTF, shared by its sizes
    std::shared_ptr<void> info;                             // stbtt_fontinfo over file
    std::string family;
    float scale = 0;  // font units to pixels
    int ascent = 0;   // pixels above the baseline, as the picture of a text has them
    int height = 0;   // the height of a text's picture
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> widths;
    // Rendered coverage of whole strings, as the screens draw the same few texts every frame.
    std::unordered_map<std::string, Picture, StringHash, std::equal_to<>> coverage;
};

struct Display {
    bool open = false;
    bool fullScreen = false;
    int w = 800;
    int h = 600;
    Picture frame;  // the back buffer
    std::map<int, Quad> quads;
    bool redrawRequested = false;
};

struct State {
    bool started = false;
    std::string error;
    bool appWindow = false;
    Display display;
    std::map<int, Surface> surfaces;
    std::map<int, Picture> images;
    std::map<int, Font> fonts;
    std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> fontFiles;
    Input input;
    int canvasSurface = -2;  // -2 none, -1 screen, else a surface number
    int canvasMode = 1;
    int canvasFont = -1;
};

State& S();
void SetError(const std::string& what);
// Takes every event the page has queued into the input state, without waiting.
void DrainPageEvents();
// The picture the canvas draws on: the named surface, the frame for the screen, or none.
Picture* CanvasPicture();
// The text's coverage and colour blended at (x, y), as the desktop's blended text is.
void DrawTextPicture(Picture& target, int x, int y, std::string_view text, Colour colour);
// The box itself, in the page; on stderr where the page cannot show one now.
int ShowSystemMessageBox(const std::string& title, const std::string& text, MessageButtons buttons);

}  // namespace platform_internal
