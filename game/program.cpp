#include "game/program.h"

#include <cstdio>

#include "game/board_screen.h"
#include "game/settings.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sprites.h"
#include "profile/profile.h"
#include "ui/archive_content.h"
#include "ui/archive_screen.h"
#include "ui/display.h"
#include "ui/font_check.h"
#include "ui/sprite_set.h"
#include "ui/texts.h"

namespace {

// Without any display the game can be neither played nor quit: say why once and stop, before
// the profile is touched.
int NoDisplay() {
    std::fprintf(stderr, "vantoria: cannot start: %s\n", PlatformError().c_str());
    ReleasePlatform();
    return 1;
}

// Ends the game before the profile is loaded (its folder is in use, or a signal came at the start
// question), so nothing is saved.
int EndBeforePlay(int exitCode) {
    ReleasePlatform();
    return exitCode;
}

}  // namespace

void SetSettingsAndDefaults() {
    SetDisplaySettings();
    SetPointerSettings();
    SetSpriteSettings();
    ComputeLayout();
    SetGameDefaults();
    ClearHoverState();
    FillLanguageTexts();
}

int PrepareGame() {
    if (InitPlatform() == 0) return 0;
    CreateGlobalLists();
    CheckPlatformStart();
    EnablePngDecoding();
    LoadFonts();
    ReportMissingFonts();
    SetSettingsAndDefaults();
    return 1;
}

void CompleteStartUp(bool loadProfile) {
    BuildSpriteSet();
    PlacePointer(PointerStartX, PointerStartY);
    BuildArchiveLayout();
    if (loadProfile) LoadProfile();
}

int RunGame() {
    if (PrepareGame() == 0) return NoDisplay();
    if (!ClaimProfile()) return EndBeforePlay(1);
    const int opened = AskAndOpenDisplay();
    if (QuitRequested()) return EndBeforePlay(0);
    if (opened == 0) return NoDisplay();
    CompleteStartUp(true);

    ScreenState = 1;
    while (true) {
        if (ScreenState == 1) {
            if (RunBoardScreen() == 0) break;
            ScreenState = 2;
        } else {
            RunArchiveScreen();
            if (QuitRequested()) break;
            ScreenState = 1;
        }
    }

    // A failed last save is not a success: the player has been told, and so is the caller.
    const bool saved = SaveProfile();
    ReleasePlatform();
    return saved ? 0 : 1;
}
