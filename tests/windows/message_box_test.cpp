// The real Windows message box: the start question's buttons read "Ja" and "Nein" whatever the
// system's language, Enter answers Ja and Escape answers Nein, and line breaks are kept. The box
// is answered from a timer, which runs inside the box's own message loop as a player's keys do.

#include "platform/message_box.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/platform.h"

namespace {

struct Seen {
    std::wstring yes, no, text;
    bool found = false;
};
Seen seen;
WPARAM keyToSend = 0;
int looks = 0;

std::wstring ItemText(HWND box, int id) {
    wchar_t text[256] = {};
    GetDlgItemTextW(box, id, text, 256);
    return text;
}

// The box's static text: the only child of the dialog class "Static" with more than an icon.
std::wstring BoxText(HWND box) {
    std::wstring longest;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[512] = {};
        GetWindowTextW(child, text, 512);
        if (std::wstring(text).size() > longest.size()) longest = text;
    }
    return longest;
}

void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = FindWindowW(L"#32770", L"Probe");
    if (box == nullptr) {
        // Give up after a few seconds; the box is then left to the test's own timeout.
        if (++looks > 100) KillTimer(nullptr, timer);
        return;
    }
    KillTimer(nullptr, timer);
    seen.found = true;
    seen.yes = ItemText(box, IDYES);
    seen.no = ItemText(box, IDNO);
    seen.text = BoxText(box);
    PostMessageW(box, WM_KEYDOWN, keyToSend, 0);
}

int AskWithKey(WPARAM key, MessageButtons buttons = MessageButtons::YesNo) {
    seen = Seen();
    keyToSend = key;
    looks = 0;
    SetTimer(nullptr, 0, 50, Answer);
    return ShowMessageBox("Probe", "Erste Zeile\r\rDritte Zeile mit \xC3\xBC", buttons);
}

}  // namespace

class WindowsMessageBoxTest : public ::testing::Test {
   protected:
    void SetUp() override { ASSERT_NE(InitPlatform(), 0) << PlatformError(); }
    void TearDown() override { ReleasePlatform(); }
};

TEST_F(WindowsMessageBoxTest, YesNoBoxSaysJaAndNeinAndAnswersByKey) {
    struct Case {
        WPARAM key;
        int answer;
        const char* name;
    };
    const Case cases[] = {
        {VK_RETURN, kAnswerYes, "Enter answers Ja"},
        {VK_ESCAPE, kAnswerNo, "Escape answers Nein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AskWithKey(c.key), c.answer);
        ASSERT_TRUE(seen.found) << "no box appeared";
        EXPECT_EQ(seen.yes, L"Ja");
        EXPECT_EQ(seen.no, L"Nein");
        EXPECT_EQ(seen.text, L"Erste Zeile\r\n\r\nDritte Zeile mit \u00FC")
            << "carriage returns become line breaks, UTF-8 becomes UTF-16";
    }
}

TEST_F(WindowsMessageBoxTest, OkBoxAnswersOk) {
    EXPECT_EQ(AskWithKey(VK_RETURN, MessageButtons::Ok), kAnswerOk);
    ASSERT_TRUE(seen.found) << "no box appeared";
    EXPECT_EQ(seen.yes, L"") << "no Ja on an OK box";
}
