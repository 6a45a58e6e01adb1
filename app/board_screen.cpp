/*
 * Runs the board until a frame leaves something other than kBoardRunning in the run's result. A
 * frame polls the input, works from a single snapshot of it, draws the buttons, updates and draws
 * the board, and then handles the right button and the keys. The run carries the result and the
 * right button's phase from one frame to the next. Which piece is dragged is shared state outside
 * this run, and the buttons read it before the board is updated.
 */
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
bool ButtonHovered(const FrameInput& input, Point button) {
    const std::int32_t S = IconSize;
    const std::int32_t C = PointerSize;
    const std::int32_t px = input.PointerX;
    const std::int32_t py = input.PointerY;
    // Shifting the box by half a pointer tests the centre without computing it. If IconSize were
    // 48, PointerSize 16 and button.X 100, px could be 93 to 139, a centre of 101 to 147.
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
void PressButton(const FrameInput& input, int quad, Point at, std::string_view label,
                 std::int32_t value, BoardScreenRun& run) {
    // While a piece is dragged the button stays dim and deaf, so carrying a piece across it with
    // the left button down cannot leave the screen.
    if (ButtonHovered(input, at) && !Dragging) {
        DrawQuadAlone(quad, at, kLit);
        if (input.LeftDown) run.Result = value;
        DrawButtonLabel(at, label);
    } else {
        DrawQuadAlone(quad, at, kDim);
    }
}

void Trash(const FrameInput& input) {
    const bool hovered = ButtonHovered(input, TrashPos);
    // The reverse of PressButton: the trash lights up for a dragged piece and shows its label when
    // there is none.
    if (hovered && Dragging) {
        DrawQuadAlone(kTrashQuad, TrashPos, kLit);
    } else {
        DrawQuadAlone(kTrashQuad, TrashPos, kDim);
        if (hovered) DrawButtonLabel(TrashPos, kTrashLabel);
    }
}

void RightButton(const FrameInput& input, BoardScreenRun& run) {
    if (input.RightDown) {
        // Elements are spawned only from Idle, so holding the button does not spawn again. Three
        // frames down give Pressed, Held, Held; the next two frames up give Released, then Idle.
        if (run.RightButtonPhase == ButtonPhase::Idle) {
            if (SpawnPattern == "Tile") SpawnBaseElements(input.PointerX, input.PointerY);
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
    const FrameInput input = ReadFrameInput();
    PresentService(input, run.Result, static_cast<std::int32_t>(run.RightButtonPhase));

    // The values 0 and 1 are kBoardQuit and kBoardOpenArchive. Later writes to run.Result win: if
    // Escape and A are released in the same frame the archive opens, while a quit request
    // overrides both.
    PressButton(input, kQuitButtonQuad, QuitButtonPos, kQuitButtonLabel, 0, run);
    PressButton(input, kArchiveButtonQuad, ArchiveButtonPos, kArchiveButtonLabel, 1, run);
    Trash(input);
    UpdateBoard(input);
    DrawBoard();
    RightButton(input, run);
    if (InfoPanelVisible != kPanelHidden) DrawInfoPanel();
    DrawFoundCounter(CounterScreen::Board);
    // Drawn after the board, panel and counter so that the pointer lies on top of them.
    DrawQuadAlone(kPointerQuad, {input.PointerX, input.PointerY}, kOpaque);

    if (KeyWasReleased(ScanCode::Escape)) run.Result = kBoardQuit;
    if (KeyWasReleased(ScanCode::A)) run.Result = kBoardOpenArchive;
    HotkeyService();
    FocusService();
    // The window system's close request (title bar, Alt+F4, SIGTERM) quits like the quit button,
    // so the progress is saved on the way out.
    if (QuitRequested()) run.Result = kBoardQuit;
}

std::int32_t RunBoardScreen() {
    BoardScreenRun run;
    while (run.Result == kBoardRunning) StepBoardScreen(run);
    return run.Result;
}
