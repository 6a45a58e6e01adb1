#pragma once
// Settings fixed at start-up and the game state shared by the screens.

#include <cstdint>
#include <string>

struct Point {
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const Point&) const = default;
};

// Values of Windowed.
inline constexpr std::int32_t kFullScreen = 0;
inline constexpr std::int32_t kInWindow = 1;
// Values of DisplayReopenPending.
inline constexpr std::int32_t kNoReopen = 0;
inline constexpr std::int32_t kReopenAsked = 1;
// Values of InfoPanelVisible.
inline constexpr std::int32_t kPanelHidden = 0;
inline constexpr std::int32_t kPanelShown = 1;
// Values of ScreenState.
inline constexpr std::int32_t kBoardScreen = 1;
inline constexpr std::int32_t kArchiveScreen = 2;

// Display settings.
extern std::int32_t DisplayWidth;
extern std::int32_t DisplayHeight;
extern std::int32_t DisplayDepth;
extern std::string GameTitle;
// Parts of the one game state (game/game_state.h).
extern std::int32_t& Windowed;
extern std::int32_t& DisplayReopenPending;

// Pointer settings.
extern std::int32_t PointerSize;
extern std::int32_t PointerStartX;
extern std::int32_t PointerStartY;

// Sprite and board settings.
extern std::int32_t IconSize;
extern std::string SpawnPattern;

// Layout positions (top-left corners).
extern Point QuitButtonPos;
extern Point ArchiveButtonPos;
extern Point TrashPos;
extern Point ArchiveCloseButtonPos;
extern Point PanelPos;
extern Point PanelSize;

// Game state: the language is fixed at start-up; the rest are parts of the one game state.
extern std::string Language;
extern std::int32_t& NextElementId;
extern std::int32_t& InfoPanelVisible;
extern std::int32_t& ScreenState;

void CreateGlobalLists();
void SetDisplaySettings();
void SetPointerSettings();
void SetSpriteSettings();
void ComputeLayout();
void SetGameDefaults();
void ClearHoverState();
