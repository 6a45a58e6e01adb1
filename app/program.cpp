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

    SaveProfile();
    ReleasePlatform();
    return 0;
}
