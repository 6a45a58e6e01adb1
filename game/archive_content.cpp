/*
 * Fills the two lists behind the archive screen, pictures in ArchiveEntries and names in
 * ArchiveLabels, and works out where each slot lies. Positions all start from ArchiveSlotPlace, so
 * pictures, names and signs move together when the grid changes. BuildArchiveLayout places the
 * derived kinds themselves, and ShowRecipe adds a recipe's ingredients beside them. Both only
 * append, so repeating a call leaves duplicates.
 */
#include "game/archive_content.h"

#include "game/recipes.h"

void AddArchiveEntry(const std::string& name, std::int32_t sprite2D, std::int32_t sprite3D,
                     std::int32_t x, std::int32_t y) {
    ListAppend(ArchiveEntries, ArchiveEntry{name, sprite2D, sprite3D, x, y});
}

void AddArchiveLabel(const std::string& name, std::int32_t x, std::int32_t y) {
    ListAppend(ArchiveLabels, ArchiveLabel{name, x, y});
}

ArchivePlace ArchiveSlotPlace(int slot, int slotCount) {
    const ArchiveGrid grid = ArchiveGridFor(slotCount);
    // Slots count from 1 and run down a column first, so one is taken off before dividing. With
    // ten rows, slot 14 gives column index 1 and row index 3, so column 2, row 4, at X 230 and Y
    // 210.
    const int column = (slot - 1) / grid.Rows;
    const int row = (slot - 1) % grid.Rows;
    return {column + 1, row + 1, {40 + 190 * column, kArchiveFirstRowTop + grid.RowStep * row}};
}

Point ArchiveSlotPosition(int slot, int slotCount) {
    return ArchiveSlotPlace(slot, slotCount).At;
}

ArchiveSigns ArchiveSignsOf(int slot, int slotCount) {
    const ArchivePlace place = ArchiveSlotPlace(slot, slotCount);
    // The row count decides where the lower half begins: with ten rows, slot 5 puts its plus at X
    // 144 and slot 6 at 148.
    const int rows = ArchiveGridFor(slotCount).Rows;
    // The first column's lower half and the first row sit slightly apart from the rest; the
    // grid has always looked this way.
    const int plusOffset = place.Column == 1 && place.Row > rows / 2 ? 108 : 104;
    const int top = place.At.Y + (place.Row == 1 ? 5 : 6);
    return {place.At.X + 48, place.At.X + plusOffset, top};
}

void BuildArchiveLayout() {
    const std::int32_t s = IconSize;
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        const Point at = ArchiveSlotPosition(kind->ArchiveSlot);
        AddArchiveEntry(std::string(kind->Key), kind->Sprite2D(), kind->Sprite3D(), at.X, at.Y);
    }
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        const Point at = ArchiveSlotPosition(kind->ArchiveSlot);
        AddArchiveLabel(std::string(kind->Key), at.X + s / 2, at.Y + 30);
    }
}

void ShowRecipe(const ElementKind& derived) {
    const Recipe* recipe = RecipeFor(derived);
    if (recipe == nullptr) return;
    const ElementKind* first = FindKind(recipe->First);
    const ElementKind* second = FindKind(recipe->Second);
    const Point at = ArchiveSlotPosition(derived.ArchiveSlot);
    const std::int32_t s = IconSize;
    AddArchiveEntry(std::string(first->Key), first->Sprite2D(), first->Sprite3D(), at.X + 60, at.Y);
    AddArchiveEntry(std::string(second->Key), second->Sprite2D(), second->Sprite3D(), at.X + 120,
                    at.Y);
    AddArchiveLabel(std::string(first->Key), at.X + 60 + s / 2, at.Y + 30);
    AddArchiveLabel(std::string(second->Key), at.X + 120 + s / 2, at.Y + 30);
}
