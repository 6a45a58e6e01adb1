// The game's icon: the four base elements around a glowing spark on a dark plate with a golden
// rim. Drawn in a 64-unit square and rendered afresh at every size, so each size gets its own
// sharp edges instead of a blown-up small picture.

#include <cmath>

#include "assets/painter/pictures.h"

namespace painter {
namespace {

constexpr float kUnits = 64;

// A four-pointed star: thin rays along the axes, narrower ones along the diagonals.
Shape Spark(Vec c, float length, float width) {
    std::vector<Vec> star;
    for (int i = 0; i < 16; ++i) {
        float angle = i * 22.5f * 3.14159265f / 180;
        float r = i % 4 == 0 ? length : i % 2 == 0 ? length * 0.45f : width;
        star.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    return Polygon(star);
}

}  // namespace

const std::vector<int>& IconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

void DrawGameIcon(Picture& p) {
    p.PushView({0, 0}, p.Width() / kUnits);
    const Vec c{32, 32};
    // Menus and task bars show 16 to 32 pixels: there the fine lines would be grey noise, so the
    // small icon drops them, draws the rim a pixel wide and gives the elements more room.
    const bool small = p.Width() <= 32;

    p.BeginLayer();
    p.Fill(Circle(c, 29.6f),
           Radial({25, 22}, 40, {{0, Hex(0x3b4f86)}, {0.55f, Hex(0x1d2750)}, {1, Hex(0x0c1030)}}));
    if (!small) {
        // The circle the elements stand on, and a faint cross joining them through the middle.
        p.FillAtop(Ring(c, 17.5f, 1.1f), Hex(0xf0d890, 0.45f));
        p.FillAtop(Segment({32, 14.5f}, {32, 49.5f}, 0.8f), Hex(0xf0d890, 0.25f));
        p.FillAtop(Segment({14.5f, 32}, {49.5f, 32}, 0.8f), Hex(0xf0d890, 0.25f));
    }
    p.FillAtop(Circle(c, 12), Radial(c, 12, Hex(0xfff0b0, 0.55f), Hex(0xfff0b0, 0)));
    const float rim = small ? 1.4f * kUnits / p.Width() : 1.7f;
    p.EndLayer({OutlineIn(Hex(0xd8b04a), rim), Outline(2.4f, 0.3f)});

    p.BeginLayer();
    const float spark = small ? 7.0f : 8.5f;
    p.Fill(Spark(c, spark, small ? 1.8f : 1.3f), Radial(c, spark, Hex(0xffffff), Hex(0xffd45a)));
    p.EndLayer(Glow(Hex(0xffe27a), 3.0f, 0.8f));

    // Fire above, Water to the right, Earth below and Air to the left, each a 32-unit picture.
    struct Placed {
        void (*draw)(Picture&);
        Vec centre;
    };
    const float scale = small ? 0.74f : 0.62f;
    const float out = small ? 17.0f : 18.5f;  // from the middle to each element's centre
    const Placed elements[] = {{DrawFire, {32, 32 - out}},
                               {DrawWater, {32 + out, 32}},
                               {DrawEarth, {32, 32 + out}},
                               {DrawAir, {32 - out, 32}}};
    for (const Placed& e : elements) {
        p.PushView(e.centre - Vec{16, 16} * scale, scale);
        p.BeginLayer();
        e.draw(p);
        p.EndLayer(Glow(Hex(0x000000, 0.9f), 1.6f, 0.7f));
        p.PopView();
    }
    p.PopView();
}

}  // namespace painter
