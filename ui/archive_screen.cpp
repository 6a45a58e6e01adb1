/*
 * Runs the archive as a loop of whole frames that ends once Result leaves -1. Each step shows the
 * picture the step before drew, then draws the next: quads first, texts after them, the info panel
 * last if it is switched on. Drawing and input are not kept apart, as the quad pass also tests the
 * pointer and can end the run.
 */
#include "ui/archive_screen.h"

#include "game/board.h"
#include "game/settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sprites.h"
#include "profile/profile.h"
#include "ui/archive_content.h"
#include "ui/display.h"
#include "ui/info_panel.h"
#include "ui/screen_text.h"
#include "ui/sprite_set.h"
#include "ui/texts.h"

namespace {

constexpr int kBackdropOpacity = 225;

// The pointer cross lies wholly on the close button.
bool CloseButtonHovered() {
    const std::int32_t s = IconSize;
    const std::int32_t p = PointerSize;
    const std::int32_t px = PointerX();
    const std::int32_t py = PointerY();
    const Point at = ArchiveCloseButtonPos;
    // The pointer's size comes off the far edges: were s 48, p 16 and at.X 100, px could run from
    // 101 to 131.
    return px > at.X && px < at.X + s - p && py > at.Y && py < at.Y + s - p;
}

void DrawQuads(ArchiveScreenRun& run) {
    BeginQuadBatch();
    DrawQuad(kArchiveButtonQuad, ArchiveButtonPos.X, ArchiveButtonPos.Y, kDim);
    DrawQuad(kTrashQuad, TrashPos.X, TrashPos.Y, kDim);
    for (const BoardElement& e : BoardList.items) {
        if (e.Sprite3D != 0) DrawQuad(e.Sprite3D, e.X, e.Y, kOpaque);
    }
    DrawQuad(kBackdropQuad, PanelPos.X, PanelPos.Y, kBackdropOpacity);
    for (int slot = 1; slot <= DerivedKindCount; ++slot) {
        const Point at = ArchiveSlotPosition(slot);
        DrawQuad(kPlateQuad, at.X - 9, at.Y - 6, kOpaque);
    }
    for (const ArchiveEntry& entry : ArchiveEntries.items) {
        DrawQuad(entry.Sprite3D, entry.X, entry.Y, kOpaque);
    }
    DrawQuad(kPointerQuad, PointerX(), PointerY(), kOpaque);
    if (CloseButtonHovered()) {
        DrawQuad(kCloseButtonQuad, ArchiveCloseButtonPos.X, ArchiveCloseButtonPos.Y, kLit);
        // The step still runs to its end after this; the loop reads Result only between steps.
        if (PointerButtonDown(1)) run.Result = 0;
    } else {
        DrawQuad(kCloseButtonQuad, ArchiveCloseButtonPos.X, ArchiveCloseButtonPos.Y, kDim);
    }
    EndQuadBatch();
}

void DrawSigns(int slot) {
    const Point at = ArchiveSlotPosition(slot);
    // Slots count from 1 and fill columns of ten: slot 10 gives column 1, row 10, and slot 16
    // gives column 2, row 6.
    const int column = (slot - 1) / 10 + 1;
    const int row = (slot - 1) % 10 + 1;
    // The first column's lower half and the first row sit slightly apart from the rest; the
    // grid has always looked this way.
    const int plusOffset = column == 1 && row >= 6 ? 108 : 104;
    const int top = row == 1 ? 65 : at.Y + 6;
    DrawCentredText(kSignFont, "=", at.X + 48, top, kWhite);
    DrawCentredText(kSignFont, "+", at.X + plusOffset, top, kWhite);
}

void DrawTexts() {
    DrawCentredText(kTitleFont, ArchiveTitle, DisplayWidth / 2, 25, kWhite);
    DrawFoundCounter(CounterScreen::Archive);
    for (const ArchiveLabel& label : ArchiveLabels.items) {
        DrawCentredText(kLabelFont, DisplayName(label.Name), label.X, label.Y, kWhite);
    }
    for (int slot = 1; slot <= DerivedKindCount; ++slot) DrawSigns(slot);
}

}  // namespace

void StepArchiveScreen(ArchiveScreenRun& run) {
    BeginFrameService();
    PollKeyboard();
    PollMouse();
    // Must come before the drawing, since it shows the finished back buffer and then clears it. In
    // a window it may also wait for an event and poll again, so the code below works with the
    // newer input.
    PresentService();

    DrawQuads(run);
    DrawTexts();
    if (InfoPanelVisible != 0) DrawInfoPanel();
    if (KeyWasReleased(ScanCode::Escape)) run.Result = 0;
    HotkeyService();
    FocusService();
    if (QuitRequested()) run.Result = 0;
    NoteFrameState(run.Result);
}

std::int32_t RunArchiveScreen() {
    ArchiveScreenRun run;
    while (run.Result == -1) StepArchiveScreen(run);
    return run.Result;
}
