// PNG from memory with stb_image, after the container check every backend makes (stb_image checks
// no checksum).

#include "platform/png_decode.h"

#include <climits>

#include "platform/png_chunks.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 4096
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace platform_internal {

// Fills `out` with RGBA pixels, or returns false with it left empty, as it is cleared first and
// set only after the decode succeeds.
bool DecodePng(std::span<const unsigned char> png, Picture& out) {
    out = Picture();
    if (png.size() > INT_MAX || !ChunksAreWhole(png)) return false;
    int w = 0, h = 0, channels = 0;
    // The header alone is read first, so an oversized picture is refused before its pixels are
    // decoded.
    if (stbi_info_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels) == 0 ||
        w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        return false;
    }
    // The 4 asks for RGBA whatever the file holds; `channels` gets the file's own count.
    stbi_uc* pixels =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) return false;
    out.w = w;
    out.h = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace platform_internal
