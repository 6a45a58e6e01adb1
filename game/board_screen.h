#pragma once
// The main play screen: buttons, board, panel, counter and pointer, one frame at a time.

#include <cstdint>

#include "game/board.h"

struct BoardScreenRun {
    std::int32_t Result = -1;  // -1 running, 0 quit, 1 open the archive
    ButtonPhase RightButtonPhase = ButtonPhase::Idle;
};

// One frame of the board screen.
void StepBoardScreen(BoardScreenRun& run);
// Runs frames until the player quits (0) or opens the archive (1).
std::int32_t RunBoardScreen();
