#pragma once
// The player's data folder for --data-folder: where it is, and making it the working directory
// before anything reads or writes the profile.

#include <string>

// Where the folder is on a system of the XDG base directories (Linux): $XDG_DATA_HOME/vantoria when
// that is an absolute path, else <home>/.local/share/vantoria; empty when home is no absolute path
// either. Pure: the values are passed in (null for unset).
std::string DataFolderPath(const char* xdgDataHome, const char* home);

// The folder as this system places it: on Linux DataFolderPath from this process's environment,
// with the user's home from the password database when HOME is unusable; on Windows
// %APPDATA%\Vantoria. Empty when the system names no such place.
std::string DataFolderFromEnvironment();

// How the player is told where that is (in --help).
std::string DataFolderShownName();

// Makes the folder if it is missing, with every missing parent, each private to the player, and
// changes the working directory to it. Empty on success, else what went wrong, for the player.
std::string EnterDataFolder(const std::string& folder);
