#pragma once
// The player's progress between runs.

#include <string_view>

inline constexpr std::string_view kProfileFileName = "Zozevoro Profile.pref";

// Restores found flags (with their archive recipes), FoundCount, the board and NextElementId.
void LoadProfile();
// Writes the whole progress over the previous file. On failure the previous file stays as it was,
// the player is told, and false is returned.
bool SaveProfile();
// Takes the profile file for this game: two games saving into one profile would overwrite each
// other's progress. False (after telling the player) when another running game has it.
bool ClaimProfile();
