#include "game/sprite_shapes.h"

#include "game/catalogue.h"
#include "game/sprite_numbers.h"

// The plate's picture is drawn 1:1; the buttons' and the trash's pictures are icon-sized.
inline constexpr Point kPlateSize{170, 40};

std::optional<Point> SpriteSurfaceSize(int n) {
    switch (n) {
        case kPointerSurface:
            return Point{PointerSize, PointerSize};
        case kQuitButtonSurface:
        case kArchiveButtonSurface:
        case kCloseButtonSurface:
        case kTrashSurface:
            return Point{IconSize, IconSize};
        case kPlateSurface:
            return kPlateSize;
        case kBackdropSurface:
            return PanelSize;
        default:
            break;
    }
    // A kind's plain and framed surfaces, at 1 and 3 past its sprite base.
    const int first = Catalogue().front().SpriteBase;
    if (n < first) return std::nullopt;
    const int index = (n - first) / 5;
    const int part = (n - first) % 5;
    if (index >= kKindCount || (part != 1 && part != 3)) return std::nullopt;
    return Point{IconSize, IconSize};
}

bool SpritesOverlap(int a, std::int32_t ax, std::int32_t ay, int b, std::int32_t bx,
                    std::int32_t by) {
    const std::optional<Point> sa = SpriteSurfaceSize(a);
    const std::optional<Point> sb = SpriteSurfaceSize(b);
    if (!sa || !sb) return false;
    // In 64 bits, so a surface placed near either end of the 32-bit range cannot wrap around.
    const std::int64_t aw = sa->X, ah = sa->Y, bw = sb->X, bh = sb->Y;
    const std::int64_t x1 = ax, y1 = ay, x2 = bx, y2 = by;
    return x1 < x2 + bw && x2 < x1 + aw && y1 < y2 + bh && y2 < y1 + ah;
}
