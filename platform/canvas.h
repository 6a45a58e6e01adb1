#pragma once
// 2D drawing of text, boxes and pictures onto the screen or onto a surface, and fonts.

#include <span>
#include <string>
#include <string_view>

#include "platform/display.h"

struct CanvasTarget {
    int surface;  // -1 for the screen
};
CanvasTarget ScreenCanvas();
CanvasTarget SurfaceCanvas(int n);

// Drawing goes to the target until EndCanvas. On a colour-key surface EndCanvas applies the key.
bool BeginCanvas(CanvasTarget target);
void EndCanvas();

// 1: text without a background box (the only mode the game draws in); any other mode paints the
// text's box black behind it.
void SetCanvasMode(int mode);

using FontRef = int;
FontRef FontHandle(int n);
void SetCanvasFont(FontRef font);
// Loads font n: the face as the system resolves it ("Arial" gives a metric-compatible face where
// Arial itself is missing), at the given points at 96 DPI, bold as the bold face. True on success.
bool LoadFontFace(int n, const std::string& face, int points, bool bold);
// The family name the font n was resolved to, empty if not loaded.
std::string FontFamilyName(int n);

// Width in pixels of UTF-8 text in the canvas font: exactly the width DrawTextAt draws it with.
int MeasureText(std::string_view text);
// Draws UTF-8 text with its top-left at (x, y).
void DrawTextAt(int x, int y, std::string_view text, Colour colour);
void FillBox(int x, int y, int w, int h, Colour colour);
void FillRoundedBox(int x, int y, int w, int h, int rx, int ry, Colour colour);

using ImageRef = int;
ImageRef ImageHandle(int n);
// Decodes PNG bytes into image n (8-bit RGBA). Damaged data leaves n empty and returns false.
bool DecodeImage(int n, std::span<const unsigned char> png);
// Blends image at (x, y): each channel becomes picture * a/255 + underlying * (1 - a/255).
void BlitImage(ImageRef image, int x, int y);
