// The surface rules of the canvas: the same arithmetic on every backend.

#include "platform/picture.h"

#include <algorithm>
#include <cmath>

namespace platform_internal {

int RoundedInset(int row, int h, int rx, int ry) {
    double t = 0.0;
    if (row < ry) {
        t = ry - (row + 0.5);
    } else if (row >= h - ry) {
        t = (row + 0.5) - (h - ry);
    }
    if (t <= 0.0) return 0;
    const double ratio = std::min(t / ry, 1.0);
    const double half = rx * std::sqrt(1.0 - ratio * ratio);
    const int inset = static_cast<int>(std::ceil(rx - half - 0.5 - 1e-9));
    return std::clamp(inset, 0, rx);
}

void ApplyColourKey(Picture& p) {
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const bool black = p.rgba[i] == 0 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 0;
        p.rgba[i + 3] = black ? 0 : 255;
    }
}

void BlendPicture(Picture& dst, const Picture& src, int x, int y) {
    // In 64 bits: a picture placed near the end of the range must not wrap around.
    const std::int64_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + src.w, dst.w);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + src.h, dst.h);
    for (std::int64_t py = y0; py < y1; ++py) {
        for (std::int64_t px = x0; px < x1; ++px) {
            const std::uint8_t* s =
                &src.rgba[(static_cast<std::size_t>(py - y) * src.w + (px - x)) * 4];
            std::uint8_t* d = &dst.rgba[(static_cast<std::size_t>(py) * dst.w + px) * 4];
            const int a = s[3];
            if (a == 0) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
            d[3] = static_cast<std::uint8_t>((a * 255 + d[3] * (255 - a) + 127) / 255);
        }
    }
}

void FillPicture(Picture& dst, int x, int y, int w, int h, Colour colour) {
    const std::int64_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + std::max(w, 0), dst.w);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + std::max(h, 0), dst.h);
    const std::uint8_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    for (std::int64_t py = y0; py < y1; ++py) {
        for (std::int64_t px = x0; px < x1; ++px) {
            std::uint8_t* d = &dst.rgba[(static_cast<std::size_t>(py) * dst.w + px) * 4];
            d[0] = r;
            d[1] = g;
            d[2] = b;
            d[3] = 255;
        }
    }
}

}  // namespace platform_internal
