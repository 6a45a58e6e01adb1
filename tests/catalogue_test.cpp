// The catalogue, the recipe table, the display names and the archive content against the game's
// own tables.

#include "game/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/program.h"
#include "game/archive_content.h"
#include "game/recipes.h"
#include "game/settings.h"
#include "game/texts.h"

namespace {

class RulesTest : public ::testing::Test {
   protected:
    void SetUp() override {
        CreateGlobalLists();
        SetSettingsAndDefaults();
    }
};

TEST_F(RulesTest, KindsAreLookedUpByExactKeyOnly) {
    ASSERT_NE(FindKind("Semen"), nullptr);
    EXPECT_EQ(FindKind("Semen")->CatalogueIndex, 37);
    for (const char* notAKey : {"semen", "Semen ", " Semen", "SEMEN", "Feuer", "Samen", ""}) {
        EXPECT_EQ(FindKind(notAKey), nullptr) << '"' << notAKey << '"';
    }
}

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
    EXPECT_EQ(numbers.size(), 220u) << "no two kinds share a sprite number";
    EXPECT_EQ(*numbers.begin(), 28);
    EXPECT_EQ(*numbers.rbegin(), 247);
}

TEST_F(RulesTest, ArchiveSlotsFollowTheGermanAlphabetWithForestAfterCloud) {
    const char* bySlot[] = {
        "Amphibian", "Anthracite", "Bacteria", "Tree",     "Lightning", "Steam",     "Pressure",
        "Explosion", "Tempest",    "Glass",    "Gold",     "Heaven",    "Carbon",    "Grub",
        "Lava",      "Life",       "Loam",     "Mudbrick", "Ocean",     "Mineral",   "Plant",
        "Quartz",    "Inchworm",   "Rain",     "Semen",    "Sand",      "Sandstorm", "Hourglass",
        "Butterfly", "Spore",      "Dust",     "Stone",    "Storm",     "Swamp",     "Clay",
        "Peat",      "Wind",       "Cloud",    "Forest",   "Desert"};
    const auto& slots = DerivedKindsBySlot();
    for (int i = 0; i < DerivedKindCount; ++i) {
        ASSERT_NE(slots[i], nullptr);
        EXPECT_EQ(slots[i]->Key, bySlot[i]) << "slot " << i + 1;
        EXPECT_EQ(slots[i]->ArchiveSlot, i + 1);
        EXPECT_EQ(slots[i]->FoundKey(), "ElementFound" + std::string(bySlot[i]));
    }
    EXPECT_EQ(FindKind("Forest")->SpriteBase, 238);
    EXPECT_EQ(FindKind("Forest")->ArchiveSlot, 39);
    for (const char* base : {"Fire", "Water", "Earth", "Air"}) {
        EXPECT_EQ(FindKind(base)->Class, KindClass::Base);
        EXPECT_EQ(FindKind(base)->ArchiveSlot, 0);
        EXPECT_EQ(FindKind(base)->FoundKey(), "");
    }
}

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
    EXPECT_EQ(FindRecipe("Water", "water"), nullptr);
    EXPECT_EQ(FindRecipe("Wasser", "Wasser"), nullptr);
}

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
        if (pair.second < pair.first) std::swap(pair.first, pair.second);
        EXPECT_TRUE(pairs.insert(pair).second) << "pair used twice: " << recipe.Result;
        if (recipe.First == recipe.Second) selfRecipes.insert(std::string(recipe.First));
    }
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        EXPECT_EQ(resultCount[std::string(kind->Key)], 1) << kind->Key;
    }
    EXPECT_EQ(selfRecipes,
              (std::set<std::string>{"Water", "Earth", "Air", "Cloud", "Sand", "Tree"}));
}

TEST_F(RulesTest, DiscoveryIsCountedOnce) {
    const ElementKind& steam = *FindKind("Steam");
    RecordDiscovery(steam);
    RecordDiscovery(steam);
    EXPECT_EQ(FoundFlag(steam), 1);
    EXPECT_EQ(FoundCount, 1);
    for (const ElementKind* kind : DerivedKindsBySlot()) RecordDiscovery(*kind);
    EXPECT_EQ(FoundCount, 40);
    RecordDiscovery(*FindKind("Lava"));
    EXPECT_EQ(FoundCount, 40);
    RecordDiscovery(*FindKind("Fire"));
    EXPECT_EQ(FoundCount, 40) << "base kinds are no discoveries";
}

TEST_F(RulesTest, DiscoveryNeverOverflowsAStoredCount) {
    FoundCount = 2147483647;
    RecordDiscovery(*FindKind("Steam"));
    EXPECT_EQ(FoundCount, 2147483647);
}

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
    for (const char* language : {"Ger", "Eng"}) {
        Language = language;
        for (const ElementKind& kind : Catalogue()) EXPECT_FALSE(DisplayName(kind.Key).empty());
    }
}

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

TEST_F(RulesTest, ArchiveLayoutHoldsEverySlotsPictureThenName) {
    BuildArchiveLayout();
    ASSERT_EQ(ArchiveEntries.items.size(), 40u);
    ASSERT_EQ(ArchiveLabels.items.size(), 40u);
    const ArchiveEntry& first = ArchiveEntries.items.front();
    EXPECT_EQ(first.Name, "Amphibian");
    EXPECT_EQ(first.Sprite2D, 154);
    EXPECT_EQ(first.Sprite3D, 155);
    EXPECT_EQ(first.X, 40);
    EXPECT_EQ(first.Y, 60);
    const ArchiveEntry& last = ArchiveEntries.items.back();
    EXPECT_EQ(last.Name, "Desert");
    EXPECT_EQ(last.X, 610);
    EXPECT_EQ(last.Y, 510);
    const ArchiveLabel& gold = ArchiveLabels.items[10];
    EXPECT_EQ(gold.Name, "Gold");
    EXPECT_EQ(gold.X, 230 + 16);
    EXPECT_EQ(gold.Y, 60 + 30);
}

TEST_F(RulesTest, ShowRecipePlacesBothIngredients) {
    BuildArchiveLayout();
    ShowRecipe(*FindKind("Steam"));
    ASSERT_EQ(ArchiveEntries.items.size(), 42u);
    ASSERT_EQ(ArchiveLabels.items.size(), 42u);
    const ArchiveEntry& fire = ArchiveEntries.items[40];
    const ArchiveEntry& water = ArchiveEntries.items[41];
    EXPECT_EQ(fire.Name, "Fire");
    EXPECT_EQ(fire.Sprite2D, 29);
    EXPECT_EQ(fire.Sprite3D, 30);
    EXPECT_EQ(fire.X, 100);
    EXPECT_EQ(fire.Y, 310);
    EXPECT_EQ(water.Name, "Water");
    EXPECT_EQ(water.Sprite2D, 34);
    EXPECT_EQ(water.Sprite3D, 35);
    EXPECT_EQ(water.X, 160);
    EXPECT_EQ(water.Y, 310);
    EXPECT_EQ(ArchiveLabels.items[40].Name, "Fire");
    EXPECT_EQ(ArchiveLabels.items[40].X, 116);
    EXPECT_EQ(ArchiveLabels.items[40].Y, 340);
    EXPECT_EQ(ArchiveLabels.items[41].X, 176);
    EXPECT_EQ(ArchiveLabels.items[41].Y, 340);

    ShowRecipe(*FindKind("Forest"));
    EXPECT_EQ(ArchiveEntries.items[42].Name, "Tree");
    EXPECT_EQ(ArchiveEntries.items[43].Name, "Tree");
    EXPECT_EQ(ArchiveEntries.items[43].X, 610 + 120);
    EXPECT_EQ(ArchiveEntries.items[43].Y, 460);
}

}  // namespace
