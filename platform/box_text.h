#pragma once
// The message box's text as every backend tells it on stderr, where a player who cannot see a box
// (or never could) still finds it. Internal to the platform library.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <string>

namespace platform_internal {

// The game writes line breaks as carriage returns: each becomes a "\n".
std::string WithLineBreaks(const std::string& text);
// The box's text laid out for stderr: its first line after the program's name, the others
// indented under it, empty ones left out, each ended by "\n". "\r", "\n" and "\r\n" are breaks.
std::string BoxTextForStderr(const std::string& text);
// Writes that layout to stderr.
void TellStderr(const std::string& text);
// Says on stderr why no box could be shown; the answer of a box nobody saw (kAnswerNone).
int AnswerWithoutBox(const std::string& why);

}  // namespace platform_internal
