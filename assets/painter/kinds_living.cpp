// Living kinds: plants, small creatures and the seeds of life.

#include <cmath>

#include "assets/painter/pictures.h"

namespace painter {
namespace {

// Paints plant and creature icons from fixed coordinates in a square of about 32 by 32 units, with
// y growing downwards. Each Draw function needs nothing but the Picture: it opens a layer, fills
// shapes into it and closes it with an outline, often several times over. Later paint covers
// earlier paint, so the order of the calls is the depth order, and moving a block changes what
// hides what. The functions share no state and can run in any order on separate pictures. The
// small helpers place points on a circle, build bodies from overlapping balls and stack up fir
// trees.
constexpr float kPi = 3.14159265358979f;

// Angles are in degrees and, as y points down, they turn clockwise on screen: 0 is right, 90 is
// below c, 180 is left and 270 is above.
Vec Polar(Vec c, float r, float deg) {
    return {c.x + r * std::cos(deg * kPi / 180), c.y + r * std::sin(deg * kPi / 180)};
}

// A chain of round segments along points, drawn tail first so each overlaps the one behind.
void Segments(Picture& p, const std::vector<Vec>& centres, const std::vector<float>& radii, Rgba a,
              Rgba b) {
    // Reads radii[i] for each centre, so radii must be at least as long as centres. Empty lists
    // draw nothing.
    for (std::size_t i = 0; i < centres.size(); ++i) {
        Rgba colour = i % 2 == 0 ? a : b;
        Shape s = Circle(centres[i], radii[i]);
        // One layer per ball gives each its own outline, which is what makes the joints between
        // neighbours visible.
        p.BeginLayer();
        // The highlight sits 0.45 radii left of and above the centre. The farthest rim point is
        // then about 1.64 radii away, so a gradient of 1.7 radii gets nearly to its darkest stop
        // at the lower right edge.
        p.Fill(s, Radial({centres[i].x - radii[i] * 0.45f, centres[i].y - radii[i] * 0.45f},
                         radii[i] * 1.7f,
                         {{0, Lighter(colour, 0.35f)}, {0.5f, colour}, {1, Darker(colour, 0.6f)}}));
        p.EndLayer(Outline(0.8f, 0.45f));
    }
}

// Here base is the ground line and height is measured up from it. The trunk is painted first and
// ends 3 units above base, where the lowest tier hides its top.
void Conifer(Picture& p, float x, float base, float height, float width, Rgba green) {
    p.BeginLayer();
    p.Fill(Rect(x - 0.9f, base - 3, x + 0.9f, base + 0.5f), Hex(0x6a4220));
    float top = base - height;
    // Works from the top tier down, so each wider tier covers the foot of the one above it.
    for (int tier = 0; tier < 3; ++tier) {
        float t0 = top + height * tier * 0.26f;
        // A tier is 0.42 of the height tall but the next starts only 0.26 further down, so they
        // overlap by 0.16. The last one ends at 0.42 + 0.52 = 0.94 of the height; for a height of
        // 20 that leaves 1.2 units of trunk showing above base.
        float t1 = top + height * (0.42f + tier * 0.26f);
        // Half the tier's width: the tiers span 0.55, 0.77 and 0.99 of the given width.
        float w = width * (0.55f + tier * 0.22f) / 2;
        p.Fill(Polygon({{x, t0}, {x + w, t1}, {x - w, t1}}),
               Linear({x - w, t0}, {x + w, t1}, Lighter(green, 0.3f), Darker(green, 0.7f)));
    }
    p.EndLayer(Outline(0.9f, 0.4f));
}

}  // namespace

// The stem and leaves are finished in their own layer before the flower, so the petals lie over
// the top of the stem, which starts at y 12, inside the flower.
void DrawPlant(Picture& p) {
    p.BeginLayer();
    Path stem({16, 12});
    stem.Cubic({15, 18}, {17, 24}, {16, 30});
    p.Fill(Stroke(stem.Points(), 1.8f), Hex(0x3c9c34));
    Path side({16.3f, 25});
    side.Cubic({18, 21}, {21, 19.5f}, {23.5f, 15.5f});
    p.Fill(Stroke(side.Points(), 1.5f), Hex(0x3c9c34));
    p.Fill(Leaf({15.8f, 22}, {8.5f, 17.5f}, 4.2f), Lit(Box{8, 16, 16, 23}, Hex(0x5cc040)));
    p.Fill(Leaf({23.5f, 15.5f}, {26.5f, 9.5f}, 3.6f), Lit(Box{22, 9, 27, 16}, Hex(0x5cc040)));
    p.EndLayer(Outline(0.9f, 0.4f));
    Vec head{15.5f, 9};
    p.BeginLayer();
    // Eight petals 45 degrees apart close the ring. Their centres are about 3.1 units from each
    // other and each has a radius of 3, so neighbours overlap well. They share a layer, so the
    // outline belongs to the whole flower and not to single petals.
    for (int i = 0; i < 8; ++i) {
        Vec c = Polar(head, 4.1f, i * 45.0f + 10);
        p.Fill(Circle(c, 3.0f), Radial({c.x - 1, c.y - 1}, 4, Hex(0xfff07a), Hex(0xf4b41c)));
    }
    // Must follow the petals: they reach inwards to 4.1 - 3.0 = 1.1 units from the middle, and
    // this disc of radius 2.6 covers their inner ends.
    p.Fill(Circle(head, 2.6f),
           Radial({head.x - 0.8f, head.y - 0.8f}, 3.2f, Hex(0xd88a30), Hex(0x7a3c10)));
    p.EndLayer(Outline(0.9f, 0.45f));
}

// The stem starts at y 16, inside the globe drawn later, whose lower edge is at 10 + 8.2 = 18.2,
// so no gap can show where they join.
void DrawSpore(Picture& p) {
    p.BeginLayer();
    Path stem({16, 16});
    stem.Cubic({16.8f, 20}, {15.2f, 25}, {16, 29.5f});
    p.Fill(Stroke(stem.Points(), 1.5f), Hex(0x46a036));
    p.Fill(Leaf({15.5f, 29.5f}, {9, 25.5f}, 3.6f), Lit(Box{9, 25, 16, 30}, Hex(0x5cba40)));
    p.Fill(Leaf({16.5f, 29.5f}, {23, 26}, 3.4f), Lit(Box{16, 25, 23, 30}, Hex(0x5cba40)));
    p.EndLayer(Outline(0.9f, 0.4f));
    // The seed head: a globe of tiny seeds, each on a fine ray from the middle.
    Vec c{16, 10};
    p.BeginLayer();
    p.Fill(
        Circle(c, 8.2f),
        Radial({13.5f, 7.5f}, 11, {{0, Hex(0xf6fae4)}, {0.6f, Hex(0xcfe4a4)}, {1, Hex(0x88a860)}}));
    // Sixteen rays at 22.5 degrees make a full turn; the extra 6 degrees keep them off the exact
    // horizontal and vertical. The seeds reach out to 6.6 + 0.75 = 7.35 units, inside the globe's
    // radius of 8.2.
    for (int i = 0; i < 16; ++i) {
        float a = i * 22.5f + 6;
        p.FillAtop(Segment(Polar(c, 1.5f, a), Polar(c, 7.4f, a), 0.5f), Hex(0xffffff, 0.75f));
        p.FillAtop(Circle(Polar(c, 6.6f, a), 0.75f), Hex(0x7a9a48));
    }
    // Drawn after the rays, which start 1.5 units out, so that this disc of radius 1.6 hides their
    // inner ends.
    p.FillAtop(Circle(c, 1.6f), Hex(0x6e8a40));
    p.EndLayer(Outline(0.9f, 0.45f));
}

void DrawLife(Picture& p) {
    // Two strands twisting round each other; rungs between, the nearer strand drawn over them.
    const float amplitude = 7.0f, period = 18, top = 2.0f, bottom = 30.0f;
    // The strands mirror each other about x = 16 and cross where the sine is zero, at y 2, 11, 20
    // and 29.
    auto strandX = [&](float y, int s) {
        return 16 + (s == 0 ? 1 : -1) * amplitude * std::sin((y - top) / period * 2 * kPi);
    };
    // Uses the cosine, a quarter turn off the sine, so front and back swap where the strands are
    // farthest apart (y 6.5, 15.5 and 24.5) and never at a crossing. At any y exactly one strand
    // counts as near: at y 2 it is strand 0, at y 11 strand 1.
    auto front = [&](float y, int s) {
        return (std::cos((y - top) / period * 2 * kPi) > 0) == (s == 0);
    };
    const Rgba colours[] = {Hex(0xe8e43c), Hex(0x84d038)};
    // Walks down one strand and paints just the stretches on the wanted side. Calling it for both
    // sides covers the whole strand, with the far parts darkened.
    auto drawStrand = [&](int s, bool nearSide) {
        std::vector<Vec> run;
        // Paints the stretch gathered so far and empties it. A single point makes no line, and an
        // empty run is ignored, so calling this at each sample of the other side does no harm.
        auto flush = [&]() {
            if (run.size() > 1) {
                Rgba c = nearSide ? colours[s] : Darker(colours[s], 0.6f);
                p.BeginLayer();
                p.Fill(Stroke(run, 2.3f), Linear({0, 0}, {32, 32}, Lighter(c, 0.3f), c));
                p.EndLayer(Outline(0.8f, 0.4f));
            }
            run.clear();
        };
        // Steps of 28 / 280 = 0.1 units, fine enough for the curve to look smooth.
        for (int i = 0; i <= 280; ++i) {
            float y = top + (bottom - top) * i / 280;
            if (front(y, s) == nearSide) {
                run.push_back({strandX(y, s), y});
            } else {
                flush();
            }
        }
        // A stretch that lasts to the bottom end never meets the other side, so it has to be
        // painted here.
        flush();
    };
    drawStrand(0, false);
    drawStrand(1, false);
    p.BeginLayer();
    for (float y = top + 1.5f; y < bottom - 0.5f; y += 3.0f) {
        float a = strandX(y, 0), b = strandX(y, 1);
        // The gap is 14 times the sine, so it falls below 4 within about 0.8 units of a crossing,
        // where a rung would be a mere stub. At y 3.5 the gap is 7 and the rung is drawn.
        if (std::fabs(a - b) < 4) continue;
        p.Fill(Segment({a, y}, {(a + b) / 2, y}, 1.3f), Hex(0xfff6b0));
        p.Fill(Segment({(a + b) / 2, y}, {b, y}, 1.3f), Hex(0xc8f0a0));
    }
    p.EndLayer(Outline(0.6f, 0.45f));
    // Last, so the near stretches cover the ends of the rungs, which run to the middle of each
    // strand.
    drawStrand(0, true);
    drawStrand(1, true);
}

void DrawGrub(Picture& p) {
    // Curled like a C, head at the top right.
    std::vector<Vec> centres;
    std::vector<float> radii;
    Vec c{15.5f, 16.5f};
    const int count = 9;
    for (int i = 0; i < count; ++i) {
        // The float divisor matters: with integers t would stay 0 until the final step. Halfway,
        // at i = 4, t is 0.5, giving an angle of 187.5 degrees and a radius of 3.35.
        float t = i / float(count - 1);
        float a = 75 + t * 225;  // tail at the bottom right, round the left, head at the top right
        centres.push_back(Polar(c, 8.2f - t * 0.6f, a));
        radii.push_back(2.6f + t * 1.5f);
    }
    Segments(p, centres, radii, Hex(0xc89458), Hex(0xb4804a));
    // Sits 18 degrees beyond the last body ball at 300 degrees, and is drawn after the body so
    // that it overlaps it.
    Vec head = Polar(c, 8.4f, 318);
    p.BeginLayer();
    p.Fill(Circle(head, 3.4f),
           Radial({head.x - 1, head.y - 1.2f}, 4.5f, Hex(0xa0683a), Hex(0x4a2810)));
    p.Fill(Segment({head.x + 2.2f, head.y + 1.6f}, {head.x + 3.6f, head.y + 3.4f}, 1.0f),
           Hex(0x3a1e0a));
    p.Fill(Circle({head.x + 0.6f, head.y - 0.8f}, 0.7f), Hex(0x1a0e06));
    p.EndLayer(Outline(0.8f, 0.45f));
    // Three little legs on the inside of the curl, behind the head.
    for (int i = 0; i < 3; ++i) {
        // Each leg points at the middle of the curl, from 5.2 units out, on the body, to 3.6
        // units, near its inner edge.
        Vec base = Polar(c, 5.2f, 290 - i * 22.0f);
        p.Fill(Segment(base, Polar(c, 3.6f, 290 - i * 22.0f), 0.9f), Hex(0x5a3214));
    }
}

void DrawAmphibian(Picture& p) {
    Rgba green = Hex(0x4cb848);
    p.BeginLayer();
    // Back legs folded at the sides, then the body, the head and the eye bumps.
    p.Fill(Ellipse({5.5f, 23.5f}, 3.4f, 5.5f, -30), Lit(Box{2, 18, 9, 29}, Darker(green, 0.85f)));
    p.Fill(Ellipse({26.5f, 23.5f}, 3.4f, 5.5f, 30), Lit(Box{23, 18, 30, 29}, Darker(green, 0.85f)));
    // Joined into one shape so that a single gradient runs over body and eye bumps without seams.
    // The box given to Lit matches its extent: x from 16 - 11 to 16 + 11 and y from about 6 to 28.
    Shape body = Union(
        {Ellipse({16, 19.5f}, 11, 8.5f), Circle({10, 10.5f}, 4.4f), Circle({22, 10.5f}, 4.4f)});
    p.Fill(body, Lit(Box{5, 6, 27, 28}, green, 0.3f, 0.6f));
    p.Fill(Ellipse({16, 23.5f}, 6.5f, 4.5f),
           Linear({16, 19}, {16, 28}, Hex(0xd6ee8a), Hex(0xa8d05a)));
    p.EndLayer(Outline(1.0f, 0.4f));
    // Front feet with spread toes.
    for (int side = -1; side <= 1; side += 2) {
        Vec foot{16 + side * 7.5f, 28.2f};
        p.BeginLayer();
        // The toes share a start and fan out by 2 units, all shifted 0.6 outwards: the left foot
        // at x 8.5 gets tips at 5.9, 7.9 and 9.9.
        for (int t = -1; t <= 1; ++t)
            p.Fill(Segment({foot.x, foot.y - 2.5f},
                           {foot.x + t * 2.0f + side * 0.6f, foot.y + 0.6f}, 1.4f),
                   green);
        p.EndLayer(Outline(0.8f, 0.4f));
    }
    for (int side = -1; side <= 1; side += 2) {
        Vec eye{16 + side * 6.0f, 10.0f};
        p.Fill(Circle(eye, 2.9f),
               Radial({eye.x - 0.8f, eye.y - 0.8f}, 3.4f, Hex(0xffffff), Hex(0xe2e6b0)));
        p.Fill(Ellipse({eye.x + 0.2f, eye.y + 0.3f}, 1.6f, 1.1f), Hex(0x141410));
        // The glint is not multiplied by side: both eyes catch the same light from the upper left,
        // so they must not mirror each other.
        p.Fill(Circle({eye.x - 0.8f, eye.y - 0.9f}, 0.6f), Hex(0xffffff));
        p.Fill(Circle({16 + side * 1.6f, 14.6f}, 0.45f), Hex(0x24601e));
    }
    p.Fill(Stroke(ArcPoints({16, 13.5f}, 7.5f, 3.5f, 30, 150, 20), 0.9f), Hex(0x24601e));
}

void DrawInchworm(Picture& p) {
    // An arching body, tail on the left, head down on the right.
    Path spine({4, 26.5f});
    spine.Cubic({7, 8}, {21, 6}, {25, 22.5f}, 60);
    const std::vector<Vec>& pts = spine.Points();
    std::vector<Vec> centres;
    std::vector<float> radii;
    const int count = 10;
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing spreads the picks over the whole curve, first and last point
        // included. With 61 points, i = 4 would take index 4 * 60 / 9 = 26.
        centres.push_back(pts[static_cast<std::size_t>(i * (pts.size() - 1) / (count - 1))]);
        radii.push_back(i == count - 1 ? 3.4f : 2.7f);
    }
    // Stubby legs at both ends, where the body holds on.
    p.BeginLayer();
    // Painted before the body, which has a radius of 2.7 here, so only the last 0.8 of the 3.5
    // units hangs out below. Index 8 is the last ball left once the head's entry is dropped.
    for (int i : {0, 1, 8}) {
        Vec c = centres[static_cast<std::size_t>(i)];
        p.Fill(Segment(c, {c.x, c.y + 3.5f}, 1.2f), Hex(0x3e8a22));
    }
    p.EndLayer(Outline(0.7f, 0.4f));
    // The final sample marks the head end, and the head is drawn separately below. Both lists lose
    // an entry so that they stay matched for Segments.
    centres.pop_back();
    radii.pop_back();
    Segments(p, centres, radii, Hex(0x86d03c), Hex(0x6cbc30));
    Vec head{25.5f, 23.5f};
    p.BeginLayer();
    p.Fill(Segment({head.x - 0.8f, head.y - 2}, {head.x - 2.5f, head.y - 7}, 0.8f), Hex(0x3e8a22));
    p.Fill(Segment({head.x + 0.8f, head.y - 2}, {head.x + 2.5f, head.y - 6.5f}, 0.8f),
           Hex(0x3e8a22));
    p.Fill(Circle(head, 3.4f),
           Radial({head.x - 1, head.y - 1}, 4.8f, Hex(0xb8ec6a), Hex(0x4e9a28)));
    p.EndLayer(Outline(0.8f, 0.45f));
    p.Fill(Circle({head.x + 1.1f, head.y - 0.4f}, 0.95f), Hex(0x121410));
    p.Fill(Circle({head.x + 0.8f, head.y - 0.8f}, 0.35f), Hex(0xffffff));
}

void DrawButterfly(Picture& p) {
    Path upper({15.4f, 10.5f});
    upper.Cubic({12, 4}, {5, 1.5f}, {2.8f, 4.5f})
        .Cubic({1, 8}, {3, 14}, {8.5f, 15.5f})
        .Line({15.4f, 15});
    Path lower({15.4f, 15.5f});
    lower.Cubic({10, 14.5f}, {4.5f, 17.5f}, {5, 22.5f}).Cubic({5.5f, 28}, {12, 29}, {15.4f, 21});
    // The wings are described once, for the left side; the second pass reflects them about x = 16.
    for (int side = -1; side <= 1; side += 2) {
        auto mirror = [&](const std::vector<Vec>& pts) {
            return side < 0 ? pts : ScalePoints(pts, {16, 16}, -1, 1);
        };
        // The point version of mirror. Gradient centres and spots must go through it too, or the
        // right wing would be lit and marked from the left one's positions: x 12 becomes 20.
        auto at = [&](float x, float y) { return Vec{side < 0 ? x : 32 - x, y}; };
        p.BeginLayer();
        p.Fill(Polygon(mirror(lower.Points())),
               Radial(at(12, 19), 11, Hex(0xffc050), Hex(0xe0600e)));
        p.Fill(Circle(at(9, 23), 1.5f), Hex(0xffe890));
        p.Fill(
            Polygon(mirror(upper.Points())),
            Radial(at(11, 9), 12, {{0, Hex(0x9cd4ff)}, {0.5f, Hex(0x3a8af0)}, {1, Hex(0x1650b8)}}));
        p.Fill(Circle(at(5.2f, 6.5f), 1.1f), Hex(0xffffff));
        p.Fill(Circle(at(4.4f, 10.5f), 0.8f), Hex(0xffffff));
        p.FillAtop(Stroke({at(15, 11.5f), at(7, 8)}, 0.5f), Hex(0x123c88, 0.7f));
        p.EndLayer(Outline(0.9f, 0.4f));
    }
    // The wings stop at x 15.4 and 16.6; the body, painted last, covers the gap of 1.2 between
    // them.
    p.BeginLayer();
    p.Fill(Ellipse({16, 17}, 1.5f, 8.5f), Linear({15, 9}, {17, 25}, Hex(0x6a5a48), Hex(0x2a2018)));
    p.Fill(Circle({16, 8.2f}, 1.9f), Hex(0x3a3024));
    p.Fill(Stroke(Path({15.3f, 7}).Quad({14, 3}, {11.5f, 1.8f}).Points(), 0.8f), Hex(0x3a3024));
    p.Fill(Stroke(Path({16.7f, 7}).Quad({18, 3}, {20.5f, 1.8f}).Points(), 0.8f), Hex(0x3a3024));
    p.Fill(Circle({11.5f, 1.9f}, 0.9f), Hex(0x3a3024));
    p.Fill(Circle({20.5f, 1.9f}, 0.9f), Hex(0x3a3024));
    p.EndLayer(OutlineIn(Hex(0x141008), 0.6f));
}

void DrawBacteria(Picture& p) {
    Vec a{8.5f, 22.5f}, b{23.5f, 9.5f};
    p.BeginLayer();
    // Whip-like flagella trailing from the lower end.
    for (int k = 0; k < 2; ++k) {
        std::vector<Vec> whip;
        for (int i = 0; i <= 30; ++i) {
            float t = i / 30.0f;
            Vec base = Lerp(a, {k == 0 ? 2.5f : 6.0f, k == 0 ? 27.0f : 30.5f}, t);
            // The offset circles the straight line at 1.2 units, turning 9 radians along its
            // length, which gives the wave. Adding k shifts the second whip so the two do not run
            // in step.
            whip.push_back(
                {base.x + 1.2f * std::sin(t * 9 + k), base.y + 1.2f * std::cos(t * 9 + k)});
        }
        p.Fill(Stroke(whip, 0.9f), Hex(0x6cc850));
    }
    p.EndLayer(Outline(0.6f, 0.4f));
    p.BeginLayer();
    // The width is the full thickness, ends rounded: 11 gives a radius of 5.5, so the cell spans x
    // 3 to 29 and y 4 to 28, as the box says. It also covers the roots of the whips. The paler
    // fill, 8.2 wide, leaves a rim of 1.4.
    p.Fill(Segment(a, b, 11), Lit(Box{3, 4, 29, 28}, Hex(0x3c9e34)));
    p.FillAtop(
        Segment(a, b, 8.2f),
        Radial({11, 11}, 20, {{0, Hex(0xc4f090)}, {0.5f, Hex(0x84d45a)}, {1, Hex(0x4ea838)}}));
    std::vector<Vec> nucleus;
    for (int i = 0; i <= 24; ++i) {
        float t = 0.15f + 0.7f * i / 24;
        Vec q = Lerp(a, b, t);
        // Adding the same sine to x and y pushes the points along the falling diagonal, almost
        // square to the cell's axis, so the thread waves from side to side. It covers t from 0.15
        // to 0.85, clear of the ends.
        nucleus.push_back({q.x + 1.3f * std::sin(t * 19), q.y + 1.3f * std::sin(t * 19)});
    }
    p.FillAtop(Stroke(nucleus, 1.1f), Hex(0x2e7a26, 0.9f));
    p.Speckle(Segment(a, b, 6), 9, 0.45f, 0.75f, {Hex(0x3a8a2e), Hex(0xe4fac0)}, 7);
    // The angle of -41 follows the axis from a to b: atan2(-13, 15) is about -40.9 degrees. Moving
    // a or b means changing it too.
    Sheen(p, Lerp(a, b, 0.62f) + Vec{-1.8f, -1.8f}, 4.5f, 1.3f, -41, 0.8f);
    p.EndLayer(Outline(1.0f, 0.4f));
}

void DrawSemen(Picture& p) {
    struct Seed {
        Vec c;
        float angle;
    };
    const Seed seeds[] = {{{16, 10.5f}, 10}, {{9.5f, 21.5f}, -30}, {{22.5f, 21.5f}, 35}};
    for (const Seed& s : seeds) {
        // Each seed is laid out upright about its centre and then turned. The gradient centre and
        // sheen are turned by the same angle, so the shading keeps its place on the seed.
        Vec tip = Rotate(Vec{s.c.x, s.c.y - 7}, s.c, s.angle);
        Vec round = Rotate(Vec{s.c.x, s.c.y + 1.5f}, s.c, s.angle);
        p.BeginLayer();
        Shape seed = Drop(tip, round, 4.3f);
        p.Fill(seed, Radial(Rotate(Vec{s.c.x - 1.5f, s.c.y - 1}, s.c, s.angle), 7.5f, Hex(0xfaeccc),
                            Hex(0xb89868)));
        // A factor of 1.35 runs past the round end's centre by 0.35 * 8.5, about 3 units, which
        // still lies within its radius of 4.3.
        p.FillAtop(Stroke({Lerp(tip, round, 0.25f), Lerp(tip, round, 1.35f)}, 0.8f),
                   Hex(0x9c7a48, 0.8f));
        Sheen(p, Rotate(Vec{s.c.x - 2, s.c.y}, s.c, s.angle), 1.0f, 2.6f, s.angle, 0.8f);
        p.EndLayer(Outline(0.9f, 0.45f));
    }
}

void DrawTree(Picture& p) {
    // Trunk and branches come first, so the crown hides their upper ends.
    p.BeginLayer();
    p.Fill(Polygon({{13.2f, 30.5f}, {18.8f, 30.5f}, {17.3f, 26}, {17, 17}, {15, 17}, {14.7f, 26}}),
           Linear({13, 0}, {19, 0}, Hex(0xa06a38), Hex(0x5a3416)));
    p.Fill(Stroke({{16, 23}, {20.5f, 18}}, 1.4f), Hex(0x7a4a22));
    p.Fill(Stroke({{16, 21}, {11.5f, 17}}, 1.4f), Hex(0x7a4a22));
    p.EndLayer(Outline(0.9f, 0.4f));
    Shape crown =
        Union({Circle({16, 10}, 7.5f), Circle({9.2f, 14.5f}, 5.6f), Circle({22.8f, 14.5f}, 5.6f),
               Circle({12, 19}, 4.8f), Circle({20.5f, 19}, 4.8f), Circle({16, 17}, 5)});
    p.BeginLayer();
    p.Fill(crown, Lit(crown.box, Hex(0x3ca83a), 0.3f, 0.5f));
    const Vec clumps[] = {{12.5f, 7.5f}, {7.5f, 12.5f}, {17.5f, 6}, {11, 16.5f}, {19.5f, 13}};
    // The highlights fade to the same green at zero alpha, so they thin out into the crown without
    // shifting in hue.
    for (Vec c : clumps)
        p.FillAtop(Circle(c, 2.6f),
                   Radial({c.x - 0.8f, c.y - 0.8f}, 3, Hex(0x86d860, 0.8f), Hex(0x86d860, 0)));
    p.EndLayer(Outline(1.0f, 0.4f));
}

void DrawForest(Picture& p) {
    p.BeginLayer();
    p.Fill(RoundRect(1.5f, 26.5f, 30.5f, 29.5f, 1.5f),
           Linear({0, 26}, {0, 30}, Hex(0x4a8a2c), Hex(0x2a5a1a)));
    p.EndLayer(Outline(0.8f, 0.45f));
    // Back to front: two tall, dark trees with their feet at y 27, then three smaller, lighter
    // ones standing lower down, which overlap them.
    Conifer(p, 9, 27, 20, 9.5f, Hex(0x2e8a3a));
    Conifer(p, 23, 27, 22, 10, Hex(0x2e8a3a));
    Conifer(p, 4, 28, 14, 7, Hex(0x3ea646));
    Conifer(p, 16, 28.5f, 17, 8.5f, Hex(0x3ea646));
    Conifer(p, 28, 28.5f, 13, 6.5f, Hex(0x3ea646));
}

}  // namespace painter
