// Base elements and the weather: fire, water, earth, air and what they make together.

#include <algorithm>
#include <cmath>

#include "assets/painter/pictures.h"

namespace painter {
namespace {

// Angles below are written in degrees and multiplied by kPi / 180 for std::cos and std::sin. As y
// grows downwards, -90 points up and rising angles turn clockwise.
constexpr float kPi = 3.14159265358979f;

// Leaves a margin of 2.5 units on every side of the 32-unit picture. Lava, ocean and heaven share
// it, so a change here alters all three.
Shape Square() {
    return RoundRect(2.5f, 2.5f, 29.5f, 29.5f, 4.0f);
}

// The corners follow the outline from the top edge down the right side to the tip at (11, 30.5)
// and back up the left. Their order is the shape: reordering them would make edges cross.
Shape Bolt() {
    return Polygon({{17.5f, 1.5f},
                    {24.5f, 1.5f},
                    {19.5f, 10.0f},
                    {24.0f, 10.0f},
                    {11.0f, 30.5f},
                    {14.5f, 17.5f},
                    {9.0f, 17.5f}});
}

}  // namespace

// Three nested flames, filled from the outermost to the core so that the smaller ones stay
// visible. Each path ends on its own starting point, which closes the polygon without an extra
// straight edge; move a start and the last point must move with it.
void DrawFire(Picture& p) {
    Path outer({15.5f, 1.5f});
    outer.Cubic({18, 6}, {21.5f, 8.5f}, {20.5f, 13.5f})
        .Cubic({22.5f, 11.5f}, {23.5f, 9.5f}, {24.5f, 6.5f})
        .Cubic({28, 12}, {28.5f, 17}, {27.5f, 21})
        .Cubic({26.5f, 27}, {21.5f, 30.5f}, {16, 30.5f})
        .Cubic({10.5f, 30.5f}, {4.5f, 27.5f}, {4.5f, 21.5f})
        .Cubic({4.5f, 16.5f}, {6.5f, 12.5f}, {8, 9})
        .Cubic({9.5f, 12}, {10.5f, 13}, {11.5f, 14.5f})
        .Cubic({10.5f, 9.5f}, {13, 5.5f}, {15.5f, 1.5f});
    Path middle({16.5f, 8});
    middle.Cubic({19.5f, 12}, {23.5f, 15.5f}, {23, 21})
        .Cubic({22.5f, 26.5f}, {19.5f, 29}, {16, 29})
        .Cubic({12, 29}, {8.5f, 26.5f}, {9, 22})
        .Cubic({9.5f, 18.5f}, {11.5f, 17}, {12.5f, 15})
        .Cubic({13.5f, 16.5f}, {14, 17.5f}, {14.5f, 18})
        .Cubic({14, 14}, {15, 11}, {16.5f, 8});
    Path core({16, 15});
    core.Cubic({18.5f, 18}, {20.5f, 20.5f}, {20, 24})
        .Cubic({19.5f, 27}, {17.5f, 28}, {16, 28})
        .Cubic({14, 28}, {11.5f, 27}, {12, 23.5f})
        .Cubic({12.5f, 20.5f}, {15, 18.5f}, {16, 15});
    p.BeginLayer();
    p.Fill(
        Polygon(outer.Points()),
        Linear({10, 2}, {20, 30}, {{0, Hex(0xff7a2a)}, {0.5f, Hex(0xf04018)}, {1, Hex(0xd82a10)}}));
    p.Fill(Polygon(middle.Points()), Linear({16, 8}, {16, 29}, Hex(0xff9c1e), Hex(0xffb030)));
    p.Fill(Polygon(core.Points()), Radial({15.5f, 24}, 5.5f, Hex(0xfffbe0), Hex(0xffd83a)));
    p.EndLayer(Outline(1.0f, 0.45f));
}

void DrawWater(Picture& p) {
    Shape drop = Drop({16, 2.0f}, {16, 20}, 9.5f);
    p.BeginLayer();
    p.Fill(drop, Radial({12.5f, 15}, 15,
                        {{0, Hex(0x8fd0ff)}, {0.45f, Hex(0x3088f0)}, {1, Hex(0x0c3ea8)}}));
    // The highlight shares the centre of the drop's round part. Even with its full width added,
    // 6.3 + 1.9 = 8.2, it stays within the radius of 9.5, and 185 to 245 degrees puts it at the
    // upper left.
    p.Fill(Arc({16, 20}, 6.3f, 1.9f, 185, 245), Hex(0xffffff, 0.9f));
    p.Fill(Circle({15.0f, 9.5f}, 1.0f), Hex(0xffffff, 0.8f));
    p.EndLayer(Outline(1.0f, 0.4f));
}

void DrawEarth(Picture& p) {
    // A pile: a parabola roughened by noise, on a slightly rounded foot.
    std::vector<Vec> outline;
    for (int i = 0; i <= 56; ++i) {
        float x = 2.5f + 27.0f * i / 56;
        // Maps x from 2.5 to 29.5 onto u from -1 to 1, with 0 at the middle of the pile.
        float u = (x - 16) / 13.5f;
        float rough = (Noise({x, 3}, 2.2f, 7) - 0.5f) * 1.8f;
        // In the middle the top lies at 28 - 17.5 = 10.5, plus the roughness. At both ends 1 - u *
        // u is 0, so height and noise fade out together and the outline meets the foot at y 28.
        // The max keeps rounding from making the height negative.
        outline.push_back({x, 28 - 17.5f * std::max(0.0f, 1 - u * u) + rough * (1 - u * u)});
    }
    // The loop ended on the right, so the foot is added from right to left; the other order would
    // make the outline cross itself.
    outline.push_back({25, 29.6f});
    outline.push_back({7, 29.6f});
    Shape soil = Polygon(outline);
    p.BeginLayer();
    p.Fill(soil,
           Radial({12, 12}, 20, {{0, Hex(0xe0b458)}, {0.45f, Hex(0xb4842e)}, {1, Hex(0x6e4a14)}}));
    // Crumbs and clods, so it reads as loose soil rather than rock.
    const Vec clods[] = {{10, 18},   {17, 15.5f}, {22.5f, 20.5f}, {13.5f, 24},
                         {7, 24.5f}, {20, 26},    {25.5f, 25.5f}};
    for (Vec c : clods) {
        // A dark disc, slightly larger and shifted to the lower right, goes under each clod and
        // remains visible as its shadow.
        p.FillAtop(Circle({c.x + 0.4f, c.y + 0.5f}, 1.6f), Hex(0x6a4512, 0.8f));
        p.FillAtop(Circle(c, 1.4f),
                   Radial({c.x - 0.5f, c.y - 0.5f}, 1.8f, Hex(0xf0cc78), Hex(0xb08030)));
    }
    p.Speckle(soil, 70, 0.4f, 0.8f, {Hex(0x6a4514), Hex(0x7e5520), Hex(0xeac878), Hex(0xd3a94e)},
              11);
    p.EndLayer(Outline(1.0f, 0.4f));
    // The loose crumbs get a layer of their own so that their outline can be thinner than the
    // pile's, 0.6 against 1.0.
    p.BeginLayer();
    for (Vec c : {Vec{2.8f, 28.6f}, Vec{29.2f, 28.4f}, Vec{27, 29.8f}})
        p.Fill(Circle(c, 0.9f), Hex(0xa87a30));
    p.EndLayer(Outline(0.6f, 0.4f));
}

void DrawAir(Picture& p) {
    struct Line {
        float x0, x1, y;
    };
    const Line lines[] = {{7, 28, 6.5f}, {3.5f, 25, 12.5f}, {8.5f, 29, 18.5f}, {4, 24.5f, 24.5f}};
    p.BeginLayer();
    for (const Line& l : lines) {
        // The same phase at the same x, so the lines run side by side and never touch.
        const float period = 10;
        // The last argument of Wave is the phase at the line's left end, in degrees. The line
        // starting at 3.5 begins with 126 and has gained another 126 by x = 7, which is the 252
        // the line starting at 7 begins with.
        p.Fill(Stroke(Wave(l.x0, l.x1, l.y, 1.3f, period, l.x0 / period * 360), 2.4f),
               Linear({l.x0, 0}, {l.x1, 0}, Hex(0xffffff), Hex(0xa2b0c0)));
    }
    p.EndLayer(OutlineIn(Hex(0x46515e), 0.9f));
}

void DrawLava(Picture& p) {
    Shape square = Square();
    const std::vector<Stop> molten = {{0, Hex(0x9a1206)},
                                      {0.35f, Hex(0xd82c0c)},
                                      {0.62f, Hex(0xff6a12)},
                                      {0.85f, Hex(0xffb22a)},
                                      {1, Hex(0xffe070)}};
    p.BeginLayer();
    p.Fill(square, [&](Vec v) {
        // The weights add up to 1, so the blend stays within the range of the two noise values and
        // the stops from 0 to 1 keep their meaning.
        return Ramp(molten, Noise(v, 5.0f, 5) * 0.7f + Noise(v, 2.0f, 9) * 0.3f);
    });
    // Cooled crust floating on the melt. True black, so the board shows through it.
    struct Crust {
        Vec c;
        float rx, ry, angle;
    };
    const Crust crusts[] = {{{9, 9}, 4.2f, 2.8f, 30},         {{20.5f, 7.5f}, 3.4f, 2.2f, -15},
                            {{23.5f, 16.5f}, 3.2f, 3.6f, 10}, {{12, 19}, 4.6f, 3.0f, -35},
                            {{21, 25}, 3.8f, 2.4f, 20},       {{7, 25.5f}, 2.2f, 1.7f, 0},
                            {{15.5f, 12.5f}, 1.5f, 1.2f, 0}};
    // All the rims are painted before any crust. In a single loop the rim of a later crust could
    // run across the black of a neighbour already drawn.
    for (const Crust& c : crusts) {
        p.FillAtop(Ellipse(c.c, c.rx + 0.9f, c.ry + 0.9f, c.angle), Hex(0x6e0c02));
    }
    for (const Crust& c : crusts) {
        p.FillAtop(Ellipse(c.c, c.rx, c.ry, c.angle), Hex(0x000000));
    }
    p.EndLayer(Outline(1.0f, 0.45f));
}

void DrawOcean(Picture& p) {
    Shape square = Square();
    p.BeginLayer();
    p.Fill(square, Linear({0, 3}, {0, 29}, Hex(0x2a7ee0), Hex(0x0a3688)));
    const float rows[] = {6.5f, 12.5f, 18.5f, 24.5f};
    // Rows go from top to bottom because they overlap: a band reaches 7 units below its row while
    // the rows are 6 apart, so the next one paints over its lower edge.
    for (int i = 0; i < 4; ++i) {
        float y = rows[i];
        // The 110 degrees added per row shift the crests sideways, so they do not line up in
        // columns.
        std::vector<Vec> crest = Wave(1, 31, y, 1.5f, 8, i * 110.0f);
        std::vector<Vec> band = crest;
        // The crest ends at x = 31, so the lower corners follow from right to left to close the
        // band.
        band.push_back({31, y + 7});
        band.push_back({1, y + 7});
        // Over the four rows the share runs 0, 1/3, 2/3, 1 from the lighter to the darker blue.
        // The float divisor matters: whole numbers would give 0 for the first three.
        Rgba water = Mix(Hex(0x3c94f0), Hex(0x1856b8), i / 3.0f);
        p.FillAtop(Polygon(band), Linear({0, y - 2}, {0, y + 6}, water, Darker(water, 0.7f)));
        p.FillAtop(Stroke(crest, 1.3f), Hex(0xe4f4ff));
    }
    p.EndLayer(Outline(1.0f, 0.45f));
}

void DrawWind(Picture& p) {
    std::vector<Vec> spiral;
    Vec c{13.5f, 13};
    for (int i = 0; i <= 120; ++i) {
        float t = i / 120.0f;
        // The angle turns from -90 to 340 degrees, a little over one full turn, while the radius
        // grows from 1.2 to 10.5.
        float a = (-90 + t * 430) * kPi / 180;
        float r = 1.2f + 9.3f * t;
        spiral.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    // The tail leaves the spiral towards the bottom right, where the leaves fly.
    Vec end = spiral.back();
    Path tail(end);
    tail.Quad({end.x + 6, end.y + 4}, {29.5f, 16.5f}, 10);
    // Starts at 1 because the tail's first point is the spiral's last, which is already in the
    // list.
    for (std::size_t i = 1; i < tail.Points().size(); ++i) spiral.push_back(tail.Points()[i]);
    p.BeginLayer();
    p.Fill(Stroke(spiral, 2.4f), Linear({3, 3}, {28, 24}, Hex(0x8cd0ff), Hex(0x2a78d8)));
    p.EndLayer(Outline(0.9f, 0.4f));
    const struct {
        Vec base, tip;
    } leaves[] = {{{16.5f, 26}, {24, 21.5f}}, {{21.5f, 30.5f}, {29.5f, 27}}};
    for (const auto& l : leaves) {
        p.BeginLayer();
        // The box expects its smaller corner first, which holds because both leaves point up and
        // to the right: the first gives (13.5, 18.5) to (27, 29). A leaf pointing another way
        // needs its corners sorted.
        p.Fill(Leaf(l.base, l.tip, 4.6f),
               Lit(Box{l.base.x - 3, l.tip.y - 3, l.tip.x + 3, l.base.y + 3}, Hex(0x52b83a)));
        p.FillAtop(Segment(l.base, Lerp(l.base, l.tip, 0.85f), 0.6f), Hex(0x2c7a22));
        p.EndLayer(Outline(0.9f, 0.4f));
    }
}

void DrawSwamp(Picture& p) {
    Vec c{16, 20.5f};
    // Cuts a wedge from the centre to the lower right out of the ellipse, the notch of a lily pad.
    Shape pad = Minus(Ellipse(c, 14, 9, 0), Polygon({c, {32, 24}, {29, 32}}));
    p.BeginLayer();
    p.Fill(pad, Lit(pad.box, Hex(0x4caf3c), 0.3f, 0.5f));
    for (int i = 0; i < 9; ++i) {
        // Nine veins 36 degrees apart, from 30 to 318. Their reach of 13 by 8.4 stops just short
        // of the pad's 14 by 9.
        float a = (30 + i * 36) * kPi / 180;
        p.FillAtop(Segment(c, {c.x + 13 * std::cos(a), c.y + 8.4f * std::sin(a)}, 0.6f),
                   Hex(0x2e7a24, 0.85f));
    }
    p.EndLayer(Outline(1.0f, 0.4f));
    // A water lily: petals fanning up from its heart.
    Vec heart{15, 15};
    p.BeginLayer();
    const float backAngles[] = {-165, -125, -55, -15};
    const float frontAngles[] = {-145, -90, -35, -180, 0};
    // The back petals come first and are longer, 7.5 against 6.5, so their tips show between the
    // front ones painted over them.
    for (float a : backAngles) {
        Vec tip = heart + Vec{std::cos(a * kPi / 180), std::sin(a * kPi / 180)} * 7.5f;
        p.Fill(Leaf(heart, tip, 3.8f), Linear(heart, tip, Hex(0xc8cce0), Hex(0xf4f4fa)));
    }
    for (float a : frontAngles) {
        // Scaling the sine by 0.8 flattens the front fan: the petal at -90 rises 5.2 units, while
        // those at -180 and 0 still reach 6.5 sideways.
        Vec tip = heart + Vec{std::cos(a * kPi / 180), std::sin(a * kPi / 180) * 0.8f} * 6.5f;
        p.Fill(Leaf({heart.x, heart.y + 1}, tip, 3.6f),
               Linear(heart, tip, Hex(0xe6e8f2), Hex(0xffffff)));
    }
    p.Fill(Circle({heart.x, heart.y - 0.3f}, 1.7f),
           Radial({heart.x - 0.5f, heart.y - 0.8f}, 2, Hex(0xfff2a0), Hex(0xf0b420)));
    p.EndLayer(OutlineIn(Hex(0x5c6478), 0.8f));
}

void DrawDust(Picture& p) {
    // A faint haze with specks spread through it, thickest in the middle.
    const struct {
        Vec c;
        float r;
    } puffs[] = {{{16, 14}, 10}, {{9.5f, 19}, 7.5f}, {{23, 19.5f}, 7.5f}, {{16, 21}, 8}};
    // Each puff fades to zero opacity at its own radius, so the overlapping discs blend without
    // visible edges.
    for (const auto& puff : puffs)
        p.Fill(Circle(puff.c, puff.r),
               Radial(puff.c, puff.r, Hex(0xa4aab2, 0.4f), Hex(0xa4aab2, 0)));
    Shape cloud = Union({Circle({16, 15}, 11), Circle({9, 20}, 7), Circle({23, 20}, 7)});
    // With a fixed seed the specks fall in the same places at every drawing. One more or one fewer
    // draw from the generator shifts all the specks after it.
    Random random(21);
    std::vector<Vec> placed;
    // Candidates are thrown at random and kept if they pass three tests. The limit on tries ends
    // the loop even if the spacing leaves no room for 48.
    for (int tries = 0; tries < 4000 && placed.size() < 48; ++tries) {
        Vec v{random.Range(2, 30), random.Range(3, 29)};
        if (!cloud.inside(v)) continue;
        // Thins the specks towards the edge. With Next() spread evenly over 0 to 1, a candidate 9
        // units from (16, 17) is dropped half the time, one at that point not at all.
        if (random.Next() < Length(v - Vec{16, 17}) / 18) continue;
        bool crowded = false;
        // The largest radius is 1.2, so centres at least 2.8 apart leave a gap of 0.4 or more
        // between two specks.
        for (Vec q : placed) crowded = crowded || Length(q - v) < 2.8f;
        if (crowded) continue;
        placed.push_back(v);
        float r = random.Range(0.6f, 1.2f);
        p.BeginLayer();
        p.Fill(Circle(v, r), Mix(Hex(0xb0b6be), Hex(0xffffff), random.Range(0.3f, 1)));
        p.EndLayer(OutlineIn(Hex(0x454a52), 0.5f));
    }
}

void DrawCloud(Picture& p) {
    Shape cloud = CloudShape({16, 17}, 1.1f);
    p.BeginLayer();
    p.Fill(cloud, Linear({0, 6}, {0, 26}, Hex(0xffffff), Hex(0xaeb8c6)));
    Sheen(p, {12, 11}, 5, 3, -20, 0.6f);
    p.EndLayer(OutlineIn(Hex(0x566274), 1.0f));
}

void DrawHeaven(Picture& p) {
    Shape square = Square();
    p.BeginLayer();
    p.Fill(square, Linear({0, 3}, {0, 29}, Hex(0x3a8ee2), Hex(0xa8dcff)));
    p.EndLayer(Outline(1.0f, 0.45f));
    const struct {
        Vec c;
        float s;
    } clouds[] = {{{11.5f, 10.5f}, 0.55f}, {{20, 21}, 0.65f}};
    for (const auto& cl : clouds) {
        p.BeginLayer();
        // The gradient's ends scale with the cloud, so both clouds shade alike. The first runs
        // from 10.5 - 2.75 = 7.75 to 10.5 + 3.85 = 14.35.
        p.Fill(CloudShape(cl.c, cl.s), Linear({0, cl.c.y - 5 * cl.s}, {0, cl.c.y + 7 * cl.s},
                                              Hex(0xffffff), Hex(0xd4e2f0)));
        p.EndLayer(OutlineIn(Hex(0x6a9ccc), 0.7f));
    }
}

void DrawRain(Picture& p) {
    const Vec drops[] = {{8.5f, 22.5f}, {15, 26.5f}, {21.5f, 22}, {26.5f, 27}, {11, 29}};
    for (Vec d : drops) {
        p.BeginLayer();
        // The tip sits above and to the right of the round end, so the drops slant as if falling
        // to the lower left.
        Vec tip{d.x + 1.3f, d.y - 4.2f};
        p.Fill(Drop(tip, d, 1.55f), Linear(tip, d, Hex(0x9ad6ff), Hex(0x2a7ee8)));
        p.EndLayer(Outline(0.8f, 0.4f));
    }
    // The cloud is drawn after the drops so that it covers any part of them that reaches up into
    // it.
    p.BeginLayer();
    Shape cloud = CloudShape({16, 10}, 0.95f);
    p.Fill(cloud, Linear({0, 2}, {0, 17}, Hex(0xffffff), Hex(0xb4bfcc)));
    Sheen(p, {12, 5.5f}, 4, 2.5f, -20, 0.5f);
    p.EndLayer(OutlineIn(Hex(0x566274), 1.0f));
}

void DrawSteam(Picture& p) {
    p.BeginLayer();
    p.Fill(Arc({16, 17.5f}, 11.5f, 2.6f, 198, 342),
           Linear({4, 6}, {28, 14}, Hex(0xffffff), Hex(0xb8c2cc)));
    const float xs[] = {10, 16, 22};
    for (int i = 0; i < 3; ++i) {
        // Dashes rising with a slight sway, shorter towards the top.
        float y = i == 1 ? 28.0f : 29.5f;
        for (int d = 0; d < 3; ++d) {
            float len = 3.2f - d * 0.3f;
            std::vector<Vec> dash;
            for (int k = 0; k <= 6; ++k) {
                float yy = y - len * k / 6;
                // The sway depends on the absolute height, so the dashes of one column follow a
                // single curve across the gaps. The term i * 4 shifts that curve from column to
                // column.
                dash.push_back({xs[i] + 0.7f * std::sin((yy + i * 4) * 0.45f), yy});
            }
            p.Fill(Stroke(dash, 1.8f), Linear({0, 12}, {0, 30}, Hex(0xf4f8ff), Hex(0xb8c4d0)));
            // Moves up past the dash and a gap of 4. The outer columns start their dashes at 29.5,
            // 22.3 and 15.4, with lengths 3.2, 2.9 and 2.6.
            y -= len + 4.0f;
        }
    }
    p.EndLayer(OutlineIn(Hex(0x4c5866), 0.9f));
}

void DrawLightning(Picture& p) {
    Shape bolt = Bolt();
    Shape fork = Stroke({{15.5f, 19.5f}, {21.5f, 22.5f}, {19.5f, 25}, {25.5f, 29.5f}}, 1.7f);
    p.BeginLayer();
    // Joining bolt and fork into one shape lets a single gradient run through both.
    p.Fill(Union({bolt, fork}), Linear({14, 2}, {16, 30}, Hex(0xb0e6ff), Hex(0x3c98ff)));
    p.FillAtop(Stroke({{20.5f, 2.5f}, {15.5f, 12.5f}, {19.5f, 12.5f}, {13, 25}}, 1.1f),
               Hex(0xf4fcff));
    p.EndLayer({Glow(Hex(0x2e7cff), 3.2f, 0.75f), Outline(0.8f, 0.35f)});
}

void DrawTempest(Picture& p) {
    const Vec streaks[] = {{6.5f, 19.5f},  {9.5f, 24.5f},  {22.5f, 19.5f},
                           {26.5f, 23.5f}, {21.5f, 26.5f}, {5, 26}};
    // Streaks, bolt and cloud are separate layers because their outlines and glow differ. The
    // cloud comes last so that the bolt seems to come out from under it.
    p.BeginLayer();
    for (Vec s : streaks) p.Fill(Segment(s, {s.x - 1.4f, s.y + 3.6f}, 1.2f), Hex(0x5cb4ff));
    p.EndLayer(Outline(0.6f, 0.4f));
    p.BeginLayer();
    p.Fill(Polygon({{15, 13},
                    {20.5f, 13},
                    {17.5f, 19},
                    {21, 19},
                    {12.5f, 30.5f},
                    {14.8f, 21.5f},
                    {11.5f, 21.5f}}),
           Linear({15, 13}, {14, 30}, Hex(0xfff6a0), Hex(0xffc820)));
    p.EndLayer({Glow(Hex(0xffb000), 2.0f, 0.5f), Outline(0.8f, 0.4f)});
    p.BeginLayer();
    Shape cloud = CloudShape({16, 9.5f}, 1.0f);
    p.Fill(cloud, Linear({0, 2}, {0, 17}, Hex(0x8a94a4), Hex(0x3e4654)));
    Sheen(p, {11, 5}, 5, 2.5f, -15, 0.35f);
    p.EndLayer(OutlineIn(Hex(0x1c2028), 1.0f));
}

void DrawStorm(Picture& p) {
    Whirlwind(p, Hex(0x9aa4b0), Hex(0xf2f6fa), Hex(0x505a66));
}

void DrawSandstorm(Picture& p) {
    Whirlwind(p, Hex(0xc8964a), Hex(0xf4d694), Hex(0x7a5420));
    Random random(33);
    // The grains go on top of the finished whirlwind and outside any layer, so they get no
    // outline.
    for (int i = 0; i < 26; ++i) {
        Vec v{random.Range(2, 30), random.Range(6, 30)};
        float r = random.Range(0.5f, 0.9f);
        p.Fill(Circle(v, r), Mix(Hex(0xb08040), Hex(0xf0cc80), random.Next()));
    }
}

void DrawExplosion(Picture& p) {
    Vec c{16, 16.5f};
    auto star = [&](int spikes, float outer, float inner, float turn, std::uint32_t seed) {
        Random random(seed);
        std::vector<Vec> points;
        // Outer and inner points alternate, 180 / spikes degrees apart: 12 spikes make 24 points
        // at steps of 15. The jitter keeps the two apart, since the largest star's inner points
        // reach at most 8.2 * 1.1 = 9.02 and its outer ones at least 15 * 0.8 = 12.
        for (int i = 0; i < spikes * 2; ++i) {
            float a = (turn + i * 180.0f / spikes) * kPi / 180;
            float r =
                i % 2 == 0 ? outer * random.Range(0.8f, 1.0f) : inner * random.Range(0.85f, 1.1f);
            points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        return Polygon(points);
    };
    p.BeginLayer();
    // Largest first, so each smaller star leaves a coloured border of the one below. The turns of
    // -90, -75 and -60 differ to keep the spikes from simply repeating each other.
    p.Fill(star(12, 15, 8.2f, -90, 3), Hex(0xf04a16));
    p.Fill(star(10, 11, 6.2f, -75, 4), Hex(0xff9222));
    p.Fill(star(8, 7.5f, 4.4f, -60, 5), Hex(0xffe044));
    p.Fill(Circle(c, 2.8f), Radial(c, 2.8f, Hex(0xffffff), Hex(0xfff4a0)));
    p.EndLayer(Outline(1.0f, 0.45f));
}

void DrawPressure(Picture& p) {
    Vec c{16, 16};
    p.BeginLayer();
    // The ring and the disc inside it are shaded in opposite directions, light to dark and then
    // dark to light, which makes the rim look raised.
    p.Fill(Circle(c, 14.5f), Linear({3, 3}, {29, 29}, Hex(0xf0f4f8), Hex(0x5e6670)));
    p.Fill(Circle(c, 12), Linear({5, 5}, {27, 27}, Hex(0x646c76), Hex(0xe4e8ee)));
    p.Fill(Circle(c, 11), Radial({13, 12}, 14, Hex(0xffffff), Hex(0xd0d6de)));
    // Scale from safe green through yellow to red, with the gap at the bottom.
    Shape scale = Arc(c, 8.2f, 3.0f, 135, 405, false);
    p.Fill(scale, [c](Vec v) {
        float a = std::atan2(v.y - c.y, v.x - c.x) * 180 / kPi;
        // Turns the angle into a share of the 270-degree scale. std::atan2 can return negative
        // angles and std::fmod keeps the sign, hence the 720. Straight up is -90: -90 - 135 + 720
        // = 495, which leaves 135, and 135 / 270 = 0.5.
        float t = std::fmod(a - 135 + 720, 360.0f) / 270;
        return Ramp(
            {{0, Hex(0x2eb83a)}, {0.45f, Hex(0xf4e030)}, {0.7f, Hex(0xff8a1e)}, {1, Hex(0xe02414)}},
            t);
    });
    // Seven marks 45 degrees apart cover both ends of the scale, 135 and 405. They end at 6.3,
    // just inside the coloured band.
    for (int i = 0; i <= 6; ++i) {
        float a = (135 + i * 45) * kPi / 180;
        Vec dir{std::cos(a), std::sin(a)};
        p.Fill(Segment(c + dir * 5.2f, c + dir * 6.3f, 0.8f), Hex(0x303640));
    }
    // The needle, well into the red.
    float na = 345 * kPi / 180;
    // The side vector is dir turned by a right angle and gives the needle its width. At 345
    // degrees the needle stands at 210 / 270 = 0.78 of the scale, past the orange stop at 0.7.
    Vec dir{std::cos(na), std::sin(na)}, side{-dir.y, dir.x};
    p.Fill(Polygon({c + dir * 9.5f, c + side * 1.3f - dir * 1.5f, c - side * 1.3f - dir * 1.5f}),
           Hex(0xc81818));
    // Drawn after the needle to hide its blunt end, whose corners lie about 1.98 from the centre
    // and so just under the radius of 2.
    p.Fill(Circle(c, 2.0f), Radial({15.3f, 15.3f}, 2.5f, Hex(0x9aa2ac), Hex(0x262a30)));
    p.EndLayer(Outline(1.0f, 0.4f));
}

}  // namespace painter
