// The Windows display as a player meets it: a window scaled by whole factors with black bars,
// resized by its border, the pointer mapped back to picture pixels, the focus and minimise paths,
// and quit requests that end every wait. Real windows under Wine, real window messages.

#include "platform/display.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "tests/seams/platform_seams.h"

namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kTeal{0, 128, 128, 255};

void FillScreen(Colour colour) {
    BeginCanvas(ScreenCanvas());
    FillBox(0, 0, 800, 600, colour);
    EndCanvas();
}

// Reads both devices, so a test that pushes keys and pointer moves sees them take effect together.
void Poll() {
    PollKeyboard();
    PollMouse();
}

HWND Window() {
    return static_cast<HWND>(NativeWindowHandle(0));
}

}  // namespace

// Each test calls Open with the client size it needs, or opens the display itself, as the
// full-screen test does. TearDown releases the platform either way, so no window carries over into
// the next test.
class WindowsDisplayTest : public ::testing::Test {
   protected:
    // The order matters: the platform comes first, then window 0, whose native handle the screen
    // is opened on. The picture is always 800 x 600, whatever the client size. The last Poll takes
    // in pending messages before the test pushes its own.
    void Open(int clientW, int clientH) {
        SeamSetFramePacing(false);
        ASSERT_NE(InitPlatform(), 0) << PlatformError();
        ASSERT_NE(CreateAppWindow(0, kWindowCentred, kWindowCentred, clientW, clientH, "Probe",
                                  WindowStyle::Resizable),
                  0)
            << PlatformError();
        ASSERT_NE(OpenScreenInWindow(NativeWindowHandle(0), 800, 600), 0) << PlatformError();
        ClearBackBuffer(MakeColour(0, 0, 0));
        Poll();
    }
    void TearDown() override { ReleasePlatform(); }
};

TEST_F(WindowsDisplayTest, PictureIsScaledByWholeFactorsCentredWithBlackBars) {
    // 1700 / 800 and 1300 / 600 both allow a whole factor of 2, giving a picture of 1600 x 1200.
    // The 100 pixels left over each way split into bars of 50, so the picture covers 50 to 1649
    // across and 50 to 1249 down.
    Open(1700, 1300);
    int w = 0, h = 0;
    SeamWindowSize(&w, &h);
    ASSERT_EQ(w, 1700) << "the client area is the size asked for, in the screen's pixels";
    ASSERT_EQ(h, 1300);
    FillScreen(MakeColour(0, 128, 128));
    // Twice the picture, 50 pixels of bar on each side.
    EXPECT_EQ(SeamReadWindowPixel(49, 49), kBlack);
    EXPECT_EQ(SeamReadWindowPixel(50, 50), kTeal);
    EXPECT_EQ(SeamReadWindowPixel(1649, 1249), kTeal);
    EXPECT_EQ(SeamReadWindowPixel(1650, 1250), kBlack);
    EXPECT_EQ(SeamReadPixel(0, 0), kTeal) << "the frame being drawn stays as it was";
}

TEST_F(WindowsDisplayTest, ResizedWindowShowsThePictureWholeAtTheNewFactor) {
    Open(800, 600);
    struct Case {
        int w, h, pictureX, pictureY, factor;
    };
    // The factor is the largest whole one that fits both ways. 1000 x 700 allows 1 and leaves bars
    // of 100 and 50; 1600 x 1200 fits 2 exactly, with no bars; 2500 x 1900 allows 3, a picture of
    // 2400 x 1800 with bars of 50.
    const Case cases[] = {
        {1000, 700, 100, 50, 1},
        {1600, 1200, 0, 0, 2},
        {2500, 1900, 50, 50, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        SeamSetWindowSize(c.w, c.h);
        // The frame after the resize is drawn on the new back buffer.
        PresentFrame();
        FillScreen(MakeColour(0, 128, 128));
        BeginCanvas(ScreenCanvas());
        // Marks the picture's bottom right pixel in white. Scaled, it becomes a block of factor x
        // factor pixels, and the check below reads that block's far corner.
        FillBox(799, 599, 1, 1, MakeColour(255, 255, 255));
        EndCanvas();
        EXPECT_EQ(SeamReadWindowPixel(c.pictureX, c.pictureY), kTeal);
        // With no bar the picture starts at column 0, and there is no pixel to its left to read.
        if (c.pictureX > 0) {
            EXPECT_EQ(SeamReadWindowPixel(c.pictureX - 1, c.pictureY), kBlack);
        }
        // At factor 3 this is 2399, so with bars of 50 the pixel read is (2449, 1849).
        const int last = 800 * c.factor - 1;
        EXPECT_EQ(SeamReadWindowPixel(c.pictureX + last, c.pictureY + 600 * c.factor - 1),
                  (Rgba{255, 255, 255, 255}))
            << "the last picture pixel lands on the last output pixel of the picture";
    }
}

TEST_F(WindowsDisplayTest, PointerIsInPicturePixelsAndClampedInTheBars) {
    Open(1700, 1300);
    struct Case {
        int wx, wy, x, y;
    };
    // The mapping takes off the 50-pixel bar and divides by 2, dropping the half: 251 gives 201 /
    // 2 = 100, and 451 gives 200. Points in the bars would fall outside the picture, so (10, 10)
    // is held at (0, 0), and (1690, 1290), which would be (820, 620), at (799, 599).
    const Case cases[] = {
        {50, 50, 0, 0},
        {251, 451, 100, 200},
        {10, 10, 0, 0},
        {1690, 1290, 799, 599},
    };
    for (const Case& c : cases) {
        SeamPushWindowPointer(c.wx, c.wy);
        Poll();
        EXPECT_EQ(PointerX(), c.x) << c.wx << "," << c.wy;
        EXPECT_EQ(PointerY(), c.y) << c.wx << "," << c.wy;
    }
}

TEST_F(WindowsDisplayTest, PlacedPointerMovesTheSystemCursorOntoThatPicturePixel) {
    Open(1700, 1300);
    PlacePointer(123, 77);
    EXPECT_EQ(PointerX(), 123);
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    // GetCursorPos answers in screen coordinates, so the point is brought into the client area
    // before comparing. Picture pixel (123, 77) begins at client pixel (296, 204).
    ScreenToClient(Window(), &cursor);
    EXPECT_EQ(cursor.x, 50 + 2 * 123);
    EXPECT_EQ(cursor.y, 50 + 2 * 77);
}

TEST_F(WindowsDisplayTest, CloseRequestIsKeptEndsEveryWaitAndStopsTakingMessages) {
    Open(800, 600);
    EXPECT_FALSE(QuitRequested());
    SeamPushQuit();
    // Queued behind the quit and before any poll, so a single Poll meets both. The key must stay
    // up because reading stops at the quit.
    SeamPushKey(ScanCode::A, true);
    Poll();
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(KeyIsDown(ScanCode::A), 0) << "after a quit the layer takes no more messages";
    // Nothing is queued for these two waits, so only the kept quit can end them. The second shows
    // that the first did not use it up.
    const DWORD start = GetTickCount();
    AwaitWindowEvent();
    AwaitWindowEvent();
    EXPECT_LT(GetTickCount() - start, 1000u) << "a wait after a quit returns at once";
    EXPECT_TRUE(QuitRequested());
}

TEST_F(WindowsDisplayTest, EndOfTheSessionIsAQuitRequest) {
    Open(800, 600);
    // SendMessageW returns only once the window procedure has answered, so the quit request is
    // there to read without a Poll.
    EXPECT_EQ(SendMessageW(Window(), WM_QUERYENDSESSION, 0, 0), TRUE)
        << "the session may end: the game saves first";
    EXPECT_TRUE(QuitRequested());
}

TEST_F(WindowsDisplayTest, AWaitReturnsForAMessageAndTakesTheBacklog) {
    Open(800, 600);
    // Key down, pointer move and key up are all queued before the wait. One wait takes all three
    // but reports only the first. Down and up must then show at separate polls, or a tap shorter
    // than a frame would never be seen.
    SeamPushKey(ScanCode::A, true);
    SeamPushPointer(10, 20);
    SeamPushKey(ScanCode::A, false);
    EXPECT_EQ(AwaitWindowEvent(), WindowEvent::Key) << "the first message";
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::A), 1) << "the tap is read at the next polls";
    EXPECT_EQ(PointerX(), 10);
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::A), 0);
}

TEST_F(WindowsDisplayTest, FocusLossIsKeptUntilTheDisplayOpensAgain) {
    Open(800, 600);
    EXPECT_EQ(DisplayHasFocus(), 1);
    SeamPushFocusLost();
    Poll();
    EXPECT_EQ(DisplayHasFocus(), 0);
    // Being in front again is not enough: the loss stays recorded through further polls, and only
    // opening the screen anew clears it.
    SetForegroundWindow(Window());
    Poll();
    EXPECT_EQ(DisplayHasFocus(), 0);
    ASSERT_NE(OpenScreenInWindow(NativeWindowHandle(0), 800, 600), 0);
    EXPECT_EQ(DisplayHasFocus(), 1);
}

TEST_F(WindowsDisplayTest, MinimisedWindowStaysSoUntilRestored) {
    Open(800, 600);
    ASSERT_NE(CreateAppWindow(1, 0, 0, 800, 600, "Probe", WindowStyle::Minimised), 0);
    EXPECT_EQ(QueryWindowState(1), 1);
    // Asked twice because reading the state must not change it; only the restore below brings it
    // to 0.
    EXPECT_EQ(QueryWindowState(1), 1);
    ShowWindow(static_cast<HWND>(NativeWindowHandle(1)), SW_RESTORE);
    EXPECT_EQ(QueryWindowState(1), 0);
}

// Full screen is not held to whole factors. The height limits the scale at 2160 / 600 = 3.6,
// giving a width of 2880, and the remaining 960 pixels make two bars of 480. The picture therefore
// covers columns 480 to 3359 and every row.
TEST_F(WindowsDisplayTest, FullScreenCoversTheMonitorKeepingTheShape) {
    SeamSetFramePacing(false);
    ASSERT_NE(InitPlatform(), 0) << PlatformError();
    ASSERT_NE(OpenFullScreen(800, 600, 32, "Probe"), 0) << PlatformError();
    ClearBackBuffer(MakeColour(0, 0, 0));
    FillScreen(MakeColour(0, 128, 128));
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // The screen of this test is 3840 x 2160: the picture 2880 x 2160, bars left and right.
    ASSERT_EQ(w, 3840);
    ASSERT_EQ(h, 2160);
    EXPECT_EQ(SeamReadWindowPixel(479, 1000), kBlack);
    EXPECT_EQ(SeamReadWindowPixel(480, 0), kTeal);
    EXPECT_EQ(SeamReadWindowPixel(3359, 2159), kTeal);
    EXPECT_EQ(SeamReadWindowPixel(3360, 1000), kBlack);
    EXPECT_EQ(DisplayHasFocus(), 1);
}

// Full screen and back, again and again: the window the player placed comes back, shown and in
// front, at its size and place, with the picture on it; full screen covers the monitor each time.
TEST_F(WindowsDisplayTest, FullScreenAndBackBringTheWindowBackWhereItWas) {
    Open(800, 600);
    // SWP_NOSIZE makes the two zeros for width and height ignored, so only the position changes.
    // Moving the window to a chosen spot means that coming back at a default place would be
    // noticed.
    SetWindowPos(Window(), nullptr, 52, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Poll();
    RECT placed{0, 0, 0, 0};
    // The outer rectangle, borders included, taken after the move so each round can be compared
    // with it.
    GetWindowRect(Window(), &placed);
    // The second round starts from a window that has already been brought back once, so anything
    // lost on the first return shows up here.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(OpenFullScreen(800, 600, 32, "Probe"), 0) << PlatformError();
        ClearBackBuffer(MakeColour(0, 0, 0));
        FillScreen(MakeColour(0, 128, 128));
        EXPECT_EQ(SeamReadWindowPixel(480, 0), kTeal) << "the full screen shows the picture";
        ASSERT_NE(OpenScreenInWindow(NativeWindowHandle(0), 800, 600), 0) << PlatformError();
        Poll();
        EXPECT_TRUE(IsWindowVisible(Window())) << "the window is shown again";
        EXPECT_FALSE(IsIconic(Window()));
        RECT now{0, 0, 0, 0};
        GetWindowRect(Window(), &now);
        EXPECT_EQ(now.left, placed.left);
        EXPECT_EQ(now.top, placed.top);
        EXPECT_EQ(now.right - now.left, placed.right - placed.left);
        EXPECT_EQ(now.bottom - now.top, placed.bottom - placed.top);
        ClearBackBuffer(MakeColour(0, 0, 0));
        FillScreen(MakeColour(0, 128, 128));
        // The client area is again 800 x 600, so the factor is 1 with no bars, and the picture's
        // first and last pixels are the window's own corners.
        EXPECT_EQ(SeamReadWindowPixel(0, 0), kTeal) << "the window shows the picture";
        EXPECT_EQ(SeamReadWindowPixel(799, 599), kTeal);
    }
}
