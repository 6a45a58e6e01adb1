// The renderer of backends that only have a frame buffer: the frame composed on the CPU by the
// rules the canvas draws surfaces with, handed to the backend whole at each present.
//
// A board frame draws thousands of small pictures that overlap many times over. Draws are
// therefore held until the frame is next needed (a fill, a clear, the batch's end, a present)
// and then composed front to back: a pixel under a fully opaque pixel of a later draw would be
// replaced exactly by it, so it is left out; every other pixel is then blended in call order over
// what lies under it. The result is the same, integer for integer, as drawing each in turn.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/coverage.h"

namespace {

using platform_internal::Box;
using platform_internal::Coverage;
using platform_internal::MaskPicture;
using platform_internal::Picture;
using platform_internal::PictureMasks;
using platform_internal::ShownRun;

// A texture here is the picture itself, with its masks for the front-to-back pass. They are made
// the first time the pass needs them: most pictures are only ever drawn where it does not run
// (the CPU half's held frames hand over what each draw shows), and a start makes many.
struct SoftTexture {
    Picture picture;
    std::optional<PictureMasks> masks;

    const PictureMasks& Masks() {
        if (!masks) masks = MaskPicture(picture);
        return *masks;
    }
};

SoftTexture* Soft(backend::Texture* texture) {
    return reinterpret_cast<SoftTexture*>(texture);
}

class SoftwareRenderer final : public backend::Renderer {
   public:
    SoftwareRenderer(int w, int h, std::function<bool(const Picture&)> show)
        : show_(std::move(show)) {
        frame_.w = w;
        frame_.h = h;
        frame_.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        Clear(0);
    }

    backend::Texture* MakeTexture(const Picture& rgba) override {
        if (rgba.w <= 0 || rgba.h <= 0) return nullptr;
        auto* t = new SoftTexture{rgba, std::nullopt};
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
        Compose();
        for (const Box& b : boxes)
            platform_internal::FillPicture(frame_, b.x, b.y, b.w, b.h, colour);
    }
    void Draw(backend::Texture* texture, int x, int y, int opacity) override {
        if (texture == nullptr || opacity <= 0) return;
        pending_.push_back(Pending{Soft(texture), x, y, std::min(opacity, 255)});
    }
    // The CPU half's pass has found what the draw shows: blended now, after what waits before it.
    bool TakesShownRuns() const override { return true; }
    void DrawRuns(backend::Texture* texture, int x, int y, int opacity,
                  std::span<const ShownRun> runs) override {
        if (texture == nullptr || opacity <= 0) return;
        if (!pending_.empty()) Compose();
        BlendRuns(Pending{Soft(texture), x, y, std::min(opacity, 255)}, runs);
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
    struct Pending {
        SoftTexture* texture;
        int x, y, opacity;
    };
    // Below this many held draws the pass costs more than it saves.
    static constexpr std::size_t kFewDraws = 8;

    void Compose() {
        if (pending_.size() < kFewDraws) {
            for (const Pending& p : pending_)
                platform_internal::BlendPicture(frame_, p.texture->picture, p.x, p.y, p.opacity);
            pending_.clear();
            Retire();
            return;
        }
        // Back to front: which pixels of each draw no later opaque pixel covers.
        coverage_.Reset(frame_.w, frame_.h);
        shown_.clear();
        shownFrom_.assign(pending_.size() + 1, 0);
        for (std::size_t k = pending_.size(); k-- > 0;) {
            shownFrom_[k + 1] = shown_.size();
            const Pending& p = pending_[k];
            coverage_.Cover(p.texture->Masks(), p.x, p.y, p.opacity == 255, &shown_);
        }
        shownFrom_[0] = shown_.size();
        // Front to back again, in call order: each draw's shown pixels blended by the rule.
        for (std::size_t k = 0; k < pending_.size(); ++k) {
            // The draw's entries were added in the back-to-front pass, so they run from
            // shownFrom_[k + 1] to shownFrom_[k].
            BlendRuns(pending_[k], std::span<const ShownRun>(shown_).subspan(
                                       shownFrom_[k + 1], shownFrom_[k] - shownFrom_[k + 1]));
        }
        pending_.clear();
        Retire();
    }

    void BlendRuns(const Pending& p, std::span<const ShownRun> runs) {
        const Picture& src = p.texture->picture;
        for (const ShownRun& s : runs) {
            std::uint8_t* d =
                &frame_.rgba[(static_cast<std::size_t>(s.row) * frame_.w + s.from) * 4];
            const std::uint8_t* from =
                &src.rgba[(static_cast<std::size_t>(s.row - p.y) * src.w + (s.from - p.x)) * 4];
            platform_internal::BlendRow(d, from, s.to - s.from, p.opacity);
        }
    }

    void Retire() {
        for (SoftTexture* t : retired_) delete t;
        retired_.clear();
    }

    Picture frame_;
    std::function<bool(const Picture&)> show_;
    std::vector<Pending> pending_;
    std::vector<SoftTexture*> retired_;
    Coverage coverage_;
    // Each row's stretch a draw shows is blended whole: pixels in it that a later opaque pixel
    // covers are replaced exactly by that pixel, and one run costs less than many short ones.
    std::vector<ShownRun> shown_;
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
