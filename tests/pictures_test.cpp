// The embedded pictures: every one present, 8-bit RGBA of its size, drawn with soft edges on a
// transparent ground, and black only where the colour-key surfaces are meant to let the board show.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "assets/embedded_pictures.h"
#include "game/catalogue.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "platform/window_icon.h"
#include "tests/test_support.h"

namespace {

struct Decoded {
    int width = 0, height = 0, bitDepth = 0, colourType = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

bool Decode(std::span<const unsigned char> bytes, Decoded& out) {
    // The header as stored, before libpng converts anything: IHDR follows the 8-byte signature.
    if (bytes.size() < 33) return false;
    auto be32 = [&](std::size_t i) {
        return static_cast<int>(bytes[i] << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 |
                                bytes[i + 3]);
    };
    out.width = be32(16);
    out.height = be32(20);
    out.bitDepth = bytes[24];
    out.colourType = bytes[25];
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// What the pixel becomes blended onto black, as on the game's colour-key surfaces.
bool KeysOut(const std::uint8_t* p) {
    for (int c = 0; c < 3; ++c)
        if ((p[c] * p[3] + 127) / 255 != 0) return false;
    return true;
}

int Brightness(const std::uint8_t* p) {
    return (p[0] + p[1] + p[2]) / 3;
}

enum class Kind { Icon, Lava, Plate };

struct Expected {
    std::string name;
    int width, height;
    Kind kind;
};

void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

std::vector<Expected> AllPictures() {
    std::vector<Expected> all;
    for (const ElementKind& k : Catalogue())
        all.push_back({std::string(k.Key), 32, 32, k.Key == "Lava" ? Kind::Lava : Kind::Icon});
    for (const char* button : {"QuitButton", "ArchiveButton", "CloseButton", "Trash"})
        all.push_back({button, 32, 32, Kind::Icon});
    all.push_back({"Plate", 170, 40, Kind::Plate});
    return all;
}

class EmbeddedPictureTest : public ::testing::TestWithParam<Expected> {};

TEST_P(EmbeddedPictureTest, IsRgbaOfItsSizeWithSoftEdgesAndNoHoles) {
    const Expected& e = GetParam();
    std::span<const unsigned char> bytes = EmbeddedPictureBytes(e.name);
    ASSERT_FALSE(bytes.empty()) << "not embedded";
    Decoded d;
    ASSERT_TRUE(Decode(bytes, d));
    EXPECT_EQ(d.width, e.width);
    EXPECT_EQ(d.height, e.height);
    EXPECT_EQ(d.bitDepth, 8);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_RGB_ALPHA);
    ASSERT_EQ(d.rgba.size(), static_cast<std::size_t>(e.width) * e.height * 4);

    // Transparent ground: the corners and most of the outermost ring of pixels.
    for (auto [x, y] :
         {std::pair{0, 0}, {e.width - 1, 0}, {0, e.height - 1}, {e.width - 1, e.height - 1}})
        EXPECT_EQ(d.At(x, y)[3], 0) << "corner " << x << "," << y;
    int border = 0, clearBorder = 0;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (x == 0 || y == 0 || x == d.width - 1 || y == d.height - 1) {
                ++border;
                clearBorder += d.At(x, y)[3] == 0;
            }
    EXPECT_GT(clearBorder * 2, border);

    int soft = 0, solid = 0, holes = 0, trueBlack = 0;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            const std::uint8_t* p = d.At(x, y);
            soft += p[3] > 0 && p[3] < 255;
            if (p[3] < 64) continue;
            ++solid;
            bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            trueBlack += black && p[3] == 255;
            holes += KeysOut(p);
        }
    EXPECT_GE(soft, 12) << "edges are not anti-aliased";
    EXPECT_GE(solid, e.kind == Kind::Plate ? 2000 : 60) << "hardly anything drawn";
    switch (e.kind) {
        case Kind::Icon:
            // Dark but solid must stay solid: nothing may turn see-through on the board.
            EXPECT_EQ(holes, 0);
            break;
        case Kind::Lava:
            // The crust is true black so the board shows through it, but it is not the whole
            // picture.
            EXPECT_GE(trueBlack, 20);
            EXPECT_LT(trueBlack * 2, solid);
            EXPECT_EQ(holes, trueBlack) << "only the crust may key out";
            break;
        case Kind::Plate:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(All, EmbeddedPictureTest, ::testing::ValuesIn(AllPictures()),
                         [](const auto& info) { return info.param.name; });

TEST(EmbeddedPictures, AreExactlyTheKindsTheButtonsAndThePlate) {
    EXPECT_EQ(kEmbeddedPictureCount, AllPictures().size());
    EXPECT_TRUE(EmbeddedPictureBytes("fire").empty()) << "names are exact";
    EXPECT_TRUE(EmbeddedPictureBytes("").empty());
}

TEST(EmbeddedPictures, PlateIsARimAroundATrueBlackBodyBrightestOnTop) {
    Decoded d;
    ASSERT_TRUE(Decode(EmbeddedPictureBytes("Plate"), d));
    ASSERT_EQ(d.width, 170);
    ASSERT_EQ(d.height, 40);
    // The body keys out completely, so the backdrop shows through it.
    for (int y = 9; y < 31; ++y)
        for (int x = 12; x < 158; ++x) {
            const std::uint8_t* p = d.At(x, y);
            ASSERT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255) << x << "," << y;
        }
    // Walking in from each side, the first solid pixels are the rim: light, and white at the top.
    auto rimFrom = [&](int x, int y, int dx, int dy) {
        int best = 0;
        for (int i = 0; i < 8; ++i, x += dx, y += dy)
            if (d.At(x, y)[3] >= 128) best = std::max(best, Brightness(d.At(x, y)));
        return best;
    };
    int top = rimFrom(85, 0, 0, 1), bottom = rimFrom(85, 39, 0, -1);
    int left = rimFrom(0, 20, 1, 0), right = rimFrom(169, 20, -1, 0);
    EXPECT_GE(top, 245);
    for (int side : {bottom, left, right}) {
        EXPECT_GE(side, 120);
        EXPECT_LT(side, top);
    }
}

// The game's icon as installed in the hicolor theme: one file per size, each drawn at that size.
class InstalledIconTest : public ::testing::TestWithParam<int> {};

TEST_P(InstalledIconTest, IsASharpRgbaPictureOfItsSize) {
    const int size = GetParam();
    std::string bytes = ReadFileBytes(std::filesystem::path(VANTORIA_SOURCE_DIR) / "assets/icons" /
                                      ("vantoria-" + std::to_string(size) + ".png"));
    Decoded d;
    ASSERT_TRUE(Decode({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, d));
    EXPECT_EQ(d.width, size);
    EXPECT_EQ(d.height, size);
    EXPECT_EQ(d.bitDepth, 8);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_RGB_ALPHA);

    // A round plate on a transparent ground: clear corners, a solid middle, and most of the square
    // covered with many colours.
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
        EXPECT_EQ(d.At(x, y)[3], 0) << "corner " << x << "," << y;
    EXPECT_EQ(d.At(size / 2, size / 2)[3], 255);
    int solid = 0;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = d.At(x, y);
            solid += p[3] == 255;
            colours.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
        }
    EXPECT_GT(solid, size * size / 2);
    EXPECT_LT(solid, size * size * 9 / 10);
    // (The 16-pixel icon has 256 pixels in all: half of them of their own colour will do.)
    EXPECT_GE(colours.size(), std::min<std::size_t>(200, size * size / 2))
        << "hardly anything drawn";

    // Drawn at this size, the plate's edge goes from clear to solid within two or three pixels on
    // every side; a small picture blown up would blur it over many.
    auto edgeWidth = [&](int x, int y, int dx, int dy) {
        int soft = 0;
        for (; x >= 0 && y >= 0 && x < size && y < size && d.At(x, y)[3] < 255; x += dx, y += dy)
            soft += d.At(x, y)[3] > 0;
        return soft;
    };
    const int mid = size / 2;
    EXPECT_LE(edgeWidth(0, mid, 1, 0), 3);
    EXPECT_LE(edgeWidth(size - 1, mid, -1, 0), 3);
    EXPECT_LE(edgeWidth(mid, 0, 0, 1), 3);
    EXPECT_LE(edgeWidth(mid, size - 1, 0, -1), 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledIconTest, ::testing::Values(16, 24, 32, 48, 64, 128, 256),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

TEST(InstalledIcons, AreExactlyTheSevenSizes) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(VANTORIA_SOURCE_DIR) / "assets/icons"))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names,
              (std::set<std::string>{"vantoria-128.png", "vantoria-16.png", "vantoria-24.png",
                                     "vantoria-256.png", "vantoria-32.png", "vantoria-48.png",
                                     "vantoria-64.png"}));
}

TEST(WindowIcon, IsThe64PixelIconAndTheWindowsTakeIt) {
    std::string installed =
        ReadFileBytes(std::filesystem::path(VANTORIA_SOURCE_DIR) / "assets/icons/vantoria-64.png");
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(kWindowIcon.data), kWindowIcon.size),
              installed);
    const unsigned char broken[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(SetWindowIcon(broken));
    // Broken bytes leave no icon; windows are made as before, with or without one.
    ASSERT_NE(InitPlatform(), 0);
    EXPECT_NE(CreateAppWindow(1, 0, 0, 64, 48, "Vantoria", WindowStyle::TitleBarOnly), 0);
    EXPECT_TRUE(SetWindowIcon({kWindowIcon.data, kWindowIcon.size}));
    EXPECT_NE(CreateAppWindow(2, 0, 0, 64, 48, "Vantoria", WindowStyle::TitleBarOnly), 0);
    EXPECT_NE(OpenFullScreen(800, 600, 32, "Vantoria"), 0);
    ReleasePlatform();
}

}  // namespace
