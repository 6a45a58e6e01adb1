// Switching between window and full screen: one press is one switch, and the session keeps one
// window, switched in place. (That the window system then gives it back its size and place is
// seen only with a window manager: tests/e2e/window_test.sh.)

#include <gtest/gtest.h>

#include "app/program.h"
#include "game/settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "tests/game_fixture.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"
#include "ui/sprite_set.h"

namespace {

using DisplaySwitchTest = GameFixture;

// Frames as a window runs them, each taking what was pushed; a switch asked for is done by the
// next frame's first service.
int SwitchesAfterFrames(int frames) {
    int switches = 0;
    int was = Windowed;
    for (int i = 0; i < frames; ++i) {
        BeginFrameService();
        if (Windowed != was) ++switches;
        was = Windowed;
        PollKeyboard();
        PollMouse();
    }
    return switches;
}

TEST_F(DisplaySwitchTest, AHeldKeySwitchesOnceHoweverOftenItRepeats) {
    ASSERT_NE(OpenChosenDisplay(1), 0);
    BuildSpriteSet();
    const struct {
        const char* what;
        std::vector<int> chord;  // pressed in this order, the last one repeating
    } cases[] = {{"F11", {ScanCode::F11}},
                 {"Alt+Enter", {ScanCode::LeftAlt, ScanCode::Return}},
                 {"AltGr+Enter", {ScanCode::RightAlt, ScanCode::Return}},
                 {"Alt+keypad Enter", {ScanCode::LeftAlt, ScanCode::KeypadEnter}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Windowed;
        for (int key : c.chord) SeamPushKey(key, true);
        EXPECT_EQ(SwitchesAfterFrames(2), 1);
        // A second or so of the key held: the repeats, and a key-down SDL sends again for a key
        // already down (as when the switched window takes the focus).
        for (int i = 0; i < 30; ++i) {
            SeamPushKeyRepeat(c.chord.back());
            if (i % 10 == 5) SeamPushKey(c.chord.back(), true);
            EXPECT_EQ(SwitchesAfterFrames(1), 0) << "repeat " << i;
        }
        for (auto key = c.chord.rbegin(); key != c.chord.rend(); ++key) SeamPushKey(*key, false);
        EXPECT_EQ(SwitchesAfterFrames(2), 0);
        EXPECT_NE(Windowed, before);

        // Let go and pressed again: the next press switches back.
        for (int key : c.chord) SeamPushKey(key, true);
        for (int i = 0; i < 5; ++i) SeamPushKeyRepeat(c.chord.back());
        for (auto key = c.chord.rbegin(); key != c.chord.rend(); ++key) SeamPushKey(*key, false);
        EXPECT_EQ(SwitchesAfterFrames(3), 1);
        EXPECT_EQ(Windowed, before);
    }
}

TEST_F(DisplaySwitchTest, TheSessionKeepsOneWindowAcrossSwitches) {
    ASSERT_NE(OpenChosenDisplay(1), 0);
    BuildSpriteSet();
    void* const window = NativeWindowHandle(0);
    ASSERT_NE(window, nullptr);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SwitchDisplay();
        EXPECT_EQ(Windowed, kFullScreen);
        EXPECT_EQ(DisplayIsOpen(), 1);
        EXPECT_EQ(NativeWindowHandle(0), window) << "full screen on the same window";
        SwitchDisplay();
        EXPECT_EQ(Windowed, kInWindow);
        EXPECT_EQ(NativeWindowHandle(0), window);
        EXPECT_EQ(DisplayIsOpen(), 1);
    }
}

TEST_F(DisplaySwitchTest, AGameStartedFullScreenSwitchesOnItsOneWindow) {
    // Started afresh without the fixture's window: full screen makes the one window itself.
    ReleasePlatform();
    ASSERT_NE(PrepareGame(), 0);
    ASSERT_NE(OpenChosenDisplay(0), 0);
    CompleteStartUp(false);
    void* const window = NativeWindowHandle(0);
    ASSERT_NE(window, nullptr);
    SwitchDisplay();
    EXPECT_EQ(Windowed, kInWindow);
    EXPECT_EQ(NativeWindowHandle(0), window);
    EXPECT_EQ(DisplayIsOpen(), 1);
}

TEST_F(DisplaySwitchTest, AFullScreenGivenUpAtAFocusLossComesBackOnTheSameWindow) {
    ASSERT_NE(OpenChosenDisplay(1), 0);
    BuildSpriteSet();
    void* const window = NativeWindowHandle(0);
    SwitchDisplay();
    ASSERT_EQ(Windowed, kFullScreen);

    // Minimised by the window manager in the first wait, restored by the player in the second.
    int waits = 0;
    SeamOnWindowWait([&] {
        if (++waits == 1) {
            SeamPushWindowEvent(0, SeamWindowEvent::Minimised);
        } else {
            SeamPushWindowRestored(0);
        }
    });
    SeamPushFocusLost();
    PollKeyboard();
    FocusService();
    SeamOnWindowWait({});
    EXPECT_EQ(DisplayReopenPending, 1);
    EXPECT_EQ(DisplayIsOpen(), 0);
    EXPECT_EQ(NativeWindowHandle(0), window) << "minimised, not made anew";

    BeginFrameService();
    EXPECT_EQ(DisplayIsOpen(), 1);
    EXPECT_EQ(DisplayReopenPending, 0);
    EXPECT_EQ(NativeWindowHandle(0), window);
    SwitchDisplay();
    EXPECT_EQ(Windowed, kInWindow);
    EXPECT_EQ(NativeWindowHandle(0), window);
}

}  // namespace
