#pragma once
// The 44 element kinds and the found state of the 40 derived ones.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class KindClass { Base, Derived };

struct ElementKind {
    int CatalogueIndex;
    std::string_view Key;  // compared exactly, case-sensitive
    std::string_view GermanName;
    std::string_view EnglishName;
    KindClass Class;
    int SpriteBase;   // 28 + 5 * CatalogueIndex
    int ArchiveSlot;  // 1..40 for derived kinds, 0 for base kinds

    int IconImage() const { return SpriteBase; }
    int Sprite2D() const { return SpriteBase + 1; }
    int Sprite3D() const { return SpriteBase + 2; }
    int FramedSprite2D() const { return SpriteBase + 3; }
    int FramedSprite3D() const { return SpriteBase + 4; }
    // The profile key of the found flag, e.g. "ElementFoundSteam"; empty for base kinds.
    std::string FoundKey() const;
};

constexpr int kKindCount = 44;
constexpr int kBaseKindCount = 4;
constexpr std::int32_t DerivedKindCount = 40;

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
