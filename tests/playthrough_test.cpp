// A whole game played through the input path: every recipe made once by dragging one ingredient
// onto the other, then the saved profile compared with the golden file and with its copy among
// the profile fuzzer's seeds. Both are made here and nowhere else: with VANTORIA_UPDATE_GOLDEN=1
// the run writes them instead of comparing (`cmake --build <build> --target golden_profile`).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/recipes.h"
#include "game/settings.h"
#include "profile/profile.h"
#include "tests/game_fixture.h"

namespace {

const std::filesystem::path kSource = VANTORIA_SOURCE_DIR;
const std::filesystem::path kGoldenFiles[] = {kSource / "tests/golden/all_found.pref",
                                              kSource / "tests/fuzz/corpus/profile/all_found.pref"};

using PlaythroughTest = GameFixture;

TEST_F(PlaythroughTest, EveryRecipeOnceThenTheProfile) {
    std::int32_t id = 0;
    int made = 0;
    for (const Recipe& recipe : Recipes()) {
        // The target lies on the right, the dropped ingredient comes from the left.
        ListClear(BoardList);
        PutElement(++id, std::string(recipe.Second).c_str(), 500, 300);
        PutElement(++id, std::string(recipe.First).c_str(), 200, 300);
        DragAndDrop(210, 310, 510, 310);
        ASSERT_EQ(ListItems(BoardList).size(), 1u) << recipe.Result;
        EXPECT_EQ(ListItems(BoardList)[0].Type, recipe.Result);
        EXPECT_EQ(ListItems(BoardList)[0].Id, id) << "the dropped element becomes the result";
        EXPECT_EQ(FoundCount, ++made) << recipe.Result;
    }
    EXPECT_EQ(FoundCount, DerivedKindCount);
    EXPECT_EQ(ListItems(ArchiveEntries).size(), 3u * DerivedKindCount);
    EXPECT_EQ(ListItems(ArchiveLabels).size(), 3u * DerivedKindCount);

    // Leave a small board behind: one of every base kind, spawned by a right click.
    ListClear(BoardList);
    MoveTo(400, 300);
    Press(2);
    Frame();
    Release(2);
    Frame();
    ASSERT_TRUE(SaveProfile());
    const std::string saved = ReadFileBytes("Zozevoro Profile.pref");
    if (std::getenv("VANTORIA_UPDATE_GOLDEN") != nullptr) {
        for (const std::filesystem::path& golden : kGoldenFiles) WriteFileBytes(golden, saved);
        GTEST_SKIP() << "golden files rewritten";
    }
    for (const std::filesystem::path& golden : kGoldenFiles) {
        EXPECT_EQ(saved, ReadFileBytes(golden)) << golden << " is not what the playthrough saves";
    }
}

}  // namespace
