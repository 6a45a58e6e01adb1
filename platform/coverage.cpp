// Coverage of a frame by later draws: bit masks of each picture's opaque and drawn pixels, and of
// the frame's covered pixels with whole covered squares noted.

#include "platform/coverage.h"

#include <algorithm>
#include <bit>

namespace platform_internal {

namespace {

// Bit i of a row's words stands for pixel i.
constexpr int kWordBits = 64;
// A square of the frame whose rows' bits lie within one word.
constexpr int kCell = 16;

int Words(int pixels) {
    return (pixels + kWordBits - 1) / kWordBits;
}

// The 64 bits of `row` from bit `start` on (which may lie before bit 0), zero outside the row.
std::uint64_t BitsAt(const std::uint64_t* row, int words, int start) {
    const int index = start >= 0 ? start / kWordBits : -((-start + kWordBits - 1) / kWordBits);
    const int shift = start - index * kWordBits;
    const std::uint64_t low = index >= 0 && index < words ? row[index] : 0;
    if (shift == 0) return low;
    const std::uint64_t high = index + 1 >= 0 && index + 1 < words ? row[index + 1] : 0;
    return (low >> shift) | (high << (kWordBits - shift));
}

// The bits of word w that lie in pixels [lo, hi) of a row.
std::uint64_t SpanBits(int w, std::int64_t lo, std::int64_t hi) {
    const std::int64_t first = std::max<std::int64_t>(lo - std::int64_t{w} * kWordBits, 0);
    const std::int64_t end = std::min<std::int64_t>(hi - std::int64_t{w} * kWordBits, kWordBits);
    if (end <= first) return 0;
    const std::uint64_t upTo = end >= kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
    return upTo & (~std::uint64_t{0} << first);
}

}  // namespace

PictureMasks MaskPicture(const Picture& picture) {
    PictureMasks m;
    m.w = picture.w;
    m.h = picture.h;
    m.words = Words(picture.w);
    m.opaque.assign(static_cast<std::size_t>(m.words) * picture.h, 0);
    m.drawn.assign(m.opaque.size(), 0);
    m.extent.assign(static_cast<std::size_t>(picture.h), {0, 0});
    for (int y = 0; y < picture.h; ++y) {
        int first = picture.w, last = 0;
        for (int x = 0; x < picture.w; ++x) {
            const std::uint8_t a =
                picture.rgba[(static_cast<std::size_t>(y) * picture.w + x) * 4 + 3];
            if (a == 0) continue;
            const std::size_t word = static_cast<std::size_t>(y) * m.words + x / kWordBits;
            const std::uint64_t bit = std::uint64_t{1} << (x % kWordBits);
            m.drawn[word] |= bit;
            if (a == 255) m.opaque[word] |= bit;
            first = std::min(first, x);
            last = x + 1;
        }
        m.extent[static_cast<std::size_t>(y)] = {first, std::max(first, last)};
    }
    return m;
}

void Coverage::Reset(int w, int h) {
    w_ = std::max(w, 0);
    h_ = std::max(h, 0);
    words_ = Words(w_);
    covered_.assign(static_cast<std::size_t>(words_) * h_, 0);
    cellsWide_ = (w_ + kCell - 1) / kCell;
    cellsHigh_ = (h_ + kCell - 1) / kCell;
    cellFull_.assign(static_cast<std::size_t>(cellsWide_) * cellsHigh_, 0);
}

bool Coverage::Cover(const PictureMasks& m, int x, int y, bool covers,
                     std::vector<ShownRun>* shown) {
    const auto [x0, y0, x1, y1] = ClipToFrame(x, y, m.w, m.h, w_, h_);
    if (x1 <= x0 || y1 <= y0) return false;
    bool hidden = true;
    for (int cy = y0 / kCell; cy <= (y1 - 1) / kCell && hidden; ++cy) {
        const std::uint8_t* cells = &cellFull_[static_cast<std::size_t>(cy) * cellsWide_];
        for (int cx = x0 / kCell; cx <= (x1 - 1) / kCell && hidden; ++cx) hidden = cells[cx] != 0;
    }
    if (hidden) return false;
    bool any = false;
    for (int fy = y0; fy < y1; ++fy) {
        const int ty = fy - y;
        const auto [first, last] = m.extent[static_cast<std::size_t>(ty)];
        // The row's drawn pixels on the frame, clipped to it.
        const std::int64_t lo = std::max<std::int64_t>(std::int64_t{x} + first, 0);
        const std::int64_t hi = std::min<std::int64_t>(std::int64_t{x} + last, w_);
        if (hi <= lo) continue;
        const std::uint64_t* drawn = &m.drawn[static_cast<std::size_t>(ty) * m.words];
        const std::uint64_t* opaque = &m.opaque[static_cast<std::size_t>(ty) * m.words];
        std::uint64_t* cover = &covered_[static_cast<std::size_t>(fy) * words_];
        int shownFrom = -1, shownTo = -1;
        const int w0 = static_cast<int>(lo / kWordBits);
        const int w1 = static_cast<int>((hi - 1) / kWordBits);
        // Deep in the pile the row's whole stretch is covered already: that needs no lining up
        // of the picture's bits.
        if (w1 - w0 <= 1) {
            const bool covered = (~cover[w0] & SpanBits(w0, lo, hi)) == 0 &&
                                 (~cover[w1] & SpanBits(w1, lo, hi)) == 0;
            if (covered) continue;
        }
        for (int w = w0; w <= w1; ++w) {
            // Picture bits line up with frame pixels from w * 64 on; the frame's last word ends
            // at its edge.
            const int start = static_cast<int>(std::int64_t{w} * kWordBits - x);
            std::uint64_t inFrame = ~std::uint64_t{0};
            const int past = (w + 1) * kWordBits - w_;
            if (past > 0) inFrame >>= past;
            const std::uint64_t bits = BitsAt(drawn, m.words, start) & ~cover[w] & inFrame;
            if (bits == 0) continue;
            if (shownFrom < 0) shownFrom = w * kWordBits + std::countr_zero(bits);
            shownTo = (w + 1) * kWordBits - std::countl_zero(bits);
            if (covers) cover[w] |= BitsAt(opaque, m.words, start) & inFrame;
        }
        if (shownFrom < 0) continue;
        any = true;
        if (shown != nullptr) shown->push_back(ShownRun{fy, shownFrom, shownTo});
    }
    if (any && covers) MarkCells(x0, y0, x1, y1);
    return any;
}

bool Coverage::CoverBox(const Box& box, bool covers) {
    const auto [x0, y0, x1, y1] = ClipToFrame(box.x, box.y, box.w, box.h, w_, h_);
    if (x1 <= x0 || y1 <= y0) return false;
    const int w0 = x0 / kWordBits, w1 = (x1 - 1) / kWordBits;
    bool any = false;
    for (int fy = y0; fy < y1; ++fy) {
        std::uint64_t* cover = &covered_[static_cast<std::size_t>(fy) * words_];
        for (int w = w0; w <= w1; ++w) {
            const std::uint64_t bits = SpanBits(w, x0, x1);
            if ((~cover[w] & bits) == 0) continue;
            any = true;
            if (!covers) return true;
            cover[w] |= bits;
        }
    }
    if (any && covers) MarkCells(x0, y0, x1, y1);
    return any;
}

// The squares a cover of [x0, x1) x [y0, y1) may have finished.
void Coverage::MarkCells(int x0, int y0, int x1, int y1) {
    for (int cy = y0 / kCell; cy <= (y1 - 1) / kCell; ++cy) {
        const int rowEnd = std::min((cy + 1) * kCell, h_);
        for (int cx = x0 / kCell; cx <= (x1 - 1) / kCell; ++cx) {
            std::uint8_t& full = cellFull_[static_cast<std::size_t>(cy) * cellsWide_ + cx];
            if (full != 0) continue;
            // The frame's last square may end inside a word; its bits past the frame never fill.
            const int word = cx * kCell / kWordBits;
            const std::uint64_t bits =
                SpanBits(word, std::int64_t{cx} * kCell, std::min((cx + 1) * kCell, w_));
            bool all = true;
            for (int fy = cy * kCell; fy < rowEnd && all; ++fy)
                all = (covered_[static_cast<std::size_t>(fy) * words_ + word] & bits) == bits;
            full = all ? 1 : 0;
        }
    }
}

}  // namespace platform_internal
