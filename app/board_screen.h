#pragma once
// The main play screen: buttons, board, panel, counter and pointer, one frame at a time.

#include <cstdint>

#include "game/board.h"

// Results of the board screen.
inline constexpr std::int32_t kBoardRunning = -1;
inline constexpr std::int32_t kBoardQuit = 0;
inline constexpr std::int32_t kBoardOpenArchive = 1;

struct BoardScreenRun {
    std::int32_t Result = kBoardRunning;
    ButtonPhase RightButtonPhase = ButtonPhase::Idle;
};

// One frame of the board screen.
void StepBoardScreen(BoardScreenRun& run);
// Runs frames until the player quits or opens the archive.
std::int32_t RunBoardScreen();
