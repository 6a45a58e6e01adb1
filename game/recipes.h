#pragma once
// The recipes, one per derived kind, and the bookkeeping of a discovery.

#include <array>
#include <string_view>

#include "game/catalogue.h"

struct Recipe {
    std::string_view Result;
    std::string_view First;   // shown on the left in the archive
    std::string_view Second;  // shown on the right
};

const std::array<Recipe, DerivedKindCount>& Recipes();

// The kind that the two kinds combine into, in either order; nullptr when they form no recipe or
// either text is no kind key.
const ElementKind* FindRecipe(std::string_view heldKind, std::string_view targetKind);
// The recipe that makes a derived kind; nullptr for base kinds.
const Recipe* RecipeFor(const ElementKind& result);
// Sets the result's found flag and raises FoundCount, unless the flag was already set.
void RecordDiscovery(const ElementKind& result);
