// Opening the display and the frame services.

#include "platform/display.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "game/catalogue.h"
#include "game/settings.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/test_seams.h"
#include "tests/game_fixture.h"
#include "ui/display.h"
#include "ui/sprite_set.h"

namespace {

using DisplayTest = GameFixture;

TEST_F(DisplayTest, StartQuestionDecidesWindowOrFullScreen) {
    struct Case {
        int answer;
        int windowed;
    } cases[] = {{kAnswerYes, 1}, {kAnswerNo, 0}, {kAnswerOk, 0}};
    for (const Case& c : cases) {
        SeamTakeMessageBoxes();
        SeamSetMessageBoxAnswer(c.answer);
        ASSERT_NE(AskAndOpenDisplay(), 0);
        EXPECT_EQ(Windowed, c.windowed);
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
    BeginCanvas(ScreenCanvas());
    SetCanvasFont(FontHandle(4));
    const int regular = MeasureText("Gefundene Elemente: 0/40");
    SetCanvasFont(FontHandle(5));
    const int bold = MeasureText("Gefundene Elemente: 0/40");
    SetCanvasFont(FontHandle(12));
    const int large = MeasureText("Gefundene Elemente: 0/40");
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
    PresentService();
    FocusService();
    EXPECT_EQ(DisplayIsOpen(), 1);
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
