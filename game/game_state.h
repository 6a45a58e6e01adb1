#pragma once
// Everything of the game that changes while it runs, in one value. There are no timers or
// animation: a frame's picture and its next step follow from this value, the frame's input and the
// screen's own step state, so a frame that starts from the same three as the frame before can only
// draw and do the same again. Each concern keeps its names (BoardList, FoundCount, ...) as
// references into its part of the one global.

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "platform/ordered_list.h"

struct BoardState {
    OrderedList<BoardElement> List;
    bool Dragging = false;
    ButtonPhase LeftButtonPhase = ButtonPhase::Idle;
    HeldElementRecord HeldElement;
    HoverRecord HoverInfo;
    bool operator==(const BoardState&) const = default;
};

struct DiscoveryState {
    std::array<std::int32_t, kKindCount> FoundFlags{};  // by catalogue index
    std::int32_t FoundCount = 0;
    bool operator==(const DiscoveryState&) const = default;
};

struct ArchiveState {
    OrderedList<ArchiveEntry> Entries;
    OrderedList<ArchiveLabel> Labels;
    bool operator==(const ArchiveState&) const = default;
};

// What the player changes by playing, beside the board: the display mode and its pending reopen,
// the panel, the screen shown, the last element id given out.
struct SessionState {
    std::int32_t Windowed = kFullScreen;
    std::int32_t DisplayReopenPending = kNoReopen;
    std::int32_t NextElementId = 0;
    std::int32_t InfoPanelVisible = kPanelHidden;
    std::int32_t ScreenState = kBoardScreen;
    bool operator==(const SessionState&) const = default;
};

struct GameState {
    BoardState Board;
    DiscoveryState Discovery;
    ArchiveState Archive;
    SessionState Session;
    bool operator==(const GameState&) const = default;
};

extern GameState Game;

// A list as far as telling two states apart needs: its version stands for its elements.
struct ListStamp {
    std::uint64_t Version = 0;
    std::ptrdiff_t Current = -1;
    bool operator==(const ListStamp&) const = default;
};

// The game state without its lists' elements: equal stamps mean equal states, and a stamp costs
// the same whatever the board holds.
struct GameStamp {
    ListStamp Board;
    bool Dragging = false;
    ButtonPhase LeftButtonPhase = ButtonPhase::Idle;
    HeldElementRecord HeldElement;
    HoverRecord HoverInfo;
    DiscoveryState Discovery;
    ListStamp ArchiveEntries;
    ListStamp ArchiveLabels;
    SessionState Session;
    bool operator==(const GameStamp&) const = default;
};

GameStamp StampOf(const GameState& state);
