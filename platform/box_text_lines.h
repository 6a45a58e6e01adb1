#pragma once
// A message box's text as the player reads it on stderr, the same on every backend.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <string>

namespace platform_internal {

// The first line after the program's name, the others indented under it, empty ones left out,
// each ended by "\n". "\r", "\n" and "\r\n" in the text are line breaks.
std::string BoxTextForStderr(const std::string& text);

}  // namespace platform_internal
