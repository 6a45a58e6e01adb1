// Fonts through GDI: "Arial" at its point size on a 96 DPI canvas, greyscale smoothing, glyphs
// drawn white on black into a DIB section and taken as coverage, so that text blends onto
// surfaces and the screen as any picture does. Rendered strings are cached as textures so the
// screen does not draw the same text again every frame.

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "platform/win32/canvas_internal.h"

using namespace platform_internal;

namespace {

constexpr std::size_t kTextCacheLimit = 512;
constexpr std::size_t kWidthCacheLimit = 4096;
// The picture is 800 x 600 logical pixels whatever the desktop's scale: points count at 96 DPI.
constexpr int kDotsPerInch = 96;

HDC TextDc() {
    State& s = S();
    if (s.textDc == nullptr) s.textDc = CreateCompatibleDC(nullptr);
    return s.textDc;
}

int Measure(const Font& font, const std::wstring& wide) {
    HDC dc = TextDc();
    if (dc == nullptr || wide.empty()) return 0;
    HGDIOBJ old = SelectObject(dc, font.font);
    SIZE size{0, 0};
    if (!GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size)) size.cx = 0;
    SelectObject(dc, old);
    return static_cast<int>(size.cx);
}

// The string as an RGBA picture in the colour, its alpha the glyphs' coverage: exactly
// MeasureText wide, the font's line high.
bool RenderText(const Font& font, std::string_view text, Colour colour, Picture& out) {
    const std::wstring wide = Utf16(std::string(text));
    const int w = Measure(font, wide);
    const int h = font.height;
    HDC dc = TextDc();
    if (w <= 0 || h <= 0 || dc == nullptr) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib == nullptr || bits == nullptr) return false;
    std::memset(bits, 0, static_cast<std::size_t>(w) * h * 4);
    HGDIOBJ oldBitmap = SelectObject(dc, dib);
    HGDIOBJ oldFont = SelectObject(dc, font.font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutW(dc, 0, 0, wide.c_str(), static_cast<int>(wide.size()));
    GdiFlush();
    out.w = w;
    out.h = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const auto* src = static_cast<const std::uint8_t*>(bits);
    const std::uint8_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) {
        // White on black: any channel is the coverage; the brightest survives a tinted smoothing.
        const std::uint8_t coverage = std::max({src[i * 4], src[i * 4 + 1], src[i * 4 + 2]});
        out.rgba[i * 4 + 0] = r;
        out.rgba[i * 4 + 1] = g;
        out.rgba[i * 4 + 2] = b;
        out.rgba[i * 4 + 3] = coverage;
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(dib);
    return true;
}

std::string CacheKey(const Font& font, Colour colour, std::string_view text) {
    std::string key = std::to_string(font.serial);
    key += ':';
    key += std::to_string(colour);
    key += ':';
    key += text;
    return key;
}

const CachedText* CachedTextFor(const Font& font, std::string_view text, Colour colour) {
    Display& d = S().display;
    std::string key = CacheKey(font, colour, text);
    auto found = d.textIndex.find(key);
    if (found != d.textIndex.end()) {
        d.textCache.splice(d.textCache.begin(), d.textCache, found->second);
        return &*found->second;
    }
    Picture picture;
    if (!RenderText(font, text, colour, picture)) return nullptr;
    Texture texture;
    if (!MakeTexture(picture, texture)) return nullptr;
    if (d.textCache.size() >= kTextCacheLimit) {
        CachedText& oldest = d.textCache.back();
        FreeTexture(oldest.texture);
        d.textIndex.erase(oldest.key);
        d.textCache.pop_back();
    }
    d.textCache.push_front(CachedText{key, texture});
    d.textIndex.emplace(std::move(key), d.textCache.begin());
    return &d.textCache.front();
}

}  // namespace

namespace platform_internal {

void ReleaseText() {
    State& s = S();
    if (s.textDc != nullptr) DeleteDC(s.textDc);
    s.textDc = nullptr;
}

}  // namespace platform_internal

FontRef FontHandle(int n) {
    return n;
}

void SetCanvasFont(FontRef font) {
    S().canvasFont = font;
}

int LoadFontFace(int n, const std::string& face, int points, bool bold) {
    State& s = S();
    auto old = s.fonts.find(n);
    if (old != s.fonts.end()) {
        DeleteObject(old->second.font);
        s.fonts.erase(old);
    }
    HDC dc = TextDc();
    if (!s.started || points <= 0 || dc == nullptr) return 0;
    // A negative height asks for the em size, as points at a given DPI mean everywhere else.
    const int pixels = MulDiv(points, kDotsPerInch, 72);
    // Greyscale smoothing, never ClearType: the glyphs become an alpha channel.
    HFONT font = CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, Utf16(face).c_str());
    if (font == nullptr) {
        SetError("no font was found for " + face);
        return 0;
    }
    HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    wchar_t name[LF_FACESIZE] = {};
    const int length = GetTextFaceW(dc, LF_FACESIZE, name);
    SelectObject(dc, oldFont);
    const std::string family = length > 0 ? Utf8(name) : std::string();
    Font loaded;
    loaded.font = font;
    loaded.family = family;
    loaded.serial = NewSerial();
    loaded.height = static_cast<int>(metrics.tmHeight);
    s.fonts[n] = std::move(loaded);
    return 1;
}

std::string FontFamilyName(int n) {
    auto it = S().fonts.find(n);
    return it == S().fonts.end() ? std::string() : it->second.family;
}

int MeasureText(std::string_view text) {
    State& s = S();
    auto fontIt = s.fonts.find(s.canvasFont);
    if (fontIt == s.fonts.end() || text.empty()) return 0;
    Font& font = fontIt->second;
    auto known = font.widths.find(text);
    if (known != font.widths.end()) return known->second;
    const int w = Measure(font, Utf16(std::string(text)));
    // Bounded, so a stream of changing texts cannot grow it without end.
    if (font.widths.size() >= kWidthCacheLimit) font.widths.clear();
    font.widths.emplace(std::string(text), w);
    return w;
}

void DrawTextAt(int x, int y, std::string_view text, Colour colour) {
    State& s = S();
    auto fontIt = s.fonts.find(s.canvasFont);
    if (fontIt == s.fonts.end() || text.empty()) return;
    const Font& font = fontIt->second;
    const bool opaque = s.canvasMode != 1;
    if (Surface* surface = CanvasSurface()) {
        Picture picture;
        if (!RenderText(font, text, colour, picture)) return;
        if (opaque) FillPicture(surface->pixels, x, y, picture.w, picture.h, 0);
        BlendPicture(surface->pixels, picture, x, y);
    } else if (CanvasOnScreen()) {
        const CachedText* cached = CachedTextFor(font, text, colour);
        if (cached == nullptr) return;
        const Texture& t = cached->texture;
        if (opaque) DrawRect(nullptr, x, y, t.w, t.h, 0, 255, false);
        DrawRect(&t, x, y, t.w, t.h, 0xFFFFFF, 255, true);
    }
}
