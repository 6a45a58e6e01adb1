#pragma once
// The archive: every derived kind in its slot, with the recipes of those found.

#include <cstdint>

// Results of the archive screen.
inline constexpr std::int32_t kArchiveRunning = -1;
inline constexpr std::int32_t kArchiveBack = 0;

struct ArchiveScreenRun {
    std::int32_t Result = kArchiveRunning;
};

void StepArchiveScreen(ArchiveScreenRun& run);
std::int32_t RunArchiveScreen();
