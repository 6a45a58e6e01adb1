// Fonts found through fontconfig, text measured and drawn with SDL_ttf, rendered strings cached
// as textures so the screen does not re-render the same text every frame.

#include <fontconfig/fontconfig.h>

#include "platform/canvas.h"
#include "platform/sdl/canvas_internal.h"

using namespace platform_internal;

namespace {

constexpr std::size_t kTextCacheLimit = 512;
constexpr std::size_t kWidthCacheLimit = 4096;
constexpr int kDotsPerInch = 96;

struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;
    bool bold = false;  // the face found is itself a bold one
};

bool LookUpFace(const std::string& face, bool bold, FaceFile& out) {
    if (!FcInit()) return false;
    S().fontLookupStarted = true;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
    if (ok) {
        out.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            family != nullptr) {
            out.family = reinterpret_cast<const char*>(family);
        }
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
            out.bold = weight >= FC_WEIGHT_DEMIBOLD;
        }
    }
    FcPatternDestroy(match);
    return ok;
}

bool ResolveFace(const std::string& face, bool bold, FaceFile& out) {
    // The screens load one face in many sizes: it is looked up once per weight.
    State& s = S();
    const std::string key = (bold ? "bold:" : "regular:") + face;
    if (auto known = s.resolvedFaces.find(key); known != s.resolvedFaces.end()) {
        out.path = known->second.path;
        out.index = known->second.index;
        out.family = known->second.family;
        out.bold = known->second.bold;
        return true;
    }
    if (!LookUpFace(face, bold, out)) return false;
    s.resolvedFaces[key] = ResolvedFace{out.path, out.index, out.family, out.bold};
    return true;
}

SDL_Color ToSdl(Colour colour) {
    return SDL_Color{static_cast<Uint8>((colour >> 16) & 0xFF),
                     static_cast<Uint8>((colour >> 8) & 0xFF), static_cast<Uint8>(colour & 0xFF),
                     255};
}

// The string as an RGBA picture: exactly MeasureText wide, the font's height high.
bool RenderText(TTF_Font* font, const std::string& text, Colour colour, Picture& out) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), ToSdl(colour));
    if (rendered == nullptr) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return false;
    out.w = rgba->w;
    out.h = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.w) * out.h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::size_t>(out.w) * 4,
                  out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

const CachedText* CachedTextFor(const Font& font, std::string_view text, Colour colour) {
    Display& d = S().display;
    auto found = d.textIndex.find(TextKeyView{font.serial, colour, text});
    if (found != d.textIndex.end()) {
        d.textCache.splice(d.textCache.begin(), d.textCache, found->second);
        return &*found->second;
    }
    TextKey key{font.serial, colour, std::string(text)};
    Picture picture;
    if (!RenderText(font.font, key.text, colour, picture)) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, picture.w, picture.h);
    if (texture == nullptr) return nullptr;
    SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (d.textCache.size() >= kTextCacheLimit) {
        CachedText& oldest = d.textCache.back();
        SDL_DestroyTexture(oldest.texture);
        d.textIndex.erase(oldest.key);
        d.textCache.pop_back();
    }
    d.textCache.push_front(CachedText{key, texture, picture.w, picture.h});
    d.textIndex.emplace(std::move(key), d.textCache.begin());
    return &d.textCache.front();
}

}  // namespace

namespace platform_internal {

void ReleaseFontLookup() {
    // Only once every pattern is gone; fontconfig's own tables would otherwise outlive the layer.
    FcFini();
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
        TTF_CloseFont(old->second.font);
        s.fonts.erase(old);
    }
    if (!s.ttfStarted || points <= 0) return 0;
    FaceFile file;
    if (!ResolveFace(face, bold, file)) {
        SetError("no font was found for " + face);
        return 0;
    }
    TTF_Font* font =
        TTF_OpenFontIndexDPI(file.path.c_str(), points, file.index, kDotsPerInch, kDotsPerInch);
    if (font == nullptr) {
        SetError("the font " + file.path + " could not be opened");
        return 0;
    }
    // Only where the family has no bold face of its own does the bold become a synthetic one.
    if (bold && !file.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    s.fonts[n] = Font{font, file.family, NewSerial(), {}};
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
    const std::string owned(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font.font, owned.c_str(), &w, &h) != 0) w = 0;
    // Bounded, so a stream of changing texts cannot grow it without end.
    if (font.widths.size() >= kWidthCacheLimit) font.widths.clear();
    font.widths.emplace(owned, w);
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
        if (!RenderText(font.font, std::string(text), colour, picture)) return;
        if (opaque) FillPicture(surface->pixels, x, y, picture.w, picture.h, 0);
        BlendPicture(surface->pixels, picture, x, y);
    } else if (SDL_Renderer* r = CanvasRenderer()) {
        const CachedText* cached = CachedTextFor(font, text, colour);
        if (cached == nullptr) return;
        if (opaque) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_Rect box{x, y, cached->w, cached->h};
            SDL_RenderFillRect(r, &box);
        }
        SDL_Rect dst{x, y, cached->w, cached->h};
        SDL_RenderCopy(r, cached->texture, nullptr, &dst);
    }
}
