// What the CPU half draws the display with on SDL: textures, boxes and copies through SDL's
// renderer into the picture, in call order; SDL batches them itself.

#include <vector>

#include "platform/sdl/platform_state.h"

using namespace platform_internal;

namespace {

class SdlRenderer final : public backend::Renderer {
   public:
    SdlRenderer() = default;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    // Goes just before SDL's renderer, which frees every texture it made, the retired ones too,
    // without running what is queued.
    ~SdlRenderer() override {
        for (backend::Texture* texture : retired_) delete texture;
    }

    // Converted once, here, into the format the renderer draws fastest (SdlDisplay::textureFormat),
    // so no draw converts a pixel.
    backend::Texture* MakeTexture(const Picture& p) override {
        const SdlDisplay& d = Sdl().display;
        SDL_Texture* texture =
            SDL_CreateTexture(d.renderer, d.textureFormat, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
        if (texture == nullptr) return nullptr;
        converted_.resize(p.rgba.size());
        if (SDL_ConvertPixels(p.w, p.h, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.w * 4,
                              d.textureFormat, converted_.data(), p.w * 4) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        SDL_UpdateTexture(texture, nullptr, converted_.data(), p.w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return new backend::Texture{texture, p.w, p.h};
    }

    // SDL runs every queued draw before it lets go of a texture one of them names: a texture
    // freed is kept until the next present has run the queue, or goes with the renderer. A
    // display closed at quit with a whole frame queued is let go at once.
    void FreeTexture(backend::Texture* texture) override {
        if (texture != nullptr) retired_.push_back(texture);
    }

    void Clear(Colour colour) override {
        SDL_Renderer* r = Sdl().display.renderer;
        SDL_SetRenderDrawColor(r, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 255);
        SDL_RenderClear(r);
    }

    void Fill(std::span<const Box> boxes, Colour colour) override {
        SDL_Renderer* r = Sdl().display.renderer;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 255);
        rects_.clear();
        for (const Box& b : boxes) rects_.push_back(SDL_Rect{b.x, b.y, b.w, b.h});
        if (rects_.size() == 1) {
            SDL_RenderFillRect(r, &rects_[0]);
        } else {
            SDL_RenderFillRects(r, rects_.data(), static_cast<int>(rects_.size()));
        }
    }

    void Draw(backend::Texture* texture, int x, int y, int opacity) override {
        SDL_Texture* t = texture->texture;
        // The alpha modulation is recorded with each queued draw, so changing it does not flush;
        // most draws keep the one the texture has.
        if (texture->opacity != opacity) {
            SDL_SetTextureAlphaMod(t, static_cast<Uint8>(opacity));
            texture->opacity = opacity;
        }
        SDL_Rect dst{x, y, texture->w, texture->h};
        SDL_RenderCopy(Sdl().display.renderer, t, nullptr, &dst);
    }

    bool Present() override {
        ComposePicture();
        SDL_RenderPresent(Sdl().display.renderer);
        DestroyRetired();
        BindPicture();
        return true;
    }

    double PaceHz() const override { return Sdl().display.paceHz; }

   private:
    void DestroyRetired() {
        for (backend::Texture* texture : retired_) {
            SDL_DestroyTexture(texture->texture);
            delete texture;
        }
        retired_.clear();
    }

    std::vector<SDL_Rect> rects_;
    std::vector<backend::Texture*> retired_;
    std::vector<unsigned char> converted_;
};

}  // namespace

namespace platform_internal {

std::unique_ptr<backend::Renderer> MakeSdlRenderer() {
    return std::make_unique<SdlRenderer>();
}

}  // namespace platform_internal
