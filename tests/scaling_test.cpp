// Where the 800x600 picture sits in windows and screens of many sizes, and how a pointer finds its
// way back to the picture's pixels. No window needed.

#include "platform/scaling.h"

#include <gtest/gtest.h>

#include <ostream>

std::ostream& operator<<(std::ostream& out, const PictureRect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.w << "x" << r.h << ")";
}

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

struct FitCase {
    int outputW, outputH;
    PictureFit fit;
    PictureRect expected;
};

TEST(ScalingTest, PictureSitsCentredAtTheLargestWholeFactorOrShrinksKeepingItsShape) {
    const FitCase cases[] = {
        {800, 600, PictureFit::WholeFactors, {0, 0, 800, 600}},
        {801, 601, PictureFit::WholeFactors, {0, 0, 800, 600}},
        {1600, 1200, PictureFit::WholeFactors, {0, 0, 1600, 1200}},
        {1599, 1200, PictureFit::WholeFactors, {399, 300, 800, 600}},
        {1920, 1080, PictureFit::WholeFactors, {560, 240, 800, 600}},
        {3840, 2160, PictureFit::WholeFactors, {720, 180, 2400, 1800}},
        {1000, 700, PictureFit::WholeFactors, {100, 50, 800, 600}},
        // Only smaller than the picture does it shrink, and then 4:3 stays 4:3.
        {640, 480, PictureFit::WholeFactors, {0, 0, 640, 480}},
        {700, 600, PictureFit::WholeFactors, {0, 37, 700, 525}},
        {800, 300, PictureFit::WholeFactors, {200, 0, 400, 300}},
        {1, 1, PictureFit::WholeFactors, {0, 0, 1, 1}},
        // Full screen fills the height or the width.
        {1920, 1080, PictureFit::Fill, {240, 0, 1440, 1080}},
        {1024, 768, PictureFit::Fill, {0, 0, 1024, 768}},
        {3840, 2160, PictureFit::Fill, {480, 0, 2880, 2160}},
        {800, 600, PictureFit::Fill, {0, 0, 800, 600}},
        // Nothing to draw into gives an empty picture, never a division by zero.
        {0, 600, PictureFit::WholeFactors, {0, 0, 0, 0}},
        {800, -5, PictureFit::Fill, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(FitPicture(c.outputW, c.outputH, kW, kH, c.fit), c.expected)
            << c.outputW << "x" << c.outputH << (c.fit == PictureFit::Fill ? " fill" : " whole");
    }
}

TEST(ScalingTest, WindowStartsAtTheLargestMultipleWithinFourFifthsOfTheDesktop) {
    struct Case {
        int usableW, usableH, factor;
    } cases[] = {
        {3840, 2160, 2}, {1920, 1080, 1}, {2560, 1440, 1}, {5120, 2880, 3}, {2000, 1500, 2},
        {1999, 1500, 1}, {1024, 768, 1},  {640, 480, 1},   {0, 0, 1},       {7680, 4320, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartWindowFactor(c.usableW, c.usableH, kW, kH), c.factor)
            << c.usableW << "x" << c.usableH;
    }
}

TEST(ScalingTest, PointerAtThePicturesCornersMapsToItsCornerPixels) {
    struct Case {
        int outputW, outputH;
    } sizes[] = {{800, 600}, {801, 601}, {1600, 1200}, {1920, 1080}, {3840, 2160}, {640, 480}};
    for (const Case& size : sizes) {
        const PictureRect r =
            FitPicture(size.outputW, size.outputH, kW, kH, PictureFit::WholeFactors);
        int px = 0, py = 0;
        OutputToPicture(r, kW, kH, r.x, r.y, &px, &py);
        EXPECT_EQ(px, 0) << r;
        EXPECT_EQ(py, 0) << r;
        OutputToPicture(r, kW, kH, r.x + r.w - 1, r.y + r.h - 1, &px, &py);
        EXPECT_EQ(px, 799) << r;
        EXPECT_EQ(py, 599) << r;
        // Just outside, in the bars: outside the picture, for the pointer's clamp to hold.
        OutputToPicture(r, kW, kH, r.x - 1, r.y - 1, &px, &py);
        EXPECT_EQ(px, -1) << r;
        EXPECT_EQ(py, -1) << r;
        OutputToPicture(r, kW, kH, r.x + r.w, r.y + r.h, &px, &py);
        EXPECT_EQ(px, 800) << r;
        EXPECT_EQ(py, 600) << r;
    }
}

TEST(ScalingTest, PlacedPointerLandsOnThePixelItWasPlacedOn) {
    // Whole factors and full screens at least as large as the picture: every pixel round-trips.
    const PictureRect rects[] = {
        FitPicture(800, 600, kW, kH, PictureFit::WholeFactors),
        FitPicture(3840, 2160, kW, kH, PictureFit::WholeFactors),
        FitPicture(1000, 700, kW, kH, PictureFit::WholeFactors),
        FitPicture(1920, 1080, kW, kH, PictureFit::Fill),
        FitPicture(1024, 768, kW, kH, PictureFit::Fill),
    };
    for (const PictureRect& r : rects) {
        for (int p : {0, 1, 299, 394, 599}) {
            int ox = 0, oy = 0, px = 0, py = 0;
            PictureToOutput(r, kW, kH, p, p, &ox, &oy);
            OutputToPicture(r, kW, kH, ox, oy, &px, &py);
            EXPECT_EQ(px, p) << r;
            EXPECT_EQ(py, p) << r;
        }
    }
    const PictureRect r = FitPicture(3840, 2160, kW, kH, PictureFit::WholeFactors);
    int ox = 0, oy = 0;
    PictureToOutput(r, kW, kH, 394, 294, &ox, &oy);
    EXPECT_EQ(ox, 720 + 3 * 394);
    EXPECT_EQ(oy, 180 + 3 * 294);
}

}  // namespace
