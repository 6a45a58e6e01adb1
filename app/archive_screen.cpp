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
bool CloseButtonHovered() {
    const std::int32_t s = IconSize;
    const std::int32_t p = PointerSize;
    const std::int32_t px = PointerX();
    const std::int32_t py = PointerY();
    const Point at = ArchiveCloseButtonPos;
    return px > at.X && px < at.X + s - p && py > at.Y && py < at.Y + s - p;
}

}  // namespace

void StepArchiveScreen(ArchiveScreenRun& run) {
    BeginFrameService();
    PollKeyboard();
    PollMouse();
    PresentService();

    // The close button acts while it is held, as the board's buttons do.
    const bool closeHovered = CloseButtonHovered();
    DrawArchive(closeHovered);
    if (closeHovered && PointerButtonDown(1)) run.Result = kArchiveBack;
    if (InfoPanelVisible != kPanelHidden) DrawInfoPanel();
    if (KeyWasReleased(ScanCode::Escape)) run.Result = kArchiveBack;
    HotkeyService();
    FocusService();
    if (QuitRequested()) run.Result = kArchiveBack;
    NoteFrameState(run.Result);
}

std::int32_t RunArchiveScreen() {
    ArchiveScreenRun run;
    while (run.Result == kArchiveRunning) StepArchiveScreen(run);
    return run.Result;
}
