#include "ui/display.h"

#include <string>

#include "game/settings.h"
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/scaling.h"
#include "platform/sprites.h"
#include "ui/sprite_set.h"
#include "ui/texts.h"

namespace {

constexpr int kAppWindow = 0;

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
    return OpenChosenDisplay(answer == kAnswerYes ? 1 : 0);
}

int OpenChosenDisplay(int windowed) {
    Windowed = windowed != 0 ? 1 : 0;
    return OpenDisplay(Windowed);
}

int OpenDisplay(int windowed) {
    if (windowed == 0) return OpenFullScreen(DisplayWidth, DisplayHeight, DisplayDepth, GameTitle);
    // Large screens get a window of a whole multiple of the picture, so it stays sharp.
    int usableW = 0, usableH = 0;
    DesktopUsableSize(&usableW, &usableH);
    const int factor = StartWindowFactor(usableW, usableH, DisplayWidth, DisplayHeight);
    // Both displays carry the game's title so the player finds it in the task bar and switcher.
    if (CreateAppWindow(kAppWindow, kWindowCentred, kWindowCentred, DisplayWidth * factor,
                        DisplayHeight * factor, GameTitle, WindowStyle::Resizable) == 0) {
        return 0;
    }
    return OpenScreenInWindow(NativeWindowHandle(kAppWindow), DisplayWidth, DisplayHeight);
}

void SwitchDisplay() {
    const int x = PointerX();
    const int y = PointerY();
    Windowed = Windowed == 0 ? 1 : 0;
    // An F5 pressed in the window must not reopen the new full screen once more.
    DisplayReopenPending = 0;
    OpenDisplay(Windowed);
    BuildSpriteSet();
    // A held element stays under the pointer on the new display.
    PlacePointer(x, y);
}

void BeginFrameService() {
    if (TakeDisplaySwitchRequest() != 0) {
        SwitchDisplay();
        return;
    }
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
        AwaitWindowEvent();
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
