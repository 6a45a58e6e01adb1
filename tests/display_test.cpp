// Opening the display and the frame services.

#include "platform/display.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "tests/game_fixture.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"
#include "ui/sprite_set.h"

namespace {

using DisplayTest = GameFixture;

TEST_F(DisplayTest, StartQuestionDecidesWindowOrFullScreen) {
    struct Case {
        int answer;
        int windowed;
    } cases[] = {{kAnswerYes, 1}, {kAnswerNo, 0}, {kAnswerOk, 0}, {kAnswerNone, 1}};
    for (const Case& c : cases) {
        SeamTakeMessageBoxes();
        SeamSetMessageBoxAnswer(c.answer);
        ::testing::internal::CaptureStderr();
        ASSERT_NE(AskAndOpenDisplay(), 0);
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Windowed, c.windowed);
        // Only a question nobody could see is said to have been answered for the player.
        EXPECT_EQ(told.find("could not be shown; starting in a window") != std::string::npos,
                  c.answer == kAnswerNone)
            << c.answer << ": " << told;
        const auto boxes = SeamTakeMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0],
                  "Vantoria|Soll Vantoria im Fenster-Modus ausgeführt werden?\r\rJa = "
                  "Fenster-Modus\rNein = Vollbild-Modus");
        CloseDisplay();
    }
    SeamSetMessageBoxAnswer(-1);
}

TEST_F(DisplayTest, FontsAreArialMetricCompatibleAndBoldIsWider) {
    for (int n = 0; n < 22; ++n) EXPECT_EQ(FontFamilyName(n), "Liberation Sans") << n;
    const std::string counter =
        std::string(kFoundCounterPrefix) + "0/" + std::to_string(DerivedKindCount);
    BeginCanvas(ScreenCanvas());
    SetCanvasFont(FontHandle(4));
    const int regular = MeasureText(counter);
    SetCanvasFont(FontHandle(5));
    const int bold = MeasureText(counter);
    SetCanvasFont(FontHandle(12));
    const int large = MeasureText(counter);
    EndCanvas();
    EXPECT_GT(regular, 80);
    EXPECT_GT(bold, regular);
    EXPECT_GT(large, bold);
}

TEST_F(DisplayTest, F5InFullScreenReopensAndRebuilds) {
    Windowed = 0;
    ASSERT_NE(OpenDisplay(0), 0);
    DisplayReopenPending = 1;
    BeginFrameService();
    EXPECT_EQ(DisplayReopenPending, 0);
    EXPECT_EQ(DisplayIsOpen(), 1);
    for (const ElementKind& kind : Catalogue()) EXPECT_TRUE(SeamQuadExists(kind.Sprite3D()));
    EXPECT_TRUE(SeamQuadExists(797));
}

TEST_F(DisplayTest, F5InAWindowChangesNothing) {
    Windowed = 1;
    DisplayReopenPending = 1;
    BeginFrameService();
    EXPECT_EQ(DisplayReopenPending, 1);
    EXPECT_EQ(DisplayIsOpen(), 1);
    SeamPushHarmlessEvent();
    PresentService(ReadFrameInput(), 0, 0);
    FocusService();
    EXPECT_EQ(DisplayIsOpen(), 1);
}

TEST_F(DisplayTest, NewWindowShowsItsFirstFrameWithoutWaitingForAnEvent) {
    Windowed = 1;
    ASSERT_NE(OpenDisplay(1), 0);
    // The events of the window's making are taken already, as the X server may well have sent
    // them before the first frame. Should that frame wait for another, none would come: this
    // thread ends the wait after a while and tells.
    PollKeyboard();
    PollMouse();
    std::atomic<bool> done{false};
    std::atomic<bool> woken{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!done) {
            woken = true;
            SeamPushHarmlessEvent();
        }
    });
    PresentService(ReadFrameInput(), 0, 0);
    done = true;
    watchdog.join();
    EXPECT_FALSE(woken) << "the first frame waited for a window event";
    // From then on each frame waits for its event, as before.
    SeamPushHarmlessEvent();
    PresentService(ReadFrameInput(), 0, 0);
}

TEST_F(DisplayTest, FocusLossInFullScreenGivesTheDisplayUpUntilTheNextFrame) {
    Windowed = 0;
    ASSERT_NE(OpenDisplay(0), 0);
    BuildSpriteSet();
    SeamPushFocusLost();
    // Nothing restores a window under the headless driver; the close request ends the wait for
    // the restore instead, as it must for a player who closes the minimised game.
    SeamPushQuit();
    Frame();
    EXPECT_EQ(DisplayReopenPending, 1);
    EXPECT_EQ(DisplayIsOpen(), 0);
    EXPECT_EQ(run.Result, 0) << "the close request quits";
    Frame();
    EXPECT_EQ(DisplayIsOpen(), 1) << "the next frame opens the display again";
    EXPECT_EQ(DisplayReopenPending, 0);
    EXPECT_TRUE(SeamQuadExists(FindKind("Fire")->Sprite3D())) << "and rebuilds the sprite set";
}

TEST_F(DisplayTest, ChosenDisplayAsksNothingAndTheWindowStartsSizedForThisDesktop) {
    // The headless desktop is 1024x768: a whole multiple above 800x600 would not fit in 80 %.
    ASSERT_NE(OpenChosenDisplay(1), 0);
    EXPECT_EQ(Windowed, 1);
    int w = 0, h = 0;
    SeamWindowSize(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    ASSERT_NE(OpenChosenDisplay(0), 0);
    EXPECT_EQ(Windowed, 0);
    EXPECT_TRUE(SeamTakeMessageBoxes().empty()) << "a chosen display asks nothing";
}

// Alt+Enter and F11 switch at any time; what lies on the board and what the player holds stay.
TEST_F(DisplayTest, AltEnterAndF11SwitchKeepingTheBoardAndTheHeldElement) {
    ASSERT_NE(OpenChosenDisplay(0), 0);
    BuildSpriteSet();
    PutElement(1, "Fire", 300, 200);
    PutElement(2, "Water", 500, 200);
    PickUp(310, 210);
    ASSERT_TRUE(Dragging);
    DisplayReopenPending = 1;  // an F5 not yet taken must not reopen the new display again

    KeyDown(ScanCode::LeftAlt);
    KeyDown(ScanCode::Return);
    KeyUp(ScanCode::Return);
    KeyUp(ScanCode::LeftAlt);
    Frame();  // takes the keys
    // The next frame's first service switches; the window's frames wait for events, so the
    // service is called alone.
    BeginFrameService();
    EXPECT_EQ(Windowed, 1);
    EXPECT_EQ(DisplayReopenPending, 0);
    EXPECT_EQ(DisplayIsOpen(), 1);
    EXPECT_TRUE(SeamQuadExists(FindKind("Fire")->Sprite3D())) << "sprites rebuilt";
    EXPECT_TRUE(Dragging);
    EXPECT_EQ(PointerX(), 310);
    EXPECT_EQ(PointerY(), 210);
    EXPECT_EQ(ListItems(BoardList).size(), 2u);

    KeyDown(ScanCode::F11);
    KeyUp(ScanCode::F11);
    PollKeyboard();
    BeginFrameService();
    EXPECT_EQ(Windowed, 0);
    EXPECT_EQ(DisplayIsOpen(), 1);
    EXPECT_TRUE(Dragging);

    // Still held, it can be dropped onto Water as before.
    MoveTo(510, 210);
    Frame();
    Release(1);
    Frame(2);
    EXPECT_FALSE(Dragging);
    ASSERT_EQ(ListItems(BoardList).size(), 1u);
    EXPECT_EQ(ListItems(BoardList)[0].Type, "Steam");
}

TEST_F(DisplayTest, EnterAloneAndAltAloneSwitchNothing) {
    ASSERT_NE(OpenChosenDisplay(0), 0);
    BuildSpriteSet();
    KeyDown(ScanCode::Return);
    KeyUp(ScanCode::Return);
    KeyDown(ScanCode::LeftAlt);
    KeyUp(ScanCode::LeftAlt);
    // Alt let go before Enter: no chord.
    KeyDown(ScanCode::RightAlt);
    KeyUp(ScanCode::RightAlt);
    KeyDown(ScanCode::Return);
    KeyUp(ScanCode::Return);
    Frame(3);
    EXPECT_EQ(Windowed, 0);
}

// Where no window manager runs, nothing minimises the window and nothing could restore it: the
// wait for the restore ends by itself, and the next frame opens the display again.
TEST_F(DisplayTest, FocusLossWithoutAWindowManagerDoesNotWaitForever) {
    Windowed = 0;
    ASSERT_NE(OpenDisplay(0), 0);
    BuildSpriteSet();
    // Only a wait that never ends meets the watchdog, and the test then fails on its quit.
    Later watchdog(std::chrono::seconds(30), [] { kill(getpid(), SIGTERM); });
    SeamPushFocusLost();
    Frame();
    EXPECT_FALSE(QuitRequested()) << "the wait ended only by the watchdog";
    EXPECT_EQ(DisplayIsOpen(), 0);
    EXPECT_EQ(run.Result, -1);
    Frame();
    EXPECT_EQ(DisplayIsOpen(), 1);
}

TEST_F(DisplayTest, TheWaitForTheRestoreEndsWhenThePlayerComesBackByAnyMeans) {
    Windowed = 0;
    ASSERT_NE(OpenDisplay(0), 0);
    BuildSpriteSet();
    Later watchdog(std::chrono::seconds(60), [] { kill(getpid(), SIGTERM); });
    for (SeamWindowEvent back :
         {SeamWindowEvent::Restored, SeamWindowEvent::FocusGained, SeamWindowEvent::Shown,
          SeamWindowEvent::Clicked, SeamWindowEvent::KeyPressed}) {
        SCOPED_TRACE(static_cast<int>(back));
        int waits = 0;
        SeamOnWindowWait([&] {
            ++waits;
            if (waits == 1) {
                // The window appearing takes the focus before the window manager minimises it;
                // that is not the player coming back.
                SeamPushWindowEvent(0, SeamWindowEvent::FocusGained);
                SeamPushWindowEvent(0, SeamWindowEvent::Minimised);
            } else if (waits == 2) {
                SeamPushWindowEvent(0, back);
            }
        });
        SeamPushFocusLost();
        Frame();
        SeamOnWindowWait({});
        EXPECT_EQ(waits, 2) << "minimised in the first wait, back in the second";
        EXPECT_FALSE(QuitRequested());
        EXPECT_EQ(DisplayIsOpen(), 0);
        Frame();
        ASSERT_EQ(DisplayIsOpen(), 1) << "the next frame opens the display again";
    }
}

}  // namespace
