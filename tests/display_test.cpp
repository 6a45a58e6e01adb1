// Opening the display and the frame services.

#include "platform/display.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "game/catalogue.h"
#include "game/settings.h"
#include "platform/canvas.h"
#include "platform/input.h"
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
    PresentService();
    done = true;
    watchdog.join();
    EXPECT_FALSE(woken) << "the first frame waited for a window event";
    // From then on each frame waits for its event, as before.
    SeamPushHarmlessEvent();
    PresentService();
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

}  // namespace
