// Frame cost of the two screens with a crowded board, on the headless software renderer.
// The board has no size limit, so a frame must stay cheap at thousands of elements.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "app/archive_screen.h"
#include "app/board_screen.h"
#include "app/program.h"
#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/platform.h"
#include "platform/sprites.h"
#include "profile/profile.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"
#include "ui/sprite_set.h"

namespace {

void StartGame() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    SeamSetFramePacing(false);
    PrepareGame();
    OpenDisplay(1);
    Windowed = 0;
    CompleteStartUp(false);
}

// n elements of every kind spread over the screen, the pointer resting on one of them.
void FillBoard(int n) {
    ListClear(BoardList);
    for (int i = 0; i < n; ++i) {
        const ElementKind& kind = Catalogue()[static_cast<std::size_t>(i % kKindCount)];
        AddBoardElement(i + 1, std::string(kind.Key), kind.Sprite2D(), kind.Sprite3D(),
                        (i * 37) % 770, (i * 53) % 470);
    }
    NextElementId = n;
    SeamPushPointer(400, 300);
}

void BM_BoardFrame(benchmark::State& state) {
    StartGame();
    FillBoard(static_cast<int>(state.range(0)));
    InfoPanelVisible = 1;
    BoardScreenRun run;
    // Each frame starts from a changed state, as in play: a still display would sleep.
    for (auto _ : state) {
        ++NextElementId;
        StepBoardScreen(run);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ReleasePlatform();
}
BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ArchiveFrame(benchmark::State& state) {
    StartGame();
    FillBoard(static_cast<int>(state.range(0)));
    for (const ElementKind* kind : DerivedKindsBySlot()) ShowRecipe(*kind);
    ArchiveScreenRun run;
    for (auto _ : state) {
        ++NextElementId;
        StepArchiveScreen(run);
    }
    ReleasePlatform();
}
BENCHMARK(BM_ArchiveFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BuildSpriteSet(benchmark::State& state) {
    StartGame();
    for (auto _ : state) BuildSpriteSet();
    ReleasePlatform();
}
BENCHMARK(BM_BuildSpriteSet)->Unit(benchmark::kMillisecond);

// Save and load of the whole progress through the game's own profile code.
void BM_SaveAndLoadProfile(benchmark::State& state) {
    StartGame();
    const auto dir = std::filesystem::temp_directory_path() / "vantoria-bench";
    std::filesystem::create_directories(dir);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    FillBoard(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SaveProfile();
        CreateGlobalLists();
        BuildArchiveLayout();
        LoadProfile();
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    ReleasePlatform();
}
BENCHMARK(BM_SaveAndLoadProfile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
