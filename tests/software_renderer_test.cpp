// The software renderer holds a frame's draws and fills and composes them front to back, leaving
// out what later opaque pixels cover: its frame must be exactly the frame of drawing in call order.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/backend.h"
#include "platform/picture.h"

using platform_internal::BlendPicture;
using platform_internal::Box;
using platform_internal::FillPicture;
using platform_internal::Picture;

namespace {

// What a renderer's frame holds after Clear(colour).
Picture Cleared(int w, int h, Colour colour) {
    Picture p;
    p.w = w;
    p.h = h;
    p.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    FillPicture(p, 0, 0, w, h, colour);
    return p;
}

enum class Kind { Opaque, OpaqueOrClear, Mixed, Clear };

Picture Make(int w, int h, Kind kind, std::mt19937& rng) {
    Picture p;
    p.w = w;
    p.h = h;
    p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<std::uint8_t>(rng());
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
        const std::size_t x = (i / 4) % static_cast<std::size_t>(w);
        switch (kind) {
            case Kind::Opaque:
                p.rgba[i] = 255;
                break;
            // A round-ish picture: clear corners, as the game's element pictures have them.
            case Kind::OpaqueOrClear:
                p.rgba[i] = (x + i / 4 / w) % 7 < 2 ? 0 : 255;
                break;
            case Kind::Mixed:
                if (rng() % 3 == 0)
                    p.rgba[i] = 0;
                else if (rng() % 2 == 0)
                    p.rgba[i] = 255;
                break;
            case Kind::Clear:
                p.rgba[i] = 0;
                break;
        }
    }
    return p;
}

struct Drawn {
    std::size_t texture;
    int x, y, opacity;
};

}  // namespace

TEST(SoftwareRendererTest, OverlappingDrawsComposeAsInCallOrder) {
    std::mt19937 rng(19122026);
    // A frame whose width ends inside a word of the coverage bits.
    const int fw = 150, fh = 70;
    const Picture* frame = nullptr;
    auto renderer = backend::MakeSoftwareRenderer(fw, fh, [&](const Picture& f) {
        frame = &f;
        return true;
    });
    std::vector<Picture> pictures;
    std::vector<backend::Texture*> textures;
    const Kind kinds[] = {Kind::Opaque, Kind::OpaqueOrClear, Kind::Mixed, Kind::Clear};
    for (int i = 0; i < 24; ++i) {
        // Small ones like the board's, and some wider than one word of bits or than the frame.
        const int w =
            i % 6 == 5 ? 60 + static_cast<int>(rng() % 120) : 1 + static_cast<int>(rng() % 34);
        const int h = 1 + static_cast<int>(rng() % 34);
        pictures.push_back(Make(w, h, kinds[i % 4], rng));
        textures.push_back(renderer->MakeTexture(pictures.back()));
    }
    const int opacities[] = {255, 255, 255, 254, 128, 1};
    Picture expected = Cleared(fw, fh, 0x102030);
    renderer->Clear(0x102030);
    // Batches of every size around the point where the renderer starts composing front to back,
    // with a batch's end or fills (held with the draws, so the draws after them land on them)
    // among the draws, each read as the frame then is and the last presented.
    const int batches[] = {1, 7, 8, 9, 40, 400, 3, 1000};
    for (int b = 0; b < static_cast<int>(std::size(batches)); ++b) {
        for (int n = 0; n < batches[b]; ++n) {
            const Drawn d{rng() % textures.size(), static_cast<int>(rng() % (fw + 60)) - 40,
                          static_cast<int>(rng() % (fh + 40)) - 30,
                          opacities[rng() % std::size(opacities)]};
            renderer->Draw(textures[d.texture], d.x, d.y, d.opacity);
            BlendPicture(expected, pictures[d.texture], d.x, d.y, d.opacity);
            if (n != batches[b] / 2) continue;
            if (b % 3 == 0) {
                renderer->Flush();
            } else if (b % 3 == 1) {
                // Boxes inside, across and beyond the frame's edges, one empty, one word wide.
                const Box boxes[] = {{10, 5, 30, 20},
                                     {-5, 50, 200, 6},
                                     {63, 0, 64, 70},
                                     {140, 60, 40, 40},
                                     {20, 20, 0, 9}};
                renderer->Fill(boxes, 0xA0B0C0);
                for (const Box& box : boxes)
                    FillPicture(expected, box.x, box.y, box.w, box.h, 0xA0B0C0);
            }
        }
        const Picture* held = backend::SoftwareFrame(renderer.get());
        ASSERT_NE(held, nullptr);
        ASSERT_EQ(held->rgba, expected.rgba) << "after batch " << b << " of " << batches[b];
    }
    ASSERT_TRUE(renderer->Present());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rgba, expected.rgba);
    for (backend::Texture* t : textures) renderer->FreeTexture(t);
}

TEST(SoftwareRendererTest, FreeingATextureFinishesTheDrawsHeldWithIt) {
    std::mt19937 rng(7);
    auto renderer = backend::MakeSoftwareRenderer(64, 64, nullptr);
    const Picture picture = Make(20, 20, Kind::Mixed, rng);
    Picture expected = Cleared(64, 64, 0);
    renderer->Clear(0);
    backend::Texture* texture = renderer->MakeTexture(picture);
    for (int i = 0; i < 20; ++i) {
        renderer->Draw(texture, i * 2, i, 255 - i * 10);
        BlendPicture(expected, picture, i * 2, i, 255 - i * 10);
    }
    renderer->FreeTexture(texture);
    EXPECT_EQ(backend::SoftwareFrame(renderer.get())->rgba, expected.rgba);
}

TEST(SoftwareRendererTest, ASquareCoveredButForItsLastRowShowsWhatIsUnderThere) {
    std::mt19937 rng(3);
    auto renderer = backend::MakeSoftwareRenderer(40, 40, nullptr);
    const Picture under = Make(16, 16, Kind::Opaque, rng);
    const Picture dot = Make(1, 1, Kind::Opaque, rng);
    const Picture over = Make(16, 15, Kind::Opaque, rng);
    Picture expected = Cleared(40, 40, 0);
    renderer->Clear(0);
    backend::Texture* u = renderer->MakeTexture(under);
    backend::Texture* d = renderer->MakeTexture(dot);
    backend::Texture* o = renderer->MakeTexture(over);
    // Enough draws to be held; the last leaves row 15 of the first 16 x 16 square to the first.
    renderer->Draw(u, 0, 0, 255);
    BlendPicture(expected, under, 0, 0, 255);
    for (int i = 0; i < 8; ++i) {
        renderer->Draw(d, 20 + i, 30, 255);
        BlendPicture(expected, dot, 20 + i, 30, 255);
    }
    renderer->Draw(o, 0, 0, 255);
    BlendPicture(expected, over, 0, 0, 255);
    EXPECT_EQ(backend::SoftwareFrame(renderer.get())->rgba, expected.rgba);
    for (backend::Texture* t : {u, d, o}) renderer->FreeTexture(t);
}
