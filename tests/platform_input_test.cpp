// Keyboard and pointer state fed through SDL's real event queue.

#include <vector>

#include "tests/platform_fixture.h"

namespace {

// One call moves keys and buttons on by at most one change each, which is why the tests count
// calls to it.
void Poll() {
    PollKeyboard();
    PollMouse();
}

}  // namespace

class PlatformInputTest : public PlatformTest {};

TEST_F(PlatformInputTest, TapBetweenPollsReadsDownThenUp) {
    SeamPushKey(ScanCode::A, true);
    SeamPushKey(ScanCode::A, false);
    SeamPushButton(1, true);
    SeamPushButton(1, false);
    // Both changes of the key and of the button are already queued here. This poll shows the
    // press, the next one the release, and the third finds nothing left to show.
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::A), 1);
    EXPECT_EQ(PointerButtonDown(1), 1);
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::A), 0);
    EXPECT_EQ(PointerButtonDown(1), 0);
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::A), 0);
}

TEST_F(PlatformInputTest, HeldKeyStaysDownUntilReleased) {
    SeamPushKey(ScanCode::LeftCtrl, true);
    SeamPushButton(2, true);
    // No events arrive inside the loop, so the state has to carry over from poll to poll without
    // being pushed again.
    for (int i = 0; i < 3; ++i) {
        Poll();
        EXPECT_EQ(KeyIsDown(ScanCode::LeftCtrl), 1);
        EXPECT_EQ(PointerButtonDown(2), 1);
        EXPECT_EQ(PointerButtonDown(1), 0) << "right is 2, left is 1";
    }
    SeamPushKey(ScanCode::LeftCtrl, false);
    SeamPushButton(2, false);
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::LeftCtrl), 0);
    EXPECT_EQ(PointerButtonDown(2), 0);
}

TEST_F(PlatformInputTest, ReleaseAndPressOfAHeldKeyBetweenPollsIsNotLost) {
    SeamPushButton(1, true);
    Poll();
    ASSERT_EQ(PointerButtonDown(1), 1);
    // The button ends as it began, so comparing only its final state would miss the click. The
    // release takes one poll and the new press the next.
    SeamPushButton(1, false);
    SeamPushButton(1, true);
    Poll();
    EXPECT_EQ(PointerButtonDown(1), 0);
    Poll();
    EXPECT_EQ(PointerButtonDown(1), 1);
}

// However many presses and releases arrive between two polls, each poll shows the next of them, so
// two taps read as two presses; a flood keeps the newest few and still ends where the device is.
TEST_F(PlatformInputTest, EveryChangeBetweenPollsIsShownOnePollEach) {
    // A tap is two changes, so n taps need 2n polls, and one more poll checks that the state then
    // stays up. Ten taps make twenty changes, of which the newest eight are shown, starting with a
    // press.
    struct Case {
        const char* name;
        int taps;
        std::vector<int> polls;  // what the polls read, button and key alike
    };
    const Case cases[] = {
        {"one tap", 1, {1, 0, 0}},
        {"two taps", 2, {1, 0, 1, 0, 0}},
        {"three taps", 3, {1, 0, 1, 0, 1, 0, 0}},
        {"a flood of ten taps: the last four", 10, {1, 0, 1, 0, 1, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.taps; ++i) {
            SeamPushButton(2, true);
            SeamPushButton(2, false);
            SeamPushKey(ScanCode::S, true);
            SeamPushKey(ScanCode::S, false);
        }
        std::vector<int> buttons, keys;
        // Reading to the end of the list also drains the changes, so each case leaves key and
        // button up for the next one.
        for (std::size_t i = 0; i < c.polls.size(); ++i) {
            Poll();
            buttons.push_back(PointerButtonDown(2));
            keys.push_back(KeyIsDown(ScanCode::S));
        }
        EXPECT_EQ(buttons, c.polls);
        EXPECT_EQ(keys, c.polls);
    }

    // A key's repeats while it is held are no new presses.
    SeamPushKey(ScanCode::A, true);
    // If repeats counted as presses, the key would still read down at the second poll below, where
    // the release is due.
    SeamPushKeyRepeat(ScanCode::A);
    SeamPushKeyRepeat(ScanCode::A);
    SeamPushKey(ScanCode::A, false);
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::A), 1);
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::A), 0);
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::A), 0);
}

TEST_F(PlatformInputTest, KeysArriveThroughTheWindowWaitToo) {
    SeamPushKey(ScanCode::S, true);
    SeamPushKey(ScanCode::S, false);
    // The wait takes both key events off the queue, but it must not use up their turns: the press
    // and the release still get a poll each afterwards.
    AwaitWindowEvent();
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::S), 1);
    Poll();
    EXPECT_EQ(KeyIsDown(ScanCode::S), 0);
}

TEST_F(PlatformInputTest, KeyWasReleasedIsTrueOnceAfterAQuerySawTheKeyDown) {
    EXPECT_EQ(KeyWasReleased(ScanCode::Escape), 0);
    SeamPushKey(ScanCode::Escape, true);
    Poll();
    // Returns 0, yet this query matters: it sees the key down, and that is what lets the release
    // count later.
    EXPECT_EQ(KeyWasReleased(ScanCode::Escape), 0) << "still down";
    Poll();
    EXPECT_EQ(KeyWasReleased(ScanCode::Escape), 0);
    SeamPushKey(ScanCode::Escape, false);
    Poll();
    EXPECT_EQ(KeyWasReleased(ScanCode::Escape), 1);
    // The query before this one used up the release, so asking again gives 0 even without a poll
    // in between.
    EXPECT_EQ(KeyWasReleased(ScanCode::Escape), 0) << "only once";
    Poll();
    EXPECT_EQ(KeyWasReleased(ScanCode::Escape), 0);
}

TEST_F(PlatformInputTest, KeyWasReleasedNeedsAQueryWhileDown) {
    // Down and up again with no query in between: nobody saw it down.
    SeamPushKey(ScanCode::F5, true);
    // The key does read as down after this poll, but nothing asks about it before the release is
    // polled, so no release is reported.
    Poll();
    SeamPushKey(ScanCode::F5, false);
    Poll();
    EXPECT_EQ(KeyWasReleased(ScanCode::F5), 0);

    // A tap between polls is seen down at one poll, so a query there makes the release count.
    SeamPushKey(ScanCode::Grave, true);
    SeamPushKey(ScanCode::Grave, false);
    Poll();
    // This is the query that sees the key down. Without it the last query would return 0, as it
    // does for F5 above.
    EXPECT_EQ(KeyWasReleased(ScanCode::Grave), 0);
    Poll();
    EXPECT_EQ(KeyWasReleased(ScanCode::Grave), 1);
}

TEST_F(PlatformInputTest, KeysReportClassicScanCodes) {
    struct Case {
        // Goes in through SeamPushUsbKey, while KeyIsDown is asked with scanCode; the table ties
        // the two numberings together.
        int usbUsage;  // what the keyboard sends, as SDL numbers it
        int scanCode;
        const char* name;
    };
    const Case cases[] = {
        {41, 1, "Escape"},
        {30, 2, "1"},
        {39, 11, "0"},
        {45, 12, "minus"},
        {42, 14, "Backspace"},
        {43, 15, "Tab"},
        {20, 16, "Q"},
        {19, 25, "P"},
        {40, 28, "Enter"},
        {224, 29, "left Ctrl"},
        {4, 30, "A"},
        {22, 31, "S"},
        {15, 38, "L"},
        {53, 41, "left of 1"},
        {225, 42, "left Shift"},
        {29, 44, "Z"},
        {16, 50, "M"},
        {229, 54, "right Shift"},
        {226, 56, "left Alt"},
        {44, 57, "Space"},
        {57, 58, "Caps Lock"},
        {58, 59, "F1"},
        {62, 63, "F5"},
        {67, 68, "F10"},
        {100, 86, "key right of left Shift"},
        {68, 87, "F11"},
        {69, 88, "F12"},
        {88, 156, "keypad Enter"},
        {228, 157, "right Ctrl"},
        {230, 184, "right Alt"},
        {74, 199, "Home"},
        {82, 200, "Up"},
        {75, 201, "Page Up"},
        {80, 203, "Left"},
        {79, 205, "Right"},
        {77, 207, "End"},
        {81, 208, "Down"},
        {78, 209, "Page Down"},
        {73, 210, "Insert"},
        {76, 211, "Delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeamPushUsbKey(c.usbUsage, true);
        Poll();
        EXPECT_EQ(KeyIsDown(c.scanCode), 1);
        int down = 0;
        // KeyIsDown gives 0 or 1, so the sum counts the codes that are down. A key reported under
        // a second code as well would make it 2.
        for (int code = 1; code < 256; ++code) down += KeyIsDown(code);
        EXPECT_EQ(down, 1) << "one key, one code";
        SeamPushUsbKey(c.usbUsage, false);
        // The release must be polled before the next case, or this key would still be counted in
        // that case's sum.
        Poll();
        EXPECT_EQ(KeyIsDown(c.scanCode), 0);
    }
    // Codes that stand for no key, whether zero, negative or far too large, read as 0, so callers
    // need no range check of their own.
    EXPECT_EQ(KeyIsDown(0), 0);
    EXPECT_EQ(KeyIsDown(-1), 0);
    EXPECT_EQ(KeyIsDown(100000), 0);
    EXPECT_EQ(KeyWasReleased(100000), 0);
}

TEST_F(PlatformInputTest, PointerFollowsTheMouseClampedToTheDisplay) {
    struct Case {
        int x, y, expectedX, expectedY;
    };
    // Each axis is clamped by itself to 0 to 799 and 0 to 599: (-5, 20) keeps its y and becomes
    // (0, 20), and (800, 600), one past the corner, becomes (799, 599).
    const Case cases[] = {
        {0, 0, 0, 0},         {400, 300, 400, 300}, {799, 599, 799, 599}, {-5, 20, 0, 20},
        {900, 700, 799, 599}, {12, -100, 12, 0},    {800, 600, 799, 599},
    };
    for (const Case& c : cases) {
        SeamPushPointer(c.x, c.y);
        PollMouse();
        EXPECT_EQ(PointerX(), c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(PointerY(), c.expectedY) << c.x << "," << c.y;
    }
}

TEST_F(PlatformInputTest, PointerReadsTheLastPositionAtEachPoll) {
    SeamPushPointer(10, 10);
    // Positions are not shown one per poll as presses are: the later one replaces (10, 10), which
    // is never read.
    SeamPushPointer(20, 30);
    PollMouse();
    EXPECT_EQ(PointerX(), 20);
    EXPECT_EQ(PointerY(), 30);
    SeamPushPointer(50, 60);
    EXPECT_EQ(PointerX(), 20) << "nothing changes between polls";
    PollMouse();
    EXPECT_EQ(PointerX(), 50);
}

TEST_F(PlatformInputTest, PlacePointerMovesThePointerAndStaysPut) {
    PlacePointer(123, 456);
    // Placing the pointer takes effect without a poll, and the poll that follows must not bring an
    // older position back.
    EXPECT_EQ(PointerX(), 123);
    EXPECT_EQ(PointerY(), 456);
    PollMouse();
    EXPECT_EQ(PointerX(), 123);
    EXPECT_EQ(PointerY(), 456);
    // Placed positions are clamped like those from the mouse: 5000 becomes 799 and -3 becomes 0.
    PlacePointer(5000, -3);
    PollMouse();
    EXPECT_EQ(PointerX(), 799);
    EXPECT_EQ(PointerY(), 0);
}

TEST_F(PlatformInputTest, ButtonPressLandsWhereThePointerIs) {
    SeamPushPointer(300, 200);
    SeamPushButton(1, true);
    // The move and the press are taken by the same poll, so a click is never read together with
    // the position before the move.
    Poll();
    EXPECT_EQ(PointerButtonDown(1), 1);
    EXPECT_EQ(PointerX(), 300);
    EXPECT_EQ(PointerY(), 200);
}
