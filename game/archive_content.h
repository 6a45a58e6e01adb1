#pragma once
// What the archive grid shows besides its signs: the placed pictures and names.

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

// Top-left of archive slot 1..40: four columns of ten.
Point ArchiveSlotPosition(int slot);

// Every slot's own picture, then every slot's own name.
void BuildArchiveLayout();
// Adds the two ingredient pictures and names of the derived kind's recipe to its slot.
void ShowRecipe(const ElementKind& derived);
