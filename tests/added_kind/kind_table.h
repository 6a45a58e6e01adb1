#pragma once
// The game's kinds and one more: Touchstone ("Prüfstein"), made of Stone and Gold, in the archive
// slot after the last. added_kind_test builds the whole game with this table (VANTORIA_KIND_TABLE)
// and embeds Touchstone.png beside the game's pictures.

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "game/kind_table.h"

inline constexpr int kGameDerivedKindCount =
    static_cast<int>(std::count_if(std::begin(kGameKindTable), std::end(kGameKindTable),
                                   [](const KindRow& row) { return !row.First.empty(); }));

inline constexpr auto kAddedKindTable = [] {
    std::array<KindRow, std::size(kGameKindTable) + 1> rows{};
    std::copy(std::begin(kGameKindTable), std::end(kGameKindTable), rows.begin());
    rows.back() = KindRow{"Touchstone", "Prüfstein", kGameDerivedKindCount + 1, "Stone", "Gold"};
    return rows;
}();

inline constexpr std::span<const KindRow> kKindTable = kAddedKindTable;
