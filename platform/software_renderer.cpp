// The renderer of backends that only have a frame buffer: the frame composed on the CPU by the
// rules the canvas draws surfaces with, handed to the backend whole at each present.

#include <utility>

#include "platform/backend.h"

namespace {

using platform_internal::Box;
using platform_internal::Picture;

// A texture here is the picture itself.
struct SoftTexture {
    Picture picture;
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
        return reinterpret_cast<backend::Texture*>(new SoftTexture{rgba});
    }
    void FreeTexture(backend::Texture* texture) override { delete Soft(texture); }
    void Clear(Colour colour) override {
        platform_internal::FillPicture(frame_, 0, 0, frame_.w, frame_.h, colour);
    }
    void Fill(std::span<const Box> boxes, Colour colour) override {
        for (const Box& b : boxes)
            platform_internal::FillPicture(frame_, b.x, b.y, b.w, b.h, colour);
    }
    void Draw(backend::Texture* texture, int x, int y, int opacity) override {
        if (texture == nullptr || opacity <= 0) return;
        platform_internal::BlendPicture(frame_, Soft(texture)->picture, x, y, opacity);
    }
    bool Present() override { return show_ ? show_(frame_) : true; }

    const Picture& Frame() const { return frame_; }

   private:
    Picture frame_;
    std::function<bool(const Picture&)> show_;
};

}  // namespace

namespace backend {

std::unique_ptr<Renderer> MakeSoftwareRenderer(
    int w, int h, std::function<bool(const platform_internal::Picture& frame)> show) {
    return std::make_unique<SoftwareRenderer>(w, h, std::move(show));
}

const platform_internal::Picture* SoftwareFrame(const Renderer* renderer) {
    const auto* soft = dynamic_cast<const SoftwareRenderer*>(renderer);
    return soft != nullptr ? &soft->Frame() : nullptr;
}

}  // namespace backend
