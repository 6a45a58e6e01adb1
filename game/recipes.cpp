/*
 * Builds the recipe list at compile time from the kind table and searches it row by row, by
 * ingredient pair or by result. Recording a discovery checks the found flag first, so making a
 * kind again leaves the count alone.
 */
#include "game/recipes.h"

#include <limits>

namespace {

// By result, in catalogue order: each derived kind's row of the kind table.
constexpr std::array<Recipe, DerivedKindCount> MakeRecipes() {
    std::array<Recipe, DerivedKindCount> recipes{};
    std::size_t next = 0;
    for (const KindRow& row : kKindTable) {
        // Rows without a first ingredient are skipped, so next counts recipes, not rows. A recipe
        // too many would index past the array, which stops the compilation.
        if (!row.First.empty()) recipes[next++] = Recipe{row.Key, row.First, row.Second};
    }
    return recipes;
}

constexpr std::array<Recipe, DerivedKindCount> kRecipes = MakeRecipes();

}  // namespace

const std::array<Recipe, DerivedKindCount>& Recipes() {
    return kRecipes;
}

const ElementKind* FindRecipe(std::string_view heldKind, std::string_view targetKind) {
    for (const Recipe& recipe : kRecipes) {
        // Holding Earth over Fire finds Lava, listed as Fire and Earth, by the second test.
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
