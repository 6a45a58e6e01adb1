// Text from the shipped Liberation Sans (metric-compatible with Arial, the face the game asks
// for), rasterised inside the game with stb_truetype: the widths the layout measures are the same
// in every browser. The font files lie beside the page; the page puts them in /fonts before the
// game starts.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

using platform_internal::Picture;

namespace backend {

struct Font {
    std::shared_ptr<const std::vector<unsigned char>> file;  // shared by the face's sizes
    stbtt_fontinfo info{};
    float scale = 0;  // font units to pixels
    int ascent = 0;   // pixels above the baseline in a text's picture
    int height = 0;   // a text's picture's height
};

}  // namespace backend

namespace {

constexpr int kDotsPerInch = 96;

const char* FaceFile(bool bold) {
    return bold ? "/fonts/LiberationSans-Bold.ttf" : "/fonts/LiberationSans-Regular.ttf";
}

std::shared_ptr<const std::vector<unsigned char>> ReadFontFile(const char* path) {
    static std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> known;
    if (auto it = known.find(path); it != known.end()) return it->second;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    unsigned char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + got);
    std::fclose(f);
    known[path] = bytes;
    return bytes;
}

// One UTF-8 code point at `at`, moving it on; a broken sequence gives U+FFFD.
int NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    int cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(at++) & 0x3F);
    }
    return cp;
}

struct Placed {
    int glyph;
    int x;  // where the glyph's picture goes, in pixels from the text's left edge
    int y;  // from the top
    int w;
    int h;
};

struct TextLayout {
    std::vector<Placed> glyphs;
    int width = 0;
};

// The text laid out as the desktop's renderer does, so the widths agree to the pixel: whole-pixel
// advances (what a hinting rasteriser gives), kerning in fractions of a pixel, each glyph at the
// whole pixel below its pen position, and the width spanning every glyph's ink and the final pen
// position.
TextLayout Layout(const backend::Font& font, std::string_view text) {
    TextLayout layout;
    double pen = 0;
    int previous = 0;
    int minX = 0, maxX = 0;
    for (std::size_t at = 0; at < text.size();) {
        const int glyph = stbtt_FindGlyphIndex(&font.info, NextCodePoint(text, at));
        if (previous != 0)
            pen += stbtt_GetGlyphKernAdvance(&font.info, previous, glyph) * font.scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&font.info, glyph, font.scale, font.scale, &x0, &y0, &x1, &y1);
        const int x = static_cast<int>(std::floor(pen)) + x0;
        if (x1 > x0 && y1 > y0) {
            layout.glyphs.push_back({glyph, x, font.ascent + y0, x1 - x0, y1 - y0});
            minX = std::min(minX, x);
            maxX = std::max(maxX, x + (x1 - x0));
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font.info, glyph, &advance, &bearing);
        pen += std::lround(advance * font.scale);
        previous = glyph;
    }
    maxX = std::max(maxX, static_cast<int>(std::floor(pen)));
    for (Placed& p : layout.glyphs) p.x -= minX;
    layout.width = maxX - minX;
    return layout;
}

}  // namespace

// Every face the game asks for is Arial; the page ships its metric-compatible stand-in.
backend::Font* backend::LoadFont(const std::string& /*face*/, int points, bool bold,
                                 std::string* family) {
    if (points <= 0) return nullptr;
    auto file = ReadFontFile(FaceFile(bold));
    if (file == nullptr) {
        platform_internal::SetError(std::string("the font ") + FaceFile(bold) + " is missing");
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->file = file;
    if (stbtt_InitFont(&font->info, file->data(), stbtt_GetFontOffsetForIndex(file->data(), 0)) ==
        0) {
        platform_internal::SetError(std::string("the font ") + FaceFile(bold) +
                                    " could not be read");
        return nullptr;
    }
    // Points at 96 DPI; a TrueType rasteriser that hints rounds the size to whole pixels.
    const int pixels = static_cast<int>(std::lround(points * kDotsPerInch / 72.0));
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(pixels));
    int ascender = 0, descender = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascender, &descender, &gap);
    font->ascent = static_cast<int>(std::ceil(ascender * font->scale));
    font->height = font->ascent - static_cast<int>(std::ceil(descender * font->scale));
    *family = "Liberation Sans";
    return font.release();
}

void backend::FreeFont(Font* font) {
    delete font;
}

int backend::MeasureText(Font* font, std::string_view text) {
    return font == nullptr ? 0 : Layout(*font, text).width;
}

bool backend::RenderText(Font* font, std::string_view text, Colour colour, Picture& out) {
    if (font == nullptr) return false;
    const TextLayout layout = Layout(*font, text);
    out.w = layout.width;
    out.h = font->height;
    if (out.w <= 0 || out.h <= 0) return false;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(out.w) * out.h, 0);
    std::vector<unsigned char> glyphPixels;
    for (const Placed& p : layout.glyphs) {
        glyphPixels.assign(static_cast<std::size_t>(p.w) * p.h, 0);
        stbtt_MakeGlyphBitmap(&font->info, glyphPixels.data(), p.w, p.h, p.w, font->scale,
                              font->scale, p.glyph);
        for (int gy = 0; gy < p.h; ++gy) {
            const int ty = p.y + gy;
            if (ty < 0 || ty >= out.h) continue;
            for (int gx = 0; gx < p.w; ++gx) {
                const int tx = p.x + gx;
                if (tx < 0 || tx >= out.w) continue;
                auto& cell = coverage[static_cast<std::size_t>(ty) * out.w + tx];
                const int sum = cell + glyphPixels[static_cast<std::size_t>(gy) * p.w + gx];
                cell = static_cast<unsigned char>(sum > 255 ? 255 : sum);
            }
        }
    }
    out.rgba.resize(coverage.size() * 4);
    const auto r = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
    const auto g = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    const auto b = static_cast<std::uint8_t>(colour & 0xFF);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        out.rgba[i * 4] = r;
        out.rgba[i * 4 + 1] = g;
        out.rgba[i * 4 + 2] = b;
        out.rgba[i * 4 + 3] = coverage[i];
    }
    return true;
}
