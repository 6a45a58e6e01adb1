#include "app/board_screen.h"

#include <string_view>

#include "app/hotkeys.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sprites.h"
#include "ui/board_view.h"
#include "ui/frame_services.h"
#include "ui/info_panel.h"
#include "ui/screen_text.h"
#include "ui/sprite_set.h"

namespace {

// The pointer's centre strictly inside the button's box.
bool ButtonHovered(Point button) {
    const std::int32_t S = IconSize;
    const std::int32_t C = PointerSize;
    const std::int32_t px = PointerX();
    const std::int32_t py = PointerY();
    return button.X - C / 2 < px && px < button.X + S - C / 2 && button.Y - C / 2 < py &&
           py < button.Y + S - C / 2;
}

// One quad in a batch of its own.
void DrawQuadAlone(int quad, Point at, int opacity) {
    BeginQuadBatch();
    DrawQuad(quad, at.X, at.Y, opacity);
    EndQuadBatch();
}

void DrawButtonLabel(Point at, std::string_view label) {
    DrawCentredText(kLabelFont, label, at.X + IconSize / 2, at.Y + IconSize, kWhite);
}

// A press takes effect while the button is held down, not on release.
void PressButton(int quad, Point at, std::string_view label, std::int32_t value,
                 BoardScreenRun& run) {
    if (ButtonHovered(at) && !Dragging) {
        DrawQuadAlone(quad, at, kLit);
        if (PointerButtonDown(1)) run.Result = value;
        DrawButtonLabel(at, label);
    } else {
        DrawQuadAlone(quad, at, kDim);
    }
}

void Trash() {
    const bool hovered = ButtonHovered(TrashPos);
    if (hovered && Dragging) {
        DrawQuadAlone(kTrashQuad, TrashPos, kLit);
    } else {
        DrawQuadAlone(kTrashQuad, TrashPos, kDim);
        if (hovered) DrawButtonLabel(TrashPos, kTrashLabel);
    }
}

void RightButton(BoardScreenRun& run) {
    if (PointerButtonDown(2)) {
        if (run.RightButtonPhase == ButtonPhase::Idle) {
            if (SpawnPattern == "Tile") SpawnBaseElements(PointerX(), PointerY());
            run.RightButtonPhase = ButtonPhase::Pressed;
        } else {
            run.RightButtonPhase = ButtonPhase::Held;
        }
        return;
    }
    if (run.RightButtonPhase == ButtonPhase::Released) {
        run.RightButtonPhase = ButtonPhase::Idle;
    } else if (run.RightButtonPhase == ButtonPhase::Held) {
        run.RightButtonPhase = ButtonPhase::Released;
    }
}

}  // namespace

void StepBoardScreen(BoardScreenRun& run) {
    BeginFrameService();
    PollKeyboard();
    PollMouse();
    PresentService();

    PressButton(kQuitButtonQuad, QuitButtonPos, kQuitButtonLabel, 0, run);
    PressButton(kArchiveButtonQuad, ArchiveButtonPos, kArchiveButtonLabel, 1, run);
    Trash();
    UpdateBoard();
    DrawBoard();
    RightButton(run);
    if (InfoPanelVisible != kPanelHidden) DrawInfoPanel();
    DrawFoundCounter(CounterScreen::Board);
    DrawQuadAlone(kPointerQuad, {PointerX(), PointerY()}, kOpaque);

    if (KeyWasReleased(ScanCode::Escape)) run.Result = kBoardQuit;
    if (KeyWasReleased(ScanCode::A)) run.Result = kBoardOpenArchive;
    HotkeyService();
    FocusService();
    // The window system's close request (title bar, Alt+F4, SIGTERM) quits like the quit button,
    // so the progress is saved on the way out.
    if (QuitRequested()) run.Result = kBoardQuit;
    NoteFrameState(static_cast<int>(run.RightButtonPhase));
    NoteFrameState(run.Result);
}

std::int32_t RunBoardScreen() {
    BoardScreenRun run;
    while (run.Result == kBoardRunning) StepBoardScreen(run);
    return run.Result;
}
