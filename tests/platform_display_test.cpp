// Windows, the display and its events under SDL's headless driver.

#include <iostream>

#include "tests/platform_fixture.h"
#include "tests/test_support.h"

namespace {

// What AwaitWindowEvent says the first event was.
constexpr WindowEvent kQuitEvent = WindowEvent::Quit;
constexpr WindowEvent kKeyDownEvent = WindowEvent::Key;
constexpr WindowEvent kUserEvent = WindowEvent::Other;

// Alpha is set to 255, so black from the display differs from the all-zero Rgba that a read
// outside the display gives.
Rgba Rgb(int r, int g, int b) {
    return Rgba{r, g, b, 255};
}

}  // namespace

class PlatformDisplayTest : public PlatformTest {};

TEST_F(PlatformDisplayTest, WindowedDisplayIsOpenFocusedAndUsesTheSoftwareRendererHeadless) {
    std::cout << "renderer: " << SeamRendererName() << "\n";
    EXPECT_EQ(SeamRendererName(), "software");
    EXPECT_EQ(DisplayIsOpen(), 1);
    EXPECT_EQ(DisplayHasFocus(), 1);
    // State 0 is a window that is not minimised; a minimised one reads 1, as a later test shows.
    EXPECT_EQ(QueryWindowState(0), 0);
    EXPECT_NE(NativeWindowHandle(0), nullptr);
    // The fixture creates window 0 alone, so index 1 has no handle to give.
    EXPECT_EQ(NativeWindowHandle(1), nullptr);
}

TEST_F(PlatformDisplayTest, MakeColourPacksRedGreenBlue) {
    EXPECT_EQ(MakeColour(0x12, 0x34, 0x56), 0x123456u);
    // Channels are clamped, not wrapped: 300 becomes 255 and -4 becomes 0, giving 0xFF00FF.
    // Keeping the low eight bits instead would give 0x2C and 0xFC for the first two.
    EXPECT_EQ(MakeColour(300, -4, 255), 0xFF00FFu);
}

TEST_F(PlatformDisplayTest, ClearFillsTheWholeBackBuffer) {
    ClearBackBuffer(MakeColour(10, 20, 30));
    EXPECT_EQ(SeamReadPixel(0, 0), Rgb(10, 20, 30));
    // The display is 800x600, so (799, 599) is its last pixel and x = 800 below is the first
    // column past it.
    EXPECT_EQ(SeamReadPixel(799, 599), Rgb(10, 20, 30));
    EXPECT_EQ(SeamReadPixel(800, 0), (Rgba{0, 0, 0, 0})) << "outside the display";
}

TEST_F(PlatformDisplayTest, ManyFramesStepWithoutPacing) {
    for (int frame = 0; frame < 300; ++frame) {
        // Presenting comes before the clear, so after the loop the back buffer still holds the
        // colour of the last frame, 299 % 256 = 43.
        PresentFrame();
        ClearBackBuffer(MakeColour(frame % 256, 0, 0));
        PollKeyboard();
        PollMouse();
    }
    EXPECT_EQ(SeamReadPixel(5, 5), Rgb(299 % 256, 0, 0));
}

TEST_F(PlatformDisplayTest, FocusLossOfTheDisplayIsKeptUntilItOpensAgain) {
    SeamPushFocusLost();
    // The pushed event changes nothing by itself; the focus flag drops when a poll takes it from
    // the queue.
    PollKeyboard();
    EXPECT_EQ(DisplayHasFocus(), 0);
    // Gives the wait below an event to return on, one that has no bearing on focus, so the flag
    // must still read 0 afterwards.
    SeamPushHarmlessEvent();
    AwaitWindowEvent();
    EXPECT_EQ(DisplayHasFocus(), 0);
    // Opening the display again on the same window is what sets the focus flag back to 1; no focus
    // event is pushed for it.
    ASSERT_NE(OpenScreenInWindow(NativeWindowHandle(0), 800, 600), 0);
    EXPECT_EQ(DisplayHasFocus(), 1);
}

TEST_F(PlatformDisplayTest, AwaitTakesTheWholeBacklog) {
    SeamPushKey(ScanCode::A, true);
    SeamPushPointer(10, 20);
    SeamPushKey(ScanCode::A, false);
    EXPECT_EQ(AwaitWindowEvent(), kKeyDownEvent) << "the first event's type";
    // Had the backlog stayed queued, the next wait would return one of its events.
    SeamPushHarmlessEvent();
    EXPECT_EQ(AwaitWindowEvent(), kUserEvent);
    // The wait already took the pointer event from the queue, so this poll has to publish a
    // position that was recorded then.
    PollMouse();
    EXPECT_EQ(PointerX(), 10);
    EXPECT_EQ(PointerY(), 20);
}

TEST_F(PlatformDisplayTest, QuitIsKeptAndEndsEveryWait) {
    EXPECT_FALSE(QuitRequested());
    SeamPushQuit();
    EXPECT_EQ(AwaitWindowEvent(), kQuitEvent);
    EXPECT_TRUE(QuitRequested());
    // Should the wait block again it would take this event and report it instead.
    SeamPushHarmlessEvent();
    EXPECT_EQ(AwaitWindowEvent(), kQuitEvent);
    EXPECT_TRUE(QuitRequested());
}

TEST_F(PlatformDisplayTest, QuitArrivesThroughPollingToo) {
    SeamPushQuit();
    // A keyboard poll handles events of other kinds too, so a loop that never waits still learns
    // of the quit.
    PollKeyboard();
    EXPECT_TRUE(QuitRequested());
}

TEST_F(PlatformDisplayTest, MinimisedWindowStaysSoUntilRestored) {
    // The fixture's display sits on window 0, which the next call replaces with a minimised one.
    CloseDisplay();
    ASSERT_NE(CreateAppWindow(0, 0, 0, 800, 600, "Vantoria", WindowStyle::Minimised), 0);
    EXPECT_EQ(QueryWindowState(0), 1);
    // An unrelated event must not clear the minimised state; only the restore event pushed further
    // down brings it back to 0.
    SeamPushHarmlessEvent();
    AwaitWindowEvent();
    EXPECT_EQ(QueryWindowState(0), 1);
    SeamPushWindowRestored(0);
    AwaitWindowEvent();
    EXPECT_EQ(QueryWindowState(0), 0);
}

TEST_F(PlatformDisplayTest, ReplacingTheDisplaysWindowClosesTheDisplay) {
    // Creating a window under an index already in use replaces the old one, and the display opened
    // on it goes too.
    ASSERT_NE(
        CreateAppWindow(0, kWindowCentred, kWindowCentred, 800, 600, "", WindowStyle::TitleBarOnly),
        0);
    EXPECT_EQ(DisplayIsOpen(), 0);
    // A null handle is refused with 0, and the successful open after it shows that the refusal
    // does no lasting harm. That open asks for the handle anew, since window 0 is now a different
    // window.
    EXPECT_EQ(OpenScreenInWindow(nullptr, 800, 600), 0);
    EXPECT_NE(OpenScreenInWindow(NativeWindowHandle(0), 800, 600), 0);
}

TEST_F(PlatformDisplayTest, ScreenshotHoldsTheBackBuffer) {
    ClearBackBuffer(MakeColour(0, 0, 80));
    BeginCanvas(ScreenCanvas());
    // The box covers x 10 to 14 and y 20 to 24, so (12, 22) lies inside it and (9, 22) is the
    // background just left of it.
    FillBox(10, 20, 5, 5, MakeColour(250, 100, 0));
    EndCanvas();
    ScratchDir dir;
    const auto path = dir.path() / "shot.png";
    ASSERT_TRUE(SeamSaveScreenshot(path.string()));
    // The span passed to the decoder does not own its memory, so this string has to live until the
    // call returns.
    const std::string bytes = ReadFileBytes(path);
    ASSERT_NE(DecodeImage(
                  1, std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())),
              0);
    EXPECT_EQ(SeamImageWidth(1), 800);
    EXPECT_EQ(SeamImageHeight(1), 600);
    EXPECT_EQ(SeamImagePixel(1, 12, 22), Rgb(250, 100, 0));
    EXPECT_EQ(SeamImagePixel(1, 9, 22), Rgb(0, 0, 80));
    // The directory does not exist, and the save reports that by returning false.
    EXPECT_FALSE(SeamSaveScreenshot((dir.path() / "missing" / "shot.png").string()));
}

// Stands apart from PlatformTest because that fixture would already have opened a windowed
// display; here OpenFullScreen is called with no window created first.
class PlatformFullScreenTest : public ::testing::Test {
   protected:
    void SetUp() override {
        SeamSetFramePacing(false);
        // A failed ASSERT leaves SetUp at once and GoogleTest skips the test body, but TearDown
        // still runs and releases the platform.
        ASSERT_NE(InitPlatform(), 0) << PlatformError();
        ASSERT_NE(OpenFullScreen(800, 600, 32, ""), 0) << PlatformError();
        PollKeyboard();
        PollMouse();
    }
    void TearDown() override { ReleasePlatform(); }
};

TEST_F(PlatformFullScreenTest, LogicalDisplayIsReadInDisplayPixels) {
    EXPECT_EQ(DisplayIsOpen(), 1);
    EXPECT_EQ(DisplayHasFocus(), 1);
    ClearBackBuffer(0);
    BeginCanvas(ScreenCanvas());
    // Covers x 100 to 149 and y 100 to 139. The reads below take its first and last pixels, then
    // the neighbours just outside on the left, right and bottom.
    FillBox(100, 100, 50, 40, MakeColour(255, 0, 0));
    FillBox(799, 599, 1, 1, MakeColour(0, 255, 0));
    EndCanvas();
    EXPECT_EQ(SeamReadPixel(100, 100), Rgb(255, 0, 0));
    EXPECT_EQ(SeamReadPixel(149, 139), Rgb(255, 0, 0));
    EXPECT_EQ(SeamReadPixel(99, 100), Rgb(0, 0, 0));
    EXPECT_EQ(SeamReadPixel(150, 100), Rgb(0, 0, 0));
    EXPECT_EQ(SeamReadPixel(100, 140), Rgb(0, 0, 0));
    EXPECT_EQ(SeamReadPixel(799, 599), Rgb(0, 255, 0));
}

TEST_F(PlatformFullScreenTest, PointerIsInDisplayPixels) {
    // The first element names std::pair to give the list its element type; the braced ones after
    // it are converted to that type.
    for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}, {123, 457}, {1, 598}}) {
        SeamPushPointer(x, y);
        PollMouse();
        EXPECT_EQ(PointerX(), x);
        EXPECT_EQ(PointerY(), y);
    }
    PlacePointer(321, 234);
    PollMouse();
    EXPECT_EQ(PointerX(), 321);
    EXPECT_EQ(PointerY(), 234);
}

TEST_F(PlatformFullScreenTest, PresentHandlesPendingEvents) {
    SeamPushKey(ScanCode::A, true);
    SeamPushFocusLost();
    // Presenting takes the pending events as well: focus is lost at once, while the key press is
    // kept for the next keyboard poll to show.
    PresentFrame();
    EXPECT_EQ(DisplayHasFocus(), 0);
    PollKeyboard();
    EXPECT_EQ(KeyIsDown(ScanCode::A), 1);
}

TEST_F(PlatformFullScreenTest, GivingUpAndReopeningRebuildsNothingButTheDisplay) {
    // Surface 1 is the source of quad 2. Closing and reopening the display drops the quad but
    // keeps the surface, so the quad can be made again from it at the end.
    ASSERT_NE(CreateSurface(1, 2, 2, true, SurfaceAlpha::ColourKey), 0);
    ASSERT_NE(CreateQuad(2, 1), 0);
    SeamPushFocusLost();
    PollKeyboard();
    ASSERT_EQ(DisplayHasFocus(), 0);
    CloseDisplay();
    ASSERT_NE(CreateAppWindow(0, 0, 0, 800, 600, "Vantoria", WindowStyle::Minimised), 0);
    EXPECT_EQ(QueryWindowState(0), 1);
    // Queued ahead of the loop so that its wait has an event that ends the minimised state. The
    // loop tests for quit as well, because after a quit each wait reports it again and the window
    // might never be restored.
    SeamPushWindowRestored(0);
    while (QueryWindowState(0) == 1 && !QuitRequested()) AwaitWindowEvent();
    ASSERT_NE(OpenFullScreen(800, 600, 32, ""), 0);
    EXPECT_EQ(DisplayHasFocus(), 1);
    EXPECT_FALSE(SeamQuadExists(2));
    EXPECT_TRUE(SeamSurfaceExists(1));
    EXPECT_NE(CreateQuad(2, 1), 0);
}

// A resizable window as the game opens it on a large screen: the 800x600 picture at twice its
// size, drawn into its own target and scaled once at each present.
class PlatformScaledWindowTest : public ::testing::Test {
   protected:
    void SetUp() override {
        SeamSetFramePacing(false);
        ASSERT_NE(InitPlatform(), 0) << PlatformError();
        ASSERT_NE(CreateAppWindow(0, kWindowCentred, kWindowCentred, 1600, 1200, "Vantoria",
                                  WindowStyle::Resizable),
                  0)
            << PlatformError();
        // The screen is half the window's size in both directions, which gives the scale of 2
        // these tests start from.
        ASSERT_NE(OpenScreenInWindow(NativeWindowHandle(0), 800, 600), 0) << PlatformError();
        PollKeyboard();
        PollMouse();
        // Red picture, a green last pixel, a blue first one.
        ClearBackBuffer(MakeColour(200, 0, 0));
        BeginCanvas(ScreenCanvas());
        FillBox(0, 0, 1, 1, MakeColour(0, 0, 255));
        FillBox(799, 599, 1, 1, MakeColour(0, 255, 0));
        EndCanvas();
    }
    void TearDown() override { ReleasePlatform(); }

    // Takes window pixels, bars included, whereas SeamReadPixel takes picture pixels.
    static Rgba Window(int x, int y) { return SeamReadWindowPixel(x, y); }
};

TEST_F(PlatformScaledWindowTest, PictureFillsTheWindowAtTwiceItsSizeAndIsReadInItsOwnPixels) {
    EXPECT_EQ(SeamReadPixel(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(SeamReadPixel(799, 599), Rgb(0, 255, 0));
    EXPECT_EQ(SeamReadPixel(400, 300), Rgb(200, 0, 0));
    // Each picture pixel is a sharp 2x2 block of the window.
    EXPECT_EQ(Window(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(Window(1, 1), Rgb(0, 0, 255));
    EXPECT_EQ(Window(2, 2), Rgb(200, 0, 0));
    // Picture column 799 covers window columns 1598 and 1599, so 1597 still belongs to column 798
    // and is red.
    EXPECT_EQ(Window(1597, 1197), Rgb(200, 0, 0));
    EXPECT_EQ(Window(1598, 1198), Rgb(0, 255, 0));
    EXPECT_EQ(Window(1599, 1199), Rgb(0, 255, 0));
    // Reading the window leaves the frame as it was: presenting shows the same.
    EXPECT_EQ(SeamReadPixel(0, 0), Rgb(0, 0, 255));
}

TEST_F(PlatformScaledWindowTest, ResizedWindowShowsThePictureWholeAndCentredWithBlackBars) {
    // There is room for 7/6 of the picture's size, yet it is shown at its own size. The spare 200
    // columns and 100 rows are split evenly, which puts the corner at (100, 50).
    SeamSetWindowSize(1000, 700);
    int w = 0, h = 0;
    SeamWindowSize(&w, &h);
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 700);
    // 800x600 at (100, 50).
    EXPECT_EQ(Window(99, 50), Rgb(0, 0, 0));
    EXPECT_EQ(Window(100, 49), Rgb(0, 0, 0));
    EXPECT_EQ(Window(100, 50), Rgb(0, 0, 255));
    EXPECT_EQ(Window(101, 51), Rgb(200, 0, 0));
    EXPECT_EQ(Window(899, 649), Rgb(0, 255, 0));
    EXPECT_EQ(Window(900, 649), Rgb(0, 0, 0));
    EXPECT_EQ(Window(899, 650), Rgb(0, 0, 0));
    EXPECT_EQ(Window(999, 699), Rgb(0, 0, 0));
    // Smaller than the picture: shrunk to 640x480, still 4:3, corners still there.
    SeamSetWindowSize(640, 500);
    // The tighter ratio decides: 640/800 is 0.8 and 500/600 is about 0.83, so the height becomes
    // 480. The 20 spare rows leave 10 above and 10 below, and the picture fills rows 10 to 489.
    EXPECT_EQ(Window(0, 9), Rgb(0, 0, 0));
    EXPECT_EQ(Window(0, 10), Rgb(0, 0, 255));
    EXPECT_EQ(Window(639, 489), Rgb(0, 255, 0));
    EXPECT_EQ(Window(639, 490), Rgb(0, 0, 0));
}

TEST_F(PlatformScaledWindowTest, ResizeWhileAFrameIsDrawnKeepsWhatWasDrawn) {
    // Drawn before the resize arrives, presented after it: all of it must reach the picture.
    BeginCanvas(ScreenCanvas());
    FillBox(300, 200, 10, 10, MakeColour(255, 255, 0));
    EndCanvas();
    SeamSetWindowSize(1000, 700);
    BeginCanvas(ScreenCanvas());
    FillBox(500, 200, 10, 10, MakeColour(0, 255, 255));
    EndCanvas();
    EXPECT_EQ(SeamReadPixel(305, 205), Rgb(255, 255, 0));
    EXPECT_EQ(SeamReadPixel(505, 205), Rgb(0, 255, 255));
    EXPECT_EQ(SeamReadPixel(0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(Window(100 + 305, 50 + 205), Rgb(255, 255, 0));
    // After this present the clear goes to the next frame, and the resize that follows must not
    // bring the old yellow box back.
    PresentFrame();
    ClearBackBuffer(MakeColour(0, 0, 0));
    SeamSetWindowSize(1600, 1200);
    EXPECT_EQ(SeamReadPixel(305, 205), Rgb(0, 0, 0)) << "the clear reached the picture";
}

TEST_F(PlatformScaledWindowTest, PointerIsMappedBackToPicturePixelsAndClampedInTheBars) {
    struct Case {
        // wx and wy are window pixels, x and y the picture pixel expected for them. At twice the
        // size each is halved and the remainder dropped, so 789 gives 394.
        int wx, wy, x, y;
    } at2x[] = {{0, 0, 0, 0},           {1, 1, 0, 0},         {2, 3, 1, 1},
                {1599, 1199, 799, 599}, {800, 600, 400, 300}, {789, 589, 394, 294}};
    for (const Case& c : at2x) {
        SeamPushWindowPointer(c.wx, c.wy);
        PollMouse();
        EXPECT_EQ(PointerX(), c.x) << c.wx << "," << c.wy;
        EXPECT_EQ(PointerY(), c.y) << c.wx << "," << c.wy;
    }
    SeamSetWindowSize(1000, 700);
    // At single size the bars are subtracted first, then the result is clamped: (950, 20) becomes
    // (850, -30) and so (799, 0).
    Case at1x[] = {{100, 50, 0, 0}, {899, 649, 799, 599}, {500, 350, 400, 300},
                   {20, 10, 0, 0},  {999, 699, 799, 599}, {950, 20, 799, 0}};
    for (const Case& c : at1x) {
        SeamPushWindowPointer(c.wx, c.wy);
        PollMouse();
        EXPECT_EQ(PointerX(), c.x) << c.wx << "," << c.wy;
        EXPECT_EQ(PointerY(), c.y) << c.wx << "," << c.wy;
    }
}

TEST_F(PlatformScaledWindowTest, PlacedPointerAndClicksLandOnTheSamePicturePixel) {
    for (auto [x, y] : {std::pair{394, 294}, {0, 0}, {799, 599}, {123, 457}}) {
        PlacePointer(x, y);
        // SeamPushPointer takes picture pixels, unlike SeamPushWindowPointer, so it names the same
        // spot as PlacePointer.
        SeamPushPointer(x, y);
        SeamPushButton(1, true);
        PollMouse();
        EXPECT_EQ(PointerX(), x);
        EXPECT_EQ(PointerY(), y);
        EXPECT_EQ(PointerButtonDown(1), 1);
        // The release needs its own poll to show, so that the next round starts with the button
        // up.
        SeamPushButton(1, false);
        PollMouse();
    }
}
