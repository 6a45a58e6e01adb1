#pragma once
// PNG from memory into 8-bit RGBA: each backend decodes with its own library (libpng on Linux, the
// system's WIC on Windows), to the same rules.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <span>

#include "platform/picture.h"

namespace platform_internal {

// Largest width or height accepted; anything bigger is treated as damaged data.
constexpr int kMaxPictureSide = 4096;

// Decodes any PNG colour type and depth into `out`. False, with `out` empty, on damaged,
// truncated or absurd data.
bool DecodePng(std::span<const unsigned char> png, Picture& out);

}  // namespace platform_internal
