// The blend every backend's CPU half draws by, pixel for pixel as its rule says, on the fast
// paths too (whole groups of opaque, clear and mixed pixels, partial rows, any opacity).

#include <gtest/gtest.h>

#include <random>

#include "platform/picture.h"

using platform_internal::BlendPicture;
using platform_internal::Picture;

namespace {

Picture Random(int w, int h, std::mt19937& rng, bool mixedAlpha) {
    Picture p;
    p.w = w;
    p.h = h;
    p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<std::uint8_t>(rng());
    // Runs of clear and opaque pixels, as the game's pictures have them, between mixed ones.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
        const int kind = mixedAlpha ? static_cast<int>(rng() % 3) : static_cast<int>((i / 32) % 3);
        if (kind == 0) p.rgba[i] = 0;
        if (kind == 1) p.rgba[i] = 255;
    }
    return p;
}

// The rule as written: each channel src * a + dst * (255 - a), over 255, rounded to nearest.
void Reference(Picture& dst, const Picture& src, int x, int y, int opacity) {
    for (int py = 0; py < src.h; ++py) {
        for (int px = 0; px < src.w; ++px) {
            const int tx = x + px, ty = y + py;
            if (tx < 0 || ty < 0 || tx >= dst.w || ty >= dst.h) continue;
            const std::uint8_t* s = &src.rgba[(static_cast<std::size_t>(py) * src.w + px) * 4];
            std::uint8_t* d = &dst.rgba[(static_cast<std::size_t>(ty) * dst.w + tx) * 4];
            const int a = (s[3] * opacity + 127) / 255;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
            d[3] = static_cast<std::uint8_t>((a * 255 + d[3] * (255 - a) + 127) / 255);
        }
    }
}

}  // namespace

TEST(PictureBlendTest, EveryPathBlendsAsTheRuleSays) {
    std::mt19937 rng(20261219);
    const int opacities[] = {255, 254, 128, 64, 1};
    for (int round = 0; round < 60; ++round) {
        const int w = 1 + static_cast<int>(rng() % 37), h = 1 + static_cast<int>(rng() % 9);
        const Picture src = Random(w, h, rng, round % 2 == 0);
        const Picture under = Random(40, 12, rng, true);
        const int x = static_cast<int>(rng() % 44) - 4, y = static_cast<int>(rng() % 14) - 3;
        for (int opacity : opacities) {
            Picture fast = under, slow = under;
            BlendPicture(fast, src, x, y, opacity);
            Reference(slow, src, x, y, opacity);
            ASSERT_EQ(fast.rgba, slow.rgba)
                << w << "x" << h << " at " << x << "," << y << ", opacity " << opacity;
        }
    }
}
