#pragma once
// Start-up, the screen loop and the end of the program.

#include <string>

#include "app/command_line.h"

// The settings, layout, game defaults, hover state and language texts, in start-up order;
// Language starts as given ("Ger" or "Eng").
void SetSettingsAndDefaults(const std::string& language = "Ger");
// Start-up up to the question window-or-full-screen: the platform, the lists, input and renderers,
// fonts, settings, defaults and texts. 0 when the platform cannot start at all.
int PrepareGame(const std::string& language = "Ger");
// Start-up once the display is open: the sprite set, the pointer, the archive layout and,
// when asked, the profile.
void CompleteStartUp(bool loadProfile);
// The whole program: start-up (asking window or full screen unless the command line chose), the
// screens, the final save. Returns the exit code.
int RunGame(const CommandLine& options = CommandLine{});
