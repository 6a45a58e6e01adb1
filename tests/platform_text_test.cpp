// Fonts through fontconfig, text measured and drawn, umlauts included.

#include <string>

#include "tests/platform_fixture.h"

namespace {

// Loads three faces by number, draws text on the screen or on a surface, and reads the pixels back
// to compare them with what MeasureText reports. The main tool is a text drawn with its background
// box on a white screen: the span of pixels that are not white is then the text's width and line
// height. Fonts are chosen on the canvas through their handle, so a test selects one before it
// measures or draws. White is the empty background in those pictures and the text colour in most
// of the others.
const Colour kWhite = 0xFFFFFF;

// The columns of row y in [x0, x1) that are not white, as [first, last + 1); {0, 0} if none.
std::pair<int, int> NonWhiteSpan(int y, int x0, int x1) {
    // -1 marks that nothing has been found yet, as 0 is a valid column.
    int first = -1, last = -1;
    for (int x = x0; x < x1; ++x) {
        const Rgba px = SeamReadPixel(x, y);
        if (px.r != 255 || px.g != 255 || px.b != 255) {
            if (first < 0) first = x;
            last = x;
        }
    }
    // The end is one past the last column, so the difference is the width: columns 100 to 131 give
    // {100, 132}, which is 32.
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

}  // namespace

class PlatformTextTest : public PlatformTest {
   protected:
    // The base SetUp has to run first, because loading fonts needs the platform it starts. Font 4
    // is the regular face, 5 the bold one of the same size, and 12 the larger one.
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_NE(LoadFontFace(4, "Arial", 8, false), 0) << PlatformError();
        ASSERT_NE(LoadFontFace(5, "Arial", 8, true), 0) << PlatformError();
        ASSERT_NE(LoadFontFace(12, "Arial", 12, false), 0) << PlatformError();
    }

    // Draws text with its black background box onto white and returns the box's columns and rows.
    struct Box {
        int x0, x1, y0, y1;
    };
    // Works only if no pixel of the box is white. The text is yellow on black, so even blended
    // edges keep blue low and the box has no gaps.
    Box DrawnBox(int font, const std::string& text) {
        FillScreen(kWhite);
        BeginCanvas(ScreenCanvas());
        SetCanvasMode(2);
        SetCanvasFont(FontHandle(font));
        DrawTextAt(100, 100, text, MakeColour(255, 255, 0));
        // Mode 2 fills the background and mode 1 does not; the mode is put back before the canvas
        // ends.
        SetCanvasMode(1);
        EndCanvas();
        Box box{0, 0, 0, 0};
        // Row 100 is the top row of the box. Only columns 90 to 399 are searched, so a wider text
        // would be cut off here.
        std::tie(box.x0, box.x1) = NonWhiteSpan(100, 90, 400);
        int y = 100;
        while (y < 200 && SeamReadPixel(box.x0, y) != Rgba{255, 255, 255, 255}) ++y;
        box.y0 = 100;
        // The loop walks down the box's left column to the first white pixel. If nothing was
        // drawn, x0 is 0 and the height comes out as 0.
        box.y1 = y;
        return box;
    }
};

TEST_F(PlatformTextTest, ArialResolvesToAMetricCompatibleFace) {
    const std::string family = FontFamilyName(4);
    std::cout << "Arial resolved to: " << family << "\n";
    EXPECT_TRUE(family == "Liberation Sans" || family == "Arial") << family;
    EXPECT_EQ(FontFamilyName(5), family) << "bold is the same family";
    // A number without a font has an empty family name.
    EXPECT_EQ(FontFamilyName(99), "");
}

TEST_F(PlatformTextTest, DrawnWidthIsTheMeasuredWidth) {
    for (const std::string text : {"Mülleimer", "Wüste", "ÄÖÜäöüß", "Elemente: 12 / 40", "A"}) {
        for (int font : {4, 5, 12}) {
            SCOPED_TRACE(text + " in font " + std::to_string(font));
            // The measuring canvas is closed before DrawnBox opens its own.
            BeginCanvas(ScreenCanvas());
            SetCanvasFont(FontHandle(font));
            const int measured = MeasureText(text);
            EndCanvas();
            ASSERT_GT(measured, 0);
            const Box box = DrawnBox(font, text);
            EXPECT_EQ(box.x0, 100);
            EXPECT_EQ(box.x1 - box.x0, measured);
        }
    }
}

TEST_F(PlatformTextTest, UmlautsAreOneGlyphEach) {
    SetCanvasFont(FontHandle(4));
    // Read as bytes, each umlaut would become two glyphs and the word would grow by several
    // pixels; kerning and hinting may move a word by one.
    EXPECT_EQ(MeasureText("ü"), MeasureText("u"));
    EXPECT_EQ(MeasureText("Ö"), MeasureText("O"));
    EXPECT_NEAR(MeasureText("Wüste"), MeasureText("Wuste"), 1);
    EXPECT_NEAR(MeasureText("Mülleimer"), MeasureText("Mulleimer"), 1);
    // Empty text has no width.
    EXPECT_EQ(MeasureText(""), 0);
}

TEST_F(PlatformTextTest, PointsArePixelsAtNinetySixDotsPerInch) {
    // 12 pt at 96 dpi is a 16 px em; Arial's line is about 1.15 em.
    const Box box = DrawnBox(12, "Hg");
    // 16 px times 1.15 is about 18.4, and the limits leave room for rounding.
    EXPECT_GE(box.y1 - box.y0, 17);
    EXPECT_LE(box.y1 - box.y0, 20);
    const Box small = DrawnBox(4, "Hg");
    // 8 pt is about 10.7 px, which gives a line of roughly 12.3 px.
    EXPECT_GE(small.y1 - small.y0, 11);
    EXPECT_LE(small.y1 - small.y0, 14);
}

TEST_F(PlatformTextTest, BoldIsWiderThanRegular) {
    SetCanvasFont(FontHandle(4));
    const int regular = MeasureText("Mülleimer");
    SetCanvasFont(FontHandle(5));
    EXPECT_GT(MeasureText("Mülleimer"), regular);
}

TEST_F(PlatformTextTest, TransparentModeDrawsOnlyTheGlyphs) {
    // SDL's software blender works in 256ths: a faint edge of white over blue can come out a
    // step or two darker than the blue beneath.
    constexpr int kBlendRounding = 3;
    FillScreen(MakeColour(0, 0, 200));
    BeginCanvas(ScreenCanvas());
    SetCanvasMode(1);
    SetCanvasFont(FontHandle(12));
    const int w = MeasureText("Wüste");
    DrawTextAt(50, 50, "Wüste", kWhite);
    EndCanvas();
    int lit = 0, other = 0;
    // The window reaches two pixels beyond the word at the left and right, so glyph pixels outside
    // the measured width would be noticed.
    for (int y = 48; y < 72; ++y) {
        for (int x = 48; x < 52 + w; ++x) {
            const Rgba px = SeamReadPixel(x, y);
            // The background has no red and the text has full red, so red shows how much of a
            // pixel the glyph covers; above 128 is more than half.
            if (px.r > 128) {
                ++lit;
                EXPECT_GE(x, 50);
                EXPECT_LT(x, 50 + w);
                EXPECT_GE(y, 50);
            } else if (px != Rgba{0, 0, 200, 255} && px.b < 200 - kBlendRounding) {
                ++other;
            }
        }
    }
    EXPECT_GT(lit, 20) << "the word is there";
    EXPECT_EQ(other, 0) << "nothing but the glyphs and their soft edges over the background";
    // One pixel left of the word and level with its letters, where a filled box would be likely to
    // spill over.
    EXPECT_EQ(SeamReadPixel(49, 60), (Rgba{0, 0, 200, 255}));
}

TEST_F(PlatformTextTest, ReloadingAFontNumberIsSeenByTheNextDraw) {
    const Box before = DrawnBox(4, "Wüste");
    SetCanvasFont(FontHandle(4));
    const int measuredBefore = MeasureText("Wüste");  // remembered for the font as it was
    // The same number now holds a face of twice the size, while a width for this very text has
    // already been measured.
    ASSERT_NE(LoadFontFace(4, "Arial", 16, false), 0);
    const Box after = DrawnBox(4, "Wüste");
    // The font is selected again by its number, so the measurement below uses the reloaded face.
    SetCanvasFont(FontHandle(4));
    EXPECT_GT(after.x1 - after.x0, before.x1 - before.x0);
    EXPECT_EQ(after.x1 - after.x0, MeasureText("Wüste"));
    EXPECT_GT(MeasureText("Wüste"), measuredBefore) << "no width kept from the old font";
}

TEST_F(PlatformTextTest, ManyFramesOfChangingTextKeepDrawingRight) {
    // More distinct strings than the cache holds, then an old one again.
    for (int i = 0; i < 700; ++i) {
        BeginCanvas(ScreenCanvas());
        SetCanvasFont(FontHandle(4));
        DrawTextAt(0, 0, "Elemente " + std::to_string(i), kWhite);
        EndCanvas();
        // Presents and clears at 0, 100 and so on up to 600, so the strings are spread over
        // several frames.
        if (i % 100 == 0) {
            PresentFrame();
            ClearBackBuffer(0);
        }
    }
    // This text was drawn in the fourth round and many others have followed since.
    const Box box = DrawnBox(4, "Elemente 3");
    SetCanvasFont(FontHandle(4));
    EXPECT_EQ(box.x1 - box.x0, MeasureText("Elemente 3"));
}

TEST_F(PlatformTextTest, TextOnASurfaceIsBlendedLikeAPicture) {
    ASSERT_NE(CreateSurface(60, 80, 20, true, SurfaceAlpha::ColourKey), 0);
    BeginCanvas(SurfaceCanvas(60));
    SetCanvasMode(1);
    SetCanvasFont(FontHandle(12));
    DrawTextAt(2, 0, "Hü", kWhite);
    // Measured while font 12 is still selected on the surface's canvas.
    const int w = MeasureText("Hü");
    EndCanvas();
    int opaque = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 80; ++x) {
            const Rgba px = SeamSurfacePixel(60, x, y);
            // Counts only fully opaque pixels; soft edges with lower alpha are left out of the
            // checks.
            if (px.a == 255) {
                ++opaque;
                EXPECT_GE(x, 2);
                EXPECT_LT(x, 2 + w);
                EXPECT_EQ(px.r, px.g) << "white text on black stays grey";
            }
        }
    }
    EXPECT_GT(opaque, 20);
}

TEST_F(PlatformTextTest, NoFontDrawsAndMeasuresNothing) {
    // Size 0 is refused, which leaves number 7 without a font for the rest of the test.
    EXPECT_EQ(LoadFontFace(7, "Arial", 0, false), 0);
    EXPECT_EQ(FontFamilyName(7), "");
    FillScreen(kWhite);
    BeginCanvas(ScreenCanvas());
    SetCanvasFont(FontHandle(7));
    EXPECT_EQ(MeasureText("Wüste"), 0);
    // Black on white, so any glyph that did get drawn could be seen in the row checked below.
    DrawTextAt(0, 0, "Wüste", 0);
    EndCanvas();
    EXPECT_EQ(NonWhiteSpan(5, 0, 100), (std::pair{0, 0}));
}

TEST_F(PlatformTextTest, BrokenUtf8IsDrawnWithoutHarm) {
    BeginCanvas(ScreenCanvas());
    SetCanvasFont(FontHandle(4));
    // The first text is a lead byte with nothing after it, the second holds two bytes that never
    // occur in UTF-8, the third is a three-byte character cut after two, and the last is far wider
    // than the screen tests above. The second literal is split because "cd" would otherwise be
    // read as part of the hex escape.
    const std::string texts[] = {"\xC3",
                                 "ab\xFF\xFE"
                                 "cd",
                                 "\xE2\x82", std::string(3000, 'W')};
    for (const std::string& text : texts) {
        const int w = MeasureText(text);
        EXPECT_GE(w, 0);
        DrawTextAt(10, 10, text, kWhite);
    }
    EndCanvas();
    ASSERT_NE(CreateSurface(61, 10, 10, true, SurfaceAlpha::ColourKey), 0);
    BeginCanvas(SurfaceCanvas(61));
    // Starts above and to the left of a 10x10 surface, so part of the text falls outside its
    // edges.
    DrawTextAt(-5, -5,
               "ab\xFF\xFE"
               "cd",
               kWhite);
    EndCanvas();
}
