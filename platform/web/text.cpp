// Text from the shipped Liberation Sans (metric-compatible with Arial, the face the game asks
// for), rasterised inside the game with stb_truetype: the widths the layout measures are the same
// in every browser, and the same as the desktop's where the metrics allow. The font files lie
// beside the page; the page puts them in /fonts before the game starts.

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/canvas.h"
#include "platform/web/web_state.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

using namespace platform_internal;

namespace {

constexpr int kDotsPerInch = 96;
constexpr std::size_t kWidthCacheLimit = 4096;
constexpr std::size_t kCoverageCacheLimit = 512;

const char* FaceFile(bool bold) {
    return bold ? "/fonts/LiberationSans-Bold.ttf" : "/fonts/LiberationSans-Regular.ttf";
}

std::shared_ptr<const std::vector<unsigned char>> ReadFontFile(const char* path) {
    auto& known = S().fontFiles;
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

// Decodes one UTF-8 code point at `at`, moving it on; a broken sequence gives U+FFFD.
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
    int x;  // pen position in pixels
};

// Where each glyph of the text goes, and the text's width: whole-pixel advances, as a hinted
// rasteriser gives them, with the font's kerning.
int Layout(const Font& font, std::string_view text, std::vector<Placed>* placed) {
    const auto* info = static_cast<const stbtt_fontinfo*>(font.info.get());
    int pen = 0;
    int previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        const int glyph = stbtt_FindGlyphIndex(info, NextCodePoint(text, at));
        if (previous != 0) {
            pen += static_cast<int>(
                std::lround(stbtt_GetGlyphKernAdvance(info, previous, glyph) * font.scale));
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(info, glyph, &advance, &bearing);
        if (placed != nullptr) placed->push_back({glyph, pen});
        pen += static_cast<int>(std::lround(advance * font.scale));
        previous = glyph;
    }
    return pen;
}

Font* CanvasFont() {
    State& s = S();
    auto it = s.fonts.find(s.canvasFont);
    return it == s.fonts.end() ? nullptr : &it->second;
}

// The text's coverage, width x height, the baseline at the font's ascent.
const Picture& Coverage(Font& font, std::string_view text) {
    if (auto it = font.coverage.find(text); it != font.coverage.end()) return it->second;
    const auto* info = static_cast<const stbtt_fontinfo*>(font.info.get());
    std::vector<Placed> placed;
    Picture picture;
    picture.w = Layout(font, text, &placed);
    picture.h = font.height;
    picture.rgba.assign(static_cast<std::size_t>(picture.w) * picture.h, 0);
    std::vector<unsigned char> glyphPixels;
    for (const Placed& p : placed) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(info, p.glyph, font.scale, font.scale, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        if (gw <= 0 || gh <= 0) continue;
        glyphPixels.assign(static_cast<std::size_t>(gw) * gh, 0);
        stbtt_MakeGlyphBitmap(info, glyphPixels.data(), gw, gh, gw, font.scale, font.scale,
                              p.glyph);
        for (int gy = 0; gy < gh; ++gy) {
            const int ty = font.ascent + y0 + gy;
            if (ty < 0 || ty >= picture.h) continue;
            for (int gx = 0; gx < gw; ++gx) {
                const int tx = p.x + x0 + gx;
                if (tx < 0 || tx >= picture.w) continue;
                auto& cell = picture.rgba[static_cast<std::size_t>(ty) * picture.w + tx];
                const int sum = cell + glyphPixels[static_cast<std::size_t>(gy) * gw + gx];
                cell = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
            }
        }
    }
    if (font.coverage.size() >= kCoverageCacheLimit) font.coverage.clear();
    return font.coverage.emplace(std::string(text), std::move(picture)).first->second;
}

}  // namespace

namespace platform_internal {

void DrawTextPicture(Picture& target, int x, int y, std::string_view text, Colour colour) {
    Font* font = CanvasFont();
    if (font == nullptr || text.empty()) return;
    const Picture& coverage = Coverage(*font, text);
    if (S().canvasMode != 1) FillPicture(target, x, y, coverage.w, coverage.h, 0);
    Picture coloured;
    coloured.w = coverage.w;
    coloured.h = coverage.h;
    coloured.rgba.resize(coverage.rgba.size() * 4);
    const std::uint8_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    for (std::size_t i = 0; i < coverage.rgba.size(); ++i) {
        coloured.rgba[i * 4] = r;
        coloured.rgba[i * 4 + 1] = g;
        coloured.rgba[i * 4 + 2] = b;
        coloured.rgba[i * 4 + 3] = coverage.rgba[i];
    }
    BlendPicture(target, coloured, x, y);
}

}  // namespace platform_internal

FontRef FontHandle(int n) {
    return n;
}

void SetCanvasFont(FontRef font) {
    S().canvasFont = font;
}

// Every face the game asks for is Arial; the page ships its metric-compatible stand-in.
int LoadFontFace(int n, const std::string& /*face*/, int points, bool bold) {
    State& s = S();
    s.fonts.erase(n);
    if (points <= 0) return 0;
    auto file = ReadFontFile(FaceFile(bold));
    if (file == nullptr) {
        SetError(std::string("the font ") + FaceFile(bold) + " is missing");
        return 0;
    }
    auto info = std::make_shared<stbtt_fontinfo>();
    if (stbtt_InitFont(info.get(), file->data(), stbtt_GetFontOffsetForIndex(file->data(), 0)) ==
        0) {
        SetError(std::string("the font ") + FaceFile(bold) + " could not be read");
        return 0;
    }
    Font font;
    font.file = file;
    font.family = "Liberation Sans";
    // Points at 96 DPI; a TrueType rasteriser that hints rounds the size to whole pixels.
    const int pixels = static_cast<int>(std::lround(points * kDotsPerInch / 72.0));
    font.scale = stbtt_ScaleForMappingEmToPixels(info.get(), static_cast<float>(pixels));
    int ascender = 0, descender = 0, gap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascender, &descender, &gap);
    font.ascent = static_cast<int>(std::ceil(ascender * font.scale));
    font.height = font.ascent + static_cast<int>(std::ceil(-descender * font.scale));
    font.info = std::move(info);
    s.fonts[n] = std::move(font);
    return 1;
}

std::string FontFamilyName(int n) {
    auto it = S().fonts.find(n);
    return it == S().fonts.end() ? std::string() : it->second.family;
}

int MeasureText(std::string_view text) {
    Font* font = CanvasFont();
    if (font == nullptr || text.empty()) return 0;
    if (auto known = font->widths.find(text); known != font->widths.end()) return known->second;
    const int w = Layout(*font, text, nullptr);
    if (font->widths.size() >= kWidthCacheLimit) font->widths.clear();
    font->widths.emplace(std::string(text), w);
    return w;
}

void DrawTextAt(int x, int y, std::string_view text, Colour colour) {
    if (Picture* target = CanvasPicture()) DrawTextPicture(*target, x, y, text, colour);
}
