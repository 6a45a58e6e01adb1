// Opening the display and the frame services.

#include "platform/display.h"

#include <gtest/gtest.h>

#include <string>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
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
    EXPECT_EQ(BoardList.items.size(), 2u);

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
    ASSERT_EQ(BoardList.items.size(), 1u);
    EXPECT_EQ(BoardList.items[0].Type, "Steam");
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

}  // namespace
