// Puts every picture of the game on one sheet, on black as the board shows them, at 1x and
// magnified 4x, each with its name.
//   vantoria_contact_sheet <pictures directory> <output.png> [--zoom N] [name...]
// With names (or --zoom) only those pictures are laid out, at N times, for a close look.

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/painter/pictures.h"

namespace {

// Loads the chosen PNGs, sorts them by width into icons and wider pictures, works out the sheet's
// size and then draws them with their names into one RGB buffer that is saved as a PNG. ReadPng
// fills an Image, FontFile finds the label font, and Sheet takes its final size when built, so the
// size sums in main and the drawing steps after them must change together. Put and Text both draw
// through Blend, where clipping and mixing happen. An unreadable picture ends the run before
// anything is written, while a missing font costs only the labels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

bool ReadPng(const std::string& path, Image& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format has to be set between the two libpng calls: PNG_IMAGE_SIZE and the finishing read
    // both go by it. Whatever the file holds is converted to 4 bytes a pixel, so a 32x32 picture
    // takes 4096 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

class Sheet {
   public:
    Sheet(int width, int height)
        : width_(width), height_(height), rgb_(static_cast<std::size_t>(width) * height * 3, 0) {}

    // Blends the picture over the sheet, each picture pixel becoming a zoom x zoom block.
    void Put(const Image& image, int x, int y, int zoom) {
        // Walks the target pixels and divides back to the source: at zoom 4, px 0 to 3 read
        // picture column 0 and px 4 reads column 1.
        for (int py = 0; py < image.height * zoom; ++py)
            for (int px = 0; px < image.width * zoom; ++px) {
                const std::uint8_t* s = &image.rgba[((py / zoom) * image.width + px / zoom) * 4];
                Blend(x + px, y + py, s[0], s[1], s[2], s[3]);
            }
    }

    void Blend(int x, int y, int r, int g, int b, int a) {
        // Pixels off the sheet are dropped, so callers need not clip; a name too long for the
        // sheet is cut at its edge.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        std::uint8_t* d = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
        // The 127 rounds the division by 255 to the nearest value. Alpha 255 gives the new colour
        // exactly and alpha 0 keeps the old one; 200 at alpha 128 over black gives (25600 + 127) /
        // 255 = 100.
        d[0] = static_cast<std::uint8_t>((r * a + d[0] * (255 - a) + 127) / 255);
        d[1] = static_cast<std::uint8_t>((g * a + d[1] * (255 - a) + 127) / 255);
        d[2] = static_cast<std::uint8_t>((b * a + d[2] * (255 - a) + 127) / 255);
    }

    void Text(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour) {
        if (!font) return;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
        if (!rendered) return;
        // Converted so that the bytes lie in the order R, G, B, A on any machine, as the loop
        // below reads them.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return;
        SDL_LockSurface(rgba);
        for (int py = 0; py < rgba->h; ++py) {
            // Rows are stepped by pitch, not by w * 4, because a surface may pad its rows.
            const std::uint8_t* row =
                static_cast<const std::uint8_t*>(rgba->pixels) + py * rgba->pitch;
            for (int px = 0; px < rgba->w; ++px)
                Blend(x + px, y + py, row[px * 4], row[px * 4 + 1], row[px * 4 + 2],
                      row[px * 4 + 3]);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }

    bool Write(const std::string& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width_);
        image.height = static_cast<png_uint_32>(height_);
        image.format = PNG_FORMAT_RGB;
        // A row stride of 0 tells libpng that the rows are packed without padding, which is how
        // rgb_ is laid out.
        bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb_.data(), 0, nullptr) != 0;
        png_image_free(&image);
        return ok;
    }

   private:
    int width_, height_;
    std::vector<std::uint8_t> rgb_;
};

// Fontconfig answers with its closest match, so the file may belong to another family when the
// wanted one is not installed. The result is empty if nothing is found.
std::string FontFile(const char* family) {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // Both substitutions must run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied into the string before the match is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <pictures directory> <output.png> [--zoom N] [name...]\n",
                     argv[0]);
        return 2;
    }
    std::string directory = argv[1], output = argv[2];
    int zoom = 0;
    std::vector<std::string> only;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--zoom" && i + 1 < argc) {
            // Raised to at least 1, so a zoom of 0 further down means that the option was not
            // given.
            zoom = std::max(1, std::atoi(argv[++i]));
        } else {
            only.push_back(arg);
        }
    }

    struct Entry {
        std::string name;
        Image image;
    };
    std::vector<Entry> entries;
    for (const painter::PictureSource& source : painter::AllPictures()) {
        // Names must match in full. The sheet keeps the order of AllPictures, not that of the
        // command line.
        if (!only.empty() && std::find(only.begin(), only.end(), source.name) == only.end())
            continue;
        Entry e{source.name, {}};
        if (!ReadPng(directory + "/" + source.name + ".png", e.image)) {
            std::fprintf(stderr, "cannot read %s/%s.png\n", directory.c_str(), source.name);
            return 1;
        }
        entries.push_back(std::move(e));
    }

    if (TTF_Init() != 0) return 1;
    std::string fontFile = FontFile("Liberation Sans");
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 13);
    if (!font)
        std::fprintf(stderr, "no label font (%s); drawing without labels\n", fontFile.c_str());
    const SDL_Color label{200, 200, 200, 255}, heading{255, 255, 255, 255};

    const int columns = 8, margin = 16;
    // These point into entries, which must not grow or be reordered from here on.
    std::vector<const Entry*> icons, wide;
    // Only the width decides: 32 makes an icon for the grid, anything else gets a row of its own.
    // The grid's row heights assume that icons are 32 high too.
    for (const Entry& e : entries) (e.image.width == 32 ? icons : wide).push_back(&e);
    // Rounds up to whole rows: 9 icons give (9 + 7) / 8 = 2, none give 0.
    auto rowsOf = [&](std::size_t n) { return static_cast<int>((n + columns - 1) / columns); };

    if (zoom > 0 || !only.empty()) {
        // A close look: the chosen pictures at one magnification.
        int z = zoom > 0 ? zoom : 8;
        int cell = 32 * z + margin, labelHeight = 20;
        int wideHeight = 0, wideWidth = 0;
        for (const Entry* e : wide)
            wideHeight += e->image.height * z + labelHeight + margin,
                wideWidth = std::max(wideWidth, e->image.width * z);
        // At least one column, so the width stays sensible when only wide pictures were chosen.
        // Three icons at zoom 8 have cells of 272 and make a sheet 16 + 3 * 272 = 832 wide.
        int cols = std::min<int>(columns, std::max<std::size_t>(1, icons.size()));
        Sheet sheet(std::max(margin + cols * cell, margin * 2 + wideWidth),
                    margin + rowsOf(icons.size()) * (cell + labelHeight) + wideHeight + margin);
        int y = margin;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            int x = margin + static_cast<int>(i % columns) * cell,
                yy = y + static_cast<int>(i / columns) * (cell + labelHeight);
            sheet.Put(icons[i]->image, x, yy, z);
            sheet.Text(font, icons[i]->name, x, yy + 32 * z + 2, label);
        }
        y += rowsOf(icons.size()) * (cell + labelHeight);
        for (const Entry* e : wide) {
            sheet.Put(e->image, margin, y, z);
            sheet.Text(font, e->name, margin, y + e->image.height * z + 2, label);
            y += e->image.height * z + labelHeight + margin;
        }
        bool ok = sheet.Write(output);
        TTF_Quit();
        return ok ? 0 : 1;
    }

    // The full sheet: every picture at its own size, then every picture at 4x.
    const int cell1 = 150, row1 = 44, cell4 = 150, row4 = 128 + 30, headingHeight = 28;
    int plateWidth = 0, plateHeight1 = 0, plateHeight4 = 0;
    // Adds up the wide pictures' heights at both scales; the 24 for gap and label must equal the
    // step in the two drawing loops below.
    for (const Entry* e : wide) {
        plateWidth = std::max(plateWidth, e->image.width * 4);
        plateHeight1 += e->image.height + 24;
        plateHeight4 += e->image.height * 4 + 24;
    }
    int width = std::max(margin * 2 + columns * cell4, margin * 2 + plateWidth);
    // The terms follow the drawing order, heading, icons and wide pictures for each scale. Nine
    // icons and no wide pictures give 16 + 28 + 88 + 16 + 28 + 316 + 16 = 508.
    int height = margin + headingHeight + rowsOf(icons.size()) * row1 + plateHeight1 + margin +
                 headingHeight + rowsOf(icons.size()) * row4 + plateHeight4 + margin;
    Sheet sheet(width, height);
    int y = margin;
    sheet.Text(font, "1x", margin, y, heading);
    y += headingHeight;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        int x = margin + static_cast<int>(i % columns) * cell1,
            yy = y + static_cast<int>(i / columns) * row1;
        sheet.Put(icons[i]->image, x, yy, 1);
        // At 1x the name stands beside the icon, 6 pixels past its 32, which is why these rows are
        // only 44 high; at 4x it goes underneath.
        sheet.Text(font, icons[i]->name, x + 38, yy + 8, label);
    }
    y += rowsOf(icons.size()) * row1;
    for (const Entry* e : wide) {
        sheet.Put(e->image, margin, y, 1);
        sheet.Text(font, e->name, margin + e->image.width + 8, y + e->image.height / 2 - 8, label);
        y += e->image.height + 24;
    }
    y += margin;
    sheet.Text(font, "4x", margin, y, heading);
    y += headingHeight;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        int x = margin + static_cast<int>(i % columns) * cell4,
            yy = y + static_cast<int>(i / columns) * row4;
        sheet.Put(icons[i]->image, x, yy, 4);
        sheet.Text(font, icons[i]->name, x, yy + 128 + 4, label);
    }
    y += rowsOf(icons.size()) * row4;
    for (const Entry* e : wide) {
        sheet.Put(e->image, margin, y, 4);
        sheet.Text(font, e->name, margin, y + e->image.height * 4 + 4, label);
        y += e->image.height * 4 + 24;
    }
    bool ok = sheet.Write(output);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return ok ? 0 : 1;
}
