// The shapes the rules know of the sprite set's surfaces, and the overlap rule on them; no
// platform is started. sprite_set_test holds them to the surfaces the sprite set makes.

#include "game/sprite_shapes.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/settings.h"
#include "game/sprite_numbers.h"

namespace {

TEST(SpriteShapesTest, SurfacesOverlapStrictly) {
    // A 10 x 10 pointer and a 4 x 6 backdrop.
    PointerSize = 10;
    PanelSize = {4, 6};
    constexpr int a = kPointerSurface;
    constexpr int b = kBackdropSurface;
    struct Case {
        int ax, ay, bx, by, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1},   {0, 0, 9, 9, 1},       {0, 0, 10, 0, 0},
        {0, 0, 0, 10, 0},  {0, 0, -4, 0, 0},      {0, 0, -3, -5, 1},
        {0, 0, -4, -6, 0}, {100, 100, 97, 95, 1}, {100, 100, 110, 105, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpritesOverlap(a, c.ax, c.ay, b, c.bx, c.by), c.expected)
            << c.ax << "," << c.ay << " / " << c.bx << "," << c.by;
        EXPECT_EQ(SpritesOverlap(b, c.bx, c.by, a, c.ax, c.ay), c.expected);
    }
    EXPECT_EQ(SpritesOverlap(a, 0, 0, 999, 0, 0), false);

    // The true answer at both ends of the 32-bit range, where the far edges do not fit in 32 bits.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const Case extremes[] = {
        {kMax, 0, 0, 0, 0},          {kMin, 0, 0, 0, 0},          {kMax - 5, 0, kMax - 3, 0, 1},
        {kMax, kMax, kMax, kMax, 1}, {kMin, kMin, kMin, kMin, 1}, {kMin, 0, kMin + 9, 0, 1},
        {kMin, 0, kMin + 10, 0, 0},  {kMin, 0, kMax, 0, 0},       {0, kMax - 9, 0, kMax, 1},
        {0, kMin, 0, kMin + 5, 1},   {kMax - 9, 0, kMax, 0, 1},   {kMax - 10, 0, kMax, 0, 0},
    };
    for (const Case& c : extremes) {
        EXPECT_EQ(SpritesOverlap(a, c.ax, c.ay, b, c.bx, c.by), c.expected)
            << c.ax << "," << c.ay << " / " << c.bx << "," << c.by;
        EXPECT_EQ(SpritesOverlap(b, c.bx, c.by, a, c.ax, c.ay), c.expected)
            << c.ax << "," << c.ay << " / " << c.bx << "," << c.by;
    }
}

}  // namespace
