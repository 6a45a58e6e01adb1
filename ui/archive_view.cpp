/*
 * Draws one frame of the archive from the shared board, entry and label lists, quads first and
 * texts after them. It keeps no state and decides nothing about input: the caller says whether the
 * close button is lit, and only the pointer's place is read here.
 */
#include "ui/archive_view.h"

#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/input.h"
#include "platform/sprites.h"
#include "ui/info_panel.h"
#include "ui/screen_text.h"
#include "ui/sprite_set.h"

namespace {

constexpr int kBackdropOpacity = 225;

void DrawQuads(bool closeButtonLit) {
    BeginQuadBatch();
    DrawQuad(kArchiveButtonQuad, ArchiveButtonPos.X, ArchiveButtonPos.Y, kDim);
    DrawQuad(kTrashQuad, TrashPos.X, TrashPos.Y, kDim);
    for (const BoardElement& e : ListItems(BoardList)) {
        if (e.Sprite3D != 0) DrawQuad(e.Sprite3D, e.X, e.Y, kOpaque);
    }
    // Goes between the board and the plates, so it veils the elements behind the archive but not
    // the archive's own pictures.
    DrawQuad(kBackdropQuad, PanelPos.X, PanelPos.Y, kBackdropOpacity);
    // Slots start at 1, and each gets its plate whether or not its recipe has been found.
    for (int slot = 1; slot <= DerivedKindCount; ++slot) {
        const Point at = ArchiveSlotPosition(slot);
        DrawQuad(kPlateQuad, at.X - 9, at.Y - 6, kOpaque);
    }
    for (const ArchiveEntry& entry : ListItems(ArchiveEntries)) {
        DrawQuad(entry.Sprite3D, entry.X, entry.Y, kOpaque);
    }
    DrawQuad(kPointerQuad, PointerX(), PointerY(), kOpaque);
    // Drawn after the pointer, so the button covers it where the two overlap.
    DrawQuad(kCloseButtonQuad, ArchiveCloseButtonPos.X, ArchiveCloseButtonPos.Y,
             closeButtonLit ? kLit : kDim);
    EndQuadBatch();
}

void DrawSigns(int slot) {
    const ArchiveSigns signs = ArchiveSignsOf(slot);
    DrawCentredText(kSignFont, "=", signs.EqualsX, signs.Top, kWhite);
    DrawCentredText(kSignFont, "+", signs.PlusX, signs.Top, kWhite);
}

void DrawTexts() {
    DrawCentredText(kTitleFont, ArchiveTitle, DisplayWidth / 2, 25, kWhite);
    DrawFoundCounter(CounterScreen::Archive);
    for (const ArchiveLabel& label : ListItems(ArchiveLabels)) {
        DrawCentredText(kLabelFont, DisplayName(label.Name), label.X, label.Y, kWhite);
    }
    for (int slot = 1; slot <= DerivedKindCount; ++slot) DrawSigns(slot);
}

}  // namespace

void DrawArchive(bool closeButtonLit) {
    DrawQuads(closeButtonLit);
    DrawTexts();
}
