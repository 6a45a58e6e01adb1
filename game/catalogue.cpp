#include "game/catalogue.h"

#include <algorithm>

namespace {

struct KindRow {
    std::string_view key;
    std::string_view german;
    int archiveSlot;
};

// In catalogue order; the English name of every kind is its key.
constexpr std::array<KindRow, kKindCount> kRows = {{
    {"Fire", "Feuer", 0},           {"Water", "Wasser", 0},       {"Earth", "Erde", 0},
    {"Air", "Luft", 0},             {"Lava", "Lava", 15},         {"Ocean", "Meer", 19},
    {"Wind", "Wind", 37},           {"Swamp", "Sumpf", 34},       {"Dust", "Staub", 31},
    {"Cloud", "Wolke", 38},         {"Heaven", "Himmel", 12},     {"Rain", "Regen", 24},
    {"Plant", "Pflanze", 21},       {"Spore", "Spore", 30},       {"Steam", "Dampf", 6},
    {"Life", "Leben", 16},          {"Stone", "Stein", 32},       {"Peat", "Torf", 36},
    {"Pressure", "Druck", 7},       {"Lightning", "Blitz", 5},    {"Tempest", "Gewitter", 9},
    {"Storm", "Sturm", 33},         {"Carbon", "Kohle", 13},      {"Anthracite", "Anthrazit", 2},
    {"Grub", "Larve", 14},          {"Amphibian", "Amphibie", 1}, {"Inchworm", "Raupe", 23},
    {"Butterfly", "Schmetterling", 29}, {"Mineral", "Mineral", 20}, {"Gold", "Gold", 11},
    {"Explosion", "Explosion", 8},  {"Sand", "Sand", 26},         {"Glass", "Glas", 10},
    {"Sandstorm", "Sandsturm", 27}, {"Quartz", "Quarz", 22},      {"Bacteria", "Bakterie", 3},
    {"Desert", "Wüste", 40},        {"Semen", "Samen", 25},       {"Tree", "Baum", 4},
    {"Hourglass", "Sanduhr", 28},   {"Clay", "Ton", 35},          {"Loam", "Lehm", 17},
    {"Forest", "Wald", 39},         {"Mudbrick", "Lehmziegel", 18},
}};

constexpr std::array<ElementKind, kKindCount> MakeCatalogue() {
    std::array<ElementKind, kKindCount> kinds{};
    for (int i = 0; i < kKindCount; ++i) {
        const KindRow& row = kRows[static_cast<std::size_t>(i)];
        kinds[static_cast<std::size_t>(i)] = ElementKind{
            i, row.key, row.german, row.key,
            i < kBaseKindCount ? KindClass::Base : KindClass::Derived, 28 + 5 * i, row.archiveSlot};
    }
    return kinds;
}

constexpr std::array<ElementKind, kKindCount> kCatalogue = MakeCatalogue();

std::array<std::int32_t, kKindCount> foundFlags{};

}  // namespace

std::int32_t FoundCount = 0;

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
    return foundFlags[static_cast<std::size_t>(kind.CatalogueIndex)];
}

void MarkFound(const ElementKind& kind) {
    if (kind.Class == KindClass::Derived) foundFlags[static_cast<std::size_t>(kind.CatalogueIndex)] = 1;
}

void ClearFoundState() {
    foundFlags.fill(0);
    FoundCount = 0;
}
