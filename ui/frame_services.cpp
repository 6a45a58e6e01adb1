#include "ui/frame_services.h"

#include <cstdio>
#include <string>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/scaling.h"
#include "platform/sprites.h"
#include "ui/sprite_set.h"

namespace {

constexpr int kAppWindow = 0;

void ReportIfFailed(int started, std::string_view message) {
    if (started == 0) ShowMessageBox("", std::string(message), MessageButtons::Ok);
}

// The shared state that steps on without showing it (a button's phase, a discovery the board
// screen does not draw), counted into the frame so a change of it keeps the frames coming.
void NoteGameState() {
    NoteFrameState(static_cast<int>(LeftButtonPhase));
    NoteFrameState(Dragging ? 1 : 0);
    NoteFrameState(HeldElement.Id);
    NoteFrameState(static_cast<std::int64_t>(BoardList.items.size()));
    NoteFrameState(FoundCount);
    NoteFrameState(NextElementId);
    NoteFrameState(InfoPanelVisible);
    NoteFrameState(ScreenState);
    NoteFrameState(DisplayReopenPending);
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
    // Unasked (no box without the X core fonts, for one), the safe answer is a window: it leaves
    // the player's desktop as it was.
    if (answer == kAnswerNone) {
        if (!QuitRequested()) {
            std::fputs(
                "vantoria: the start question could not be shown; starting in a window "
                "(Alt+Enter or F11 switches to full screen, as does --fullscreen at the start)\n",
                stderr);
        }
        return OpenChosenDisplay(kInWindow);
    }
    return OpenChosenDisplay(answer == kAnswerYes ? kInWindow : kFullScreen);
}

int OpenChosenDisplay(int windowed) {
    Windowed = windowed != kFullScreen ? kInWindow : kFullScreen;
    return OpenDisplay(Windowed);
}

int OpenDisplay(int windowed) {
    // One window for the whole session, switched between window and full screen in place, so a
    // window the player moved and resized comes back as it was. Made at the start size: large
    // screens get a whole multiple of the picture, so it stays sharp.
    if (NativeWindowHandle(kAppWindow) == nullptr) {
        int usableW = 0, usableH = 0;
        DesktopUsableSize(&usableW, &usableH);
        const int factor = StartWindowFactor(usableW, usableH, DisplayWidth, DisplayHeight);
        // It carries the game's title so the player finds it in the task bar and switcher.
        if (CreateAppWindow(
                kAppWindow, kWindowCentred, kWindowCentred, DisplayWidth * factor,
                DisplayHeight * factor, GameTitle,
                windowed == kFullScreen ? WindowStyle::FullScreen : WindowStyle::Resizable) == 0) {
            return 0;
        }
    }
    if (windowed == kFullScreen) {
        return OpenFullScreen(DisplayWidth, DisplayHeight, DisplayDepth, GameTitle);
    }
    return OpenScreenInWindow(NativeWindowHandle(kAppWindow), DisplayWidth, DisplayHeight);
}

void SwitchDisplay() {
    const int x = PointerX();
    const int y = PointerY();
    Windowed = Windowed == kFullScreen ? kInWindow : kFullScreen;
    // An F5 pressed in the window must not reopen the new full screen once more.
    DisplayReopenPending = kNoReopen;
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
    if (Windowed == kFullScreen && DisplayReopenPending == kReopenAsked) {
        DisplayReopenPending = kNoReopen;
        OpenDisplay(kFullScreen);
        BuildSpriteSet();
    }
}

void PresentService() {
    NoteGameState();
    PresentFrame();
    ClearBackBuffer(MakeColour(0, 0, 0));
    // A window sleeps until the next event only once its picture shows the game as it stands;
    // a frame that took input or changed anything is followed at once. What the wait brings is
    // read by the next frame's polls, so no tap is seen twice or lost between two polls.
    if (Windowed == kInWindow && PresentedFrameIsCurrent() != 0) AwaitWindowEvent();
}

void FocusService() {
    if (Windowed != kFullScreen || DisplayHasFocus() != 0) return;
    if (DisplayReopenPending == kReopenAsked) return;
    DisplayReopenPending = kReopenAsked;
    CloseDisplay();
    CreateAppWindow(kAppWindow, 0, 0, DisplayWidth, DisplayHeight, GameTitle,
                    WindowStyle::Minimised);
    // A close request ends the wait too, so the game can quit as from its quit button.
    do {
        AwaitWindowEvent();
    } while (QueryWindowState(kAppWindow) != 0 && !QuitRequested());
}
