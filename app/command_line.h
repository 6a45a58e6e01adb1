#pragma once
// The command line: the arguments in, what to do out, and the usage text. Touches nothing.

#include <string>
#include <vector>

enum class CommandAction {
    Play,     // start the game
    Help,     // print the usage to stdout, exit 0
    Version,  // print the version to stdout, exit 0
    Error,    // print the error and a pointer to --help to stderr, exit 2
};

struct CommandLine {
    CommandAction Action = CommandAction::Play;
    int Windowed = -1;  // -1: ask at start; 1 window; 0 full screen
    std::string Language = "Ger";
    bool DataFolder = false;  // keep the profile in the player's data folder
    std::string Error;        // what was wrong, for CommandAction::Error
};

// The arguments after the program's name, read as GNU programs read them: long options may be
// shortened while they stay unambiguous, "--" ends the options, and the game takes no other
// argument.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// For CommandAction::Error: the error in one line, then where to find the usage.
std::string ErrorText(const CommandLine& commandLine);

std::string UsageText();
std::string VersionText();
