// A headless soak: seeded random play through the real frame step (moves, presses, holds, drops
// on elements and on the trash, Ctrl, S, A and back, the panel key, F5), checking after every
// frame that ids are unique, the list and its cursor agree and the found count only grows, with
// a save and reload compared at random moments.
//
// The seed is printed and named in every failure. A longer run, or the same one again:
//
//   VANTORIA_SOAK_FRAMES=1000000 VANTORIA_SOAK_SEED=1234 build/test/tests/soak_test
//
// ./test runs two lanes of 10,000 frames each, with seeds of their own, side by side.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/archive_screen.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "tests/game_fixture.h"

namespace {

// The board is kept to a size a frame can afford under the sanitizers.
constexpr std::size_t kMostElements = 48;

long EnvOr(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

struct Kept {
    std::string type;
    std::int32_t sprite2D, sprite3D, x, y;
    bool operator==(const Kept&) const = default;
};

std::vector<Kept> BoardAsKept() {
    std::vector<Kept> out;
    for (const BoardElement& e : ListItems(BoardList)) {
        out.push_back({e.Type.str(), e.Sprite2D, e.Sprite3D, e.X, e.Y});
    }
    return out;
}

std::vector<int> FoundFlags() {
    std::vector<int> flags;
    for (const ElementKind* kind : DerivedKindsBySlot()) flags.push_back(FoundFlag(*kind));
    return flags;
}

class SoakTest : public GameFixture, public ::testing::WithParamInterface<int> {
   protected:
    void Tap(int scanCode) {
        KeyDown(scanCode);
        Frame();
        KeyUp(scanCode);
    }
};

TEST_P(SoakTest, RandomPlayKeepsTheBoardConsistent) {
    const long frames = EnvOr("VANTORIA_SOAK_FRAMES", 10000);
    const unsigned seed =
        static_cast<unsigned>(EnvOr("VANTORIA_SOAK_SEED", std::random_device{}())) + GetParam();
    std::printf("soak: seed %u, %ld frames\n", seed, frames);
    std::mt19937 rng(seed);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    std::int32_t lastFound = 0;
    long stepped = 0, saves = 0, reloads = 0, archiveVisits = 0, combinations = 0;
    bool ctrl = false;
    std::string where;

    // Every frame's checks; a failure names the seed and the frame.
    auto check = [&] {
        std::set<std::int32_t> ids;
        for (const BoardElement& e : ListItems(BoardList)) {
            ASSERT_TRUE(ids.insert(e.Id).second) << where << ": id " << e.Id << " twice";
        }
        ASSERT_GE(ListPosition(BoardList), -1) << where;
        ASSERT_LT(ListPosition(BoardList), static_cast<std::ptrdiff_t>(ListItems(BoardList).size()))
            << where;
        ASSERT_GE(FoundCount, lastFound) << where << ": the found count went down";
        if (FoundCount > lastFound) combinations += 1;
        lastFound = FoundCount;
        ASSERT_LE(FoundCount, DerivedKindCount) << where;
    };

    while (stepped < frames) {
        where = "seed " + std::to_string(seed) + ", frame " + std::to_string(stepped);
        const int action = below(100);
        if (action < 30) {
            // Onto an element (most of the time), the trash, or anywhere.
            int x = below(800), y = below(600);
            if (!ListItems(BoardList).empty() && below(4) != 0) {
                const BoardElement& e = ListItems(BoardList)[static_cast<std::size_t>(
                    below(static_cast<int>(ListItems(BoardList).size())))];
                x = e.X + below(32);
                y = e.Y + below(32);
            } else if (below(3) == 0) {
                x = 380 + below(30);
                y = 496 + below(30);
            }
            MoveTo(std::clamp(x, 0, 799), std::clamp(y, 0, 599));
        } else if (action < 45) {
            Press(1);
        } else if (action < 60) {
            Release(1);
        } else if (action < 64) {
            if (ListItems(BoardList).size() < kMostElements) Press(2);
        } else if (action < 68) {
            Release(2);
        } else if (action < 71) {
            ctrl = !ctrl;
            if (ctrl) {
                KeyDown(ScanCode::LeftCtrl);
            } else {
                KeyUp(ScanCode::LeftCtrl);
            }
        } else if (action < 72) {
            Tap(ScanCode::Grave);
        } else if (action < 73) {
            Tap(ScanCode::F5);
        } else if (action < 74 && below(4) == 0) {
            Tap(ScanCode::S);
            saves += 1;
        } else if (action < 75 && below(2) == 0) {
            Tap(ScanCode::A);
        }
        // Holds are frames without a change; every action gets one to a few.
        const int hold = 1 + below(3);
        for (int i = 0; i < hold && stepped < frames; ++i, ++stepped) {
            Frame();
            check();
            if (HasFatalFailure()) return;
        }

        if (run.Result == 1) {
            // The archive, as the program runs it, and back with Escape.
            archiveVisits += 1;
            ArchiveScreenRun archive;
            for (int i = 0; i < 3 + below(5); ++i) StepArchiveScreen(archive);
            KeyDown(ScanCode::Escape);
            StepArchiveScreen(archive);
            KeyUp(ScanCode::Escape);
            while (archive.Result == -1) StepArchiveScreen(archive);
            run = BoardScreenRun{};
            check();
            if (HasFatalFailure()) return;
        } else if (run.Result == 0) {
            run = BoardScreenRun{};  // a quit: the next start is below, at its own moment
        }

        if (below(600) == 0 || (stepped >= frames && reloads == 0)) {
            // Save, start again in the same folder, and find the same progress.
            ASSERT_TRUE(SaveProfile()) << where;
            const std::vector<Kept> board = BoardAsKept();
            const std::vector<int> flags = FoundFlags();
            const std::int32_t found = FoundCount;
            ReleasePlatform();
            StartGame();
            reloads += 1;
            ctrl = false;
            ASSERT_EQ(BoardAsKept(), board) << where << ": the reload differs";
            ASSERT_EQ(FoundFlags(), flags) << where;
            ASSERT_EQ(FoundCount, found) << where;
            check();
            if (HasFatalFailure()) return;
        }
    }
    std::printf(
        "soak: %ld frames, %ld S saves, %ld reloads compared, %ld archive visits, %ld new kinds "
        "found, %zu elements at the end\n",
        stepped, saves, reloads, archiveVisits, combinations, ListItems(BoardList).size());
}

INSTANTIATE_TEST_SUITE_P(Lanes, SoakTest, ::testing::Values(0, 1));

}  // namespace
