#pragma once
// What the archive grid shows besides its signs: the placed pictures and names.

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/catalogue.h"
#include "game/settings.h"
#include "platform/ordered_list.h"

struct ArchiveEntry {
    std::string Name;  // kind key
    std::int32_t Sprite2D;
    std::int32_t Sprite3D;
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const ArchiveEntry&) const = default;
};

struct ArchiveLabel {
    std::string Name;  // kind key; drawn as its display name
    std::int32_t X;    // horizontal centre
    std::int32_t Y;    // top
    bool operator==(const ArchiveLabel&) const = default;
};

// Parts of the one game state (game/game_state.h).
extern OrderedList<ArchiveEntry>& ArchiveEntries;
extern OrderedList<ArchiveLabel>& ArchiveLabels;

void AddArchiveEntry(const std::string& name, std::int32_t sprite2D, std::int32_t sprite3D,
                     std::int32_t x, std::int32_t y);
void AddArchiveLabel(const std::string& name, std::int32_t x, std::int32_t y);

// The archive grid for a number of slots, slot 1 at the top of the first column and on down.
// Four columns of plates fill the backdrop's width, so columns of ten hold forty slots at the
// rows' own spacing; a longer list keeps the four columns and deepens them, the rows closing up
// so that the lowest row's names stay on the backdrop.
struct ArchiveGrid {
    int Rows;     // slots per column
    int RowStep;  // from one row's top to the next
};

inline constexpr int kArchiveColumns = 4;
inline constexpr int kArchiveFirstRowTop = 60;
// The lowest row's names, 30 below its top and some 14 high, end above the backdrop's lower
// rim at 580.
inline constexpr int kArchiveLowestRowTop = 530;
// Rows any closer would lay the slot plates (40 pixels high) over each other.
inline constexpr int kArchiveLeastRowStep = 42;

constexpr ArchiveGrid ArchiveGridFor(int slotCount) {
    const int rows = std::max(10, (slotCount + kArchiveColumns - 1) / kArchiveColumns);
    if (rows == 10) return {10, 50};
    return {rows, (kArchiveLowestRowTop - kArchiveFirstRowTop) / (rows - 1)};
}

static_assert(ArchiveGridFor(DerivedKindCount).RowStep >= kArchiveLeastRowStep,
              "more derived kinds than the archive screen has room for");

// Where a slot lies in the grid of slotCount slots: column and row from 1, and the top-left
// corner of the slot's own picture.
struct ArchivePlace {
    int Column;
    int Row;
    Point At;
};
ArchivePlace ArchiveSlotPlace(int slot, int slotCount = DerivedKindCount);
Point ArchiveSlotPosition(int slot, int slotCount = DerivedKindCount);

// Where the archive screen draws a slot's "=" and "+": their centres, and the top both share.
struct ArchiveSigns {
    int EqualsX;
    int PlusX;
    int Top;
};
ArchiveSigns ArchiveSignsOf(int slot, int slotCount = DerivedKindCount);

// Every slot's own picture, then every slot's own name.
void BuildArchiveLayout();
// Adds the two ingredient pictures and names of the derived kind's recipe to its slot.
void ShowRecipe(const ElementKind& derived);
