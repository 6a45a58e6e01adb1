// The renderer of backends that only have a frame buffer: the frame composed on the CPU by the
// rules the canvas draws surfaces with, handed to the backend whole at each present.
//
// A board frame draws thousands of small pictures that overlap many times over. Draws and fills
// are therefore held until the frame is next needed (a present, a read of the frame) and then
// composed front to back: a pixel under a fully opaque pixel of a later draw or under a later fill
// would be replaced exactly by it, so it is left out; every other pixel is then blended or filled
// in call order over what lies under it. The result is the same, integer for integer, as drawing
// each in turn. A clear drops what is held: a frame drawn only to be cleared costs no composing.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/backend.h"

namespace {

using platform_internal::Box;
using platform_internal::Picture;

// Bit i of a row's words stands for pixel i.
constexpr int kWordBits = 64;
// A square of the frame whose rows' bits lie within one word.
constexpr int kCell = 16;

int Words(int pixels) {
    return (pixels + kWordBits - 1) / kWordBits;
}

// A texture here is the picture itself, with each row's fully opaque and not fully clear pixels
// as bits for the front-to-back pass.
struct SoftTexture {
    Picture picture;
    int words = 0;  // per row
    std::vector<std::uint64_t> opaque;
    std::vector<std::uint64_t> drawn;  // alpha above 0
    // Each row's first and one past its last pixel that is not clear.
    std::vector<std::pair<int, int>> extent;
};

SoftTexture* Soft(backend::Texture* texture) {
    return reinterpret_cast<SoftTexture*>(texture);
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

class SoftwareRenderer final : public backend::Renderer {
   public:
    SoftwareRenderer(int w, int h, std::function<bool(const Picture&)> show)
        : show_(std::move(show)) {
        frame_.w = w;
        frame_.h = h;
        frame_.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        frameWords_ = Words(w);
        covered_.assign(static_cast<std::size_t>(frameWords_) * h, 0);
        cellsWide_ = (w + kCell - 1) / kCell;
        cellsHigh_ = (h + kCell - 1) / kCell;
        cellFull_.assign(static_cast<std::size_t>(cellsWide_) * cellsHigh_, 0);
        Clear(0);
    }

    backend::Texture* MakeTexture(const Picture& rgba) override {
        if (rgba.w <= 0 || rgba.h <= 0) return nullptr;
        auto* t = new SoftTexture;
        t->picture = rgba;
        t->words = Words(rgba.w);
        t->opaque.assign(static_cast<std::size_t>(t->words) * rgba.h, 0);
        t->drawn.assign(t->opaque.size(), 0);
        t->extent.assign(static_cast<std::size_t>(rgba.h), {0, 0});
        for (int y = 0; y < rgba.h; ++y) {
            int first = rgba.w, last = 0;
            for (int x = 0; x < rgba.w; ++x) {
                const std::uint8_t a =
                    rgba.rgba[(static_cast<std::size_t>(y) * rgba.w + x) * 4 + 3];
                if (a == 0) continue;
                const std::size_t word = static_cast<std::size_t>(y) * t->words + x / kWordBits;
                const std::uint64_t bit = std::uint64_t{1} << (x % kWordBits);
                t->drawn[word] |= bit;
                if (a == 255) t->opaque[word] |= bit;
                first = std::min(first, x);
                last = x + 1;
            }
            t->extent[static_cast<std::size_t>(y)] = {first, std::max(first, last)};
        }
        return reinterpret_cast<backend::Texture*>(t);
    }
    // A texture that held draws still need goes when they are done.
    void FreeTexture(backend::Texture* texture) override {
        if (pending_.empty()) {
            delete Soft(texture);
        } else {
            retired_.push_back(Soft(texture));
        }
    }
    ~SoftwareRenderer() override { Retire(); }
    void Clear(Colour colour) override {
        pending_.clear();
        Retire();
        platform_internal::FillPicture(frame_, 0, 0, frame_.w, frame_.h, colour);
    }
    void Fill(std::span<const Box> boxes, Colour colour) override {
        for (const Box& b : boxes) {
            if (b.w > 0 && b.h > 0)
                pending_.push_back(Pending{nullptr, b.x, b.y, 255, b.w, b.h, colour});
        }
    }
    void Draw(backend::Texture* texture, int x, int y, int opacity) override {
        if (texture == nullptr || opacity <= 0) return;
        pending_.push_back(Pending{Soft(texture), x, y, std::min(opacity, 255), 0, 0, 0});
    }
    // A batch's end needs nothing drawn yet: the draws wait for whatever needs the frame, so that
    // more of them are composed together.
    bool Present() override {
        Compose();
        return show_ ? show_(frame_) : true;
    }

    const Picture& Frame() {
        Compose();
        return frame_;
    }

   private:
    // A draw, or a fill of the box at (x, y) of w x h in `colour` where texture is nullptr.
    struct Pending {
        const SoftTexture* texture;
        int x, y, opacity;
        int w, h;
        Colour colour;
    };
    // The stretch of one frame row from the first to the last pixel a draw shows there. Pixels
    // between that a later opaque pixel covers are blended too: that pixel replaces them exactly,
    // and one run costs less than many short ones.
    struct Shown {
        int row, from, to;
    };

    // Below this many held draws the pass costs more than it saves.
    static constexpr std::size_t kFewDraws = 8;

    void Compose() {
        if (pending_.size() < kFewDraws) {
            for (const Pending& p : pending_) {
                if (p.texture == nullptr) {
                    platform_internal::FillPicture(frame_, p.x, p.y, p.w, p.h, p.colour);
                } else {
                    platform_internal::BlendPicture(frame_, p.texture->picture, p.x, p.y,
                                                    p.opacity);
                }
            }
            pending_.clear();
            Retire();
            return;
        }
        // Back to front: which pixels of each draw no later opaque pixel covers.
        std::fill(covered_.begin(), covered_.end(), 0);
        std::fill(cellFull_.begin(), cellFull_.end(), 0);
        shown_.clear();
        shownFrom_.assign(pending_.size() + 1, 0);
        for (std::size_t k = pending_.size(); k-- > 0;) {
            shownFrom_[k + 1] = shown_.size();
            Cover(pending_[k]);
        }
        shownFrom_[0] = shown_.size();
        // Front to back again, in call order: each draw's shown pixels blended by the rule, each
        // fill's filled.
        for (std::size_t k = 0; k < pending_.size(); ++k) {
            const Pending& p = pending_[k];
            if (p.texture == nullptr) {
                for (std::size_t e = shownFrom_[k + 1]; e < shownFrom_[k]; ++e) {
                    const Shown& s = shown_[e];
                    platform_internal::FillPicture(frame_, s.from, s.row, s.to - s.from, 1,
                                                   p.colour);
                }
                continue;
            }
            const Picture& src = p.texture->picture;
            // The draw's entries were added in the back-to-front pass, so they run from
            // shownFrom_[k + 1] to shownFrom_[k].
            for (std::size_t e = shownFrom_[k + 1]; e < shownFrom_[k]; ++e) {
                const Shown& s = shown_[e];
                std::uint8_t* d =
                    &frame_.rgba[(static_cast<std::size_t>(s.row) * frame_.w + s.from) * 4];
                const std::uint8_t* from =
                    &src.rgba[(static_cast<std::size_t>(s.row - p.y) * src.w + (s.from - p.x)) * 4];
                platform_internal::BlendRow(d, from, s.to - s.from, p.opacity);
            }
        }
        pending_.clear();
        Retire();
    }

    void Retire() {
        for (SoftTexture* t : retired_) delete t;
        retired_.clear();
    }

    // Notes which pixels of draw or fill `p` are shown (not clear, not under a later opaque
    // pixel) and marks its own opaque pixels as covering what lies under them.
    void Cover(const Pending& p) {
        const int w = p.texture != nullptr ? p.texture->picture.w : p.w;
        const int h = p.texture != nullptr ? p.texture->picture.h : p.h;
        const int y0 = std::max(p.y, 0);
        const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{p.y} + h, frame_.h));
        const int x0 = std::max(p.x, 0);
        const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{p.x} + w, frame_.w));
        if (x1 <= x0 || y1 <= y0) return;
        const int cx0 = x0 / kCell, cx1 = (x1 - 1) / kCell;
        const int cy0 = y0 / kCell, cy1 = (y1 - 1) / kCell;
        bool hidden = true;
        for (int cy = cy0; cy <= cy1 && hidden; ++cy) {
            const std::uint8_t* cells = &cellFull_[static_cast<std::size_t>(cy) * cellsWide_];
            for (int cx = cx0; cx <= cx1 && hidden; ++cx) hidden = cells[cx] != 0;
        }
        if (hidden) return;
        const std::size_t before = shown_.size();
        if (p.texture != nullptr) {
            CoverRows(p, y0, y1);
        } else {
            CoverBox(x0, y0, x1, y1);
        }
        if (shown_.size() == before || p.opacity != 255) return;
        MarkCells(cx0, cy0, cx1, cy1);
    }

    // A fill's box, clipped to the frame: every pixel of it not yet covered is shown, and all of
    // it covers.
    void CoverBox(int x0, int y0, int x1, int y1) {
        const int w0 = x0 / kWordBits, w1 = (x1 - 1) / kWordBits;
        for (int fy = y0; fy < y1; ++fy) {
            std::uint64_t* cover = &covered_[static_cast<std::size_t>(fy) * frameWords_];
            int shownFrom = -1, shownTo = -1;
            for (int w = w0; w <= w1; ++w) {
                const int from = std::max(x0 - w * kWordBits, 0);
                const int to = std::min(x1 - w * kWordBits, kWordBits);
                const std::uint64_t high =
                    to >= kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
                const std::uint64_t box = high & (~std::uint64_t{0} << from);
                const std::uint64_t shown = box & ~cover[w];
                cover[w] |= box;
                if (shown == 0) continue;
                if (shownFrom < 0) shownFrom = w * kWordBits + std::countr_zero(shown);
                shownTo = (w + 1) * kWordBits - std::countl_zero(shown);
            }
            if (shownFrom >= 0) shown_.push_back(Shown{fy, shownFrom, shownTo});
        }
    }

    // A draw's rows y0 to y1 of the frame.
    void CoverRows(const Pending& p, int y0, int y1) {
        const SoftTexture& t = *p.texture;
        for (int fy = y0; fy < y1; ++fy) {
            const int ty = fy - p.y;
            const auto [first, last] = t.extent[static_cast<std::size_t>(ty)];
            // The row's drawn pixels on the frame, clipped to it.
            const std::int64_t lo = std::max<std::int64_t>(std::int64_t{p.x} + first, 0);
            const std::int64_t hi = std::min<std::int64_t>(std::int64_t{p.x} + last, frame_.w);
            if (hi <= lo) continue;
            const std::uint64_t* drawn = &t.drawn[static_cast<std::size_t>(ty) * t.words];
            const std::uint64_t* opaque = &t.opaque[static_cast<std::size_t>(ty) * t.words];
            std::uint64_t* cover = &covered_[static_cast<std::size_t>(fy) * frameWords_];
            int shownFrom = -1, shownTo = -1;
            const int w0 = static_cast<int>(lo / kWordBits);
            const int w1 = static_cast<int>((hi - 1) / kWordBits);
            // Deep in the pile the row's whole stretch is covered already: that needs no
            // lining up of the picture's bits.
            if (w1 - w0 <= 1) {
                const std::uint64_t head = ~std::uint64_t{0} << (lo % kWordBits);
                const int tail = static_cast<int>(hi - std::int64_t{w1} * kWordBits);
                const std::uint64_t end =
                    tail >= kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << tail) - 1;
                const bool covered = w0 == w1 ? (~cover[w0] & head & end) == 0
                                              : (~cover[w0] & head) == 0 && (~cover[w1] & end) == 0;
                if (covered) continue;
            }
            for (int w = w0; w <= w1; ++w) {
                // Texture bits line up with frame pixels from w * 64 on; the frame's last word
                // ends at its edge.
                const int start = static_cast<int>(std::int64_t{w} * kWordBits - p.x);
                std::uint64_t inFrame = ~std::uint64_t{0};
                const int past = (w + 1) * kWordBits - frame_.w;
                if (past > 0) inFrame >>= past;
                const std::uint64_t shown = BitsAt(drawn, t.words, start) & ~cover[w] & inFrame;
                if (shown == 0) continue;
                if (shownFrom < 0) shownFrom = w * kWordBits + std::countr_zero(shown);
                shownTo = (w + 1) * kWordBits - std::countl_zero(shown);
                if (p.opacity == 255) cover[w] |= BitsAt(opaque, t.words, start) & inFrame;
            }
            if (shownFrom >= 0) shown_.push_back(Shown{fy, shownFrom, shownTo});
        }
    }

    // The squares a draw over cells cx0..cx1, cy0..cy1 may have finished covering.
    void MarkCells(int cx0, int cy0, int cx1, int cy1) {
        for (int cy = cy0; cy <= cy1; ++cy) {
            const int rowEnd = std::min((cy + 1) * kCell, frame_.h);
            for (int cx = cx0; cx <= cx1; ++cx) {
                std::uint8_t& full = cellFull_[static_cast<std::size_t>(cy) * cellsWide_ + cx];
                if (full != 0) continue;
                const int word = cx * kCell / kWordBits;
                const std::uint64_t bits = std::uint64_t{0xFFFF} << (cx * kCell % kWordBits);
                bool all = true;
                for (int fy = cy * kCell; fy < rowEnd && all; ++fy)
                    all = (covered_[static_cast<std::size_t>(fy) * frameWords_ + word] & bits) ==
                          bits;
                full = all ? 1 : 0;
            }
        }
    }

    Picture frame_;
    std::function<bool(const Picture&)> show_;
    std::vector<Pending> pending_;
    std::vector<SoftTexture*> retired_;
    int frameWords_ = 0;
    std::vector<std::uint64_t> covered_;  // frameWords_ per row
    // Whether each kCell x kCell square of the frame is covered whole: most of a deep pile's
    // draws are then left out without looking at their rows.
    int cellsWide_ = 0, cellsHigh_ = 0;
    std::vector<std::uint8_t> cellFull_;
    std::vector<Shown> shown_;
    std::vector<std::size_t> shownFrom_;
};

}  // namespace

namespace backend {

std::unique_ptr<Renderer> MakeSoftwareRenderer(
    int w, int h, std::function<bool(const platform_internal::Picture& frame)> show) {
    return std::make_unique<SoftwareRenderer>(w, h, std::move(show));
}

const platform_internal::Picture* SoftwareFrame(const Renderer* renderer) {
    // Reading the frame finishes the draws held for it; the renderer is the caller's own.
    auto* soft = dynamic_cast<SoftwareRenderer*>(const_cast<Renderer*>(renderer));
    return soft != nullptr ? &soft->Frame() : nullptr;
}

}  // namespace backend
