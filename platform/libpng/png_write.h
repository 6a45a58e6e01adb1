#pragma once
// RGBA into a PNG file: the testing library's screenshots; the game never writes one.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <string>

#include "platform/picture.h"

namespace platform_internal {

bool WritePngFile(const std::string& path, const Picture& picture);

}  // namespace platform_internal
