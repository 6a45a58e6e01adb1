#include "ui/frame_services.h"

#include <cstdio>
#include <string>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/game_state.h"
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

// What a frame starts from: the game's state, its input and the screen's own step state. The frame
// draws and does exactly what follows from it. The state is held as its stamp, so that no frame
// copies or compares the board.
struct FrameValue {
    GameStamp State;
    FrameInput Input;
    std::int32_t ScreenResult = 0;
    std::int32_t ScreenPhase = 0;
    // What the frame services read of the window system: the focus (a loss gives the full screen
    // up) and the close request.
    bool DisplayFocus = false;
    bool QuitAsked = false;
    bool operator==(const FrameValue&) const = default;
};

// The value the picture in the back buffer was drawn from.
FrameValue drawnFrom;
bool haveDrawnFrom = false;
// The last frame slept because it repeated the one before: the picture it then drew is the one
// already on screen.
bool backBufferOnScreen = false;
bool frameMaySleep = false;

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

FrameInput ReadFrameInput() {
    FrameInput input;
    input.PointerX = PointerX();
    input.PointerY = PointerY();
    input.LeftDown = PointerButtonDown(1) != 0;
    input.RightDown = PointerButtonDown(2) != 0;
    input.CtrlDown = KeyIsDown(ScanCode::LeftCtrl) != 0 || KeyIsDown(ScanCode::RightCtrl) != 0;
    for (int key = 1; key < 256; ++key)
        input.KeysHeld[static_cast<std::size_t>(key)] = KeyIsDown(key) != 0;
    return input;
}

void PresentService(const FrameInput& input, std::int32_t screenResult, std::int32_t screenPhase) {
    // The one place that decides whether the last frame is shown. A display just opened holds
    // no frame yet, so it shows nothing. A window that already shows the back buffer's picture
    // keeps it: presenting it again would only cost a retrace before the answer to what woke the
    // window. A window that lost its picture has not shown the last frame: that frame is
    // presented, and the next one is drawn and presented before the window may sleep.
    const bool redraw = RedrawRequested() != 0;
    if (!DisplayIsFresh() && (!backBufferOnScreen || redraw)) PresentFrame();
    ClearBackBuffer(MakeColour(0, 0, 0));
    backBufferOnScreen = false;

    FrameValue now{StampOf(Game),          input,          screenResult, screenPhase,
                   DisplayHasFocus() != 0, QuitRequested()};
    const bool repeat = haveDrawnFrom && !redraw && now == drawnFrom;
    drawnFrom = std::move(now);
    haveDrawnFrom = true;
    // A frame that starts where the last one did draws and does the same again, so the display,
    // window or full screen, sleeps until the next event; a frame after input or a change is drawn
    // at once. What the wait brings is read by the next frame's polls, so no tap is seen twice or
    // lost.
    frameMaySleep = repeat && InputWaiting() == 0 && RedrawRequested() == 0;
    if (frameMaySleep) {
        AwaitWindowEvent();
        backBufferOnScreen = true;
    }
}

int FrameMaySleep() {
    return frameMaySleep ? 1 : 0;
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
