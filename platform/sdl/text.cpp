// Fonts found through fontconfig, text measured and rasterised with SDL_ttf.

#include <fontconfig/fontconfig.h>

#include "platform/sdl/platform_state.h"

using namespace platform_internal;

namespace {

// Finds a font file for a face name and weight, opens it, and turns strings into widths or RGBA
// pictures. LoadFont gets the file from ResolveFace, which answers from the resolvedFaces kept in
// the layer's SDL state or runs a fontconfig match through LookUpFace and stores the result there.
// The font it returns is what MeasureText and RenderText work on until FreeFont closes it.
constexpr int kDotsPerInch = 96;

struct FaceFile {
    std::string path;
    // A font collection holds several faces in one file and this picks one; 0 fits a file with a
    // single face.
    int index = 0;
    std::string family;
    bool bold = false;  // the face found is itself a bold one
};

// Fontconfig returns the nearest match, so true does not mean the requested family was found:
// out.family names the one that was. Without a file in the match, out is left as it came.
bool LookUpFace(const std::string& face, bool bold, FaceFile& out) {
    if (!FcInit()) return false;
    // Set as soon as fontconfig is up, so it stays true even when the match below finds nothing.
    Sdl().fontLookupStarted = true;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
    // rules and aliases first, then defaults for whatever is still unset.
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
        // The strings belong to match, so path and family are copied into out before match is
        // destroyed.
        out.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            family != nullptr) {
            out.family = reinterpret_cast<const char*>(family);
        }
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
            // A demi-bold face already counts as bold, so LoadFont does not thicken it a second
            // time; a medium one does not count.
            out.bold = weight >= FC_WEIGHT_DEMIBOLD;
        }
    }
    FcPatternDestroy(match);
    return ok;
}

bool ResolveFace(const std::string& face, bool bold, FaceFile& out) {
    // The screens load one face in many sizes: it is looked up once per weight.
    SdlState& s = Sdl();
    // The weight is part of the key because both weights of a face can resolve to different files.
    // Only successes are stored: a face that was not found is looked up again at the next call.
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

// Colour holds red in the high byte: 0x204060 gives r 0x20, g 0x40, b 0x60. Bits above the low 24
// are ignored and alpha is fixed at 255.
SDL_Color ToSdl(Colour colour) {
    return SDL_Color{static_cast<Uint8>((colour >> 16) & 0xFF),
                     static_cast<Uint8>((colour >> 8) & 0xFF), static_cast<Uint8>(colour & 0xFF),
                     255};
}

// The string as an RGBA picture: exactly MeasureText wide, the font's height high.
bool RenderTtf(TTF_Font* font, const std::string& text, Colour colour, Picture& out) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), ToSdl(colour));
    if (rendered == nullptr) return false;
    // RGBA32 means the bytes lie as r, g, b, a in memory on either endianness, which is the layout
    // Picture uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return false;
    out.w = rgba->w;
    out.h = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.w) * out.h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.h; ++y) {
        // Rows are copied one by one because pitch may be larger than w * 4; the picture itself
        // has no padding between rows.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::size_t>(out.w) * 4,
                  out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

namespace platform_internal {

void ReleaseFontLookup() {
    // Only once every pattern is gone; fontconfig's own tables would otherwise outlive the layer.
    FcFini();
}

}  // namespace platform_internal

// The caller owns the result and gives it back through FreeFont. family must not be null, and is
// written only on success.
backend::Font* backend::LoadFont(const std::string& face, int points, bool bold,
                                 std::string* family) {
    if (!Sdl().ttfStarted) return nullptr;
    FaceFile file;
    if (!ResolveFace(face, bold, file)) {
        SdlError("no font was found for " + face);
        return nullptr;
    }
    // A point is 1/72 inch, so at 96 dots per inch 12 points come out as 16 pixels.
    TTF_Font* font =
        TTF_OpenFontIndexDPI(file.path.c_str(), points, file.index, kDotsPerInch, kDotsPerInch);
    if (font == nullptr) {
        SdlError("the font " + file.path + " could not be opened");
        return nullptr;
    }
    // Only where the family has no bold face of its own does the bold become a synthetic one.
    if (bold && !file.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    *family = file.family;
    return new Font{font};
}

void backend::FreeFont(Font* font) {
    if (font == nullptr) return;
    TTF_CloseFont(font->font);
    delete font;
}

int backend::MeasureText(Font* font, std::string_view text) {
    // A string_view need not end in a zero byte, which SDL_ttf relies on, hence the copy.
    const std::string owned(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font->font, owned.c_str(), &w, &h) != 0) w = 0;
    return w;
}

bool backend::RenderText(Font* font, std::string_view text, Colour colour, Picture& out) {
    return RenderTtf(font->font, std::string(text), colour, out);
}
