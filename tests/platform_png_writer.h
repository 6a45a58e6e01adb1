#pragma once
// A tiny PNG writer for tests, on zlib alone, so the decoder is checked against an encoder that
// is not its own library. Writes any colour type and depth, with optional palette and tRNS.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace png_writer {

using Bytes = std::vector<unsigned char>;

enum ColourType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct PngLayout {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint8_t depth = 8;
    ColourType colourType = Rgba;
    // Packed scanlines without filter bytes, exactly as PNG lays them out.
    Bytes rows;
    Bytes palette;  // PLTE: r, g, b per entry
    Bytes trns;     // tRNS as stored
};

inline void Put32(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

inline void Chunk(Bytes& out, const char* type, const Bytes& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

inline std::size_t RowBytes(const PngLayout& layout) {
    int channels = 1;
    if (layout.colourType == Rgb) channels = 3;
    if (layout.colourType == GreyAlpha) channels = 2;
    if (layout.colourType == Rgba) channels = 4;
    return (static_cast<std::size_t>(layout.width) * channels * layout.depth + 7) / 8;
}

inline Bytes Encode(const PngLayout& layout) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Put32(ihdr, layout.width);
    Put32(ihdr, layout.height);
    ihdr.push_back(layout.depth);
    ihdr.push_back(layout.colourType);
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    Chunk(out, "IHDR", ihdr);
    if (!layout.palette.empty()) Chunk(out, "PLTE", layout.palette);
    if (!layout.trns.empty()) Chunk(out, "tRNS", layout.trns);
    const std::size_t rowBytes = RowBytes(layout);
    Bytes raw;
    for (std::uint32_t y = 0; y < layout.height; ++y) {
        raw.push_back(0);  // filter: none
        const std::size_t start = y * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i)
            raw.push_back(start + i < layout.rows.size() ? layout.rows[start + i] : 0);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

// An 8-bit RGBA picture from r, g, b, a quadruples.
inline Bytes EncodeRgba(std::uint32_t w, std::uint32_t h, const Bytes& rgba) {
    PngLayout layout;
    layout.width = w;
    layout.height = h;
    layout.rows = rgba;
    return Encode(layout);
}

}  // namespace png_writer
