#pragma once
// The PNG container checked before a decoder sees it: the signature, and every chunk whole with its
// checksum right from the header to the end chunk. Some decoders forgive a missing end or a damaged
// checksum (Wine's WIC, stb_image); the game takes such a picture for damaged on every backend.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <span>

namespace platform_internal {

bool HasPngSignature(std::span<const unsigned char> png);
bool ChunksAreWhole(std::span<const unsigned char> png);

}  // namespace platform_internal
