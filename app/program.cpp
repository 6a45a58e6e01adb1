#include "app/program.h"

#include <cstdio>

#include "app/archive_screen.h"
#include "app/board_screen.h"
#include "assets/embedded_pictures.h"
#include "game/archive_content.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sprites.h"
#include "platform/window_icon.h"
#include "profile/profile.h"
#include "ui/font_check.h"
#include "ui/frame_services.h"
#include "ui/sprite_set.h"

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

void SetSettingsAndDefaults(const std::string& language) {
    SetDisplaySettings();
    SetPointerSettings();
    SetSpriteSettings();
    ComputeLayout();
    SetGameDefaults();
    Language = language;
    ClearHoverState();
    FillLanguageTexts();
}

int PrepareGame(const std::string& language) {
    if (InitPlatform() == 0) return 0;
    CreateGlobalLists();
    CheckPlatformStart();
    EnablePngDecoding();
    SetWindowIcon({kWindowIcon.data, kWindowIcon.size});
    LoadFonts();
    ReportMissingFonts();
    SetSettingsAndDefaults(language);
    return 1;
}

void CompleteStartUp(bool loadProfile) {
    BuildSpriteSet();
    PlacePointer(PointerStartX, PointerStartY);
    BuildArchiveLayout();
    if (loadProfile) LoadProfile();
}

int RunGame(const CommandLine& options) {
    if (PrepareGame(options.Language) == 0) return NoDisplay();
    if (!ClaimProfile()) return EndBeforePlay(1);
    const int opened =
        options.Windowed == -1 ? AskAndOpenDisplay() : OpenChosenDisplay(options.Windowed);
    if (QuitRequested()) return EndBeforePlay(0);
    if (opened == 0) return NoDisplay();
    CompleteStartUp(true);

    ScreenState = kBoardScreen;
    while (true) {
        if (ScreenState == kBoardScreen) {
            if (RunBoardScreen() == kBoardQuit) break;
            ScreenState = kArchiveScreen;
        } else {
            RunArchiveScreen();
            if (QuitRequested()) break;
            ScreenState = kBoardScreen;
        }
    }

    // A failed last save is not a success: the player has been told, and so is the caller.
    const bool saved = SaveProfile();
    ReleasePlatform();
    return saved ? 0 : 1;
}
