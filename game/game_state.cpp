#include "game/game_state.h"

#include "game/settings.h"

GameState Game;

// The concerns' own names for their parts of the one value.
OrderedList<BoardElement>& BoardList = Game.Board.List;
bool& Dragging = Game.Board.Dragging;
ButtonPhase& LeftButtonPhase = Game.Board.LeftButtonPhase;
HeldElementRecord& HeldElement = Game.Board.HeldElement;
HoverRecord& HoverInfo = Game.Board.HoverInfo;

std::int32_t& FoundCount = Game.Discovery.FoundCount;

OrderedList<ArchiveEntry>& ArchiveEntries = Game.Archive.Entries;
OrderedList<ArchiveLabel>& ArchiveLabels = Game.Archive.Labels;

std::int32_t& Windowed = Game.Session.Windowed;
std::int32_t& DisplayReopenPending = Game.Session.DisplayReopenPending;
std::int32_t& NextElementId = Game.Session.NextElementId;
std::int32_t& InfoPanelVisible = Game.Session.InfoPanelVisible;
std::int32_t& ScreenState = Game.Session.ScreenState;

namespace {

template <typename T>
ListStamp StampOf(const OrderedList<T>& list) {
    return ListStamp{list.Version(), ListPosition(list)};
}

}  // namespace

GameStamp StampOf(const GameState& state) {
    // Every part is named: a part added to the state does not compile here until the stamp has it.
    const auto& [board, discovery, archive, session] = state;
    const auto& [list, dragging, phase, held, hover] = board;
    const auto& [entries, labels] = archive;
    return GameStamp{StampOf(list), dragging,         phase,           held,   hover,
                     discovery,     StampOf(entries), StampOf(labels), session};
}
