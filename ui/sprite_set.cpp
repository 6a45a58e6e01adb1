/*
 * Builds the surfaces and quads the screens draw with, each stored under a fixed number. A surface
 * is either decoded straight from an embedded picture or created empty and painted through a
 * canvas, and its quad is created from it once the content is complete. BuildSpriteSet makes the
 * shared pieces first, then a plain and a framed pair for each kind in the catalogue.
 */
#include "ui/sprite_set.h"

#include <string>

#include "assets/embedded_pictures.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/sprite_shapes.h"
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/sprites.h"

namespace {

constexpr bool kTextureCapable = true;

void DecodedButton(const char* picture, int surface, int quad) {
    DecodeSurface(surface, EmbeddedPictureBytes(picture));
    CreateQuad(quad, surface);
}

void ArchiveBackdrop() {
    const int w = PanelSize.X;
    const int h = PanelSize.Y;
    CreateSurface(kBackdropSurface, w, h, kTextureCapable, SurfaceAlpha::ColourKey);
    BeginCanvas(SurfaceCanvas(kBackdropSurface));
    // The near-black box is inset by one pixel on each side, so what stays visible of the white
    // one is a thin outline.
    FillRoundedBox(0, 0, w, h, 5, 5, MakeColour(255, 255, 255));
    FillRoundedBox(1, 1, w - 2, h - 2, 5, 5, MakeColour(10, 10, 10));
    EndCanvas();
    CreateQuad(kBackdropQuad, kBackdropSurface);
}

void PointerCross() {
    const int p = PointerSize;
    CreateSurface(kPointerSurface, p, p, kTextureCapable, SurfaceAlpha::ColourKey);
    BeginCanvas(SurfaceCanvas(kPointerSurface));
    // Integer halves put an even-sized cross one pixel off centre: with p = 32 both bars lie at
    // 16, with 16 pixels before them and 15 after.
    FillBox(p / 2, 0, 1, p, MakeColour(255, 255, 255));
    FillBox(0, p / 2, p, 1, MakeColour(255, 255, 255));
    EndCanvas();
    CreateQuad(kPointerQuad, kPointerSurface);
}

void SlotPlate() {
    const Point size = *SpriteSurfaceSize(kPlateSurface);
    CreateSurface(kPlateSurface, size.X, size.Y, kTextureCapable, SurfaceAlpha::ColourKey);
    BeginCanvas(SurfaceCanvas(kPlateSurface));
    DecodeImage(kPlateImage, EmbeddedPictureBytes("Plate"));
    BlitImage(ImageHandle(kPlateImage), 0, 0);
    EndCanvas();
    CreateQuad(kPlateQuad, kPlateSurface);
}

// Paints on whichever canvas the caller has open. With s = 32, L is 8: the top-left strokes cover
// x 1 to 8 and y 1 to 8, leaving the corner pixel itself unpainted, as at the other three corners.
void CornerBrackets() {
    const int s = IconSize;
    const int L = s / 4;
    const Colour white = MakeColour(255, 255, 255);
    // clang-format off
    const int strokes[8][4] = {
        {1, 0, L, 1},         {0, 1, 1, L},          // top-left
        {s - L - 1, 0, L, 1}, {s - 1, 1, 1, L},      // top-right
        {0, s - L - 1, 1, L}, {1, s - 1, L, 1},      // bottom-left
        {s - L - 1, s - 1, L, 1}, {s - 1, s - L - 1, 1, L},  // bottom-right
    };
    // clang-format on
    for (const auto& stroke : strokes) FillBox(stroke[0], stroke[1], stroke[2], stroke[3], white);
}

void KindSprites(const ElementKind& kind) {
    const int s = IconSize;
    const int n = kind.IconImage();
    DecodeImage(n, EmbeddedPictureBytes(std::string(kind.Key)));

    CreateSurface(kind.Sprite2D(), s, s, kTextureCapable, SurfaceAlpha::ColourKey);
    BeginCanvas(SurfaceCanvas(kind.Sprite2D()));
    BlitImage(ImageHandle(n), 0, 0);
    EndCanvas();

    CreateSurface(kind.FramedSprite2D(), s, s, kTextureCapable, SurfaceAlpha::ColourKey);
    BeginCanvas(SurfaceCanvas(kind.FramedSprite2D()));
    // Brackets go down before the icon, so where the two overlap the icon's drawn pixels win.
    CornerBrackets();
    BlitImage(ImageHandle(n), 0, 0);
    EndCanvas();

    CreateQuad(kind.Sprite3D(), kind.Sprite2D());
    CreateQuad(kind.FramedSprite3D(), kind.FramedSprite2D());
}

}  // namespace

void BuildSpriteSet() {
    ArchiveBackdrop();
    PointerCross();
    DecodedButton("QuitButton", kQuitButtonSurface, kQuitButtonQuad);
    DecodedButton("ArchiveButton", kArchiveButtonSurface, kArchiveButtonQuad);
    SlotPlate();
    DecodedButton("CloseButton", kCloseButtonSurface, kCloseButtonQuad);
    DecodedButton("Trash", kTrashSurface, kTrashQuad);
    for (const ElementKind& kind : Catalogue()) KindSprites(kind);
}
