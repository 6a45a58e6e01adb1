// Fonts, text measured and drawn through the backend's rasteriser, with the widths cached per
// font and rendered strings cached as textures, so the screen does not render the same text again
// every frame.

#include "platform/canvas.h"
#include "platform/held_draws.h"
#include "platform/layer_state.h"

using namespace platform_internal;

namespace {

// Measures and draws text in the font SetCanvasFont chose, with two caches to spare the
// rasteriser: widths kept in each font, and textures of whole strings kept in the display. On a
// surface canvas DrawTextAt rasterises every time and blends into the pixels; on the renderer it
// takes a texture from CachedTextFor and holds the draw. Entries carry the font's serial rather
// than its number, so a font reloaded under the same number does not pick up the old one's
// pictures.
constexpr std::size_t kTextCacheLimit = 512;
constexpr std::size_t kWidthCacheLimit = 4096;

// Needs a renderer in the display. textCache runs from most to least recently used, and textIndex
// holds iterators into it, so the two must change together. The pointer returned is good only
// until its entry is evicted.
const CachedText* CachedTextFor(const Font& font, std::string_view text, Colour colour) {
    Display& d = S().display;
    auto found = d.textIndex.find(TextKeyView{font.serial, colour, text});
    if (found != d.textIndex.end()) {
        // splice relinks the node without copying it, so the iterator stored in textIndex stays
        // valid.
        d.textCache.splice(d.textCache.begin(), d.textCache, found->second);
        return &*found->second;
    }
    TextKey key{font.serial, colour, std::string(text)};
    Picture picture;
    if (!backend::RenderText(font.font, key.text, colour, picture)) return nullptr;
    backend::Texture* texture = d.renderer->MakeTexture(picture);
    if (texture == nullptr) return nullptr;
    if (d.textCache.size() >= kTextCacheLimit) {
        CachedText& oldest = d.textCache.back();
        FreeDisplayTexture(oldest.texture);
        // oldest refers into the last list node, so the index entry has to go before pop_back
        // destroys the key.
        d.textIndex.erase(oldest.key);
        d.textCache.pop_back();
    }
    d.textCache.push_front(CachedText{key, texture, picture.w, picture.h});
    // The list entry above took a copy of key, so it can be moved from only now.
    d.textIndex.emplace(std::move(key), d.textCache.begin());
    return &d.textCache.front();
}

}  // namespace

FontRef FontHandle(int n) {
    return n;
}

// The number is not checked here: with no font under it, text measures 0 and draws nothing.
void SetCanvasFont(FontRef font) {
    S().canvasFont = font;
}

// The old font goes before anything can fail, so a failed load leaves the number empty rather than
// keeping the former font.
bool LoadFontFace(int n, const std::string& face, int points, bool bold) {
    State& s = S();
    auto old = s.fonts.find(n);
    if (old != s.fonts.end()) {
        backend::FreeFont(old->second.font);
        s.fonts.erase(old);
    }
    if (!s.started || points <= 0) return false;
    std::string family;
    backend::Font* font = backend::LoadFont(face, points, bold, &family);
    if (font == nullptr) return false;
    // The new serial and the empty width map keep results of the former font from being reused.
    s.fonts[n] = Font{font, family, NewSerial(), {}};
    return true;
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
    const int w = backend::MeasureText(font.font, text);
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
    // In mode 1 the text is blended over what is there; in other modes its box is filled with
    // black first.
    const bool opaque = s.canvasMode != 1;
    if (Surface* surface = CanvasSurface()) {
        Picture picture;
        if (!backend::RenderText(font.font, text, colour, picture)) return;
        if (opaque) FillPicture(surface->pixels, x, y, picture.w, picture.h, 0);
        BlendPicture(surface->pixels, picture, x, y);
    } else if (CanvasRenderer() != nullptr) {
        const CachedText* cached = CachedTextFor(font, text, colour);
        if (cached == nullptr) return;
        if (opaque) {
            const Box box{x, y, cached->w, cached->h};
            // Held before the text's own draw, since the fill would otherwise cover it.
            HoldFill(std::span<const Box>(&box, 1), 0);
        }
        HoldDraw(cached->texture, nullptr, cached->w, cached->h, x, y, 255);
    }
}
