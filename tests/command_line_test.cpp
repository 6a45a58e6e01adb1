// The command line as a player types it, and where --data-folder puts the profile.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace {

using Args = std::vector<std::string>;

// Runs argument lists, without the program name, through ParseCommandLine, then checks the error,
// usage and version texts and the folder that DataFolderPath derives from two environment-style
// values. Accepted and refused command lines have separate tables; a row of this type describes an
// accepted one, whose Error must be empty. In windowed, 1 asks for a window, 0 for full screen,
// and -1 means that neither was given, so the choice is left open.
struct Case {
    Args args;
    CommandAction action;
    int windowed;
    const char* language;
    bool dataFolder;
};

// Repeating an option is harmless, and the last --language wins. Between --help and --version the
// first one given decides the action, while display options before it are still recorded.
TEST(CommandLineTest, OptionsChooseTheDisplayTheLanguageAndTheDataFolder) {
    const Case cases[] = {
        {{}, CommandAction::Play, -1, "Ger", false},
        {{"--window"}, CommandAction::Play, 1, "Ger", false},
        {{"--fullscreen"}, CommandAction::Play, 0, "Ger", false},
        {{"--window", "--window"}, CommandAction::Play, 1, "Ger", false},
        {{"--language", "en"}, CommandAction::Play, -1, "Eng", false},
        {{"--language=en", "--fullscreen"}, CommandAction::Play, 0, "Eng", false},
        {{"--language", "de"}, CommandAction::Play, -1, "Ger", false},
        {{"--language", "en", "--language", "de"}, CommandAction::Play, -1, "Ger", false},
        {{"--data-folder", "--window"}, CommandAction::Play, 1, "Ger", true},
        {{"--help"}, CommandAction::Help, -1, "Ger", false},
        {{"-h"}, CommandAction::Help, -1, "Ger", false},
        {{"--window", "--help"}, CommandAction::Help, 1, "Ger", false},
        {{"--version"}, CommandAction::Version, -1, "Ger", false},
        {{"--help", "--version"}, CommandAction::Help, -1, "Ger", false},
        // GNU conventions: "--" ends the options, long options may be shortened.
        {{"--"}, CommandAction::Play, -1, "Ger", false},
        {{"--window", "--"}, CommandAction::Play, 1, "Ger", false},
        {{"--win", "--lang=en"}, CommandAction::Play, 1, "Eng", false},
        {{"--full", "--data"}, CommandAction::Play, 0, "Ger", true},
        {{"--vers"}, CommandAction::Version, -1, "Ger", false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        const CommandLine got = ParseCommandLine(c.args);
        EXPECT_EQ(got.Action, c.action) << shown;
        EXPECT_EQ(got.Windowed, c.windowed) << shown;
        EXPECT_EQ(got.Language, c.language) << shown;
        EXPECT_EQ(got.DataFolder, c.dataFolder) << shown;
        EXPECT_TRUE(got.Error.empty()) << shown;
    }
}

// An error anywhere outweighs what was understood before it, so --help followed by an unknown
// option is still refused. Values and option names are case-sensitive, opposite display options
// clash, and whatever follows "--" is an operand, which the game does not take. An empty argument
// is quoted as '' so that the message still shows something.
TEST(CommandLineTest, WhatIsNotUnderstoodIsAnErrorThatSaysWhat) {
    const struct {
        Args args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"board.pref"}, "board.pref"},
        {{"--help", "--frobnicate"}, "--frobnicate"},
        {{"--language"}, "--language"},
        {{"--language", "fr"}, "fr"},
        {{"--language=EN"}, "EN"},
        {{"--language="}, "''"},
        {{"--window", "--fullscreen"}, "--fullscreen"},
        {{"-window"}, "-window"},
        {{"--Window"}, "--Window"},
        {{""}, "''"},
        {{"--", "--help"}, "--help"},
        {{"--window", "--", "--fullscreen"}, "--fullscreen"},
        {{"--window=yes"}, "--window"},
        {{"-hx"}, "-x"},
        {{"--language", "en", "extra"}, "extra"},
    };
    for (const auto& c : cases) {
        const CommandLine got = ParseCommandLine(c.args);
        EXPECT_EQ(got.Action, CommandAction::Error) << c.mentions;
        EXPECT_NE(got.Error.find(c.mentions), std::string::npos) << got.Error;
    }
}

TEST(CommandLineTest, AnErrorIsOneLineAndWhereTheUsageIs) {
    // One refusal of each sort: an unknown option, a missing value and an unwanted operand.
    for (const Args& args : {Args{"--bogus"}, Args{"--language"}, Args{"--", "x"}}) {
        const CommandLine got = ParseCommandLine(args);
        ASSERT_EQ(got.Action, CommandAction::Error) << args.back();
        EXPECT_EQ(ErrorText(got),
                  "vantoria: " + got.Error + "\nTry 'vantoria --help' for more information.\n");
        EXPECT_EQ(got.Error.find('\n'), std::string::npos) << got.Error;
    }
    // A parse after an error starts afresh.
    EXPECT_EQ(ParseCommandLine({"--window"}).Windowed, 1);
}

// Looks for fragments only, so the usage text can be reworded freely as long as these names
// remain. The version text, by contrast, must match exactly, newline included.
TEST(CommandLineTest, UsageNamesEveryOptionTheKeysAndWhereTheProfileIs) {
    const std::string usage = UsageText();
    for (const char* text :
         {"--window", "--fullscreen", "--language", "--data-folder", "--help", "--version",
          "Alt+Enter", "F11", "F5", "Esc", "Zozevoro Profile.pref", "working directory"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
    // The data folder as this system places it.
    EXPECT_NE(usage.find(DataFolderShownName()), std::string::npos) << DataFolderShownName();
    EXPECT_EQ(VersionText(), "vantoria 1.0\n");
}

// Both values are passed in as arguments, so the test need not touch the real environment. An
// unset, empty or relative first value falls back to the home folder; if that is not absolute
// either, the result is empty, meaning no folder could be determined. A usable first value needs
// no home at all.
TEST(DataFolderTest, XdgDataHomeWhenAbsoluteElseTheHomesShareFolder) {
    const struct {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data", "/home/p", "/data/vantoria"},
        {nullptr, "/home/p", "/home/p/.local/share/vantoria"},
        {"", "/home/p", "/home/p/.local/share/vantoria"},
        {"relative/share", "/home/p", "/home/p/.local/share/vantoria"},
        {nullptr, nullptr, ""},
        {"", "not/absolute", ""},
        {"/data", nullptr, "/data/vantoria"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFolderPath(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
