// The catalogue, the recipe table, the display names and the archive content against the game's
// own tables.

#include "game/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "game/archive_content.h"
#include "game/recipes.h"
#include "game/settings.h"
#include "game/texts.h"
#include "tests/test_support.h"

namespace {

// Pins the game's tables and pixel positions to literal values, so a changed key, sprite number,
// slot or coordinate shows up as a failed comparison. A kind found by its key leads to its sprite
// numbers, archive slot and display name; the slot order then drives the archive layout, and the
// recipe table supplies the ingredients drawn beside a slot. The fixture sets up the global lists
// and settings before each test because the tests write to shared globals: one leaves FoundCount
// at 2147483647 and others leave Language at "Eng", while later ones expect the defaults again.
class RulesTest : public ::testing::Test {
   protected:
    void SetUp() override {
        CreateGlobalLists();
        SetSettingsAndDefaults();
    }
};

// Keys are compared byte for byte, with no trimming or case folding. "Samen" and "Feuer" are
// German display names, not keys, so they find nothing, and an unknown or empty key gives a null
// pointer that callers must check before use.
TEST_F(RulesTest, KindsAreLookedUpByExactKeyOnly) {
    ASSERT_NE(FindKind("Semen"), nullptr);
    EXPECT_EQ(FindKind("Semen")->CatalogueIndex, 37);
    for (const char* notAKey : {"semen", "Semen ", " Semen", "SEMEN", "Feuer", "Samen", ""}) {
        EXPECT_EQ(FindKind(notAKey), nullptr) << '"' << notAKey << '"';
    }
}

// A kind owns five consecutive numbers starting at SpriteBase: icon, 2D, 3D, framed 2D, framed 3D.
// Fire therefore takes 28 to 32 and Mudbrick 243 to 247.
TEST_F(RulesTest, SpriteNumbersFollowTheCatalogueIndex) {
    const ElementKind& fire = *FindKind("Fire");
    EXPECT_EQ(fire.IconImage(), 28);
    EXPECT_EQ(fire.Sprite2D(), 29);
    EXPECT_EQ(fire.Sprite3D(), 30);
    EXPECT_EQ(fire.FramedSprite2D(), 31);
    EXPECT_EQ(fire.FramedSprite3D(), 32);
    const ElementKind& mudbrick = *FindKind("Mudbrick");
    EXPECT_EQ(mudbrick.SpriteBase, 243);
    EXPECT_EQ(mudbrick.FramedSprite3D(), 247);

    std::set<int> numbers;
    for (const ElementKind& kind : Catalogue()) {
        for (int n = kind.SpriteBase; n <= kind.FramedSprite3D(); ++n) numbers.insert(n);
    }
    // A shared number would go into the set only once and leave it short of five per kind.
    // Together with the lowest and highest values checked next, a full count also proves that the
    // range has no gaps, since it spans exactly 5 * kKindCount integers.
    EXPECT_EQ(numbers.size(), 5u * kKindCount) << "no two kinds share a sprite number";
    EXPECT_EQ(*numbers.begin(), 28);
    EXPECT_EQ(*numbers.rbegin(), 28 + 5 * kKindCount - 1);
}

// The order comes from the German names, not from the keys: Semen stands in slot 25, just before
// Sand, because it is called Samen, and Hourglass (Sanduhr) follows Sandstorm. Forest is the
// exception named in the title, held at slot 39 between Cloud and Desert. Reordering the slots
// moves pictures in the archive, so the whole list is spelled out.
TEST_F(RulesTest, ArchiveSlotsFollowTheGermanAlphabetWithForestAfterCloud) {
    const char* bySlot[] = {
        "Amphibian", "Anthracite", "Bacteria", "Tree",     "Lightning", "Steam",     "Pressure",
        "Explosion", "Tempest",    "Glass",    "Gold",     "Heaven",    "Carbon",    "Grub",
        "Lava",      "Life",       "Loam",     "Mudbrick", "Ocean",     "Mineral",   "Plant",
        "Quartz",    "Inchworm",   "Rain",     "Semen",    "Sand",      "Sandstorm", "Hourglass",
        "Butterfly", "Spore",      "Dust",     "Stone",    "Storm",     "Swamp",     "Clay",
        "Peat",      "Wind",       "Cloud",    "Forest",   "Desert"};
    const auto& slots = DerivedKindsBySlot();
    for (std::size_t i = 0; i < std::size(bySlot); ++i) {
        ASSERT_NE(slots[i], nullptr);
        EXPECT_EQ(slots[i]->Key, bySlot[i]) << "slot " << i + 1;
        // Slots count from 1 while the array counts from 0, so index 5 holds Steam with
        // ArchiveSlot 6.
        EXPECT_EQ(slots[i]->ArchiveSlot, static_cast<int>(i) + 1);
        EXPECT_EQ(slots[i]->FoundKey(), "ElementFound" + std::string(bySlot[i]));
    }
    EXPECT_EQ(FindKind("Forest")->SpriteBase, 238);
    EXPECT_EQ(FindKind("Forest")->ArchiveSlot, 39);
    // Base kinds are not part of the archive: slot 0 marks them as having no place there, and
    // their empty FoundKey means there is no found entry to name.
    for (const char* base : {"Fire", "Water", "Earth", "Air"}) {
        EXPECT_EQ(FindKind(base)->Class, KindClass::Base);
        EXPECT_EQ(FindKind(base)->ArchiveSlot, 0);
        EXPECT_EQ(FindKind(base)->FoundKey(), "");
    }
}

// A lookup must not depend on which element was dropped on which, so both orders have to give the
// same kind, compared here by pointer. Pairs without a recipe give null.
TEST_F(RulesTest, EveryRecipeWorksBothWaysRound) {
    for (const Recipe& recipe : Recipes()) {
        const ElementKind* forward = FindRecipe(recipe.First, recipe.Second);
        const ElementKind* backward = FindRecipe(recipe.Second, recipe.First);
        ASSERT_NE(forward, nullptr) << recipe.Result;
        EXPECT_EQ(forward->Key, recipe.Result);
        EXPECT_EQ(backward, forward) << recipe.Result;
    }
    EXPECT_EQ(FindRecipe("Fire", "Water")->Key, "Steam");
    EXPECT_EQ(FindRecipe("Water", "Fire")->Key, "Steam");
    EXPECT_EQ(FindRecipe("Fire", "Air"), nullptr);
    // Water with itself is a recipe, so this null comes from the lower-case key alone; the next
    // line shows the same for the German name.
    EXPECT_EQ(FindRecipe("Water", "water"), nullptr);
    EXPECT_EQ(FindRecipe("Wasser", "Wasser"), nullptr);
}

// Checks the rules that keep lookups unambiguous: results are derived kinds, ingredients exist in
// the catalogue, no pair appears twice, and each derived kind has exactly one recipe.
TEST_F(RulesTest, RecipeTableShape) {
    std::map<std::string, int> resultCount;
    std::set<std::pair<std::string, std::string>> pairs;
    std::set<std::string> selfRecipes;
    for (const Recipe& recipe : Recipes()) {
        const ElementKind* result = FindKind(recipe.Result);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Class, KindClass::Derived) << "base kinds are never results";
        ASSERT_NE(FindKind(recipe.First), nullptr);
        ASSERT_NE(FindKind(recipe.Second), nullptr);
        resultCount[std::string(recipe.Result)] += 1;
        std::pair<std::string, std::string> pair{recipe.First, recipe.Second};
        // Sorting the two names makes A+B and B+A the same set entry, so a recipe repeated with
        // its ingredients swapped is caught too. A pair of equal names is left as it is.
        if (pair.second < pair.first) std::swap(pair.first, pair.second);
        EXPECT_TRUE(pairs.insert(pair).second) << "pair used twice: " << recipe.Result;
        if (recipe.First == recipe.Second) selfRecipes.insert(std::string(recipe.First));
    }
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        // Indexing the map creates a zero for a kind that no recipe produced, so a missing recipe
        // fails here just as a second one does.
        EXPECT_EQ(resultCount[std::string(kind->Key)], 1) << kind->Key;
    }
    EXPECT_EQ(selfRecipes,
              (std::set<std::string>{"Water", "Earth", "Air", "Cloud", "Sand", "Tree"}));
}

// Repeating a discovery changes neither the flag nor the count. Steam is recorded twice and then
// again within the loop, yet the total ends at DerivedKindCount; the base kind at the end adds
// nothing either.
TEST_F(RulesTest, DiscoveryIsCountedOnce) {
    const ElementKind& steam = *FindKind("Steam");
    RecordDiscovery(steam);
    RecordDiscovery(steam);
    EXPECT_EQ(FoundFlag(steam), 1);
    EXPECT_EQ(FoundCount, 1);
    for (const ElementKind* kind : DerivedKindsBySlot()) RecordDiscovery(*kind);
    EXPECT_EQ(FoundCount, DerivedKindCount);
    RecordDiscovery(*FindKind("Lava"));
    EXPECT_EQ(FoundCount, DerivedKindCount);
    RecordDiscovery(*FindKind("Fire"));
    EXPECT_EQ(FoundCount, DerivedKindCount) << "base kinds are no discoveries";
}

// The README is the one text outside the game that says how many kinds there are to find.
TEST_F(RulesTest, TheReadmeCountsTheKindsThereAreToFind) {
    const std::string readme =
        ReadFileBytes(std::filesystem::path(VANTORIA_SOURCE_DIR) / "README.md");
    // The first "discover <digits> more" in it.
    std::string count;
    // Tries one "discover " after another until digits followed by " more" turn up. For "discover
    // 40 more" the digits start 9 characters after the match, end stops 2 further on, and "40" is
    // cut out. A match with no digits leaves count empty, and the search goes on from the next
    // character.
    for (std::size_t at = readme.find("discover "); at != std::string::npos && count.empty();
         at = readme.find("discover ", at + 1)) {
        std::size_t end = at + 9;
        while (end < readme.size() && readme[end] >= '0' && readme[end] <= '9') ++end;
        if (end > at + 9 && readme.compare(end, 5, " more") == 0) {
            count = readme.substr(at + 9, end - at - 9);
        }
    }
    // Has to stop the test here, because std::stoi throws on an empty string.
    ASSERT_FALSE(count.empty())
        << "README.md no longer says \"discover N more\": mend this test with it";
    EXPECT_EQ(std::stoi(count), DerivedKindCount)
        << "README.md says \"discover " << count << " more\"";
}

// The count can come from a stored profile, so it may already be the largest 32-bit value. Steam
// has not been found yet in this test, which makes this a first discovery that would normally add
// one; the count must stay put, as signed overflow is undefined behaviour.
TEST_F(RulesTest, DiscoveryNeverOverflowsAStoredCount) {
    FoundCount = 2147483647;
    RecordDiscovery(*FindKind("Steam"));
    EXPECT_EQ(FoundCount, 2147483647);
}

// DisplayName reads the global Language at the time of the call. The language code and the key are
// both matched exactly, and an unknown one of either gives an empty string instead of falling back
// to the key or to another language.
TEST_F(RulesTest, DisplayNamesFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* key;
        const char* name;
    } cases[] = {
        {"Ger", "Hourglass", "Sanduhr"},
        {"Eng", "Hourglass", "Hourglass"},
        {"Ger", "Semen", "Samen"},
        {"Eng", "Semen", "Semen"},
        {"Ger", "Mudbrick", "Lehmziegel"},
        {"Ger", "Desert", "Wüste"},
        {"Ger", "Lava", "Lava"},
        {"Ger", "steam", ""},
        {"Ger", "", ""},
        {"Ger", "Feuer", ""},
        {"Fra", "Fire", ""},
        {"ger", "Fire", ""},
    };
    for (const Case& c : cases) {
        Language = c.language;
        EXPECT_EQ(DisplayName(c.key), c.name) << c.language << " " << c.key;
    }
    // A kind added to the catalogue without a name in both languages fails here.
    for (const char* language : {"Ger", "Eng"}) {
        Language = language;
        for (const ElementKind& kind : Catalogue()) EXPECT_FALSE(DisplayName(kind.Key).empty());
    }
}

// The texts are globals filled from Language, so changing the language has no effect on them until
// FillLanguageTexts runs again.
TEST_F(RulesTest, LanguageTexts) {
    FillLanguageTexts();
    EXPECT_EQ(ProfileComment, "Hier Werden Die Elemente Gespeichert");
    EXPECT_EQ(ArchiveTitle, "Elemente Archiv");
    EXPECT_EQ(InfoPanelTitle, "Element");
    EXPECT_EQ(CombinationText, "");
    Language = "Eng";
    FillLanguageTexts();
    EXPECT_EQ(ProfileComment, "Here Will Be Saved The Zozevoro");
    EXPECT_EQ(ArchiveTitle, "Zozevoro Archive");
    EXPECT_EQ(InfoPanelTitle, "Element");
}

// The three buttons at the bottom share Y 500 and stand 48 pixels apart: archive at 336, trash at
// 384, quit at 432. The panel's right and bottom edges work out at 780 and 580, the limits the
// longer archive is held to below.
TEST_F(RulesTest, SettingsAndLayout) {
    EXPECT_EQ(PointerStartX, 394);
    EXPECT_EQ(PointerStartY, 294);
    EXPECT_EQ(QuitButtonPos, (Point{432, 500}));
    EXPECT_EQ(ArchiveButtonPos, (Point{336, 500}));
    EXPECT_EQ(TrashPos, (Point{384, 500}));
    EXPECT_EQ(ArchiveCloseButtonPos, (Point{745, 25}));
    EXPECT_EQ(PanelPos, (Point{20, 20}));
    EXPECT_EQ(PanelSize, (Point{760, 560}));
    EXPECT_EQ(Language, "Ger");
    EXPECT_EQ(NextElementId, 0);
    EXPECT_EQ(InfoPanelVisible, 0);
    EXPECT_EQ(GameTitle, "Vantoria");
    EXPECT_EQ(SpawnPattern, "Tile");
}

// The grid of forty slots, whatever the catalogue holds: the archive as it has always looked,
// pixel for pixel (the README's archive screenshot is drawn from it).
TEST_F(RulesTest, FortySlotsLieInFourColumnsOfTen) {
    const int columnX[] = {40, 230, 420, 610};
    const int rowY[] = {60, 110, 160, 210, 260, 310, 360, 410, 460, 510};
    const int plusX[] = {144, 334, 524, 714};
    const int signTop[] = {65, 116, 166, 216, 266, 316, 366, 416, 466, 516};
    // Slots run down a column before moving right. Slot 17 gives column index 1 and row index 6,
    // so it lies at (230, 360) with its equals sign at X 278.
    for (int slot = 1; slot <= 40; ++slot) {
        const int column = (slot - 1) / 10, row = (slot - 1) % 10;
        const ArchivePlace place = ArchiveSlotPlace(slot, 40);
        EXPECT_EQ(place.Column, column + 1) << "slot " << slot;
        EXPECT_EQ(place.Row, row + 1) << "slot " << slot;
        EXPECT_EQ(place.At, (Point{columnX[column], rowY[row]})) << "slot " << slot;
        const ArchiveSigns signs = ArchiveSignsOf(slot, 40);
        EXPECT_EQ(signs.EqualsX, columnX[column] + 48) << "slot " << slot;
        // The plus sign normally stands 104 pixels right of the column, but in the lower half of
        // the first column it stands 108 right, at 148.
        EXPECT_EQ(signs.PlusX, column == 0 && row >= 5 ? 148 : plusX[column]) << "slot " << slot;
        EXPECT_EQ(signs.Top, signTop[row]) << "slot " << slot;
    }
}

// Slots past forty: four deeper columns, every plate and name on the backdrop, no two plates
// over each other, up to the most the static check in game/archive_content.h lets a build have.
TEST_F(RulesTest, ALongerArchiveDeepensItsColumnsAndStaysOnTheBackdrop) {
    const int plateW = 170, plateH = 40, nameBottom = 30 + 14;
    // Grows the archive one slot at a time until the row step falls below the permitted minimum,
    // so the limit follows the constant and is not a number repeated here.
    for (int count = 41; ArchiveGridFor(count).RowStep >= kArchiveLeastRowStep; ++count) {
        const int rows = ArchiveGridFor(count).Rows;
        EXPECT_EQ(rows, (count + 3) / 4) << count << " slots";
        std::vector<Point> plates;
        for (int slot = 1; slot <= count; ++slot) {
            const ArchivePlace place = ArchiveSlotPlace(slot, count);
            const Point at = place.At;
            EXPECT_EQ(place.Column, (slot - 1) / rows + 1);
            EXPECT_EQ(place.Row, (slot - 1) % rows + 1);
            EXPECT_LE(place.Column, 4) << slot << " of " << count;
            // The plate starts 9 left of and 6 above the slot position. With the first row at Y 60
            // its top is 54, a single pixel clear of the bound at 53.
            const Point plate{at.X - 9, at.Y - 6};
            EXPECT_GT(plate.X, PanelPos.X) << slot << " of " << count;
            EXPECT_GT(plate.Y, 53) << slot << " of " << count << ": below the counter";
            EXPECT_LT(plate.X + plateW, PanelPos.X + PanelSize.X) << slot << " of " << count;
            EXPECT_LT(at.Y + nameBottom, PanelPos.Y + PanelSize.Y) << slot << " of " << count;
            for (const Point& other : plates) {
                // Two plates are apart when one lies wholly to one side of, above or below the
                // other. Edges that merely touch count as apart.
                const bool apart = plate.X >= other.X + plateW || other.X >= plate.X + plateW ||
                                   plate.Y >= other.Y + plateH || other.Y >= plate.Y + plateH;
                EXPECT_TRUE(apart) << slot << " of " << count << " lies on another plate";
            }
            plates.push_back(plate);
            const ArchiveSigns signs = ArchiveSignsOf(slot, count);
            EXPECT_EQ(signs.Top, at.Y + (place.Row == 1 ? 5 : 6));
        }
    }
    // Forty-one slots need 11 rows, (41 + 3) / 4, so slot 41 falls in the fourth column, eighth
    // row: seven steps of 47 below 60, at Y 389.
    EXPECT_EQ(ArchiveSlotPosition(41, 41), (Point{610, 60 + 7 * 47})) << "the last of 41";
}

// Entries and labels are parallel lists in slot order: index slot - 1 in both belongs to the same
// kind. A label sits 16 right of and 30 below its picture.
TEST_F(RulesTest, ArchiveLayoutHoldsEverySlotsPictureThenName) {
    BuildArchiveLayout();
    ASSERT_EQ(ListItems(ArchiveEntries).size(), static_cast<std::size_t>(DerivedKindCount));
    ASSERT_EQ(ListItems(ArchiveLabels).size(), static_cast<std::size_t>(DerivedKindCount));
    const ArchiveEntry& first = ListItems(ArchiveEntries).front();
    EXPECT_EQ(first.Name, "Amphibian");
    EXPECT_EQ(first.Sprite2D, 154);
    EXPECT_EQ(first.Sprite3D, 155);
    EXPECT_EQ(first.X, 40);
    EXPECT_EQ(first.Y, 60);
    for (int slot = 1; slot <= DerivedKindCount; ++slot) {
        const ElementKind& kind = *DerivedKindsBySlot()[static_cast<std::size_t>(slot - 1)];
        const ArchiveEntry& entry = ListItems(ArchiveEntries)[static_cast<std::size_t>(slot - 1)];
        const ArchiveLabel& label = ListItems(ArchiveLabels)[static_cast<std::size_t>(slot - 1)];
        const Point at = ArchiveSlotPosition(slot);
        EXPECT_EQ(entry.Name, kind.Key);
        EXPECT_EQ(entry.Sprite3D, kind.Sprite3D());
        EXPECT_EQ((Point{entry.X, entry.Y}), at) << kind.Key;
        EXPECT_EQ(label.Name, kind.Key);
        EXPECT_EQ((Point{label.X, label.Y}), (Point{at.X + 16, at.Y + 30})) << kind.Key;
    }
    EXPECT_EQ(ListItems(ArchiveEntries)[39].Name, "Desert");
    EXPECT_EQ(ListItems(ArchiveLabels)[10].Name, "Gold");
}

// ShowRecipe appends two entries and two labels behind the slots, at 60 and 120 pixels right of
// the result. The labels keep their usual offset of 16, hence 76 and 136.
TEST_F(RulesTest, ShowRecipePlacesBothIngredients) {
    BuildArchiveLayout();
    const std::size_t n = DerivedKindCount;
    ShowRecipe(*FindKind("Steam"));
    ASSERT_EQ(ListItems(ArchiveEntries).size(), n + 2);
    ASSERT_EQ(ListItems(ArchiveLabels).size(), n + 2);
    const Point steam = ArchiveSlotPosition(6);
    const ArchiveEntry& fire = ListItems(ArchiveEntries)[n];
    const ArchiveEntry& water = ListItems(ArchiveEntries)[n + 1];
    EXPECT_EQ(fire.Name, "Fire");
    EXPECT_EQ(fire.Sprite2D, 29);
    EXPECT_EQ(fire.Sprite3D, 30);
    EXPECT_EQ(fire.X, steam.X + 60);
    EXPECT_EQ(fire.Y, steam.Y);
    EXPECT_EQ(water.Name, "Water");
    EXPECT_EQ(water.Sprite2D, 34);
    EXPECT_EQ(water.Sprite3D, 35);
    EXPECT_EQ(water.X, steam.X + 120);
    EXPECT_EQ(water.Y, steam.Y);
    EXPECT_EQ(ListItems(ArchiveLabels)[n].Name, "Fire");
    EXPECT_EQ(ListItems(ArchiveLabels)[n].X, steam.X + 76);
    EXPECT_EQ(ListItems(ArchiveLabels)[n].Y, steam.Y + 30);
    EXPECT_EQ(ListItems(ArchiveLabels)[n + 1].X, steam.X + 136);
    EXPECT_EQ(ListItems(ArchiveLabels)[n + 1].Y, steam.Y + 30);

    // A second call adds to the lists without removing the first recipe, so Forest's ingredients
    // start at n + 2. Tree combined with itself still yields two separate pictures.
    ShowRecipe(*FindKind("Forest"));
    const Point forest = ArchiveSlotPosition(39);
    EXPECT_EQ(ListItems(ArchiveEntries)[n + 2].Name, "Tree");
    EXPECT_EQ(ListItems(ArchiveEntries)[n + 3].Name, "Tree");
    EXPECT_EQ(ListItems(ArchiveEntries)[n + 3].X, forest.X + 120);
    EXPECT_EQ(ListItems(ArchiveEntries)[n + 3].Y, forest.Y);
}

}  // namespace
