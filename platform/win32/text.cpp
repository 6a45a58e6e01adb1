// Fonts through GDI: "Arial" at its point size on a 96 DPI canvas, greyscale smoothing, glyphs
// drawn white on black into a DIB section and taken as coverage, so that text blends onto
// surfaces and the screen as any picture does.

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win32/platform_state.h"

using namespace platform_internal;

namespace {

// The picture is 800 x 600 logical pixels whatever the desktop's scale: points count at 96 DPI.
constexpr int kDotsPerInch = 96;

HDC TextDc() {
    WinState& s = Win();
    if (s.textDc == nullptr) s.textDc = CreateCompatibleDC(nullptr);
    return s.textDc;
}

int Measure(const backend::Font& font, const std::wstring& wide) {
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
bool RenderGdi(const backend::Font& font, std::string_view text, Colour colour, Picture& out) {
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

}  // namespace

namespace platform_internal {

void ReleaseText() {
    WinState& s = Win();
    if (s.textDc != nullptr) DeleteDC(s.textDc);
    s.textDc = nullptr;
}

}  // namespace platform_internal

backend::Font* backend::LoadFont(const std::string& face, int points, bool bold,
                                 std::string* family) {
    HDC dc = TextDc();
    if (!Win().started || dc == nullptr) return nullptr;
    // A negative height asks for the em size, as points at a given DPI mean everywhere else.
    const int pixels = MulDiv(points, kDotsPerInch, 72);
    // Greyscale smoothing, never ClearType: the glyphs become an alpha channel.
    HFONT font = CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, Utf16(face).c_str());
    if (font == nullptr) {
        SetError("no font was found for " + face);
        return nullptr;
    }
    HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    wchar_t name[LF_FACESIZE] = {};
    const int length = GetTextFaceW(dc, LF_FACESIZE, name);
    SelectObject(dc, oldFont);
    *family = length > 0 ? Utf8(name) : std::string();
    return new Font{font, static_cast<int>(metrics.tmHeight)};
}

void backend::FreeFont(Font* font) {
    if (font == nullptr) return;
    DeleteObject(font->font);
    delete font;
}

int backend::MeasureText(Font* font, std::string_view text) {
    return Measure(*font, Utf16(std::string(text)));
}

bool backend::RenderText(Font* font, std::string_view text, Colour colour, Picture& out) {
    return RenderGdi(*font, text, colour, out);
}
