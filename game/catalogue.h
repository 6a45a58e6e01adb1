#pragma once
// The element kinds, made from the rows of the kind table, and the found state of the derived
// ones.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/kind_table.h"

// The rows the game is built with: its own table, unless the build names a header that lists
// others as kKindTable (the test of an added kind builds the whole game with one row more).
#ifdef VANTORIA_KIND_TABLE
#include VANTORIA_KIND_TABLE
#else
inline constexpr std::span<const KindRow> kKindTable = kGameKindTable;
#endif

enum class KindClass { Base, Derived };

struct ElementKind {
    int CatalogueIndex;
    std::string_view Key;  // compared exactly, case-sensitive
    std::string_view GermanName;
    std::string_view EnglishName;
    KindClass Class;
    int SpriteBase;   // 28 + 5 * CatalogueIndex
    int ArchiveSlot;  // 1..DerivedKindCount for derived kinds, 0 for base kinds

    int IconImage() const { return SpriteBase; }
    int Sprite2D() const { return SpriteBase + 1; }
    int Sprite3D() const { return SpriteBase + 2; }
    int FramedSprite2D() const { return SpriteBase + 3; }
    int FramedSprite3D() const { return SpriteBase + 4; }
    // The profile key of the found flag, e.g. "ElementFoundSteam"; empty for base kinds.
    std::string FoundKey() const;
};

// Counted from the rows: a base kind is one that no recipe makes.
constexpr int kKindCount = static_cast<int>(kKindTable.size());
constexpr int kBaseKindCount = static_cast<int>(std::count_if(
    kKindTable.begin(), kKindTable.end(), [](const KindRow& row) { return row.First.empty(); }));
constexpr std::int32_t DerivedKindCount = kKindCount - kBaseKindCount;

const std::array<ElementKind, kKindCount>& Catalogue();
// The kind with exactly this key, or nullptr.
const ElementKind* FindKind(std::string_view key);
// The derived kinds in archive-slot order, slot 1 first.
const std::array<const ElementKind*, DerivedKindCount>& DerivedKindsBySlot();

// Found state: one flag per derived kind and the counter, which is stored on its own and only
// raised here, never recounted from the flags.
extern std::int32_t& FoundCount;  // part of the one game state (game/game_state.h)
std::int32_t FoundFlag(const ElementKind& kind);
void MarkFound(const ElementKind& kind);
void ClearFoundState();
