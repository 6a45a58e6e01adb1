#include "ui/display.h"

#include <string>

#include "game/settings.h"
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/sprites.h"
#include "ui/sprite_set.h"
#include "ui/texts.h"

namespace {

constexpr int kAppWindow = 0;

// A window just opened has nothing on it yet: its first frame is drawn at once rather than after
// the next window event, which under X may already have been taken while the window was made.
bool firstFrameOnDisplay = false;

void ReportIfFailed(int started, std::string_view message) {
    if (started == 0) ShowMessageBox("", std::string(message), MessageButtons::Ok);
}

}  // namespace

void CheckPlatformStart() {
    ReportIfFailed(InitKeyboardInput(), kKeyboardFailedMessage);
    ReportIfFailed(InitMouseInput(), kMouseFailedMessage);
    ReportIfFailed(InitSpriteRenderer(), kSpriteFailedMessage);
    ReportIfFailed(InitQuadRenderer(), kQuadFailedMessage);
}

void LoadFonts() {
    for (int i = 0; i <= 10; ++i) {
        LoadFontFace(2 * i, "Arial", 6 + i, false);
        LoadFontFace(2 * i + 1, "Arial", 6 + i, true);
    }
}

int AskAndOpenDisplay() {
    const std::string question = "Soll " + GameTitle +
                                 " im Fenster-Modus ausgeführt werden?\r\rJa = Fenster-Modus\r"
                                 "Nein = Vollbild-Modus";
    const int answer = ShowMessageBox(GameTitle, question, MessageButtons::YesNo);
    Windowed = answer == kAnswerYes ? 1 : 0;
    return OpenDisplay(Windowed);
}

int OpenDisplay(int windowed) {
    firstFrameOnDisplay = true;
    if (windowed == 0) return OpenFullScreen(DisplayWidth, DisplayHeight, DisplayDepth, GameTitle);
    // Both displays carry the game's title so the player finds it in the task bar and switcher.
    if (CreateAppWindow(kAppWindow, kWindowCentred, kWindowCentred, DisplayWidth, DisplayHeight,
                        GameTitle, WindowStyle::TitleBarOnly) == 0) {
        return 0;
    }
    return OpenScreenInWindow(NativeWindowHandle(kAppWindow), 0, 0, DisplayWidth, DisplayHeight);
}

void BeginFrameService() {
    if (Windowed == 0 && DisplayReopenPending == 1) {
        DisplayReopenPending = 0;
        OpenDisplay(0);
        BuildSpriteSet();
    }
}

void PresentService() {
    PresentFrame();
    ClearBackBuffer(MakeColour(0, 0, 0));
    if (Windowed == 1) {
        if (!firstFrameOnDisplay) AwaitWindowEvent();
        firstFrameOnDisplay = false;
        // Take in what the event brought, so this frame answers it rather than the next one.
        PollKeyboard();
        PollMouse();
    }
}

void FocusService() {
    if (Windowed != 0 || DisplayHasFocus() != 0) return;
    if (DisplayReopenPending == 1) return;
    DisplayReopenPending = 1;
    CloseDisplay();
    CreateAppWindow(kAppWindow, 0, 0, DisplayWidth, DisplayHeight, GameTitle,
                    WindowStyle::Minimised);
    // A close request ends the wait too, so the game can quit as from its quit button.
    do {
        AwaitWindowEvent();
    } while (QueryWindowState(kAppWindow) != 0 && !QuitRequested());
}
