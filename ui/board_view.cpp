#include "ui/board_view.h"

#include <cstddef>

#include "game/board.h"
#include "platform/sprites.h"
#include "ui/screen_text.h"
#include "ui/sprite_set.h"

void DrawBoard() {
    const BoardPicture& picture = BoardFrame;
    // The walk puts the carried element over every element it visits; a quad that is only ever
    // fully opaque or fully clear looks the same drawn once, over all of them, at its last place.
    std::ptrdiff_t lastCarried = -1;
    for (std::size_t i = picture.Draws.size(); i-- > 0;) {
        if (picture.Draws[i].Kind == BoardDrawKind::Carried) {
            lastCarried = static_cast<std::ptrdiff_t>(i);
            break;
        }
    }
    const bool carriedOnce =
        lastCarried >= 0 && QuadIsOpaqueOrClear(picture.Draws[lastCarried].Quad) != 0;

    BeginQuadBatch();
    for (std::size_t i = 0; i < picture.Draws.size(); ++i) {
        const BoardDraw& d = picture.Draws[i];
        switch (d.Kind) {
            case BoardDrawKind::Element:
                DrawQuad(d.Quad, d.X, d.Y, kOpaque);
                break;
            case BoardDrawKind::Carried:
                if (!carriedOnce || static_cast<std::ptrdiff_t>(i) == lastCarried) {
                    DrawQuad(d.Quad, d.X, d.Y, kOpaque);
                }
                break;
            case BoardDrawKind::Label:
                DrawCentredText(kLabelFont, picture.Labels[static_cast<std::size_t>(d.Quad)], d.X,
                                d.Y, kWhite);
                break;
        }
    }
    EndQuadBatch();
}
