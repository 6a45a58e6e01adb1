// The sprite set as the player sees it: surfaces read back, and quads drawn over a known
// background.

#include "ui/sprite_set.h"

#include <gtest/gtest.h>

#include "game/catalogue.h"
#include "game/sprite_shapes.h"
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "tests/game_fixture.h"
#include "tests/seams/platform_seams.h"

namespace {

using SpriteSetTest = GameFixture;

// Marks the strokes on the 32 x 32 border that run eight pixels from each corner, at 1 to 8 and 23
// to 30 along an edge. Neither range holds 0 or 31, so the corner pixels are not part of a
// bracket: (1, 0) and (8, 0) are, (0, 0) and (9, 0) are not.
bool OnBracket(int x, int y) {
    const bool topOrBottom = (y == 0 || y == 31) && ((x >= 1 && x <= 8) || (x >= 23 && x <= 30));
    const bool leftOrRight = (x == 0 || x == 31) && ((y >= 1 && y <= 8) || (y >= 23 && y <= 30));
    return topOrBottom || leftOrRight;
}

// Paints the whole back buffer one colour, as a known background under the quads.
void Background(int r, int g, int b) {
    BeginCanvas(ScreenCanvas());
    FillBox(0, 0, 800, 600, MakeColour(r, g, b));
    EndCanvas();
}

// Gives the quad a batch of its own, so two calls in a row paint one after the other over whatever
// Background left.
void Draw(int quad, int x, int y, int opacity = 255) {
    BeginQuadBatch();
    DrawQuad(quad, x, y, opacity);
    EndQuadBatch();
}

// The five are the icon image, the plain and framed surfaces, and the plain and framed quads. The
// fixed numbers after the loop are checked by their literal values, so renumbering them fails
// here.
TEST_F(SpriteSetTest, EveryKindHasItsFiveEntries) {
    for (const ElementKind& kind : Catalogue()) {
        EXPECT_TRUE(SeamImageExists(kind.IconImage())) << kind.Key;
        EXPECT_EQ(SeamImageWidth(kind.IconImage()), 32) << kind.Key;
        EXPECT_EQ(SeamImageHeight(kind.IconImage()), 32) << kind.Key;
        EXPECT_EQ(SeamSurfaceWidth(kind.Sprite2D()), 32) << kind.Key;
        EXPECT_EQ(SeamSurfaceWidth(kind.FramedSprite2D()), 32) << kind.Key;
        EXPECT_TRUE(SeamQuadExists(kind.Sprite3D())) << kind.Key;
        EXPECT_TRUE(SeamQuadExists(kind.FramedSprite3D())) << kind.Key;
    }
    for (int quad : {1, 5, 10, 15, 20, 25, 797}) EXPECT_TRUE(SeamQuadExists(quad)) << quad;
    EXPECT_EQ(SeamSurfaceWidth(14), 170);
    EXPECT_EQ(SeamSurfaceHeight(14), 40);
    EXPECT_EQ(SeamSurfaceWidth(796), 760);
    EXPECT_EQ(SeamSurfaceHeight(796), 560);
    EXPECT_EQ(SeamSurfaceWidth(0), 12);
}

// The rules' overlap asks the game's own record of the surfaces' shapes: it must hold exactly the
// surfaces the sprite set made, at their sizes.
TEST_F(SpriteSetTest, TheRulesKnowEverySurfaceAtItsSize) {
    // Starts below zero and runs ten past the backdrop, so numbers outside the set must be unknown
    // to both sides too. Comparing existence catches a surface that only the rules know as well as
    // one that only the sprite set made.
    for (int n = -1; n <= kBackdropSurface + 10; ++n) {
        const std::optional<Point> size = SpriteSurfaceSize(n);
        ASSERT_EQ(size.has_value(), SeamSurfaceExists(n)) << n;
        // Absent on both sides is agreement; there is no size to read from an empty optional.
        if (!size) continue;
        EXPECT_EQ(size->X, SeamSurfaceWidth(n)) << n;
        EXPECT_EQ(size->Y, SeamSurfaceHeight(n)) << n;
    }
}

// Alpha is all or nothing, and a keyed-out pixel carries no colour either. A very dark pixel such
// as (1, 0, 0) must therefore be opaque.
TEST_F(SpriteSetTest, PlainSurfacesAreHardEdgedAndKeyedOnBlack) {
    for (const ElementKind& kind : Catalogue()) {
        int opaque = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const Rgba p = SeamSurfacePixel(kind.Sprite2D(), x, y);
                ASSERT_TRUE(p.a == 0 || p.a == 255) << kind.Key << " " << x << "," << y;
                if (p.a == 0) {
                    EXPECT_EQ(p.r + p.g + p.b, 0) << kind.Key;
                } else {
                    EXPECT_GT(p.r + p.g + p.b, 0) << "only pure black is keyed out";
                    ++opaque;
                }
            }
        }
        // A surface keyed out entirely would pass every check in the loop, so more than 60 of its
        // 1024 pixels must be opaque.
        EXPECT_GT(opaque, 60) << kind.Key << " shows something";
    }
}

TEST_F(SpriteSetTest, LavasBlackSpotsShowTheBackground) {
    const int lava = FindKind("Lava")->Sprite3D();
    Background(0, 200, 0);
    Draw(lava, 100, 100);
    int seeThrough = 0;
    // Looks only at the middle 16 x 16 pixels, 8 to 23 each way, so clear pixels near the edge
    // cannot pass for spots inside the picture. Of those 256 pixels at least one, but fewer than
    // 128, must show the green.
    for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 24; ++x) {
            if (SeamReadPixel(100 + x, 100 + y) == (Rgba{0, 200, 0, 255})) ++seeThrough;
        }
    }
    EXPECT_GT(seeThrough, 0) << "black spots inside the picture are see-through";
    EXPECT_LT(seeThrough, 16 * 16 / 2) << "the rock itself is solid";
}

TEST_F(SpriteSetTest, FramedSurfaceDiffersOnlyOnTheBrackets) {
    for (const ElementKind& kind : Catalogue()) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const Rgba plain = SeamSurfacePixel(kind.Sprite2D(), x, y);
                const Rgba framed = SeamSurfacePixel(kind.FramedSprite2D(), x, y);
                // Away from the brackets the two surfaces must match exactly, alpha included. On a
                // bracket only pixels that are clear on the plain surface are judged, because
                // under an opaque one the stroke may change the colour.
                if (!OnBracket(x, y)) {
                    EXPECT_EQ(framed, plain) << kind.Key << " " << x << "," << y;
                } else if (plain.a == 0) {
                    // Where the picture leaves the stroke uncovered it stays white; under a
                    // picture pixel that keys out on the plain surface only grey can remain.
                    EXPECT_TRUE(framed.a == 0 || (framed.r == framed.g && framed.g == framed.b))
                        << kind.Key << " " << x << "," << y;
                }
            }
        }
        // OnBracket leaves the corners out, so the loop only held them equal to the plain surface;
        // here they must be clear as well.
        for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
            EXPECT_EQ(SeamSurfacePixel(kind.FramedSprite2D(), x, y).a, 0) << kind.Key << " corner";
        }
    }
    // Fire's picture leaves its top row free, so its top-left bracket shows white there.
    EXPECT_EQ(SeamSurfacePixel(FindKind("Fire")->FramedSprite2D(), 1, 0),
              (Rgba{255, 255, 255, 255}));
}

// With the quad at (300, 200), screen pixel (306, 206) is its own pixel (6, 6). The arms are
// probed at (6, 0), (0, 6) and (11, 6), the last column of a 12-pixel-wide shape, while (5, 5) and
// (0, 0) must still show the blue.
TEST_F(SpriteSetTest, PointerCrossCrossesAtSixSix) {
    Background(0, 0, 200);
    Draw(kPointerQuad, 300, 200);
    EXPECT_EQ(SeamReadPixel(306, 206), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(SeamReadPixel(306, 200), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(SeamReadPixel(300, 206), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(SeamReadPixel(311, 206), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(SeamReadPixel(305, 205), (Rgba{0, 0, 200, 255}));
    EXPECT_EQ(SeamReadPixel(300, 200), (Rgba{0, 0, 200, 255}));
}

TEST_F(SpriteSetTest, PlateShowsOnlyItsRim) {
    Background(200, 0, 0);
    Draw(kPlateQuad, 100, 100);
    // The quad starts at (100, 100), so this is its pixel (85, 20), the middle of the 170 x 40
    // plate. The next check reads the same point on the surface itself.
    EXPECT_EQ(SeamReadPixel(185, 120), (Rgba{200, 0, 0, 255})) << "body is see-through";
    EXPECT_EQ(SeamSurfacePixel(14, 85, 20).a, 0);
    int rim = 0;
    // Walks down the middle column and accepts a light opaque pixel anywhere in the top ten rows,
    // so the rim's exact row and thickness are left open.
    for (int y = 0; y < 10; ++y) {
        const Rgba p = SeamSurfacePixel(14, 85, y);
        if (p.a == 255 && p.r > 150 && p.r == p.g) ++rim;
    }
    EXPECT_GT(rim, 0) << "a light rim along the top";
}

TEST_F(SpriteSetTest, BackdropIsOpaqueInsideItsRimAndRoundedOutside) {
    EXPECT_EQ(SeamSurfacePixel(796, 380, 280), (Rgba{10, 10, 10, 255}));
    EXPECT_EQ(SeamSurfacePixel(796, 380, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(SeamSurfacePixel(796, 0, 280), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(SeamSurfacePixel(796, 759, 559).a, 0) << "outside the rounded corner";
    EXPECT_EQ(SeamSurfacePixel(796, 0, 0).a, 0);
    Background(0, 0, 0);
    Draw(kBackdropQuad, 20, 20, 225);
    // Screen (400, 300) is the backdrop's centre (380, 280), whose surface colour is 10. At
    // opacity 225 over black that gives 10 * 225 / 255 = 8.8; the integer division expects 8 and
    // the tolerance of 1 also admits 9.
    const Rgba shade = SeamReadPixel(400, 300);
    EXPECT_NEAR(shade.r, 10 * 225 / 255, 1);
    EXPECT_EQ(shade.r, shade.b);
}

TEST_F(SpriteSetTest, SoftEdgesBecomeDarkerAndOpaque) {
    // Steam's picture has anti-aliased edges: blended onto black they darken but stay solid.
    const int steam = FindKind("Steam")->Sprite3D();
    // Blue alone, with no red, makes the red channel a test of opacity: a pixel of red 100 blended
    // at half strength would read about 50 and no longer match its surface.
    Background(0, 0, 255);
    Draw(steam, 100, 100);
    int softEdge = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Rgba p = SeamReadPixel(100 + x, 100 + y);
            if (p == (Rgba{0, 0, 255, 255})) continue;
            EXPECT_EQ(p.a, 255);
            const Rgba surface = SeamSurfacePixel(FindKind("Steam")->Sprite2D(), x, y);
            EXPECT_EQ(p.r, surface.r) << "opaque: nothing of the blue shows through";
            // Counts drawn pixels that are dark overall, for example a grey of 90, whose sum is
            // 270. Without any, the picture would have shown no softened edge to test.
            if (p.r + p.g + p.b < 300) ++softEdge;
        }
    }
    EXPECT_GT(softEdge, 0);
}

TEST_F(SpriteSetTest, QuadOpacityAndEmptyNumbers) {
    Background(0, 0, 0);
    Draw(kTrashQuad, 100, 100, 155);
    Draw(kTrashQuad, 200, 100, 245);
    const BrightBox dim = FindBright(100, 100, 131, 131, 40);
    ASSERT_FALSE(dim.empty());
    // Over black, a pixel of red 255 drawn at opacity 155 reads 155, so the brightest red in each
    // 32 x 32 block gives the opacity back directly.
    int dimMax = 0, litMax = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            dimMax = std::max(dimMax, SeamReadPixel(100 + x, 100 + y).r);
            litMax = std::max(litMax, SeamReadPixel(200 + x, 100 + y).r);
        }
    }
    EXPECT_NEAR(dimMax, 155, 3);
    EXPECT_NEAR(litMax, 245, 3);

    // Wipes the two trash quads first; the one at (100, 100) would otherwise be found in the area
    // that must stay dark.
    Background(0, 0, 0);
    Draw(999, 100, 100);
    Draw(27, 100, 100);  // between kinds' numbers: nothing there
    EXPECT_TRUE(FindBright(90, 90, 140, 140, 1).empty());
}

TEST_F(SpriteSetTest, BuildingTwiceGivesTheSameSet) {
    std::vector<Rgba> before;
    // Samples one pixel from each of five surfaces, the last being 246, and compares them in the
    // same order after the rebuild.
    for (int n : {0, 14, 49, 99, 247 - 1}) before.push_back(SeamSurfacePixel(n, 5, 5));
    BuildSpriteSet();
    std::vector<Rgba> after;
    for (int n : {0, 14, 49, 99, 247 - 1}) after.push_back(SeamSurfacePixel(n, 5, 5));
    EXPECT_EQ(before, after);
    // The samples cover surfaces only, so the quads are checked for existence separately after the
    // rebuild.
    for (const ElementKind& kind : Catalogue()) EXPECT_TRUE(SeamQuadExists(kind.FramedSprite3D()));
}

}  // namespace
