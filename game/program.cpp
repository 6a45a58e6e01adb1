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
    LoadFonts();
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
    const int opened =
        options.Windowed == -1 ? AskAndOpenDisplay() : OpenChosenDisplay(options.Windowed);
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

    SaveProfile();
    ReleasePlatform();
    return 0;
}
