#pragma once
// The player's data folder for --data-folder: where it is, and making it the working directory
// before anything reads or writes the profile.

#include <string>

// $XDG_DATA_HOME/vantoria when that is an absolute path, else <home>/.local/share/vantoria; empty
// when home is no absolute path either. Pure: the values are passed in (null for unset).
std::string DataFolderPath(const char* xdgDataHome, const char* home);

// The same from this process's environment, with the user's home from the password database
// when HOME is unusable.
std::string DataFolderFromEnvironment();

// Makes the folder if it is missing, with every missing parent, each with mode 0700, and changes
// the working directory to it. Empty on success, else what went wrong, for the player.
std::string EnterDataFolder(const std::string& folder);
