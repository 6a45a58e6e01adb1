// The game built with one kind more than it ships (kind_table.h here: Touchstone, of Stone and
// Gold, in the archive slot after the last) and played through: the kind is made on the board by
// its recipe, shown in its own slot on the archive screen, saved in the profile and loaded back.

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "app/archive_screen.h"
#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/recipes.h"
#include "game/settings.h"
#include "game/texts.h"
#include "profile/profile.h"
#include "tests/game_fixture.h"
#include "tests/seams/platform_seams.h"

namespace {

class AddedKindTest : public GameFixture {
   protected:
    void ArchiveFrame() {
        ArchiveScreenRun archive;
        StepArchiveScreen(archive);
    }
    const ElementKind& added = *FindKind("Touchstone");
};

// Touchstone.png is magenta inside a white rim, a colour no picture of the game has.
bool Magenta(const Rgba& p) {
    return p.r > 200 && p.g < 60 && p.b > 200;
}

struct Box {
    int left, top, right, bottom;  // inclusive
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// How many magenta pixels the screen shows inside the box, and how many outside it.
std::pair<int, int> MagentaInAndOut(const Box& box) {
    int in = 0, out = 0;
    for (int y = 0; y < DisplayHeight; ++y) {
        for (int x = 0; x < DisplayWidth; ++x) {
            if (Magenta(SeamReadPixel(x, y))) ++(box.Holds(x, y) ? in : out);
        }
    }
    return {in, out};
}

TEST_F(AddedKindTest, TheTableIsTheGamesAndOneRowMore) {
    EXPECT_EQ(kKindCount, static_cast<int>(std::size(kGameKindTable)) + 1);
    EXPECT_EQ(DerivedKindCount, kGameDerivedKindCount + 1);
    EXPECT_EQ(added.CatalogueIndex, kKindCount - 1);
    EXPECT_EQ(added.Class, KindClass::Derived);
    EXPECT_EQ(added.SpriteBase, 28 + 5 * added.CatalogueIndex);
    EXPECT_EQ(added.ArchiveSlot, DerivedKindCount);
    EXPECT_EQ(DerivedKindsBySlot().back(), &added);
    EXPECT_EQ(added.FoundKey(), "ElementFoundTouchstone");
    EXPECT_EQ(FindRecipe("Stone", "Gold"), &added);
    EXPECT_EQ(FindRecipe("Gold", "Stone"), &added);
    EXPECT_EQ(RecipeFor(added)->First, "Stone");
    EXPECT_EQ(DisplayName("Touchstone"), "Prüfstein");
    Language = "Eng";
    EXPECT_EQ(DisplayName("Touchstone"), "Touchstone");
}

TEST_F(AddedKindTest, MadeOnTheBoardShownInItsSlotSavedAndLoadedBack) {
    // Gold dropped onto Stone.
    PutElement(1, "Stone", 500, 300);
    PutElement(2, "Gold", 200, 300);
    DragAndDrop(210, 310, 510, 310);
    ASSERT_EQ(ListItems(BoardList).size(), 1u);
    EXPECT_EQ(ListItems(BoardList)[0].Type, "Touchstone");
    EXPECT_EQ(ListItems(BoardList)[0].Sprite2D, added.Sprite2D());
    EXPECT_EQ(ListItems(BoardList)[0].Sprite3D, added.Sprite3D());
    EXPECT_EQ(FoundFlag(added), 1);
    EXPECT_EQ(FoundCount, 1);

    // The slot past the shipped ones lies on the screen, on the backdrop.
    const Point at = ArchiveSlotPosition(added.ArchiveSlot);
    ASSERT_GT(at.X - 9, PanelPos.X);
    ASSERT_LT(at.X - 9 + 170, PanelPos.X + PanelSize.X);
    ASSERT_LT(at.Y + 44, PanelPos.Y + PanelSize.Y);
    auto expectTheSlot = [&](const char* when) {
        MoveTo(700, 30);  // the pointer away from the grid
        ArchiveFrame();
        const auto [in, out] = MagentaInAndOut({at.X, at.Y, at.X + 31, at.Y + 31});
        EXPECT_GT(in, 300) << when << ": Touchstone's picture in its slot";
        EXPECT_EQ(out, 0) << when << ": Touchstone's picture nowhere else";
        EXPECT_FALSE(FindBright(at.X + 60, at.Y, at.X + 91, at.Y + 31, 40).empty())
            << when << ": Stone's picture";
        EXPECT_FALSE(FindBright(at.X + 120, at.Y, at.X + 151, at.Y + 31, 40).empty())
            << when << ": Gold's picture";
        // Below the plate's lower rim: "Prüfstein", centred under the picture.
        const BrightBox name = FindBright(at.X - 14, at.Y + 35, at.X + 46, at.Y + 44);
        ASSERT_FALSE(name.empty()) << when << ": Touchstone's name";
        EXPECT_NEAR(name.centreX(), at.X + 16, 2) << when;
        const BrightBox equals = FindBright(at.X + 38, at.Y, at.X + 58, at.Y + 30);
        ASSERT_FALSE(equals.empty()) << when << ": the slot's \"=\"";
        EXPECT_NEAR(equals.centreX(), at.X + 48, 2) << when;
    };
    expectTheSlot("made on the board");

    ASSERT_TRUE(SaveProfile());
    const std::string saved = ReadFileBytes("Zozevoro Profile.pref");
    EXPECT_NE(saved.find("\r\nElementsFound = 1\r\nElementFoundTouchstone = 1\r\n[Element 1]\r\n"
                         "ElementID = 2\r\nElementType = Touchstone\r\nElementSprite2D = " +
                         std::to_string(added.Sprite2D()) +
                         "\r\nElementSprite3D = " + std::to_string(added.Sprite3D()) +
                         "\r\nElementX = 500\r\nElementY = 300\r\n"),
              std::string::npos)
        << saved;

    Restart();
    EXPECT_EQ(FoundFlag(added), 1);
    EXPECT_EQ(FoundCount, 1);
    ASSERT_EQ(ListItems(BoardList).size(), 1u);
    EXPECT_EQ(ListItems(BoardList)[0].Type, "Touchstone");
    EXPECT_EQ(ListItems(BoardList)[0].Sprite3D, added.Sprite3D());
    ASSERT_EQ(ListItems(ArchiveEntries).size(), DerivedKindCount + 2u);
    EXPECT_EQ(ListItems(ArchiveEntries)[DerivedKindCount].Name, "Stone");
    EXPECT_EQ(ListItems(ArchiveEntries)[DerivedKindCount].X, at.X + 60);
    EXPECT_EQ(ListItems(ArchiveEntries)[DerivedKindCount + 1].Name, "Gold");
    expectTheSlot("loaded back");
}

}  // namespace
