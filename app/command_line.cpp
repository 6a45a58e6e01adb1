#include "app/command_line.h"

#include "platform/data_folder.h"

#ifndef VANTORIA_VERSION
#define VANTORIA_VERSION "unknown"
#endif

namespace {

CommandLine Wrong(std::string what) {
    CommandLine c;
    c.Action = CommandAction::Error;
    c.Error = std::move(what);
    return c;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else if (a == "--window" || a == "--fullscreen") {
            const int windowed = a == "--window" ? 1 : 0;
            if (c.Windowed != -1 && c.Windowed != windowed) {
                return Wrong("--window and --fullscreen exclude each other");
            }
            c.Windowed = windowed;
        } else if (a == "--data-folder") {
            c.DataFolder = true;
        } else if (a == "--language" || a.rfind("--language=", 0) == 0) {
            std::string value;
            if (a == "--language") {
                if (i + 1 >= args.size()) return Wrong("--language needs en or de");
                value = args[++i];
            } else {
                value = a.substr(std::string("--language=").size());
            }
            if (value == "en") {
                c.Language = "Eng";
            } else if (value == "de") {
                c.Language = "Ger";
            } else {
                return Wrong("unknown language '" + value + "' (en or de)");
            }
        } else {
            return Wrong("unknown option '" + a + "'");
        }
    }
    if (help) {
        c.Action = CommandAction::Help;
    } else if (version) {
        c.Action = CommandAction::Version;
    }
    return c;
}

std::string UsageText() {
    return std::string(
               "Usage: vantoria [OPTION]...\n"
               "A puzzle game: combine Fire, Water, Earth and Air into 40 new elements.\n"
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
               "--data-folder in ") +
           DataFolderShownName() + ".\n";
}

std::string VersionText() {
    return std::string("vantoria ") + VANTORIA_VERSION + "\n";
}
