#pragma once
// Which pixels of a frame the draws after a point cover, for leaving out what a player cannot see.
// A frame's draws are walked from the last to the first: a pixel under a fully opaque pixel of a
// later draw would be replaced exactly by it, so it needs no drawing. Internal to the platform
// library; the CPU half's held draws and the software renderer both walk with it.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/picture.h"

namespace platform_internal {

// A picture's fully opaque and not fully clear pixels as bits, 64 to a word, each row starting a
// word of its own; made once for the texture made from it.
struct PictureMasks {
    int w = 0, h = 0;
    int words = 0;  // per row
    std::vector<std::uint64_t> opaque;
    std::vector<std::uint64_t> drawn;  // alpha above 0
    // Each row's first and one past its last pixel that is not clear.
    std::vector<std::pair<int, int>> extent;
};
PictureMasks MaskPicture(const Picture& picture);

// The stretch of one frame row from the first to the last pixel a draw shows there.
struct ShownRun {
    int row, from, to;
};

// The covered pixels of a w x h frame. Only pixels inside the frame count: a draw's pixels
// outside it are never shown.
class Coverage {
   public:
    // Sized for the frame, nothing covered.
    void Reset(int w, int h);
    // Whether draw of the masked picture at (x, y) shows any pixel; where it does and `covers`
    // (drawn at full opacity), its opaque pixels cover what lies under them from now on. Each
    // row's shown stretch is added to *shown when given.
    bool Cover(const PictureMasks& m, int x, int y, bool covers, std::vector<ShownRun>* shown);
    // Whether the box shows any pixel; where it does and `covers`, it covers its pixels.
    bool CoverBox(const Box& box, bool covers);

   private:
    void MarkCells(int x0, int y0, int x1, int y1);

    int w_ = 0, h_ = 0;
    int words_ = 0;                       // per row
    std::vector<std::uint64_t> covered_;  // words_ per row
    // Whether each kCell x kCell square of the frame is covered whole: most of a deep pile's
    // draws are then left out without a look at their rows.
    int cellsWide_ = 0, cellsHigh_ = 0;
    std::vector<std::uint8_t> cellFull_;
};

}  // namespace platform_internal
