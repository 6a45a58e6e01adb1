/*
 * Draws the two readouts shared by the screens: the panel along the bottom edge, filled from
 * HoverInfo and CombinationText, and the line that counts the finds. Both read the shared state
 * afresh at each call, so they show whatever it holds at that moment.
 */
#include "ui/info_panel.h"

#include <string>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/canvas.h"
#include "platform/int_text.h"
#include "ui/screen_text.h"

void DrawInfoPanel() {
    const int W = DisplayWidth;
    const int H = DisplayHeight;
    const Colour white = MakeColour(255, 255, 255);
    const Colour fill = MakeColour(50, 50, 50);
    const Colour title = MakeColour(50, 225, 100);
    const Colour value = MakeColour(255, 255, 150);

    BeginCanvas(ScreenCanvas());
    SetCanvasMode(1);
    SetCanvasFont(FontHandle(kLabelFont));
    FillRoundedBox(10, H - 70, W - 20, 60, 5, 5, white);
    // Inset by one pixel and two pixels smaller each way, which leaves the white box showing as a
    // thin border.
    FillRoundedBox(11, H - 69, W - 22, 58, 5, 5, fill);
    const auto text = [](int x, int y, const std::string& s, Colour c) {
        // Empty strings are skipped, so a value with nothing to show leaves its label standing
        // alone.
        if (!s.empty()) DrawTextAt(x, y, s, c);
    };
    text(15, H - 67, InfoPanelTitle, title);
    text(15, H - 54, std::string(kPanelIdLabel), white);
    text(100, H - 54, FormatInteger(HoverInfo.Id), value);
    text(15, H - 41, std::string(kPanelTypeLabel), white);
    text(100, H - 41, HoverInfo.Name, value);
    text(15, H - 28, std::string(kPanelCoordinatesLabel), white);
    text(100, H - 28, FormatInteger(HoverInfo.X) + "x" + FormatInteger(HoverInfo.Y), value);
    text(200, H - 54, std::string(kPanelCombinationLabel), white);
    text(285, H - 54, CombinationText, value);
    EndCanvas();
}

void DrawFoundCounter(CounterScreen screen) {
    const std::string line = std::string(kFoundCounterPrefix) + FormatInteger(FoundCount) + "/" +
                             FormatInteger(DerivedKindCount);
    const bool board = screen == CounterScreen::Board;
    // Off the board the counter sits at 40, below the archive's title at 25.
    DrawCentredText(board ? kCounterFont : kLabelFont, line, DisplayWidth / 2, board ? 20 : 40,
                    kWhite);
}
