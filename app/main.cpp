/*
 * Turns the parsed command line into output or a game, and into the exit code: 0 after help or
 * version, 2 for wrong arguments, 1 when the data folder cannot be entered, otherwise whatever
 * RunGame returns. Only the Play action gets past the switch.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/data_folder.h"

int main(int argc, char** argv) {
    // The program's name is left out because ParseCommandLine puts its own in front.
    const CommandLine options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.Action) {
        case CommandAction::Help:
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        case CommandAction::Version:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandAction::Error:
            std::fputs(ErrorText(options).c_str(), stderr);
            return 2;
        case CommandAction::Play:
            break;
    }
    // Before anything can read or write the profile, which lives in the working directory.
    if (options.DataFolder) {
        const std::string failure = EnterDataFolder(DataFolderFromEnvironment());
        if (!failure.empty()) {
            std::fprintf(stderr, "vantoria: %s\n", failure.c_str());
            return 1;
        }
    }
    return RunGame(options);
}
