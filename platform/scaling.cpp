#include "platform/scaling.h"

#include <algorithm>
#include <cstdint>

namespace {

// Division rounding towards minus infinity, so points left of or above the picture stay outside.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}

}  // namespace

PictureRect FitPicture(int outputW, int outputH, int pictureW, int pictureH, PictureFit fit) {
    PictureRect r;
    if (outputW <= 0 || outputH <= 0 || pictureW <= 0 || pictureH <= 0) return r;
    const int factor = std::min(outputW / pictureW, outputH / pictureH);
    if (fit == PictureFit::WholeFactors && factor >= 1) {
        r.w = pictureW * factor;
        r.h = pictureH * factor;
    } else if (static_cast<std::int64_t>(outputW) * pictureH <=
               static_cast<std::int64_t>(outputH) * pictureW) {
        // Narrower than the picture's shape: the width decides.
        r.w = outputW;
        r.h =
            std::max(1, static_cast<int>(static_cast<std::int64_t>(outputW) * pictureH / pictureW));
    } else {
        r.h = outputH;
        r.w =
            std::max(1, static_cast<int>(static_cast<std::int64_t>(outputH) * pictureW / pictureH));
    }
    r.x = (outputW - r.w) / 2;
    r.y = (outputH - r.h) / 2;
    return r;
}

int StartWindowFactor(int usableW, int usableH, int pictureW, int pictureH) {
    if (pictureW <= 0 || pictureH <= 0) return 1;
    // factor * picture <= 4/5 * usable, in whole numbers.
    const std::int64_t byWidth =
        static_cast<std::int64_t>(std::max(usableW, 0)) * 4 / (5 * pictureW);
    const std::int64_t byHeight =
        static_cast<std::int64_t>(std::max(usableH, 0)) * 4 / (5 * pictureH);
    return static_cast<int>(std::max<std::int64_t>(1, std::min(byWidth, byHeight)));
}

// An output pixel belongs to the picture pixel under its centre, so a shrunk picture still
// reaches its last row and column.
void OutputToPicture(const PictureRect& rect, int pictureW, int pictureH, int ox, int oy, int* px,
                     int* py) {
    if (rect.w <= 0 || rect.h <= 0) {
        *px = ox;
        *py = oy;
        return;
    }
    *px = static_cast<int>(FloorDiv((2 * static_cast<std::int64_t>(ox - rect.x) + 1) * pictureW,
                                    2 * std::int64_t{rect.w}));
    *py = static_cast<int>(FloorDiv((2 * static_cast<std::int64_t>(oy - rect.y) + 1) * pictureH,
                                    2 * std::int64_t{rect.h}));
}

// The first output pixel whose centre lies in the picture pixel.
void PictureToOutput(const PictureRect& rect, int pictureW, int pictureH, int px, int py, int* ox,
                     int* oy) {
    if (pictureW <= 0 || pictureH <= 0) {
        *ox = px;
        *oy = py;
        return;
    }
    *ox = rect.x + static_cast<int>(CeilDiv(2 * static_cast<std::int64_t>(px) * rect.w - pictureW,
                                            2 * std::int64_t{pictureW}));
    *oy = rect.y + static_cast<int>(CeilDiv(2 * static_cast<std::int64_t>(py) * rect.h - pictureH,
                                            2 * std::int64_t{pictureH}));
}
