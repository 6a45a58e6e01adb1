/*
 * Draws a line of text centred on an x position, measuring its width once the font has been
 * selected.
 */
#include "ui/screen_text.h"

#include <string>

#include "platform/canvas.h"

void DrawCentredText(int font, std::string_view text, int centreX, int top, Colour colour) {
    if (text.empty()) return;
    BeginCanvas(ScreenCanvas());
    SetCanvasMode(1);
    SetCanvasFont(FontHandle(font));
    const int w = MeasureText(text);
    DrawTextAt(centreX - w / 2, top, text, colour);
    EndCanvas();
}
