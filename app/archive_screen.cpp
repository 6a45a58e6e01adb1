/*
 * Runs the archive as a loop of its own. A step polls the input, takes one snapshot of it for
 * drawing and hit testing, then lets the close button, Escape or a quit request store kArchiveBack
 * in the run. The loop tests that result between steps, so a frame that ends the screen is still
 * completed.
 */
#include "app/archive_screen.h"

#include "app/hotkeys.h"
#include "game/settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "ui/archive_view.h"
#include "ui/frame_services.h"
#include "ui/info_panel.h"

namespace {

// The pointer cross lies wholly on the close button.
bool CloseButtonHovered(const FrameInput& input) {
    const std::int32_t s = IconSize;
    const std::int32_t p = PointerSize;
    const std::int32_t px = input.PointerX;
    const std::int32_t py = input.PointerY;
    // The pointer position is its top-left corner. If IconSize were 48, PointerSize 16 and at.X
    // 100, px could be 101 to 131.
    const Point at = ArchiveCloseButtonPos;
    return px > at.X && px < at.X + s - p && py > at.Y && py < at.Y + s - p;
}

}  // namespace

void StepArchiveScreen(ArchiveScreenRun& run) {
    BeginFrameService();
    PollKeyboard();
    PollMouse();
    const FrameInput input = ReadFrameInput();
    PresentService(input, run.Result, 0);

    // The close button acts while it is held, as the board's buttons do.
    const bool closeHovered = CloseButtonHovered(input);
    DrawArchive(closeHovered);
    if (closeHovered && input.LeftDown) run.Result = kArchiveBack;
    if (InfoPanelVisible != kPanelHidden) DrawInfoPanel();
    if (KeyWasReleased(ScanCode::Escape)) run.Result = kArchiveBack;
    HotkeyService();
    FocusService();
    if (QuitRequested()) run.Result = kArchiveBack;
}

std::int32_t RunArchiveScreen() {
    ArchiveScreenRun run;
    while (run.Result == kArchiveRunning) StepArchiveScreen(run);
    return run.Result;
}
