#pragma once
// PNG from memory into 8-bit RGBA with the system's own decoder, and RGBA into a PNG file (for
// screenshots).
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <span>
#include <string>

#include "platform/win32/platform_state.h"

namespace platform_internal {

// Largest width or height accepted; anything bigger is treated as damaged data.
constexpr int kMaxPictureSide = 4096;

// Decodes any PNG colour type and depth into `out`. False, with `out` empty, on damaged,
// truncated or absurd data.
bool DecodePng(std::span<const unsigned char> png, Picture& out);
bool WritePngFile(const std::string& path, const Picture& picture);

}  // namespace platform_internal
