// Surfaces, the canvas on them and on the screen, and quads drawn from them, read back pixel by
// pixel.

#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "tests/platform_fixture.h"
#include "tests/platform_png_writer.h"

namespace {

using png_writer::Bytes;

// Draws small known shapes through the platform layer and compares single pixels with colours
// worked out by hand. Pictures are decoded into images or surfaces, surfaces are painted between
// BeginCanvas and EndCanvas, and quads are made from surfaces and drawn inside a quad batch.
// Ending a canvas on a colour-key surface turns exact black transparent, so painting has to end
// before a quad is made from it. Objects live under caller-chosen numbers, and some tests check
// empty, reused and failed ones. The last test draws one random pile twice and demands identical
// frames.
const Colour kWhite = 0xFFFFFF;

// Decodes a one-pixel picture into image n.
void OnePixelImage(int n, int r, int g, int b, int a) {
    Bytes png =
        png_writer::EncodeRgba(1, 1,
                               {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                static_cast<unsigned char>(b), static_cast<unsigned char>(a)});
    ASSERT_NE(DecodeImage(n, png), 0);
}

// A colour-key surface whose pixels are given, keyed, and turned into quad q.
void KeyedQuad(int n, int q, int w, int h, Colour colour) {
    ASSERT_NE(CreateSurface(n, w, h, true, SurfaceAlpha::ColourKey), 0);
    BeginCanvas(SurfaceCanvas(n));
    FillBox(0, 0, w, h, colour);
    EndCanvas();
    ASSERT_NE(CreateQuad(q, n), 0);
}

Rgba Rgb(int r, int g, int b) {
    return Rgba{r, g, b, 255};
}

}  // namespace

// The tests draw to the screen without opening a display, apart from the one that closes it and
// opens it again, so they count on the base fixture to have one ready.
class PlatformCanvasTest : public PlatformTest {};

TEST_F(PlatformCanvasTest, BlitImageBlendsByPictureAlphaRoundingToNearest) {
    struct Case {
        int under, pic, alpha, expected;
    };
    const Case cases[] = {
        {77, 200, 0, 77},     // transparent: what lies beneath
        {77, 200, 255, 200},  // opaque: the picture
        {0, 255, 128, 128},   // on black: picture * a/255
        {50, 200, 100, 109},  // 78.43 + 30.39 = 108.82
        {0, 1, 127, 0},       // 0.498 rounds to black ...
        {0, 1, 128, 1},       // ... 0.502 does not
        {255, 0, 1, 254},     // 254.0
        {10, 250, 200, 198},  // 196.08 + 2.16 = 198.24
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "under " << c.under << " picture " << c.pic << " alpha " << c.alpha);
        const double exact = c.pic * c.alpha / 255.0 + c.under * (1.0 - c.alpha / 255.0);
        // Checks the table itself against the formula first, so a mistyped expectation is not
        // blamed on the blend.
        ASSERT_EQ(c.expected, std::lround(exact));
        // Green and blue get values of their own, so swapped channels would show. For under 50,
        // picture 200 and alpha 100, green is 100 and blends to 69.6, so 70; blue is 55 and blends
        // to 51.96, so 52.
        OnePixelImage(1, c.pic, c.pic / 2, 255 - c.pic, c.alpha);
        ASSERT_NE(CreateSurface(2, 3, 1, true, SurfaceAlpha::ColourKey), 0);
        BeginCanvas(SurfaceCanvas(2));
        FillBox(0, 0, 3, 1, MakeColour(c.under, c.under, c.under));
        BlitImage(ImageHandle(1), 1, 0);
        const Rgba px = SeamSurfacePixel(2, 1, 0);
        EXPECT_EQ(px.r, c.expected);
        EXPECT_EQ(px.g,
                  std::lround(c.pic / 2 * c.alpha / 255.0 + c.under * (1.0 - c.alpha / 255.0)));
        EXPECT_EQ(px.b,
                  std::lround((255 - c.pic) * c.alpha / 255.0 + c.under * (1.0 - c.alpha / 255.0)));
        // Neighbours outside the picture keep what was there.
        EXPECT_EQ(SeamSurfacePixel(2, 0, 0).r, c.under);
        EXPECT_EQ(SeamSurfacePixel(2, 2, 0).r, c.under);
        EndCanvas();
    }
}

TEST_F(PlatformCanvasTest, ColourKeyMakesOnlyExactBlackTransparent) {
    ASSERT_NE(CreateSurface(3, 5, 1, true, SurfaceAlpha::ColourKey), 0);
    EXPECT_EQ(SeamSurfacePixel(3, 0, 0), (Rgba{0, 0, 0, 0})) << "a new surface is black";
    BeginCanvas(SurfaceCanvas(3));
    FillBox(1, 0, 1, 1, MakeColour(1, 0, 0));
    FillBox(2, 0, 1, 1, MakeColour(0, 0, 1));
    FillBox(3, 0, 1, 1, MakeColour(10, 10, 10));
    OnePixelImage(4, 1, 1, 1, 100);  // blends to (0, 0, 0): keyed away like any black
    BlitImage(ImageHandle(4), 4, 0);
    EndCanvas();
    EXPECT_EQ(SeamSurfacePixel(3, 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(SeamSurfacePixel(3, 1, 0), (Rgba{1, 0, 0, 255}));
    EXPECT_EQ(SeamSurfacePixel(3, 2, 0), (Rgba{0, 0, 1, 255}));
    EXPECT_EQ(SeamSurfacePixel(3, 3, 0), (Rgba{10, 10, 10, 255}));
    EXPECT_EQ(SeamSurfacePixel(3, 4, 0), (Rgba{0, 0, 0, 0}));

    // Drawing black over a keyed pixel makes it transparent again at the next end.
    BeginCanvas(SurfaceCanvas(3));
    FillBox(1, 0, 1, 1, 0);
    EndCanvas();
    EXPECT_EQ(SeamSurfacePixel(3, 1, 0).a, 0);
}

TEST_F(PlatformCanvasTest, DecodedSurfaceKeepsThePictureAlpha) {
    Bytes png = png_writer::EncodeRgba(3, 1, {0, 0, 0, 0, 255, 0, 0, 100, 0, 0, 0, 255});
    ASSERT_NE(DecodeSurface(5, png), 0);
    // Nothing is drawn, but closing the canvas is the step that keys black on a colour-key
    // surface. Going through it here shows that a decoded surface keeps its alpha, down to the
    // opaque black pixel.
    BeginCanvas(SurfaceCanvas(5));
    EndCanvas();
    EXPECT_EQ(SeamSurfacePixel(5, 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(SeamSurfacePixel(5, 1, 0), (Rgba{255, 0, 0, 100}));
    EXPECT_EQ(SeamSurfacePixel(5, 2, 0), (Rgba{0, 0, 0, 255}))
        << "opaque black is not keyed on an alpha surface";
}

TEST_F(PlatformCanvasTest, FillsAndBlitsAreClippedToTheSurface) {
    ASSERT_NE(CreateSurface(6, 3, 3, true, SurfaceAlpha::ColourKey), 0);
    OnePixelImage(7, 9, 9, 9, 255);
    BeginCanvas(SurfaceCanvas(6));
    // Starting at -2 with size 4, this reaches only pixels 0 and 1 each way. The next box covers
    // just (2, 2), and the two blits miss the surface by one pixel on either side.
    FillBox(-2, -2, 4, 4, kWhite);
    FillBox(2, 2, 100, 100, MakeColour(5, 5, 5));
    BlitImage(ImageHandle(7), -1, 0);
    BlitImage(ImageHandle(7), 3, 0);
    // Spans -10 to 19, so its rounded corners fall outside and all nine pixels turn white, which
    // the last check sees at (2, 2) over the earlier dark box.
    FillRoundedBox(-10, -10, 30, 30, 5, 5, kWhite);
    EndCanvas();
    EXPECT_EQ(SeamSurfaceWidth(6), 3);
    EXPECT_EQ(SeamSurfacePixel(6, 2, 2), (Rgba{255, 255, 255, 255}));
}

// Which pixels of a w x h rounded box are left untouched, as a picture of 0 and 1.
static std::vector<std::vector<int>> RoundedShape(int w, int h, int rx, int ry) {
    CreateSurface(8, w, h, true, SurfaceAlpha::ColourKey);
    BeginCanvas(SurfaceCanvas(8));
    FillRoundedBox(0, 0, w, h, rx, ry, kWhite);
    EndCanvas();
    std::vector<std::vector<int>> filled(h, std::vector<int>(w));
    for (int y = 0; y < h; ++y) {
        // Pixels the box missed are still black and were keyed to alpha 0 by EndCanvas, while
        // white ones read 255. So 1 means painted and 0 untouched, indexed as [y][x].
        for (int x = 0; x < w; ++x) filled[y][x] = SeamSurfacePixel(8, x, y).a == 255 ? 1 : 0;
    }
    return filled;
}

TEST_F(PlatformCanvasTest, RoundedBoxWithRadiusFiveRoundsEachCornerAlike) {
    const auto filled = RoundedShape(20, 14, 5, 5);
    // The top-left corner: three pixels cut from the first row, one from the next two.
    const std::vector<std::vector<int>> corner = {
        {0, 0, 0, 1, 1, 1},
        {0, 1, 1, 1, 1, 1},
        {0, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 1},
    };
    // The box is 20 x 14, so column x mirrors to 19 - x and row y to 13 - y.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(::testing::Message() << "at " << x << "," << y);
            EXPECT_EQ(filled[y][x], corner[y][x]);
            EXPECT_EQ(filled[y][19 - x], corner[y][x]) << "top right";
            EXPECT_EQ(filled[13 - y][x], corner[y][x]) << "bottom left";
            EXPECT_EQ(filled[13 - y][19 - x], corner[y][x]) << "bottom right";
        }
    }
    // Counting over the whole box also catches a gap outside the four compared corners. Each
    // corner loses 3 + 1 + 1 = 5 pixels, 20 in all.
    int untouched = 0;
    for (const auto& row : filled) {
        for (int v : row) untouched += 1 - v;
    }
    EXPECT_EQ(untouched, 4 * 5) << "nothing is cut away but the four corners";
}

TEST_F(PlatformCanvasTest, RoundedBoxRadiiAreClampedToHalfTheBox) {
    // Radii of 50 come down to 3 and 2 for a 6 x 4 box, so the corners meet but do not eat into
    // the middle.
    const auto filled = RoundedShape(6, 4, 50, 50);
    EXPECT_EQ(filled[0][0], 0);
    EXPECT_EQ(filled[2][3], 1) << "the middle is filled";
    EXPECT_EQ(RoundedShape(6, 4, 0, 5), std::vector<std::vector<int>>(4, std::vector<int>(6, 1)))
        << "no radius is a plain box";
}

TEST_F(PlatformCanvasTest, BackdropFrameLeavesAWhiteRimAndTransparentCorners) {
    ASSERT_NE(CreateSurface(796, 760, 560, true, SurfaceAlpha::ColourKey), 0);
    BeginCanvas(SurfaceCanvas(796));
    FillRoundedBox(0, 0, 760, 560, 5, 5, kWhite);
    FillRoundedBox(1, 1, 758, 558, 5, 5, MakeColour(10, 10, 10));
    EndCanvas();
    EXPECT_EQ(SeamSurfacePixel(796, 0, 0).a, 0);
    EXPECT_EQ(SeamSurfacePixel(796, 759, 559).a, 0);
    EXPECT_EQ(SeamSurfacePixel(796, 380, 0), Rgb(255, 255, 255));
    EXPECT_EQ(SeamSurfacePixel(796, 0, 280), Rgb(255, 255, 255));
    EXPECT_EQ(SeamSurfacePixel(796, 759, 280), Rgb(255, 255, 255));
    EXPECT_EQ(SeamSurfacePixel(796, 380, 559), Rgb(255, 255, 255));
    EXPECT_EQ(SeamSurfacePixel(796, 380, 1), Rgb(10, 10, 10));
    EXPECT_EQ(SeamSurfacePixel(796, 380, 280), Rgb(10, 10, 10));
    // In the inner box's own coordinates (3, 1) is (2, 0), one of the three pixels cut from its
    // first row, so the white beneath stays. (2, 2) is (1, 1) there, which is filled, so it reads
    // dark.
    EXPECT_EQ(SeamSurfacePixel(796, 3, 1), Rgb(255, 255, 255))
        << "the rim thickens round the corner";
    EXPECT_EQ(SeamSurfacePixel(796, 2, 2), Rgb(10, 10, 10));
}

TEST_F(PlatformCanvasTest, ScreenCanvasDrawsTheSameRoundedBoxAsASurface) {
    const auto filled = RoundedShape(20, 14, 5, 5);
    // Nothing is cleared first, so the test needs a back buffer with no red in this area at its
    // start. The shape read from the surface serves as the expectation.
    BeginCanvas(ScreenCanvas());
    FillRoundedBox(100, 50, 20, 14, 5, 5, kWhite);
    EndCanvas();
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(SeamReadPixel(100 + x, 50 + y).r, filled[y][x] ? 255 : 0) << x << "," << y;
        }
    }
}

TEST_F(PlatformCanvasTest, QuadOpacityBlendsOverTheBackground) {
    KeyedQuad(10, 11, 2, 2, kWhite);
    for (int opacity : {0, 64, 128, 200, 255}) {
        SCOPED_TRACE(opacity);
        ClearBackBuffer(MakeColour(0, 0, 255));
        BeginQuadBatch();
        DrawQuad(11, 10, 10, opacity);
        EndQuadBatch();
        // White at opacity a over blue: red and green rise from 0 to a, and blue stays 255.
        // Opacity 64 gives (64, 64, 255), and Near leaves room for rounding.
        const int a = opacity;
        EXPECT_TRUE(Near(SeamReadPixel(10, 10), Rgb(a, a, 255)));
        EXPECT_TRUE(Near(SeamReadPixel(11, 11), Rgb(a, a, 255)));
        EXPECT_EQ(SeamReadPixel(12, 10), Rgb(0, 0, 255)) << "1:1, nothing beyond the quad";
        EXPECT_EQ(SeamReadPixel(9, 9), Rgb(0, 0, 255));
    }
}

TEST_F(PlatformCanvasTest, OpacityMultipliesTheSurfaceAlpha) {
    ASSERT_NE(DecodeSurface(12, png_writer::EncodeRgba(1, 1, {255, 255, 255, 128})), 0);
    ASSERT_NE(CreateQuad(13, 12), 0);
    ClearBackBuffer(0);
    BeginQuadBatch();
    DrawQuad(13, 0, 0, 255);
    // The two alphas multiply: 128 * 128 / 255 = 64.25, so white over black comes out near 64,
    // where full opacity gives 128.
    DrawQuad(13, 1, 0, 128);
    EndQuadBatch();
    EXPECT_TRUE(Near(SeamReadPixel(0, 0), Rgb(128, 128, 128)));
    EXPECT_TRUE(Near(SeamReadPixel(1, 0), Rgb(64, 64, 64)));
}

TEST_F(PlatformCanvasTest, KeyedBlackShowsWhatLiesBeneathTheQuad) {
    ASSERT_NE(CreateSurface(14, 3, 1, true, SurfaceAlpha::ColourKey), 0);
    BeginCanvas(SurfaceCanvas(14));
    FillBox(1, 0, 1, 1, kWhite);
    EndCanvas();
    ASSERT_NE(CreateQuad(15, 14), 0);
    ClearBackBuffer(MakeColour(200, 0, 0));
    BeginQuadBatch();
    DrawQuad(15, 100, 100, 255);
    EndQuadBatch();
    EXPECT_EQ(SeamReadPixel(100, 100), Rgb(200, 0, 0));
    EXPECT_EQ(SeamReadPixel(101, 100), Rgb(255, 255, 255));
    EXPECT_EQ(SeamReadPixel(102, 100), Rgb(200, 0, 0));
}

TEST_F(PlatformCanvasTest, EmptyNumbersDrawNothing) {
    ASSERT_NE(CreateSurface(16, 4, 4, false, SurfaceAlpha::ColourKey), 0);
    EXPECT_EQ(CreateQuad(17, 16), 0) << "a surface that is not texture-capable";
    EXPECT_EQ(CreateQuad(18, 999), 0) << "no surface";
    EXPECT_FALSE(SeamQuadExists(17));
    EXPECT_FALSE(SeamQuadExists(18));
    // A colour that none of the draws below uses, so a stray pixel at (0, 0) would show. Quads 17
    // and 18 failed to be made; quad 12345 and image 4242 were never asked for.
    FillScreen(MakeColour(0, 90, 0));
    BeginQuadBatch();
    DrawQuad(17, 0, 0, 255);
    DrawQuad(18, 0, 0, 255);
    DrawQuad(12345, 0, 0, 255);
    EndQuadBatch();
    BeginCanvas(ScreenCanvas());
    BlitImage(ImageHandle(4242), 0, 0);
    EndCanvas();
    EXPECT_EQ(SeamReadPixel(0, 0), Rgb(0, 90, 0));
    EXPECT_EQ(BeginCanvas(SurfaceCanvas(4242)), 0);
    FillBox(0, 0, 10, 10, kWhite);  // no canvas is open: nothing happens
    EndCanvas();
    EXPECT_EQ(SeamReadPixel(0, 0), Rgb(0, 90, 0));
}

TEST_F(PlatformCanvasTest, ANumberTakenAgainIsReplaced) {
    KeyedQuad(20, 21, 4, 4, MakeColour(255, 0, 0));
    KeyedQuad(22, 23, 2, 2, MakeColour(0, 255, 0));
    // Quad 21 was 4 x 4 and red. Remade from surface 22 it is 2 x 2 and green, so (3, 3) must show
    // the cleared buffer.
    ASSERT_NE(CreateQuad(21, 22), 0);
    ClearBackBuffer(0);
    BeginQuadBatch();
    DrawQuad(21, 0, 0, 255);
    EndQuadBatch();
    EXPECT_EQ(SeamReadPixel(0, 0), Rgb(0, 255, 0));
    EXPECT_EQ(SeamReadPixel(3, 3), Rgb(0, 0, 0)) << "the old, larger quad is gone";

    ASSERT_NE(CreateSurface(20, 8, 2, true, SurfaceAlpha::ColourKey), 0);
    EXPECT_EQ(SeamSurfaceWidth(20), 8);
    EXPECT_EQ(SeamSurfacePixel(20, 0, 0), (Rgba{0, 0, 0, 0}));

    // A failed creation empties the number instead of leaving the old object.
    EXPECT_EQ(CreateQuad(21, 999), 0);
    EXPECT_FALSE(SeamQuadExists(21));
    EXPECT_EQ(CreateSurface(20, 0, 5, true, SurfaceAlpha::ColourKey), 0);
    EXPECT_FALSE(SeamSurfaceExists(20));
    // Image 24 is filled first so that the failing decode has something to remove.
    OnePixelImage(24, 1, 2, 3, 4);
    const unsigned char junk[] = {1, 2, 3};
    EXPECT_EQ(DecodeImage(24, junk), 0);
    EXPECT_FALSE(SeamImageExists(24));
}

TEST_F(PlatformCanvasTest, ImagesSurfacesAndQuadsAreSeparateNumberSpaces) {
    OnePixelImage(30, 1, 2, 3, 255);
    KeyedQuad(30, 30, 2, 2, kWhite);
    EXPECT_TRUE(SeamImageExists(30));
    EXPECT_EQ(SeamSurfaceWidth(30), 2);
    EXPECT_EQ(SeamImageWidth(30), 1);
    EXPECT_TRUE(SeamQuadExists(30));
}

TEST_F(PlatformCanvasTest, QuadIsASnapshotOfItsSurface) {
    KeyedQuad(31, 32, 1, 1, kWhite);
    BeginCanvas(SurfaceCanvas(31));
    // Repainting surface 31 after quad 32 was made must not reach the quad. To show a changed
    // surface, a caller has to call CreateQuad again.
    FillBox(0, 0, 1, 1, MakeColour(0, 0, 200));
    EndCanvas();
    ClearBackBuffer(0);
    BeginQuadBatch();
    DrawQuad(32, 5, 5, 255);
    EndQuadBatch();
    EXPECT_EQ(SeamReadPixel(5, 5), Rgb(255, 255, 255));
}

TEST_F(PlatformCanvasTest, ScreenDrawingFollowsCallOrderAcrossQuadsAndBoxes) {
    KeyedQuad(33, 34, 10, 10, kWhite);
    ClearBackBuffer(0);
    BeginCanvas(ScreenCanvas());
    FillBox(0, 0, 20, 10, MakeColour(255, 0, 0));
    EndCanvas();
    BeginQuadBatch();
    DrawQuad(34, 0, 0, 255);
    EndQuadBatch();
    BeginCanvas(ScreenCanvas());
    FillBox(5, 0, 10, 10, MakeColour(0, 255, 0));
    OnePixelImage(35, 0, 0, 255, 255);
    BlitImage(ImageHandle(35), 6, 5);
    EndCanvas();
    BeginQuadBatch();
    DrawQuad(34, 12, 0, 128);
    EndQuadBatch();
    // Along row 2 the first quad keeps columns 0 to 4, green covers 5 to 14 and red is left at 15
    // to 19. The last quad, at half opacity, lies over 12 to 21 and so mixes with green, red and
    // bare black in turn.
    EXPECT_EQ(SeamReadPixel(2, 2), Rgb(255, 255, 255));
    EXPECT_EQ(SeamReadPixel(7, 2), Rgb(0, 255, 0));
    EXPECT_EQ(SeamReadPixel(6, 5), Rgb(0, 0, 255));
    EXPECT_EQ(SeamReadPixel(4, 2), Rgb(255, 255, 255));
    EXPECT_TRUE(Near(SeamReadPixel(20, 2), Rgb(128, 128, 128)));
    EXPECT_EQ(SeamReadPixel(22, 2), Rgb(0, 0, 0));
    EXPECT_TRUE(Near(SeamReadPixel(13, 2), Rgb(128, 255, 128)));
    EXPECT_TRUE(Near(SeamReadPixel(16, 2), Rgb(255, 128, 128)));
}

TEST_F(PlatformCanvasTest, ClosingTheDisplayDropsQuadsButKeepsSurfacesAndImages) {
    KeyedQuad(40, 41, 2, 2, kWhite);
    OnePixelImage(42, 1, 1, 1, 255);
    CloseDisplay();
    EXPECT_EQ(DisplayIsOpen(), 0);
    EXPECT_FALSE(SeamQuadExists(41));
    EXPECT_TRUE(SeamSurfaceExists(40));
    EXPECT_TRUE(SeamImageExists(42));
    EXPECT_EQ(CreateQuad(41, 40), 0) << "a quad needs an open display";
    // Drawing without a display is harmless.
    BeginQuadBatch();
    DrawQuad(41, 0, 0, 255);
    EndQuadBatch();
    EXPECT_EQ(BeginCanvas(ScreenCanvas()), 0);
    FillBox(0, 0, 5, 5, kWhite);
    EndCanvas();
    ClearBackBuffer(kWhite);
    PresentFrame();

    ASSERT_NE(OpenScreenInWindow(NativeWindowHandle(0), 800, 600), 0);
    // Surface 40 outlived the closed display, so the quad can be remade without painting again.
    // Quads do not survive, and callers must recreate them after reopening.
    ASSERT_NE(CreateQuad(41, 40), 0);
    ClearBackBuffer(0);
    BeginQuadBatch();
    DrawQuad(41, 3, 3, 255);
    EndQuadBatch();
    EXPECT_EQ(SeamReadPixel(3, 3), Rgb(255, 255, 255));
}

namespace {

enum class Alpha { Opaque, RoundWithClearCorners, Mixed };

// A w x h picture of random colours with the alpha the kind gives, decoded into surface n and
// made quad q.
void RandomQuad(int n, int q, int w, int h, Alpha alpha, std::mt19937& rng) {
    Bytes rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* px = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) px[c] = static_cast<unsigned char>(rng());
            // Twice the offset of the pixel's centre from the picture's, doubled to stay in whole
            // numbers: for w = 4 the columns give -3, -1, 1, 3.
            const int dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
            switch (alpha) {
                case Alpha::Opaque:
                    px[3] = 255;
                    break;
                case Alpha::RoundWithClearCorners:
                    // In doubled units this is a disc of radius sqrt(w * h) / 2. In a 4 x 4
                    // picture a corner has 9 + 9 = 18 > 16 and is clear, while the pixel beside it
                    // has 9 + 1 = 10 and is opaque.
                    px[3] = dx * dx + dy * dy <= w * h ? 255 : 0;
                    break;
                case Alpha::Mixed:
                    // About a third clear and a third opaque; the rest take 0 to 254, so nearly
                    // all of those are semi-transparent.
                    px[3] = rng() % 3 == 0 ? 0 : rng() % 2 == 0 ? 255 : rng() % 255;
                    break;
            }
        }
    }
    ASSERT_NE(DecodeSurface(n, png_writer::EncodeRgba(w, h, rgba)), 0);
    ASSERT_NE(CreateQuad(q, n), 0);
}

// A deep pile in the frame's top-left corner, some draws reaching past its edges: quads opaque,
// round with clear corners and partly clear and semi-transparent, at full opacity, dimmed and
// nearly gone; boxes and rounded boxes; text and an image; a quad replaced while the frame is
// drawn. Returns the frame as it then reads.
std::vector<Rgba> DrawPile(bool leaveOutHidden) {
    SeamLeaveOutHiddenDraws(leaveOutHidden);
    // The seed is fixed and each call starts from it, so both calls make the same pictures and the
    // same draws in the same order. A random choice that depended on leaveOutHidden would shift
    // all the later ones and make the frames differ for no drawing reason.
    std::mt19937 rng(20261219);
    const Alpha kinds[] = {Alpha::Opaque, Alpha::RoundWithClearCorners, Alpha::Mixed};
    for (int q = 0; q < 9; ++q)
        RandomQuad(100 + q, 100 + q, 3 + static_cast<int>(rng() % 20),
                   3 + static_cast<int>(rng() % 20), kinds[q % 3], rng);
    ClearBackBuffer(MakeColour(16, 32, 48));
    // 254 sits just below opaque: such a draw lets a trace of what lies beneath through, so it may
    // not count as covering. Four of the seven entries are 255, which keeps plenty of covering
    // draws in the pile.
    const int opacities[] = {255, 255, 255, 255, 254, 128, 1};
    for (int batch = 0; batch < 12; ++batch) {
        BeginQuadBatch();
        for (int i = 0; i < 30; ++i) {
            DrawQuad(100 + static_cast<int>(rng() % 9), static_cast<int>(rng() % 80) - 12,
                     static_cast<int>(rng() % 56) - 12, opacities[rng() % std::size(opacities)]);
        }
        EndQuadBatch();
        BeginCanvas(ScreenCanvas());
        const int x = static_cast<int>(rng() % 70) - 6, y = static_cast<int>(rng() % 46) - 6;
        if (batch % 3 == 0) FillBox(x, y, 4 + batch, 3 + batch, MakeColour(200, 40 * batch, 90));
        if (batch % 3 == 1) FillRoundedBox(x, y, 14, 10, 4, 3, MakeColour(30, 220, 20 * batch));
        if (batch % 4 == 2) DrawTextAt(x, y, "Feuer", MakeColour(255, 255, 255));
        if (batch == 5) BlitImage(ImageHandle(120), x, y);
        EndCanvas();
        // Batches 0 to 7 have drawn from the old quad 104, and 8 to 11 draw from this one. The
        // earlier draws must keep the old picture and its clear corners, even though the number
        // now names an opaque quad of another size.
        if (batch == 7) RandomQuad(109, 104, 17, 9, Alpha::Opaque, rng);
    }
    return SeamReadFrame();
}

}  // namespace

TEST_F(PlatformCanvasTest, DrawsHiddenUnderLaterOpaquePixelsAreLeftOutAndTheFrameIsTheSame) {
    ASSERT_NE(LoadFontFace(3, "Arial", 9, true), 0) << PlatformError();
    SetCanvasFont(FontHandle(3));
    OnePixelImage(120, 250, 10, 10, 255);
    // The count runs on across frames, so only the difference from a noted value means anything.
    const std::uint64_t before = SeamDrawsLeftOut();
    const std::vector<Rgba> leftOut = DrawPile(true);
    EXPECT_GT(SeamDrawsLeftOut(), before + 30) << "the pile is deep enough to hide many draws";
    const std::uint64_t held = SeamDrawsLeftOut();
    const std::vector<Rgba> everything = DrawPile(false);
    EXPECT_EQ(SeamDrawsLeftOut(), held) << "nothing left out with leaving out turned off";
    ASSERT_EQ(leftOut.size(), 800u * 600u);
    ASSERT_EQ(everything.size(), leftOut.size());
    // The frame is stored row by row, 800 wide, so index 1605 is pixel (5, 2). The assertion stops
    // at the first difference instead of reporting up to 480000 of them.
    for (std::size_t i = 0; i < leftOut.size(); ++i) {
        ASSERT_EQ(leftOut[i], everything[i]) << "pixel (" << i % 800 << ", " << i / 800
                                             << ") differs from the frame with every draw made";
    }
}
