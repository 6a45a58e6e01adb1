#pragma once
// The archive: every derived kind in its slot, with the recipes of those found.

#include <cstdint>

struct ArchiveScreenRun {
    std::int32_t Result = -1;  // -1 running, 0 back to the board
};

void StepArchiveScreen(ArchiveScreenRun& run);
std::int32_t RunArchiveScreen();
