#include "tests/game_fixture.h"

#include "app/program.h"
#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sprites.h"
#include "profile/profile.h"
#include "ui/frame_services.h"
#include "ui/sprite_set.h"

void GameFixture::SetUp() {
    previousDir = std::filesystem::current_path();
    scratch = std::make_unique<ScratchDir>();
    std::filesystem::current_path(scratch->path());
    // A still full-screen board sleeps until the next event, as the player's would; the steps of
    // a test are its events, so a full-screen wait is woken as it begins. Windows wait for real,
    // and a test that watches a wait sets its own hook.
    SeamOnWindowWait([] {
        if (Windowed == kFullScreen) SeamPushHarmlessEvent();
    });
    StartGame();
}

void GameFixture::TearDown() {
    SeamOnWindowWait({});
    ReleasePlatform();
    std::filesystem::current_path(previousDir);
    scratch.reset();
}

void GameFixture::StartGame(bool loadProfile, const std::string& language) {
    SeamSetFramePacing(false);
    ASSERT_NE(PrepareGame(language), 0) << PlatformError();
    // Full screen, as a player's first start: the frames run without waiting for a window event,
    // and the pixels read back are the picture's.
    ASSERT_NE(OpenChosenDisplay(kFullScreen), 0) << PlatformError();
    CompleteStartUp(loadProfile);
    run = BoardScreenRun{};
}

void GameFixture::Restart() {
    ReleasePlatform();
    StartGame();
}

void PutElement(std::int32_t id, const char* key, std::int32_t x, std::int32_t y) {
    const ElementKind& kind = *FindKind(key);
    ListAppend(BoardList, BoardElement{id, key, kind.Sprite2D(), kind.Sprite3D(), x, y});
    if (NextElementId < id) NextElementId = id;
}

void GameFixture::Frame(int count) {
    for (int i = 0; i < count; ++i) StepBoardScreen(run);
}

void GameFixture::MoveTo(int x, int y) {
    SeamPushPointer(x, y);
}
void GameFixture::Press(int button) {
    SeamPushButton(button, true);
}
void GameFixture::Release(int button) {
    SeamPushButton(button, false);
}
void GameFixture::KeyDown(int scanCode) {
    SeamPushKey(scanCode, true);
}
void GameFixture::KeyUp(int scanCode) {
    SeamPushKey(scanCode, false);
}

void GameFixture::SpawnAndMakeSteam() {
    MoveTo(400, 300);
    Press(2);
    Frame();
    Release(2);
    Frame();
    DragAndDrop(395, 260, 430, 300);
}

BrightBox FindBright(int x0, int y0, int x1, int y1, int threshold) {
    BrightBox box{x1 + 1, y1 + 1, x0 - 1, y0 - 1};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Rgba p = SeamReadPixel(x, y);
            if (p.r + p.g + p.b > 3 * threshold) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}
