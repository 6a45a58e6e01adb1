// Renders the README's screenshots with the real game code on the headless display: a board with
// a few elements, one hovered, and the archive with some recipes found.
//   vantoria_screenshots <output dir>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/archive_screen.h"
#include "app/board_screen.h"
#include "app/program.h"
#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/recipes.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sprites.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"
#include "ui/sprite_set.h"

namespace {

void Put(const char* key, int x, int y) {
    const ElementKind& kind = *FindKind(key);
    NextElementId += 1;
    ListAppend(BoardList, BoardElement{NextElementId, key, kind.Sprite2D(), kind.Sprite3D(), x, y});
}

void Found(const char* key) {
    ShowRecipe(*FindKind(key));
    RecordDiscovery(*FindKind(key));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output dir>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    SeamSetFramePacing(false);
    // A still display sleeps until the next event; here the steps are the only events, so each
    // wait is woken as it begins.
    SeamOnWindowWait(SeamPushHarmlessEvent);
    if (PrepareGame() == 0 || OpenChosenDisplay(kFullScreen) == 0) return 1;
    CompleteStartUp(false);

    for (const char* key : {"Steam", "Lava", "Ocean", "Swamp", "Cloud", "Rain", "Plant", "Wind",
                            "Pressure", "Stone", "Sand"}) {
        Found(key);
    }
    Put("Lava", 250, 180);
    Put("Ocean", 300, 200);
    Put("Steam", 520, 170);
    Put("Plant", 470, 240);
    Put("Cloud", 580, 260);
    Put("Sand", 200, 330);
    Put("Stone", 260, 360);
    Put("Fire", 390, 256);
    Put("Water", 424, 290);
    Put("Earth", 390, 324);
    Put("Air", 356, 290);
    InfoPanelVisible = 1;

    BoardScreenRun board;
    SeamPushPointer(430, 300);
    for (int i = 0; i < 3; ++i) StepBoardScreen(board);
    bool ok = SeamSaveScreenshot(out + "/board.png");

    InfoPanelVisible = 0;
    ArchiveScreenRun archive;
    SeamPushPointer(700, 300);
    for (int i = 0; i < 3; ++i) StepArchiveScreen(archive);
    ok = SeamSaveScreenshot(out + "/archive.png") && ok;

    ReleasePlatform();
    return ok ? 0 : 1;
}
