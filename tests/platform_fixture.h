#pragma once
// A started layer with an 800x600 windowed display for each test, released afterwards so every
// test starts from nothing.

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sprites.h"
#include "tests/seams/platform_seams.h"

class PlatformTest : public ::testing::Test {
   protected:
    void SetUp() override {
        SeamSetFramePacing(false);
        ASSERT_NE(InitPlatform(), 0) << PlatformError();
        ASSERT_NE(CreateAppWindow(0, kWindowCentred, kWindowCentred, 800, 600, "",
                                  WindowStyle::TitleBarOnly),
                  0)
            << PlatformError();
        ASSERT_NE(OpenScreenInWindow(NativeWindowHandle(0), 800, 600), 0) << PlatformError();
        ClearBackBuffer(MakeColour(0, 0, 0));
        // What opening the window queued (shown, exposed, ...) is not the tests' business.
        PollKeyboard();
        PollMouse();
    }
    void TearDown() override { ReleasePlatform(); }

    // Fills the whole screen with one colour through the screen canvas.
    static void FillScreen(Colour colour) {
        BeginCanvas(ScreenCanvas());
        FillBox(0, 0, 800, 600, colour);
        EndCanvas();
    }
};

// Close enough for what the renderer's blitter rounds differently from our own exact blend.
inline ::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected,
                                       int tolerance = 2) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got (" << actual.r << "," << actual.g << "," << actual.b << ") expected ("
               << expected.r << "," << expected.g << "," << expected.b << ")";
    }
    return ::testing::AssertionSuccess();
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}
