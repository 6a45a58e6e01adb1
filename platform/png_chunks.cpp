/*
 * Walks a PNG held in memory chunk by chunk, without decoding it. ChunksAreWhole checks the
 * signature first, which also guarantees the eight bytes its walk skips, and then needs IHDR first
 * and a matching checksum on each chunk up to IEND. Bytes after IEND are not looked at.
 */
#include "platform/png_chunks.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform_internal {

namespace {

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    // Built on the first call and reused by later ones.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Read32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace

// A PNG starts with its eight-byte signature; a decoder would otherwise take any format.
bool HasPngSignature(std::span<const unsigned char> png) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < sizeof(kSignature)) return false;
    return std::memcmp(png.data(), kSignature, sizeof(kSignature)) == 0;
}

bool ChunksAreWhole(std::span<const unsigned char> png) {
    if (!HasPngSignature(png)) return false;
    std::size_t at = 8;
    bool first = true;
    // Twelve bytes are the smallest chunk: length, type and checksum around no data. `at` never
    // passes the end, so the subtraction cannot wrap.
    while (png.size() - at >= 12) {
        const std::uint32_t length = Read32(&png[at]);
        // Compared with what is left rather than added to `at`, so a huge length cannot overflow
        // the sum.
        if (length > png.size() - at - 12) return false;
        const unsigned char* type = &png[at + 4];
        // The checksum covers type and data but not the length field.
        if (Crc32(type, length + 4) != Read32(&png[at + 8 + length])) return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        first = false;
        at += 12 + length;
    }
    return false;
}

}  // namespace platform_internal
