#pragma once
// Windows' error codes as the errno values the layer above reads, and as text for the player.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <string>

// Sets errno from a GetLastError() code and returns the errno value.
int SetErrnoFromSystem(unsigned long error);

// The system's own sentence for an error code, without its line break.
std::string SystemErrorText(unsigned long error);
