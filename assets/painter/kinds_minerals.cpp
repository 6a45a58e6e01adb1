// Rocks, soils, metals and what is made of them.

#include <cmath>

#include "assets/painter/pictures.h"

namespace painter {
namespace {

// Paints icons of rocks, soils, metals and things made from them, in a square of about 32 by 32
// units with y growing downwards. Each Draw function takes only the Picture, fills shapes into a
// layer and closes it with an outline; separate pieces, such as pebbles, get a layer each so that
// they stand apart. Paint order is depth order, so far or lower parts come first. Two helpers
// supply wobbly outlines and pointed crystals. Irregular detail comes from constant seeds, and
// changing a seed or the number of random draws before a detail rearranges it.
constexpr float kPi = 3.14159265358979f;

// An irregular round lump: a circle whose radius wobbles.
std::vector<Vec> Lump(Vec c, float rx, float ry, float wobble, std::uint32_t seed,
                      int points = 36) {
    std::vector<Vec> out;
    // Stops before a full turn, so the first point is not repeated at the end; the default of 36
    // points is one every 10 degrees.
    for (int i = 0; i < points; ++i) {
        float a = i * 2 * kPi / points;
        // The noise is sampled round a circle, so the last point leads back to the first without a
        // jump in radius. A sample of 0.5 leaves the ellipse unchanged; 0.75 with a wobble of 0.2
        // gives 1 + 0.2 * 0.25 * 2 = 1.1, a tenth farther out.
        float w = 1 + wobble *
                          (Noise({std::cos(a) * 3 + 10, std::sin(a) * 3 + 10}, 1.6f, seed) - 0.5f) *
                          2;
        out.push_back({c.x + rx * w * std::cos(a), c.y + ry * w * std::sin(a)});
    }
    return out;
}

// A prism-shaped crystal from base towards tip, its two long faces lit differently.
void Crystal(Picture& p, Vec base, Vec tip, float halfWidth, Rgba light, Rgba dark) {
    Vec axis = tip - base;
    float length = Length(axis);
    // Needs base and tip to differ, as it divides by their distance. For a crystal pointing
    // straight up, u is (0, -1) and side is (1, 0), so the light face ends up on the right.
    Vec u = axis * (1 / length), side{-u.y, u.x};
    // The sides run parallel up to here and then taper. A half width of 3 puts the shoulder 4.8
    // units below the tip, so a crystal has to be longer than 1.6 half widths to keep its shape.
    Vec shoulder = tip - u * (halfWidth * 1.6f);
    Vec b0 = base + side * halfWidth, b1 = base - side * halfWidth;
    Vec s0 = shoulder + side * halfWidth, s1 = shoulder - side * halfWidth;
    p.BeginLayer();
    // The dark colour fills the whole outline first; the lighter faces then cover their part of
    // it, so no gap can open along the ridge.
    p.Fill(Polygon({b0, s0, tip, s1, b1}), dark);
    // Runs from 0.1 half widths beside the axis to the edge, which sets the ridge slightly off
    // centre. The slanted facet at the tip is painted over it in a lighter tone.
    p.Fill(
        Polygon({base + side * halfWidth * 0.1f, shoulder + side * halfWidth * 0.1f, tip, s0, b0}),
        light);
    p.Fill(Polygon({s0, tip, shoulder + side * halfWidth * 0.1f}), Lighter(light, 0.5f));
    p.EndLayer(Outline(0.8f, 0.5f));
}

}  // namespace

void DrawStone(Picture& p) {
    struct Pebble {
        Vec c;
        float rx, ry, angle;
        std::uint32_t colour;
    };
    // Ordered from the top pebble down to the bottom row, so the lower ones overlap those above.
    const Pebble pebbles[] = {
        {{16.5f, 11.5f}, 4.6f, 3.5f, -10, 0xa09282}, {{11, 18}, 5.2f, 3.7f, 8, 0x8c7e6e},
        {{21.5f, 18}, 4.8f, 3.6f, -12, 0xa89a88},    {{7, 25}, 5.0f, 3.8f, -5, 0x9a8c7c},
        {{16.5f, 25.5f}, 5.2f, 3.7f, 6, 0x807464},   {{25.5f, 25}, 4.5f, 3.6f, 10, 0x968876}};
    for (const Pebble& b : pebbles) {
        Shape s = Ellipse(b.c, b.rx, b.ry, b.angle);
        p.BeginLayer();
        // Centred up and to the left, with all distances taken from the pebble's own radii, so the
        // shading scales with its size.
        p.Fill(s, Radial({b.c.x - b.rx * 0.4f, b.c.y - b.ry * 0.5f}, b.rx * 1.8f,
                         {{0, Lighter(Hex(b.colour), 0.35f)},
                          {0.45f, Hex(b.colour)},
                          {1, Darker(Hex(b.colour), 0.55f)}}));
        p.EndLayer(Outline(1.0f, 0.42f));
    }
}

void DrawPeat(Picture& p) {
    // The lump spans roughly x 3 to 29 and y 8 to 27, which is where the ranges for the fibres
    // below come from.
    Shape clod = Polygon(Lump({16, 17.5f}, 13, 9.5f, 0.2f, 4, 40));
    p.BeginLayer();
    p.Fill(clod, Lit(clod.box, Hex(0x6a4424), 0.25f, 0.55f));
    Random random(8);
    // Pressed layers of old plants: short fibres lying mostly flat.
    for (int i = 0; i < 60; ++i) {
        // Braces evaluate from left to right, so x is drawn before y, and the fibres depend on
        // that order. The points come from a box whose corners lie outside the round clod, hence
        // FillAtop and not Fill for the fibres.
        Vec a{random.Range(3, 29), random.Range(7, 28)};
        float angle = random.Range(-25, 25) * kPi / 180;
        float len = random.Range(1.5f, 4.0f);
        Vec b{a.x + len * std::cos(angle), a.y + len * std::sin(angle)};
        Rgba c = random.Next() < 0.5f ? Hex(0xa4763e, 0.9f) : Hex(0x3a2410, 0.9f);
        p.FillAtop(Segment(a, b, 0.55f), c);
    }
    // Two darker seams across the full width, painted over the fibres; their differing periods and
    // phases keep them from looking like copies.
    p.FillAtop(Stroke(Wave(2, 30, 13.5f, 0.8f, 9, 30), 0.8f), Hex(0x3a2410, 0.7f));
    p.FillAtop(Stroke(Wave(2, 30, 20.5f, 0.8f, 11, 90), 0.8f), Hex(0x3a2410, 0.7f));
    Sheen(p, {10, 11}, 5, 2.5f, -20, 0.25f);
    p.EndLayer(Outline(1.0f, 0.45f));
}

void DrawCarbon(Picture& p) {
    // Inside this function the name hides the helper Lump, which cannot be called here by its
    // plain name.
    struct Lump {
        std::vector<Vec> outline;
        // The bright top face: three corners copied from outline plus one point inside it. When
        // one of those corners moves in outline, it has to move here as well.
        std::vector<Vec> lit;
    };
    const Lump lumps[] = {
        {{{12, 4.5f}, {19, 6}, {20, 12}, {15, 15}, {9.5f, 12.5f}},
         {{12, 4.5f}, {19, 6}, {14.5f, 9.5f}, {9.5f, 12.5f}}},
        {{{17, 12}, {25.5f, 11}, {29.5f, 19}, {27, 27}, {18, 27.5f}, {15, 19}},
         {{17, 12}, {25.5f, 11}, {23, 17.5f}, {15, 19}}},
        {{{5, 15}, {13, 13}, {18, 19.5f}, {15.5f, 28.5f}, {5.5f, 28}, {2.5f, 21.5f}},
         {{5, 15}, {13, 13}, {10, 20}, {2.5f, 21.5f}}},
    };
    // Each lump is finished with its outline before the next begins, so the two lower ones lie in
    // front of the top one.
    for (const Lump& l : lumps) {
        Shape s = Polygon(l.outline);
        p.BeginLayer();
        p.Fill(s, Lit(s.box, Hex(0x44444a), 0.1f, 0.6f));
        p.FillAtop(Polygon(l.lit), Linear({s.box.x0, s.box.y0}, {s.box.x1, s.box.y1}, Hex(0x8a8a92),
                                          Hex(0x5a5a62)));
        p.EndLayer(OutlineIn(Hex(0x18181c), 0.9f));
    }
}

void DrawAnthracite(Picture& p) {
    std::vector<Vec> outline = {{5.5f, 12},  {12.5f, 4.5f}, {23, 5},   {28.5f, 13.5f},
                                {26, 25.5f}, {14, 28.5f},   {3.5f, 22}};
    Shape stone = Polygon(outline);
    // The inner point where the facets meet. They pick their corners from outline by index, so
    // inserting a corner shifts them all.
    Vec ridge{15, 14};
    p.BeginLayer();
    // The base colour stays visible as a facet of its own: the three polygons below leave out the
    // triangle between ridge and corners 4 and 5.
    p.Fill(stone, Hex(0x181a20));
    p.Fill(Polygon({outline[0], outline[1], outline[2], ridge}),
           Linear({5, 4}, {20, 14}, Hex(0x5a6270), Hex(0x30343e)));
    p.Fill(Polygon({outline[2], outline[3], outline[4], ridge}),
           Linear({16, 6}, {28, 24}, Hex(0x30343c), Hex(0x14161a)));
    p.Fill(Polygon({outline[6], outline[0], ridge, outline[5]}),
           Linear({4, 12}, {14, 28}, Hex(0x3a3f4a), Hex(0x1c1e24)));
    // The gloss: a bright streak along the upper face and sparkling specks.
    p.Fill(Stroke({{8, 11}, {13, 6.5f}}, 1.3f), Hex(0xf4f8ff, 0.9f));
    p.Fill(Circle({18.5f, 6.8f}, 0.8f), Hex(0xffffff, 0.85f));
    Random random(17);
    for (int i = 0; i < 16; ++i) {
        Vec v{random.Range(5, 27), random.Range(8, 26)};
        // Points are picked from a box, and those outside the stone are dropped, so fewer than 16
        // specks may appear. Only the centre of a speck is tested.
        if (!stone.inside(v)) continue;
        p.Fill(Circle(v, random.Range(0.35f, 0.6f)),
               Mix(Hex(0x9aa8bc), Hex(0xffffff), random.Next()));
    }
    p.EndLayer(OutlineIn(Hex(0x5a6070), 0.8f));
}

void DrawMineral(Picture& p) {
    std::vector<Vec> outline = {{5, 17},     {8.5f, 8},      {16.5f, 3.5f}, {25, 7.5f},
                                {28.5f, 17}, {23.5f, 27.5f}, {11, 28.5f}};
    Vec centre{15, 15};
    // One colour per edge of outline, in the same order. The loop indexes both lists with i, so a
    // new corner needs a new colour.
    const std::uint32_t facets[] = {0x3c82ee, 0x8cc8ff, 0x5aa2fa, 0x2466d0,
                                    0x123e96, 0x1a52b4, 0x2c74e0};
    p.BeginLayer();
    // Cuts the stone into a fan of triangles round centre. The remainder wraps the last one back
    // to the start: i = 6 joins corner 6 to corner 0.
    for (std::size_t i = 0; i < outline.size(); ++i)
        p.Fill(Polygon({centre, outline[i], outline[(i + 1) % outline.size()]}), Hex(facets[i]));
    // Covers the point where the fan's triangles meet, so the stone shows a flat front face there
    // and not a star of lines.
    p.Fill(Polygon({{12, 11}, {17, 8}, {20, 13}, {16.5f, 18}, {11.5f, 16}}), Hex(0x6cb4ff));
    p.Fill(Polygon({{12, 11}, {17, 8}, {14.5f, 12}}), Hex(0xc8e6ff));
    // Four long points 2.2 units out, with corners 0.5 units in between pulled in towards the
    // middle, make a thin four-pointed glint.
    for (Vec c : {Vec{10, 10}, Vec{22, 21}}) {
        p.Fill(Polygon({{c.x, c.y - 2.2f},
                        {c.x + 0.5f, c.y - 0.5f},
                        {c.x + 2.2f, c.y},
                        {c.x + 0.5f, c.y + 0.5f},
                        {c.x, c.y + 2.2f},
                        {c.x - 0.5f, c.y + 0.5f},
                        {c.x - 2.2f, c.y},
                        {c.x - 0.5f, c.y - 0.5f}}),
               Hex(0xffffff));
    }
    p.EndLayer(Outline(1.0f, 0.4f));
}

void DrawGold(Picture& p) {
    // Shared by the three nuggets, so they read as one metal although each has its own size and
    // outline.
    const std::vector<Stop> gold = {
        {0, Hex(0xfff6b8)}, {0.35f, Hex(0xf8cc3a)}, {0.75f, Hex(0xc88a12)}, {1, Hex(0x8a5806)}};
    struct Nugget {
        Vec c;
        float rx, ry;
        std::uint32_t seed;
    };
    const Nugget nuggets[] = {
        {{20, 11.5f}, 5.0f, 4.2f, 3}, {{10.5f, 20}, 7.0f, 5.6f, 5}, {{23, 23}, 5.4f, 4.4f, 9}};
    for (const Nugget& n : nuggets) {
        Shape s = Polygon(Lump(n.c, n.rx, n.ry, 0.2f, n.seed));
        p.BeginLayer();
        p.Fill(s, Radial({n.c.x - n.rx * 0.45f, n.c.y - n.ry * 0.5f}, n.rx * 1.8f, gold));
        // The seed follows the nugget's own, which gives each a different scatter of specks.
        p.Speckle(s, 4, 0.4f, 0.7f, {Hex(0xa06a0a)}, n.seed + 1);
        p.EndLayer(Outline(1.0f, 0.42f));
    }
    Vec c{7.5f, 16};
    // Painted after the nuggets' layers are closed, so the glint lies over their outlines and gets
    // none itself.
    p.Fill(Polygon({{c.x, c.y - 2.6f},
                    {c.x + 0.5f, c.y - 0.5f},
                    {c.x + 2.6f, c.y},
                    {c.x + 0.5f, c.y + 0.5f},
                    {c.x, c.y + 2.6f},
                    {c.x - 0.5f, c.y + 0.5f},
                    {c.x - 2.6f, c.y},
                    {c.x - 0.5f, c.y - 0.5f}}),
           Hex(0xffffff));
}

void DrawSand(Picture& p) {
    Shape square = RoundRect(2.5f, 2.5f, 29.5f, 29.5f, 4.0f);
    p.BeginLayer();
    // Colours each point by noise between two sand tones, which gives soft patches where a
    // gradient would show a direction.
    p.Fill(square, [](Vec v) { return Mix(Hex(0xd8b068), Hex(0xf0d490), Noise(v, 3, 2)); });
    // Ripples at y 7.5, 14, 20.5 and 27, each shifted by another 70 so that their crests do not
    // line up in columns.
    for (int i = 0; i < 4; ++i)
        p.FillAtop(Stroke(Wave(2, 30, 7.5f + i * 6.5f, 1.2f, 13, i * 70.0f), 0.9f),
                   Hex(0xb88c48, 0.55f));
    p.Speckle(square, 260, 0.3f, 0.6f, {Hex(0xfff0c4), Hex(0xa07a3a), Hex(0xc89650), Hex(0xffffff)},
              4);
    p.EndLayer(Outline(1.0f, 0.5f));
}

void DrawGlass(Picture& p) {
    std::vector<Vec> body = {{7.5f, 4.5f}, {24.5f, 4.5f}, {22.5f, 28.5f}, {9.5f, 28.5f}};
    p.BeginLayer();
    // Low alpha keeps the walls see-through; the base below uses 0.8, so the bottom of the glass
    // looks thicker.
    p.Fill(Polygon(body), Linear({7, 0}, {25, 0}, Hex(0xd8ecff, 0.35f), Hex(0x8cb4d8, 0.3f)));
    p.Fill(RoundRect(9.3f, 25, 22.7f, 28.5f, 1.2f),
           Linear({0, 25}, {0, 29}, Hex(0xd8ecff, 0.8f), Hex(0x8cb0d0, 0.8f)));
    // Runs down the left wall, along the bottom and up the right one, leaving the top open,
    // because the rim is drawn as an ellipse. That ellipse spans 16 - 8.5 = 7.5 to 24.5, meeting
    // the top corners of body exactly.
    p.Fill(Stroke({{7.5f, 4.5f}, {9.5f, 28.5f}, {22.5f, 28.5f}, {24.5f, 4.5f}}, 1.1f),
           Hex(0xcfe6fa));
    p.Fill(Stroke(ArcPoints({16, 4.8f}, 8.5f, 1.9f, 0, 360, 40), 1.1f), Hex(0xf4faff));
    p.Fill(Stroke({{10.5f, 8.5f}, {11.8f, 23.5f}}, 1.5f), Hex(0xffffff, 0.9f));
    p.Fill(Stroke({{21.2f, 9}, {20.6f, 17}}, 0.8f), Hex(0xffffff, 0.7f));
    p.EndLayer(OutlineIn(Hex(0x3a5068), 0.8f));
}

void DrawQuartz(Picture& p) {
    Rgba light = Hex(0xf8f8fc), dark = Hex(0xb4b8c8);
    // From back to front: the two leaning outer crystals, the two tall ones, then the short one.
    // The feet move down from y 28 to 29.5, so each later crystal covers the feet behind it.
    Crystal(p, {13, 28}, {4.5f, 11}, 2.6f, light, dark);
    Crystal(p, {19, 28}, {27.5f, 12.5f}, 2.6f, light, dark);
    Crystal(p, {14.5f, 28.5f}, {10.5f, 5}, 3.0f, Hex(0xfafaff), Hex(0xc0c4d4));
    Crystal(p, {17.5f, 28.5f}, {20.5f, 3}, 3.3f, Hex(0xffffff), Hex(0xc4c8d8));
    Crystal(p, {16, 29.5f}, {15.5f, 14.5f}, 2.8f, Hex(0xececf4), Hex(0xa8acbc));
}

void DrawDesert(Picture& p) {
    // Rows of dunes, each a long wave of sand catching the light on its crest.
    struct Dune {
        // Two cubic curves joined at mid. c2, mid and c3 lie nearly on a line, which keeps the
        // crest free of a kink there; moving one of them means moving the others.
        Vec start, c1, c2, mid, c3, c4, end;
        Rgba colour;
    };
    const Dune dunes[] = {
        {{1.5f, 12},
         {6, 5.5f},
         {11, 4.5f},
         {15.5f, 7.5f},
         {19, 10},
         {24, 5.5f},
         {30.5f, 4.5f},
         Hex(0xdc8228)},
        {{1.5f, 18.5f},
         {6, 13.5f},
         {12, 12},
         {18, 15.5f},
         {22, 17.5f},
         {26, 13.5f},
         {30.5f, 12.5f},
         Hex(0xf0a040)},
        {{1.5f, 24.5f},
         {8, 19.5f},
         {14, 19.5f},
         {20, 22.5f},
         {24, 24.5f},
         {27, 21},
         {30.5f, 20},
         Hex(0xffc060)},
    };
    // Rounds off the bottom only. The ellipse is as wide as the rectangle, x 1 to 31, and its
    // widest point is at y 19, where the rectangle ends, so the sides pass into the curve without
    // a step.
    Shape frame = Union({Ellipse({16, 19}, 15, 11.5f), Rect(1, 0, 31, 19)});
    p.BeginLayer();
    // Farthest dune first: each band reaches down to y 30 and the next one covers its lower part.
    for (const Dune& d : dunes) {
        Path top(d.start);
        top.Cubic(d.c1, d.c2, d.mid).Cubic(d.c3, d.c4, d.end);
        std::vector<Vec> band = top.Points();
        // Turns the crest line into an area by adding the two bottom corners, right one first to
        // carry on from the crest's end. Their x values must match the ends of the crest, or the
        // sides would slant.
        band.push_back({30.5f, 30});
        band.push_back({1.5f, 30});
        // With these dunes this is the smallest y of all their control points, and a cubic never
        // leaves the hull of its control points, so the crest cannot rise above the start of the
        // gradient. The first dune fades from y 4.5 to 16.5.
        float y0 = std::min(d.c2.y, d.c4.y);
        p.Fill(Intersect(Polygon(band), frame),
               Linear({0, y0}, {0, y0 + 12}, Lighter(d.colour, 0.3f), Darker(d.colour, 0.8f)));
        // The lee side under each crest lies in shadow; the crest itself is lit.
        p.FillAtop(Intersect(Stroke(Move(top.Points(), {1.2f, 1.6f}), 2.2f), Polygon(band)),
                   Darker(d.colour, 0.72f));
        // After the shadow, which would otherwise dull the lit line. The shadow is cut to its own
        // band so that it cannot darken the dune behind.
        p.FillAtop(Intersect(Stroke(top.Points(), 0.9f), frame), Hex(0xffe6a8, 0.9f));
    }
    p.EndLayer(Outline(1.0f, 0.42f));
}

void DrawHourglass(Picture& p) {
    Path left({10.5f, 5.5f});
    left.Cubic({10.5f, 11}, {14.5f, 13.5f}, {15.2f, 16})
        .Cubic({14.5f, 18.5f}, {10.5f, 21}, {10.5f, 26.5f});
    std::vector<Vec> glass = left.Points();
    std::vector<Vec> right = ScalePoints(left.Points(), {16, 16}, -1, 1);
    // The mirrored wall is added backwards, so the outline goes down the left side and up the
    // right. In the same direction as the left wall it would cross itself. The neck is 16.8 - 15.2
    // = 1.6 units wide.
    for (auto it = right.rbegin(); it != right.rend(); ++it) glass.push_back(*it);
    Shape bulbs = Polygon(glass);
    p.BeginLayer();
    p.Fill(bulbs, Linear({10, 0}, {22, 0}, Hex(0xd8ecff, 0.35f), Hex(0x90b4d4, 0.3f)));
    // The sand is a plain block cut to the inside of the glass, so its sides follow the wall and
    // only its level, y 10.5, is set here.
    p.Fill(Intersect(bulbs, Polygon({{8, 10.5f}, {24, 10.5f}, {24, 17}, {8, 17}})),
           Linear({0, 10}, {0, 16}, Hex(0xf8d890), Hex(0xe0a848)));
    p.Fill(Intersect(bulbs, Polygon(Path({8, 27})
                                        .Line({8, 25})
                                        .Cubic({12, 22}, {14, 20.5f}, {16, 20.5f})
                                        .Cubic({18, 20.5f}, {20, 22}, {24, 25})
                                        .Line({24, 27})
                                        .Points())),
           Linear({0, 20}, {0, 27}, Hex(0xf8d890), Hex(0xd09438)));
    // Overlaps the upper sand at y 15.5 and ends at 21, just below the top of the heap at 20.5, so
    // the stream joins both.
    p.Fill(Segment({16, 15.5f}, {16, 21}, 0.7f), Hex(0xf0c870));
    p.Fill(Stroke(glass, 0.9f, true), Hex(0xd4eaff));
    p.Fill(Stroke({{11.8f, 7}, {12.3f, 10.5f}}, 0.9f), Hex(0xffffff, 0.9f));
    // The wooden frame: two plates and the posts between them.
    for (float x : {7.8f, 24.2f})
        p.Fill(Segment({x, 5}, {x, 27}, 1.7f),
               Linear({x - 1, 0}, {x + 1, 0}, Hex(0xc08048), Hex(0x7a4620)));
    // Drawn after the posts, which run from y 5 to 27, so the plates cover their ends. The glass
    // spans y 5.5 to 26.5 and fits exactly between the plates.
    for (float y : {2.5f, 26.5f})
        p.Fill(RoundRect(5.5f, y, 26.5f, y + 3, 1.2f),
               Linear({5, y}, {26, y + 3}, Hex(0xd08e52), Hex(0x8a5226)));
    p.EndLayer(Outline(0.9f, 0.42f));
}

void DrawClay(Picture& p) {
    // One shape out of three ellipses, so that a single gradient covers the lump and no seams show
    // between its parts.
    Shape lump = Union({Ellipse({16, 19.5f}, 12, 8.5f), Ellipse({11.5f, 14}, 6.5f, 5.5f, -20),
                        Ellipse({20, 13}, 7, 6, 15)});
    p.BeginLayer();
    p.Fill(lump,
           Radial({11, 10}, 20, {{0, Hex(0xd8dade)}, {0.4f, Hex(0xa2a6ac)}, {1, Hex(0x5c6066)}}));
    // Smoothed by hand: a few soft press marks.
    p.FillAtop(Stroke(ArcPoints({17, 20}, 5, 2.5f, 20, 160, 16), 1.0f), Hex(0x7e8288, 0.7f));
    p.FillAtop(Stroke(ArcPoints({10, 19}, 3, 1.8f, 30, 150, 12), 0.9f), Hex(0x7e8288, 0.6f));
    // The one pale mark among darker ones, reading as a raised edge that catches the light.
    p.FillAtop(Stroke(ArcPoints({22, 14}, 3, 1.6f, 200, 330, 12), 0.9f), Hex(0xe4e6ea, 0.7f));
    Sheen(p, {12, 11}, 4, 2.2f, -30, 0.7f);
    p.EndLayer(Outline(1.0f, 0.42f));
}

void DrawLoam(Picture& p) {
    Vec c{16, 16.5f};
    // A wobble of 0.06 on 48 points keeps this close to a true ball.
    Shape ball = Polygon(Lump(c, 12.5f, 12, 0.06f, 12, 48));
    p.BeginLayer();
    p.Fill(ball,
           Radial({12, 12}, 18, {{0, Hex(0xd8a66c)}, {0.4f, Hex(0xa06a38)}, {1, Hex(0x4e2e14)}}));
    p.Speckle(ball, 70, 0.4f, 0.8f, {Hex(0x5a3618), Hex(0xc89460), Hex(0x7a4c24)}, 14);
    // Few, larger and greyer grains over the fine ones, with a seed of their own so they do not
    // repeat the same scatter.
    p.Speckle(ball, 5, 0.9f, 1.3f, {Hex(0xb0a090), Hex(0x8a7a6a)}, 15);
    Sheen(p, {11.5f, 10.5f}, 4, 2.5f, -35, 0.45f);
    p.EndLayer(Outline(1.0f, 0.45f));
}

void DrawMudbrick(Picture& p) {
    // Corners of a box in parallel projection. Each depth edge is the same step, 7 right and 6 up:
    // a to dTop, b to cTop, bBottom to cBottom. Change them together, or the faces stop looking
    // square to each other.
    Vec a{3, 14}, b{22, 14}, cTop{29, 8}, dTop{10, 8}, aBottom{3, 25.5f}, bBottom{22, 25.5f},
        cBottom{29, 19.5f};
    p.BeginLayer();
    // The three faces share their corners, so they meet without gaps; the top is lightest and the
    // right side darkest.
    p.Fill(Polygon({a, dTop, cTop, b}), Linear(dTop, b, Hex(0xe0956a), Hex(0xc07048)));
    p.Fill(Polygon({a, b, bBottom, aBottom}), Linear(a, bBottom, Hex(0xb85c34), Hex(0x8a3c1e)));
    p.Fill(Polygon({b, cTop, cBottom, bBottom}), Linear(b, cBottom, Hex(0x843a1c), Hex(0x5a2410)));
    // Straw and grit pressed into the mud.
    Random random(6);
    for (int i = 0; i < 14; ++i) {
        // Starts lie within the front face, which spans x 3 to 22 and y 14 to 25.5. Each straw is
        // 2 units long and tilted by at most 30 degrees.
        Vec s{random.Range(4, 21), random.Range(15, 25)};
        float ang = random.Range(-30, 30) * kPi / 180;
        p.FillAtop(Segment(s, {s.x + 2 * std::cos(ang), s.y + 2 * std::sin(ang)}, 0.5f),
                   Hex(0xe8b060, 0.85f));
    }
    p.Speckle(Polygon({a, b, bBottom, aBottom}), 18, 0.35f, 0.6f, {Hex(0x6a2a12), Hex(0xd48a5e)},
              7);
    p.Speckle(Polygon({a, dTop, cTop, b}), 8, 0.35f, 0.55f, {Hex(0xa85a34)}, 8);
    // The lit front edge goes on after straw and grit, so that nothing breaks the line.
    p.FillAtop(Segment(a, b, 0.7f), Hex(0xf0b088, 0.8f));
    p.EndLayer(Outline(1.0f, 0.42f));
}

}  // namespace painter
