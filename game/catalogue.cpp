/*
 * Turns the rows of the kind table into a constant catalogue at compile time, then answers lookups
 * by key or archive slot and keeps track of which kinds are found. The static assertions vet the
 * table, because the code after them relies on its order and its complete slots without testing
 * again. Only the found flags and FoundCount, which live in the shared game state, change at run
 * time.
 */
#include "game/catalogue.h"

#include <algorithm>

#include "game/game_state.h"
#include "game/sprite_numbers.h"

namespace {

// What a new row can get wrong is caught here, when the game is built.
constexpr bool BaseKindsComeFirst() {
    // SpawnBaseElements takes the first kBaseKindCount catalogue entries as the base kinds, and
    // PairsAreUnique starts right after them, so a base row further down would mislead both.
    for (int i = 0; i < kKindCount; ++i) {
        const bool base = kKindTable[static_cast<std::size_t>(i)].First.empty();
        if (base != (i < kBaseKindCount)) return false;
    }
    return true;
}

constexpr bool IsKey(std::string_view key) {
    return std::any_of(kKindTable.begin(), kKindTable.end(),
                       [key](const KindRow& row) { return row.Key == key; });
}

constexpr bool KeysAreUnique() {
    for (std::size_t i = 0; i < kKindTable.size(); ++i) {
        for (std::size_t j = i + 1; j < kKindTable.size(); ++j) {
            if (kKindTable[i].Key == kKindTable[j].Key) return false;
        }
    }
    return true;
}

constexpr bool EachSlotOnce() {
    for (int slot = 1; slot <= DerivedKindCount; ++slot) {
        // DerivedKindsBySlot has one place per slot and BuildArchiveLayout follows every pointer
        // in it: a missing slot would leave a null there, and a doubled one would overwrite a
        // kind.
        if (std::count_if(kKindTable.begin(), kKindTable.end(),
                          [slot](const KindRow& row) { return row.ArchiveSlot == slot; }) != 1)
            return false;
    }
    return std::all_of(kKindTable.begin(), kKindTable.end(), [](const KindRow& row) {
        return row.First.empty() ? row.ArchiveSlot == 0
                                 : row.ArchiveSlot >= 1 && row.ArchiveSlot <= DerivedKindCount;
    });
}

constexpr bool IngredientsAreKinds() {
    return std::all_of(kKindTable.begin(), kKindTable.end(), [](const KindRow& row) {
        // A base row must leave both ingredients empty; a derived row needs two known keys, which
        // may be the same.
        return row.First.empty() ? row.Second.empty() : IsKey(row.First) && IsKey(row.Second);
    });
}

constexpr bool SamePair(const KindRow& a, const KindRow& b) {
    return (a.First == b.First && a.Second == b.Second) ||
           (a.First == b.Second && a.Second == b.First);
}

constexpr bool PairsAreUnique() {
    // Base rows are skipped because their empty ingredients would all match one another.
    for (std::size_t i = kBaseKindCount; i < kKindTable.size(); ++i) {
        for (std::size_t j = i + 1; j < kKindTable.size(); ++j) {
            if (SamePair(kKindTable[i], kKindTable[j])) return false;
        }
    }
    return true;
}

static_assert(BaseKindsComeFirst(), "base kinds (no recipe) lead the kind table");
static_assert(KeysAreUnique(), "two rows of the kind table share a key");
static_assert(EachSlotOnce(),
              "the derived kinds take the archive slots 1..DerivedKindCount, each once");
static_assert(IngredientsAreKinds(), "a recipe names a key that is no kind");
static_assert(PairsAreUnique(), "two recipes use the same pair of kinds");
// The kinds' sprite numbers, 28 + 5 * index up to the last kind's framed quad, stay below the
// backdrop's.
static_assert(28 + 5 * kKindCount <= kBackdropSurface,
              "the kinds' sprite numbers reach the backdrop's");

constexpr std::array<ElementKind, kKindCount> MakeCatalogue() {
    std::array<ElementKind, kKindCount> kinds{};
    // Each kind takes five consecutive sprite numbers: index 2 starts at 38 and ends with its
    // framed 3D quad at 42, just before index 3 at 43.
    for (int i = 0; i < kKindCount; ++i) {
        const KindRow& row = kKindTable[static_cast<std::size_t>(i)];
        // The English name of every kind is its key.
        kinds[static_cast<std::size_t>(i)] =
            ElementKind{i,
                        row.Key,
                        row.GermanName,
                        row.Key,
                        row.First.empty() ? KindClass::Base : KindClass::Derived,
                        28 + 5 * i,
                        row.ArchiveSlot};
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
                // Slot 1 goes to index 0. The class test above matters here, since a base kind's
                // slot 0 would give index -1.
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
    // Base kinds are passed over, and marking a kind again changes nothing. FoundCount is not
    // touched here.
    if (kind.Class == KindClass::Derived)
        Game.Discovery.FoundFlags[static_cast<std::size_t>(kind.CatalogueIndex)] = 1;
}

void ClearFoundState() {
    // Flags and counter are stored apart, so they are reset together to keep the count in step
    // with the flags.
    Game.Discovery.FoundFlags.fill(0);
    FoundCount = 0;
}
