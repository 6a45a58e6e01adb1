// PNG decoding from memory: every colour type comes out as 8-bit RGBA, and no damaged picture
// crashes or leaves a half-made object behind.

#include <cstdint>

#include "tests/platform_fixture.h"
#include "tests/platform_png_writer.h"

namespace {

using png_writer::Bytes;
using png_writer::PngLayout;

// Encodes small pictures with the test writer, decodes them through the platform into numbered
// images or surfaces, and reads single pixels and sizes back. One group of tests checks exact
// colours for valid files of several colour types and depths. The other cuts, alters or replaces
// the bytes and checks that the decode returns 0 and leaves nothing under the number. This 2x2
// picture is the shared starting point for most of the damage.
Bytes Opaque2x2() {
    return png_writer::EncodeRgba(2, 2,
                                  {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255});
}

void ExpectPixel(int n, int x, int y, Rgba expected) {
    EXPECT_EQ(SeamImagePixel(n, x, y), expected) << x << "," << y;
}

}  // namespace

class PlatformPngTest : public PlatformTest {};

TEST_F(PlatformPngTest, RgbaDecodesAsItIs) {
    ASSERT_NE(DecodeImage(1, Opaque2x2()), 0);
    EXPECT_EQ(SeamImageWidth(1), 2);
    EXPECT_EQ(SeamImageHeight(1), 2);
    ExpectPixel(1, 0, 0, {255, 0, 0, 255});
    ExpectPixel(1, 1, 0, {0, 255, 0, 128});
    // Alpha is 0 here and the blue still reads 255, so colour is not multiplied by alpha and not
    // cleared for invisible pixels.
    ExpectPixel(1, 0, 1, {0, 0, 255, 0});
    ExpectPixel(1, 1, 1, {10, 20, 30, 255});
}

TEST_F(PlatformPngTest, OtherColourTypesExpandToRgba) {
    // Each case gives the raw layout and the two pixels it must decode to, since every layout here
    // holds exactly two pixels.
    struct Case {
        const char* name;
        PngLayout layout;
        Rgba first, second;
    };
    // Samples are packed from the high bits down: 0x10 at 4 bits is index 1, then index 0, and
    // 0x80 at 1 bit is white, then black. Of a 16-bit sample the high byte is kept, so 0x1234
    // becomes 0x12. Palette tRNS holds one alpha per entry and missing entries are opaque; grey
    // tRNS holds one 16-bit grey, here 9, that becomes transparent.
    const Case cases[] = {
        {"palette with tRNS",
         {2, 1, 8, png_writer::Palette, {1, 0}, {9, 8, 7, 200, 100, 50}, {128}},
         {200, 100, 50, 255},
         {9, 8, 7, 128}},
        {"4-bit palette",
         {2, 1, 4, png_writer::Palette, {0x10}, {1, 2, 3, 4, 5, 6}, {}},
         {4, 5, 6, 255},
         {1, 2, 3, 255}},
        {"8-bit grey",
         {2, 1, 8, png_writer::Grey, {0, 200}, {}, {}},
         {0, 0, 0, 255},
         {200, 200, 200, 255}},
        {"1-bit grey",
         {2, 1, 1, png_writer::Grey, {0x80}, {}, {}},
         {255, 255, 255, 255},
         {0, 0, 0, 255}},
        {"grey with tRNS",
         {2, 1, 8, png_writer::Grey, {7, 9}, {}, {0, 9}},
         {7, 7, 7, 255},
         {9, 9, 9, 0}},
        {"grey and alpha",
         {2, 1, 8, png_writer::GreyAlpha, {50, 255, 60, 0}, {}, {}},
         {50, 50, 50, 255},
         {60, 60, 60, 0}},
        {"8-bit rgb",
         {2, 1, 8, png_writer::Rgb, {1, 2, 3, 4, 5, 6}, {}, {}},
         {1, 2, 3, 255},
         {4, 5, 6, 255}},
        {"16-bit rgb",
         {2,
          1,
          16,
          png_writer::Rgb,
          {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF, 0, 0, 0, 1, 0x80, 0},
          {},
          {}},
         {0x12, 0xAB, 0xFF, 255},
         {0, 0, 0x80, 255}},
        {"16-bit rgba",
         {1,
          2,
          16,
          png_writer::Rgba,
          {0xFF, 0, 0, 0, 0, 0, 0x80, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0, 0},
          {},
          {}},
         {0xFF, 0, 0, 0x80},
         {0xFF, 0xFF, 0x7F, 0}},
        {"16-bit grey and alpha",
         {2, 1, 16, png_writer::GreyAlpha, {0x40, 0, 0xFF, 0xFF, 0xC0, 0, 0, 0}, {}, {}},
         {0x40, 0x40, 0x40, 0xFF},
         {0xC0, 0xC0, 0xC0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(DecodeImage(2, png_writer::Encode(c.layout)), 0);
        const int w = static_cast<int>(c.layout.width);
        EXPECT_EQ(SeamImageWidth(2), w);
        ExpectPixel(2, 0, 0, c.first);
        // A 2x1 layout has its second pixel at (1, 0), a 1x2 layout at (0, 1).
        ExpectPixel(2, w == 2 ? 1 : 0, w == 2 ? 0 : 1, c.second);
    }
}

TEST_F(PlatformPngTest, EveryTruncationFailsCleanly) {
    const Bytes good = Opaque2x2();
    // Runs from no bytes at all to one byte short of the whole file, so even a missing last byte
    // of IEND counts as failure.
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        // Image 3 is filled again in every round; otherwise the check below could not tell an
        // emptied number from one that never held a picture.
        ASSERT_NE(DecodeImage(3, good), 0);
        EXPECT_EQ(DecodeImage(3, std::span(good.data(), length)), 0);
        EXPECT_FALSE(SeamImageExists(3)) << "a failed decode empties the number";
        EXPECT_EQ(DecodeSurface(4, std::span(good.data(), length)), 0);
        EXPECT_FALSE(SeamSurfaceExists(4));
    }
}

TEST_F(PlatformPngTest, DamagedBytesNeverCrash) {
    const Bytes good = Opaque2x2();
    // Every byte changed in turn, and a few patterns of several: decoding either fails or gives
    // a picture of sane size.
    for (std::size_t i = 0; i < good.size(); ++i) {
        // Flips the lowest bit, the highest bit and all bits of one byte.
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            Bytes damaged = good;
            damaged[i] ^= flip;
            if (DecodeImage(5, damaged) != 0) {
                EXPECT_GT(SeamImageWidth(5), 0);
                EXPECT_LE(SeamImageWidth(5), 4096);
            } else {
                EXPECT_FALSE(SeamImageExists(5));
            }
        }
    }
    // The fixed start value makes all 300 rounds the same on every run, so a failure can be
    // repeated.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 300; ++round) {
        Bytes damaged = good;
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1664525u + 1013904223u;
            // The offset starts at 8, so the PNG signature stays whole and the decoder gets as far
            // as the chunks.
            damaged[8 + (seed >> 8) % (damaged.size() - 8)] =
                static_cast<unsigned char>(seed >> 24);
        }
        DecodeImage(5, damaged);
        DecodeSurface(5, damaged);
    }
}

TEST_F(PlatformPngTest, BrokenChecksumOfThePixelsIsRejected) {
    Bytes damaged = Opaque2x2();
    // The IDAT's CRC sits just before the 12-byte IEND chunk.
    damaged[damaged.size() - 12 - 1] ^= 0x55;
    EXPECT_EQ(DecodeImage(6, damaged), 0);
}

TEST_F(PlatformPngTest, AbsurdSizesAreRejected) {
    for (auto [w, h] : {std::pair<std::uint32_t, std::uint32_t>{5000, 1},
                        {1, 100000},
                        {0x7FFFFFFF, 0x7FFFFFFF},
                        {0, 1}}) {
        // Only the header matters: the pixel data does not get read.
        Bytes png = png_writer::Encode(PngLayout{1, 1, 8, png_writer::Grey, {1}, {}, {}});
        Bytes header;
        png_writer::Put32(header, w);
        png_writer::Put32(header, h);
        header.insert(header.end(), {8, 0, 0, 0, 0});
        Bytes ihdr(png.begin(), png.begin() + 8);
        // Chunk computes a matching CRC for the new header, so the checksum cannot be the reason
        // for the refusal.
        png_writer::Chunk(ihdr, "IHDR", header);
        // Skips the old signature (8 bytes) and the old IHDR chunk (25 bytes: length 4, type 4,
        // data 13, CRC 4), then keeps IDAT and IEND.
        ihdr.insert(ihdr.end(), png.begin() + 8 + 25, png.end());
        EXPECT_EQ(DecodeImage(7, ihdr), 0) << w << "x" << h;
        EXPECT_FALSE(SeamImageExists(7));
    }
}

TEST_F(PlatformPngTest, NotAPngIsRejected) {
    const unsigned char text[] = "GIF89a this is not a picture";
    EXPECT_EQ(DecodeImage(8, std::span(text, sizeof text)), 0);
    // An empty span is refused like any other input that is not a PNG.
    EXPECT_EQ(DecodeImage(8, std::span<const unsigned char>()), 0);
    EXPECT_EQ(DecodeSurface(8, std::span(text, sizeof text)), 0);
}

TEST_F(PlatformPngTest, DecodedSurfaceIsTextureCapable) {
    ASSERT_NE(DecodeSurface(9, Opaque2x2()), 0);
    // The quad takes surface 9 as its source, and a nonzero result shows that a decoded surface
    // can serve as one.
    EXPECT_NE(CreateQuad(10, 9), 0);
    EXPECT_EQ(SeamSurfacePixel(9, 1, 0), (Rgba{0, 255, 0, 128}));
}
