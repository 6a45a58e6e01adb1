#include "game/catalogue.h"

#include <algorithm>

#include "game/game_state.h"

namespace {

struct KindRow {
    std::string_view key;
    std::string_view german;
    int archiveSlot;
};

// In catalogue order; the English name of every kind is its key.
// clang-format off
constexpr std::array<KindRow, kKindCount> kRows = {{
    // key          German name      archive slot (0 for base kinds); row = catalogue index
    {"Fire",        "Feuer",          0},  // 0
    {"Water",       "Wasser",         0},  // 1
    {"Earth",       "Erde",           0},  // 2
    {"Air",         "Luft",           0},  // 3
    {"Lava",        "Lava",          15},  // 4
    {"Ocean",       "Meer",          19},  // 5
    {"Wind",        "Wind",          37},  // 6
    {"Swamp",       "Sumpf",         34},  // 7
    {"Dust",        "Staub",         31},  // 8
    {"Cloud",       "Wolke",         38},  // 9
    {"Heaven",      "Himmel",        12},  // 10
    {"Rain",        "Regen",         24},  // 11
    {"Plant",       "Pflanze",       21},  // 12
    {"Spore",       "Spore",         30},  // 13
    {"Steam",       "Dampf",          6},  // 14
    {"Life",        "Leben",         16},  // 15
    {"Stone",       "Stein",         32},  // 16
    {"Peat",        "Torf",          36},  // 17
    {"Pressure",    "Druck",          7},  // 18
    {"Lightning",   "Blitz",          5},  // 19
    {"Tempest",     "Gewitter",       9},  // 20
    {"Storm",       "Sturm",         33},  // 21
    {"Carbon",      "Kohle",         13},  // 22
    {"Anthracite",  "Anthrazit",      2},  // 23
    {"Grub",        "Larve",         14},  // 24
    {"Amphibian",   "Amphibie",       1},  // 25
    {"Inchworm",    "Raupe",         23},  // 26
    {"Butterfly",   "Schmetterling", 29},  // 27
    {"Mineral",     "Mineral",       20},  // 28
    {"Gold",        "Gold",          11},  // 29
    {"Explosion",   "Explosion",      8},  // 30
    {"Sand",        "Sand",          26},  // 31
    {"Glass",       "Glas",          10},  // 32
    {"Sandstorm",   "Sandsturm",     27},  // 33
    {"Quartz",      "Quarz",         22},  // 34
    {"Bacteria",    "Bakterie",       3},  // 35
    {"Desert",      "Wüste",         40},  // 36
    {"Semen",       "Samen",         25},  // 37
    {"Tree",        "Baum",           4},  // 38
    {"Hourglass",   "Sanduhr",       28},  // 39
    {"Clay",        "Ton",           35},  // 40
    {"Loam",        "Lehm",          17},  // 41
    {"Forest",      "Wald",          39},  // 42
    {"Mudbrick",    "Lehmziegel",    18},  // 43
}};
// clang-format on

constexpr std::array<ElementKind, kKindCount> MakeCatalogue() {
    std::array<ElementKind, kKindCount> kinds{};
    for (int i = 0; i < kKindCount; ++i) {
        const KindRow& row = kRows[static_cast<std::size_t>(i)];
        kinds[static_cast<std::size_t>(i)] =
            ElementKind{i,
                        row.key,
                        row.german,
                        row.key,
                        i < kBaseKindCount ? KindClass::Base : KindClass::Derived,
                        28 + 5 * i,
                        row.archiveSlot};
    }
    return kinds;
}

constexpr std::array<ElementKind, kKindCount> kCatalogue = MakeCatalogue();

}  // namespace

std::string ElementKind::FoundKey() const {
    if (Class != KindClass::Derived) return {};
    return "ElementFound" + std::string(Key);
}

const std::array<ElementKind, kKindCount>& Catalogue() {
    return kCatalogue;
}

const ElementKind* FindKind(std::string_view key) {
    for (const ElementKind& kind : kCatalogue) {
        if (kind.Key == key) return &kind;
    }
    return nullptr;
}

const std::array<const ElementKind*, DerivedKindCount>& DerivedKindsBySlot() {
    static const auto bySlot = [] {
        std::array<const ElementKind*, DerivedKindCount> slots{};
        for (const ElementKind& kind : kCatalogue) {
            if (kind.Class == KindClass::Derived) {
                slots[static_cast<std::size_t>(kind.ArchiveSlot - 1)] = &kind;
            }
        }
        return slots;
    }();
    return bySlot;
}

std::int32_t FoundFlag(const ElementKind& kind) {
    return Game.Discovery.FoundFlags[static_cast<std::size_t>(kind.CatalogueIndex)];
}

void MarkFound(const ElementKind& kind) {
    if (kind.Class == KindClass::Derived)
        Game.Discovery.FoundFlags[static_cast<std::size_t>(kind.CatalogueIndex)] = 1;
}

void ClearFoundState() {
    Game.Discovery.FoundFlags.fill(0);
    FoundCount = 0;
}
