// Key messages as a Windows keyboard sends them: the set-1 code and the extended bit from lParam,
// repeats of a held key that are not presses, Alt+Enter and F11 as the display switch, and keys
// let go when the window loses the keyboard.

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "tests/seams/platform_seams.h"

namespace {

// lParam of a key message: repeat count 1, the scan code, the extended bit, Alt held (context
// code), the key already down before (a repeat), and a release.
LPARAM KeyParam(int scanCode, bool extended, bool alt, bool repeat, bool release) {
    LPARAM p = 1 | (static_cast<LPARAM>(scanCode & 0xFF) << 16);
    if (extended) p |= LPARAM{1} << 24;
    if (alt) p |= LPARAM{1} << 29;
    if (repeat || release) p |= LPARAM{1} << 30;
    if (release) p |= LPARAM{1} << 31;
    return p;
}

HWND Window() {
    return static_cast<HWND>(NativeWindowHandle(0));
}

void Post(UINT message, WPARAM vk, LPARAM lParam) {
    PostMessageW(Window(), message, vk, lParam);
}

void Poll() {
    PollKeyboard();
    PollMouse();
}

}  // namespace

class WindowsKeyMessagesTest : public ::testing::Test {
   protected:
    void SetUp() override {
        SeamSetFramePacing(false);
        ASSERT_NE(InitPlatform(), 0) << PlatformError();
        ASSERT_NE(CreateAppWindow(0, kWindowCentred, kWindowCentred, 800, 600, "Probe",
                                  WindowStyle::TitleBarOnly),
                  0);
        ASSERT_NE(OpenScreenInWindow(NativeWindowHandle(0), 800, 600), 0);
        Poll();
        TakeDisplaySwitchRequest();
    }
    void TearDown() override { ReleasePlatform(); }
};

TEST_F(WindowsKeyMessagesTest, ScanCodeAndExtendedBitGiveTheGamesCodes) {
    struct Case {
        int scanCode;
        bool extended;
        int code;
        const char* name;
    };
    const Case cases[] = {
        {0x1D, false, ScanCode::LeftCtrl, "left Ctrl"},
        {0x1D, true, ScanCode::RightCtrl, "right Ctrl"},
        {0x1C, true, ScanCode::KeypadEnter, "keypad Enter"},
        {0x29, false, ScanCode::Grave, "left of 1"},
        {0x3F, false, ScanCode::F5, "F5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Post(WM_KEYDOWN, 0, KeyParam(c.scanCode, c.extended, false, false, false));
        Poll();
        EXPECT_EQ(KeyIsDown(c.code), 1);
        int down = 0;
        for (int code = 1; code < 256; ++code) down += KeyIsDown(code);
        EXPECT_EQ(down, 1) << "one key, one code";
        Post(WM_KEYUP, 0, KeyParam(c.scanCode, c.extended, false, false, true));
        Poll();
        EXPECT_EQ(KeyIsDown(c.code), 0);
    }
}

TEST_F(WindowsKeyMessagesTest, RepeatsOfAHeldKeyAreNotNewPresses) {
    Post(WM_KEYDOWN, 'S', KeyParam(ScanCode::S, false, false, false, false));
    Poll();
    ASSERT_EQ(KeyIsDown(ScanCode::S), 1);
    EXPECT_EQ(KeyWasReleased(ScanCode::S), 0);
    Post(WM_KEYUP, 'S', KeyParam(ScanCode::S, false, false, false, true));
    // The system's repeats of a key it still thinks held, arriving after the release.
    Post(WM_KEYDOWN, 'S', KeyParam(ScanCode::S, false, false, true, false));
    Post(WM_KEYDOWN, 'S', KeyParam(ScanCode::S, false, false, true, false));
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::S), 0);
    EXPECT_EQ(KeyWasReleased(ScanCode::S), 1) << "released once";
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::S), 0) << "no repeat made it a press again";
}

TEST_F(WindowsKeyMessagesTest, AltEnterAndF11AskForTheDisplaySwitchOnce) {
    struct Case {
        UINT message;
        int scanCode;
        bool extended, alt, repeat;
        int asked;
        const char* name;
    };
    const Case cases[] = {
        {WM_SYSKEYDOWN, ScanCode::Return, false, true, false, 1, "Alt+Enter"},
        {WM_SYSKEYDOWN, 0x1C, true, true, false, 1, "Alt+keypad Enter"},
        {WM_KEYDOWN, ScanCode::F11, false, false, false, 1, "F11"},
        {WM_KEYDOWN, ScanCode::Return, false, false, false, 0, "Enter alone"},
        {WM_KEYDOWN, ScanCode::F11, false, false, true, 0, "F11 held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Post(c.message, 0, KeyParam(c.scanCode, c.extended, c.alt, c.repeat, false));
        Poll();
        EXPECT_EQ(TakeDisplaySwitchRequest(), c.asked);
        EXPECT_EQ(TakeDisplaySwitchRequest(), 0) << "taken once";
        Post(c.message == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP, 0,
             KeyParam(c.scanCode, c.extended, c.alt, false, true));
        Poll();
    }
}

TEST_F(WindowsKeyMessagesTest, KeysHeldWhenTheWindowLosesTheKeyboardAreLetGo) {
    Post(WM_KEYDOWN, VK_CONTROL, KeyParam(ScanCode::LeftCtrl, false, false, false, false));
    SeamPushButton(1, true);
    Poll();
    ASSERT_EQ(KeyIsDown(ScanCode::LeftCtrl), 1);
    ASSERT_EQ(PointerButtonDown(1), 1);
    // Their releases go to the window that has the keyboard now.
    Post(WM_KILLFOCUS, 0, 0);
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::LeftCtrl), 0);
    EXPECT_EQ(PointerButtonDown(1), 0);
}
