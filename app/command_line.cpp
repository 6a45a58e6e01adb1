/*
 * Translates the arguments into a CommandLine value and builds the texts for errors, help and
 * version. The scan goes through getopt_long, whose position and error state are global, so the
 * parser resets them at the start and two scans must not overlap. The first mistake ends the scan
 * and returns a fresh Error result, dropping the options read so far. Printing and exit codes are
 * left to the caller.
 */
#include "app/command_line.h"

#include <getopt.h>

#include <string>

#include "game/catalogue.h"
#include "platform/data_folder.h"

#ifndef VANTORIA_VERSION
// Stands in when the build defines no version.
#define VANTORIA_VERSION "unknown"
#endif

namespace {

// The long options' codes, above every character, so that getopt's optopt tells them apart from
// an unknown short option.
enum Option : int {
    // Equal to the short option's character, so -h and --help arrive as the same code.
    kHelp = 'h',
    kWindow = 256,
    kFullScreen,
    kLanguage,
    kDataFolder,
    kVersion,
};

const option kOptions[] = {
    {"window", no_argument, nullptr, kWindow},
    {"fullscreen", no_argument, nullptr, kFullScreen},
    {"language", required_argument, nullptr, kLanguage},
    {"data-folder", no_argument, nullptr, kDataFolder},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

std::string NameOf(int code) {
    // The closing entry of the table has a null name and must be skipped before a string is built
    // from it. Code 257 gives "--fullscreen"; a code without an entry is shown as a short option.
    for (const option& o : kOptions) {
        if (o.name != nullptr && o.val == code) return std::string("--") + o.name;
    }
    return std::string("-") + static_cast<char>(code);
}

CommandLine Wrong(std::string what) {
    CommandLine c;
    c.Action = CommandAction::Error;
    c.Error = std::move(what);
    return c;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    // getopt wants a writable argv with the program's name first, ending in a null.
    std::vector<std::string> words{"vantoria"};
    // The list must be complete before pointers into it are taken: adding a word later could move
    // the strings and leave argv dangling.
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // The closing null is not counted as an argument.
    const int argc = static_cast<int>(argv.size()) - 1;

    CommandLine c;
    bool help = false;
    bool version = false;
    // A fresh scan every call ("+": stop at the first argument that is no option), and every
    // message is ours.
    optind = 0;
    opterr = 0;
    while (true) {
        // Remembers which argument is about to be read, for the error texts below. An optind of 0
        // asks getopt to start afresh, and it then begins at 1.
        const int previous = optind == 0 ? 1 : optind;
        const int code = getopt_long(argc, argv.data(), "+:h", kOptions, nullptr);
        if (code == -1) break;
        switch (code) {
            case kHelp:
                help = true;
                break;
            case kVersion:
                version = true;
                break;
            case kWindow:
            case kFullScreen: {
                const int windowed = code == kWindow ? 1 : 0;
                // Repeating the same choice is accepted; only the opposite one is an error. -1
                // means that neither has been given yet.
                if (c.Windowed != -1 && c.Windowed != windowed) {
                    return Wrong("--window and --fullscreen exclude each other");
                }
                c.Windowed = windowed;
                break;
            }
            case kDataFolder:
                c.DataFolder = true;
                break;
            case kLanguage: {
                // getopt leaves optarg pointing at the value, whether written as "--language de"
                // or "--language=de". If the option is repeated, the last value stays.
                const std::string value = optarg;
                if (value == "en") {
                    c.Language = "Eng";
                } else if (value == "de") {
                    c.Language = "Ger";
                } else {
                    return Wrong("unknown language '" + value + "' (en or de)");
                }
                break;
            }
            // The colon in the option string makes getopt report a missing value with this code
            // instead of the one for unknown options.
            case ':':
                return Wrong("option '" + NameOf(optopt) + "' needs a value (en or de)");
            default: {
                // The argument getopt stopped at: a long option unknown, ambiguous or given a value
                // it takes none of, or a cluster of short ones.
                const std::string given = argv[optind > previous ? optind - 1 : previous];
                // Codes from 256 up belong to known long options, so getopt recognised the name
                // and objected to the value, as in "--window=1".
                if (optopt >= kWindow) {
                    return Wrong("option '" + NameOf(optopt) + "' takes no value ('" + given +
                                 "')");
                }
                if (given.rfind("--", 0) == 0 || optopt == 0) {
                    return Wrong("unknown option '" + given + "'");
                }
                return Wrong("unknown option '-" + std::string(1, static_cast<char>(optopt)) +
                             "' (in '" + given + "')");
            }
        }
    }
    // The game takes no other arguments; "--" only ends the options.
    if (optind < argc) return Wrong("unexpected argument '" + std::string(argv[optind]) + "'");
    // Reached only when the whole line was valid, so a wrong option beats a request for help. When
    // both are asked for, help wins over version.
    if (help) {
        c.Action = CommandAction::Help;
    } else if (version) {
        c.Action = CommandAction::Version;
    }
    return c;
}

std::string ErrorText(const CommandLine& c) {
    return "vantoria: " + c.Error + "\nTry 'vantoria --help' for more information.\n";
}
std::string UsageText() {
    // std::to_string turns the sum into a std::string, which lets the literals after it be
    // appended with +.
    return "Usage: vantoria [OPTION]...\n"
           "A puzzle game: combine Fire, Water, Earth and Air into " +
           std::to_string(DerivedKindCount) +
           " new elements.\n"
           "\n"
           "Options:\n"
           "  --window          play in a window, without the start question\n"
           "  --fullscreen      play full screen, without the start question\n"
           "  --language LANG   en: English element names; de: German (the default)\n"
           "  --data-folder     keep the profile in the player's data folder (see below),\n"
           "                    made if missing\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n"
           "\n"
           "Keys:\n"
           "  right button      four new elements around the pointer\n"
           "  left button       pick up, drag, drop onto another element to combine\n"
           "  Ctrl at a drop    throw the element away\n"
           "  A                 the archive; Esc leaves it\n"
           "  S                 save the profile\n"
           "  key left of 1     element details\n"
           "  Alt+Enter, F11    switch between window and full screen\n"
           "  F5                open the full screen anew\n"
           "  Esc               save and quit\n"
           "\n"
           "The profile \"Zozevoro Profile.pref\" is kept in the working directory, or with\n"
           "--data-folder in " +
           DataFolderShownName() + ".\n";
}

std::string VersionText() {
    return std::string("vantoria ") + VANTORIA_VERSION + "\n";
}
