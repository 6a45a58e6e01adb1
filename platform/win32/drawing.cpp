// What the CPU half draws the display with on Windows: textures made from pictures, and
// rectangles drawn into the picture in call order with consecutive draws of one texture sent to the
// card together.

#include <cstring>
#include <vector>

#include "platform/win32/platform_state.h"

using namespace platform_internal;

namespace {

struct Vertex {
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
};

// What the batch draws with: a change of any of these sends the batch first.
struct Batch {
    IDirect3DTexture9* texture = nullptr;
    bool filled = false;  // colour only, no texture
    bool blend = false;
    std::vector<Vertex> vertices;
};

Batch& Pending() {
    static Batch batch;
    return batch;
}

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

namespace platform_internal {

bool BeginDrawing() {
    WinDisplay& d = Win().display;
    if (d.device == nullptr || d.lost || d.picture == nullptr) return false;
    if (!d.sceneOpen) {
        d.device->SetRenderTarget(0, d.picture);
        if (FAILED(d.device->BeginScene())) return false;
        d.sceneOpen = true;
    }
    return true;
}

void FlushDrawing() {
    Batch& b = Pending();
    WinDisplay& d = Win().display;
    if (b.vertices.empty()) return;
    if (d.device != nullptr && d.sceneOpen) {
        IDirect3DDevice9* dev = d.device;
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, b.blend ? TRUE : FALSE);
        if (b.filled) {
            dev->SetTexture(0, nullptr);
            dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
            dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        } else {
            dev->SetTexture(0, b.texture);
            dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        }
        dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(b.vertices.size() / 3),
                             b.vertices.data(), sizeof(Vertex));
    }
    b.vertices.clear();
}

}  // namespace platform_internal

namespace {

// A null texture fills with the colour.
void DrawRect(const backend::Texture* texture, int x, int y, int w, int h, Colour colour, int alpha,
              bool blend) {
    if (w <= 0 || h <= 0 || !BeginDrawing()) return;
    Batch& b = Pending();
    IDirect3DTexture9* t = texture != nullptr ? texture->texture : nullptr;
    const bool filled = texture == nullptr;
    if (!filled && t == nullptr) return;
    if (!b.vertices.empty() && (b.texture != t || b.filled != filled || b.blend != blend))
        FlushDrawing();
    b.texture = t;
    b.filled = filled;
    b.blend = blend;
    // Pixel centres lie on whole coordinates: half a pixel back puts texel on pixel.
    const float x0 = static_cast<float>(x) - 0.5f, y0 = static_cast<float>(y) - 0.5f;
    const float x1 = x0 + static_cast<float>(w), y1 = y0 + static_cast<float>(h);
    const float u = filled ? 0.0f : texture->u, v = filled ? 0.0f : texture->v;
    const D3DCOLOR c =
        D3DCOLOR_ARGB(alpha, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    const Vertex corners[4] = {
        {x0, y0, 0.0f, 1.0f, c, 0.0f, 0.0f},
        {x1, y0, 0.0f, 1.0f, c, u, 0.0f},
        {x0, y1, 0.0f, 1.0f, c, 0.0f, v},
        {x1, y1, 0.0f, 1.0f, c, u, v},
    };
    for (int i : {0, 1, 2, 2, 1, 3}) b.vertices.push_back(corners[i]);
}

bool MakeTexture(const Picture& picture, backend::Texture& out) {
    out = backend::Texture();
    WinDisplay& d = Win().display;
    if (d.device == nullptr || picture.w <= 0 || picture.h <= 0) return false;
    const int tw = d.powerOfTwoTextures ? NextPowerOfTwo(picture.w) : picture.w;
    const int th = d.powerOfTwoTextures ? NextPowerOfTwo(picture.h) : picture.h;
    IDirect3DTexture9* texture = nullptr;
    // Managed: the runtime keeps a copy, so a reset of the device keeps every quad.
    if (FAILED(d.device->CreateTexture(static_cast<UINT>(tw), static_cast<UINT>(th), 1, 0,
                                       D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr))) {
        return false;
    }
    D3DLOCKED_RECT locked;
    if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) {
        texture->Release();
        return false;
    }
    for (int y = 0; y < th; ++y) {
        auto* row = static_cast<std::uint8_t*>(locked.pBits) +
                    static_cast<std::ptrdiff_t>(y) * locked.Pitch;
        std::memset(row, 0, static_cast<std::size_t>(tw) * 4);
        if (y >= picture.h) continue;
        const std::uint8_t* src = &picture.rgba[static_cast<std::size_t>(y) * picture.w * 4];
        // RGBA in memory to the card's BGRA.
        for (int x = 0; x < picture.w; ++x) {
            row[x * 4 + 0] = src[x * 4 + 2];
            row[x * 4 + 1] = src[x * 4 + 1];
            row[x * 4 + 2] = src[x * 4 + 0];
            row[x * 4 + 3] = src[x * 4 + 3];
        }
    }
    texture->UnlockRect(0);
    out.texture = texture;
    out.w = picture.w;
    out.h = picture.h;
    out.u = static_cast<float>(picture.w) / static_cast<float>(tw);
    out.v = static_cast<float>(picture.h) / static_cast<float>(th);
    return true;
}

void FreeTexture(backend::Texture& texture) {
    Batch& b = Pending();
    if (texture.texture != nullptr) {
        // A batch still holding it goes first, while it can still be drawn.
        if (b.texture == texture.texture) FlushDrawing();
        texture.texture->Release();
    }
    texture = backend::Texture();
}

class D3dRenderer final : public backend::Renderer {
   public:
    backend::Texture* MakeTexture(const Picture& rgba) override {
        backend::Texture texture;
        if (!::MakeTexture(rgba, texture)) return nullptr;
        return new backend::Texture(texture);
    }

    void FreeTexture(backend::Texture* texture) override {
        if (texture == nullptr) return;
        ::FreeTexture(*texture);
        delete texture;
    }

    void Clear(Colour colour) override { ClearPicture(colour); }

    void Fill(std::span<const Box> boxes, Colour colour) override {
        for (const Box& b : boxes) DrawRect(nullptr, b.x, b.y, b.w, b.h, colour, 255, false);
    }

    void Draw(backend::Texture* texture, int x, int y, int opacity) override {
        // The opacity rides in each corner's colour, so a change of it keeps the batch going.
        DrawRect(texture, x, y, texture->w, texture->h, 0xFFFFFF, opacity, true);
    }

    void Flush() override { FlushDrawing(); }

    bool Present() override { return PresentPicture(); }

    double PaceHz() const override { return Win().display.paceHz; }
};

}  // namespace

namespace platform_internal {

std::unique_ptr<backend::Renderer> MakeD3dRenderer() {
    return std::make_unique<D3dRenderer>();
}

}  // namespace platform_internal
