#pragma once
// The game's element kinds, one row each, with the recipe that makes a derived kind. Everything
// else about a kind follows from its row: its catalogue index is its place in the table, its
// sprite numbers follow from that index, its English name is its key, and the counts of kinds
// are counted here.

#include <string_view>

struct KindRow {
    std::string_view Key;
    std::string_view GermanName;
    int ArchiveSlot;  // 0 for a base kind
    // The recipe's two ingredients, the first shown on the left in the archive; none for a base
    // kind.
    std::string_view First = {};
    std::string_view Second = {};
};

// Base kinds first.
// clang-format off
inline constexpr KindRow kGameKindTable[] = {
    // key          German name      slot  first        second         index
    {"Fire",        "Feuer",          0},                                // 0
    {"Water",       "Wasser",         0},                                // 1
    {"Earth",       "Erde",           0},                                // 2
    {"Air",         "Luft",           0},                                // 3
    {"Lava",        "Lava",          15,   "Fire",      "Earth"},        // 4
    {"Ocean",       "Meer",          19,   "Water",     "Water"},        // 5
    {"Wind",        "Wind",          37,   "Air",       "Air"},          // 6
    {"Swamp",       "Sumpf",         34,   "Water",     "Earth"},        // 7
    {"Dust",        "Staub",         31,   "Earth",     "Wind"},         // 8
    {"Cloud",       "Wolke",         38,   "Water",     "Air"},          // 9
    {"Heaven",      "Himmel",        12,   "Cloud",     "Cloud"},        // 10
    {"Rain",        "Regen",         24,   "Water",     "Cloud"},        // 11
    {"Plant",       "Pflanze",       21,   "Earth",     "Rain"},         // 12
    {"Spore",       "Spore",         30,   "Air",       "Plant"},        // 13
    {"Steam",       "Dampf",          6,   "Fire",      "Water"},        // 14
    {"Life",        "Leben",         16,   "Water",     "Spore"},        // 15
    {"Stone",       "Stein",         32,   "Water",     "Lava"},         // 16
    {"Peat",        "Torf",          36,   "Plant",     "Swamp"},        // 17
    {"Pressure",    "Druck",          7,   "Earth",     "Earth"},        // 18
    {"Lightning",   "Blitz",          5,   "Earth",     "Cloud"},        // 19
    {"Tempest",     "Gewitter",       9,   "Wind",      "Rain"},         // 20
    {"Storm",       "Sturm",         33,   "Wind",      "Pressure"},     // 21
    {"Carbon",      "Kohle",         13,   "Peat",      "Pressure"},     // 22
    {"Anthracite",  "Anthrazit",      2,   "Pressure",  "Carbon"},       // 23
    {"Grub",        "Larve",         14,   "Water",     "Life"},         // 24
    {"Amphibian",   "Amphibie",       1,   "Water",     "Grub"},         // 25
    {"Inchworm",    "Raupe",         23,   "Plant",     "Grub"},         // 26
    {"Butterfly",   "Schmetterling", 29,   "Plant",     "Inchworm"},     // 27
    {"Mineral",     "Mineral",       20,   "Air",       "Lava"},         // 28
    {"Gold",        "Gold",          11,   "Ocean",     "Mineral"},      // 29
    {"Explosion",   "Explosion",      8,   "Fire",      "Pressure"},     // 30
    {"Sand",        "Sand",          26,   "Water",     "Stone"},        // 31
    {"Glass",       "Glas",          10,   "Fire",      "Sand"},         // 32
    {"Sandstorm",   "Sandsturm",     27,   "Sand",      "Storm"},        // 33
    {"Quartz",      "Quarz",         22,   "Air",       "Sand"},         // 34
    {"Bacteria",    "Bakterie",       3,   "Swamp",     "Life"},         // 35
    {"Desert",      "Wüste",         40,   "Sand",      "Sand"},         // 36
    {"Semen",       "Samen",         25,   "Spore",     "Life"},         // 37
    {"Tree",        "Baum",           4,   "Earth",     "Semen"},        // 38
    {"Hourglass",   "Sanduhr",       28,   "Glass",     "Sand"},         // 39
    {"Clay",        "Ton",           35,   "Water",     "Mineral"},      // 40
    {"Loam",        "Lehm",          17,   "Sand",      "Clay"},         // 41
    {"Forest",      "Wald",          39,   "Tree",      "Tree"},         // 42
    {"Mudbrick",    "Lehmziegel",    18,   "Loam",      "Sand"},         // 43
};
// clang-format on
