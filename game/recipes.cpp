#include "game/recipes.h"

#include <limits>

namespace {

// By result, in catalogue order.
// clang-format off
constexpr std::array<Recipe, DerivedKindCount> kRecipes = {{
    // result      first ingredient  second ingredient
    {"Lava",       "Fire",           "Earth"},
    {"Ocean",      "Water",          "Water"},
    {"Wind",       "Air",            "Air"},
    {"Swamp",      "Water",          "Earth"},
    {"Dust",       "Earth",          "Wind"},
    {"Cloud",      "Water",          "Air"},
    {"Heaven",     "Cloud",          "Cloud"},
    {"Rain",       "Water",          "Cloud"},
    {"Plant",      "Earth",          "Rain"},
    {"Spore",      "Air",            "Plant"},
    {"Steam",      "Fire",           "Water"},
    {"Life",       "Water",          "Spore"},
    {"Stone",      "Water",          "Lava"},
    {"Peat",       "Plant",          "Swamp"},
    {"Pressure",   "Earth",          "Earth"},
    {"Lightning",  "Earth",          "Cloud"},
    {"Tempest",    "Wind",           "Rain"},
    {"Storm",      "Wind",           "Pressure"},
    {"Carbon",     "Peat",           "Pressure"},
    {"Anthracite", "Pressure",       "Carbon"},
    {"Grub",       "Water",          "Life"},
    {"Amphibian",  "Water",          "Grub"},
    {"Inchworm",   "Plant",          "Grub"},
    {"Butterfly",  "Plant",          "Inchworm"},
    {"Mineral",    "Air",            "Lava"},
    {"Gold",       "Ocean",          "Mineral"},
    {"Explosion",  "Fire",           "Pressure"},
    {"Sand",       "Water",          "Stone"},
    {"Glass",      "Fire",           "Sand"},
    {"Sandstorm",  "Sand",           "Storm"},
    {"Quartz",     "Air",            "Sand"},
    {"Bacteria",   "Swamp",          "Life"},
    {"Desert",     "Sand",           "Sand"},
    {"Semen",      "Spore",          "Life"},
    {"Tree",       "Earth",          "Semen"},
    {"Hourglass",  "Glass",          "Sand"},
    {"Clay",       "Water",          "Mineral"},
    {"Loam",       "Sand",           "Clay"},
    {"Forest",     "Tree",           "Tree"},
    {"Mudbrick",   "Loam",           "Sand"},
}};
// clang-format on

}  // namespace

const std::array<Recipe, DerivedKindCount>& Recipes() {
    return kRecipes;
}

const ElementKind* FindRecipe(std::string_view heldKind, std::string_view targetKind) {
    for (const Recipe& recipe : kRecipes) {
        if ((recipe.First == heldKind && recipe.Second == targetKind) ||
            (recipe.First == targetKind && recipe.Second == heldKind)) {
            return FindKind(recipe.Result);
        }
    }
    return nullptr;
}

const Recipe* RecipeFor(const ElementKind& result) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.Result == result.Key) return &recipe;
    }
    return nullptr;
}

void RecordDiscovery(const ElementKind& result) {
    if (result.Class != KindClass::Derived || FoundFlag(result) == 1) return;
    MarkFound(result);
    // A hand-edited profile can store any count; never let it overflow.
    if (FoundCount < std::numeric_limits<std::int32_t>::max()) FoundCount += 1;
}
