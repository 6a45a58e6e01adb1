// The surface rules of the canvas: the same arithmetic on every backend.

#include "platform/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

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

namespace {

#if defined(__wasm_simd128__)
// x / 255 rounded to nearest, for x up to 65025, in each 16-bit lane: the same integers as the
// scalar division.
v128_t DivideBy255Rounded(v128_t x) {
    const v128_t t = wasm_i16x8_add(x, wasm_i16x8_splat(127));
    return wasm_u16x8_shr(
        wasm_i16x8_add(wasm_i16x8_add(t, wasm_i16x8_splat(1)), wasm_u16x8_shr(t, 8)), 8);
}

// One row's run of whole groups of four pixels, by the same rule as the scalar loop below (a
// clear pixel blends to the pixel under it, an opaque one to its own, exactly). Returns how many
// pixels it did.
int BlendRowSimd(std::uint8_t* d, const std::uint8_t* s, int n, int opacity) {
    const v128_t alphaFull = wasm_i32x4_splat(static_cast<int>(0xFF000000u));
    const v128_t full = wasm_i16x8_splat(255);
    const v128_t scale = wasm_i16x8_splat(static_cast<std::int16_t>(opacity));
    int i = 0;
    for (; i + 4 <= n; i += 4, s += 16, d += 16) {
        const v128_t src = wasm_v128_load(s);
        if (opacity == 255) {
            const v128_t alpha = wasm_v128_and(src, alphaFull);
            if (!wasm_v128_any_true(alpha)) continue;
            if (wasm_i32x4_all_true(wasm_i32x4_eq(alpha, alphaFull))) {
                wasm_v128_store(d, src);
                continue;
            }
        }
        const v128_t dst = wasm_v128_load(d);
        // Each pixel's alpha in all four of its channels, scaled by the opacity.
        const v128_t a8 =
            wasm_i8x16_shuffle(src, src, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        v128_t aLow = wasm_u16x8_extend_low_u8x16(a8);
        v128_t aHigh = wasm_u16x8_extend_high_u8x16(a8);
        if (opacity != 255) {
            aLow = DivideBy255Rounded(wasm_i16x8_mul(aLow, scale));
            aHigh = DivideBy255Rounded(wasm_i16x8_mul(aHigh, scale));
        }
        // The alpha channel blends as 255 * a + dst alpha * (255 - a): the source's own alpha
        // byte stands in as 255.
        const v128_t s8 = wasm_v128_or(src, alphaFull);
        auto blend = [&](v128_t sv, v128_t dv, v128_t a) {
            return DivideBy255Rounded(
                wasm_i16x8_add(wasm_i16x8_mul(sv, a), wasm_i16x8_mul(dv, wasm_i16x8_sub(full, a))));
        };
        const v128_t low =
            blend(wasm_u16x8_extend_low_u8x16(s8), wasm_u16x8_extend_low_u8x16(dst), aLow);
        const v128_t high =
            blend(wasm_u16x8_extend_high_u8x16(s8), wasm_u16x8_extend_high_u8x16(dst), aHigh);
        wasm_v128_store(d, wasm_u8x16_narrow_i16x8(low, high));
    }
    return i;
}
#endif

}  // namespace

void BlendRow(std::uint8_t* d, const std::uint8_t* s, int n, int opacity) {
    int px = 0;
#if defined(__wasm_simd128__)
    px = BlendRowSimd(d, s, n, opacity);
    s += px * 4;
    d += px * 4;
#endif
    for (; px < n; ++px, s += 4, d += 4) {
        int a = s[3];
        if (opacity != 255) a = (a * opacity + 127) / 255;
        if (a == 0) continue;
        // Most pixels of the game's pictures are fully opaque or fully clear: the blend below
        // gives the picture's own pixel for these, without the arithmetic.
        if (a == 255) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
            continue;
        }
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
        d[3] = static_cast<std::uint8_t>((a * 255 + d[3] * (255 - a) + 127) / 255);
    }
}

void BlendPicture(Picture& dst, const Picture& src, int x, int y, int opacity) {
    if (opacity <= 0) return;
    if (opacity > 255) opacity = 255;
    const auto [x0, y0, x1, y1] = ClipToFrame(x, y, src.w, src.h, dst.w, dst.h);
    if (x1 <= x0) return;
    for (std::int64_t py = y0; py < y1; ++py) {
        const std::uint8_t* s = &src.rgba[(static_cast<std::size_t>(py - y) * src.w +
                                           static_cast<std::size_t>(std::int64_t{x0} - x)) *
                                          4];
        std::uint8_t* d = &dst.rgba[(static_cast<std::size_t>(py) * dst.w + x0) * 4];
        BlendRow(d, s, static_cast<int>(x1 - x0), opacity);
    }
}

void FillPicture(Picture& dst, int x, int y, int w, int h, Colour colour) {
    const auto [x0, y0, x1, y1] = ClipToFrame(x, y, w, h, dst.w, dst.h);
    if (x1 <= x0) return;
    const std::uint8_t pixel[4] = {static_cast<std::uint8_t>((colour >> 16) & 0xFF),
                                   static_cast<std::uint8_t>((colour >> 8) & 0xFF),
                                   static_cast<std::uint8_t>(colour & 0xFF), 255};
    for (std::int64_t py = y0; py < y1; ++py) {
        std::uint8_t* row = &dst.rgba[(static_cast<std::size_t>(py) * dst.w + x0) * 4];
        // The first pixel, then ever longer copies of what is filled already.
        std::memcpy(row, pixel, 4);
        std::size_t filled = 4;
        const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
        while (filled < bytes) {
            const std::size_t n = std::min(filled, bytes - filled);
            std::memcpy(row + filled, row, n);
            filled += n;
        }
    }
}

}  // namespace platform_internal
