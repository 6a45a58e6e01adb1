/*
 * Turns shapes and paints into an RGBA image by testing many sample points per pixel. A Shape
 * pairs a bounding box with an inside test, and a Paint gives a colour for a point; both are
 * closures that own copies of their data. Picture keeps a stack of views, which map drawing units
 * to pixels, and a stack of sample layers, and drawing goes to the top of both. Each walks the
 * samples of a shape's box, Fill and FillAtop blend the paint into them, and EndLayer merges a
 * finished layer into the one below, with its rims underneath. Pixels then averages the bottom
 * layer down to 8 bits, so open layers have to be ended before WritePng is called.
 */
#include "assets/painter/painter.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace painter {
namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// Projects p onto the line through a and b and clamps the result to the segment, so points beyond
// an end measure to that end. When a equals b, t stays 0 and the distance is to a.
float SegmentDistance(Vec p, Vec a, Vec b) {
    Vec ab = b - a;
    float len2 = Dot(ab, ab);
    float t = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0;
    return Length(p - (a + ab * t));
}

Box BoundsOf(const std::vector<Vec>& points, float grow) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return {b.x0 - grow, b.y0 - grow, b.x1 + grow, b.y1 + grow};
}

}  // namespace

// The stops must be non-empty and in rising order of t; values outside them take the first or last
// colour. With stops at 0, 0.45 and 1, t = 0.725 falls in the second span and mixes it half and
// half. Two stops with the same t make a hard step.
Rgba Ramp(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().t) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            return Mix(stops[i - 1].colour, stops[i].colour,
                       span > 0 ? (t - stops[i - 1].t) / span : 1);
        }
    }
    return stops.back().colour;
}

namespace {

// Unsigned arithmetic wraps, so negative coordinates work too. The result depends on nothing but
// the arguments, which lets neighbouring Noise cells agree on their shared corners.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 374761393u + static_cast<std::uint32_t>(x) * 668265263u +
                      static_cast<std::uint32_t>(y) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec a) {
    return std::sqrt(Dot(a, a));
}
Vec Lerp(Vec a, Vec b, float t) {
    return a + (b - a) * t;
}

Vec Rotate(Vec p, Vec c, float deg) {
    float s = std::sin(deg * kPi / 180), co = std::cos(deg * kPi / 180);
    Vec d = p - c;
    return {c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co};
}

std::vector<Vec> Rotate(std::vector<Vec> points, Vec c, float deg) {
    for (Vec& p : points) p = Rotate(p, c, deg);
    return points;
}

std::vector<Vec> Move(std::vector<Vec> points, Vec by) {
    for (Vec& p : points) p = p + by;
    return points;
}

// A negative factor mirrors the points: sx = -1 around c.x = 16 takes x = 10 to 22.
std::vector<Vec> ScalePoints(std::vector<Vec> points, Vec c, float sx, float sy) {
    for (Vec& p : points) p = {c.x + (p.x - c.x) * sx, c.y + (p.y - c.y) * sy};
    return points;
}

// Reads rgb as 0xRRGGBB, so 0xFF8000 becomes about (1, 0.5, 0).
Rgba Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Darker(Rgba c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Rgba Lighter(Rgba c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Rgba WithAlpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Shape Circle(Vec c, float r) {
    return {{c.x - r, c.y - r, c.x + r, c.y + r},
            [c, r](Vec p) { return Dot(p - c, p - c) <= r * r; }};
}

// The box uses the larger radius on every side so that it holds the ellipse at any angle. The test
// turns the point back by the angle and then uses the upright equation.
Shape Ellipse(Vec c, float rx, float ry, float angleDeg) {
    float m = std::max(rx, ry);
    return {{c.x - m, c.y - m, c.x + m, c.y + m}, [=](Vec p) {
                Vec q = Rotate(p, c, -angleDeg) - c;
                return (q.x * q.x) / (rx * rx) + (q.y * q.y) / (ry * ry) <= 1;
            }};
}

Shape Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0, x1, y1},
            [=](Vec p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }};
}

// Measures from the nearest point of the rectangle shrunk by radius, which rounds just the
// corners. In a 10 by 10 box with radius 2, (1, 1) clamps to (2, 2) and is inside, while (0.2,
// 0.2) is too far from it. The radius may be at most half the shorter side, because std::clamp
// needs its low bound not above its high one.
Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
    return {{x0, y0, x1, y1}, [=](Vec p) {
                if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) return false;
                float cx = std::clamp(p.x, x0 + radius, x1 - radius);
                float cy = std::clamp(p.y, y0 + radius, y1 - radius);
                return Dot(p - Vec{cx, cy}, p - Vec{cx, cy}) <= radius * radius;
            }};
}

Shape Polygon(std::vector<Vec> points) {
    // Taken before the capture below moves the points away.
    Box box = BoundsOf(points, 0);
    return {box, [points = std::move(points)](Vec p) {
                int winding = 0;
                std::size_t n = points.size();
                for (std::size_t i = 0; i < n; ++i) {
                    Vec a = points[i], b = points[(i + 1) % n];
                    float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
                    // Counts the edges crossed by a ray going right from p, up and down with
                    // opposite signs. One end of each edge is inclusive and the other exclusive,
                    // so a ray through a shared corner does not count it twice, and level edges do
                    // not count at all.
                    if (a.y <= p.y) {
                        if (b.y > p.y && cross > 0) ++winding;
                    } else if (b.y <= p.y && cross < 0) {
                        --winding;
                    }
                }
                return winding != 0;
            }};
}

// A point is inside when it lies within half the width of some segment, which is what makes joins
// and caps round. Closing repeats the first point at the end, and a single point gives a dot.
Shape Stroke(std::vector<Vec> points, float width, bool closed) {
    if (closed && !points.empty()) points.push_back(points.front());
    Box box = BoundsOf(points, width / 2);
    float half = width / 2;
    return {box, [points = std::move(points), half](Vec p) {
                if (points.size() == 1) return Length(p - points[0]) <= half;
                for (std::size_t i = 0; i + 1 < points.size(); ++i)
                    if (SegmentDistance(p, points[i], points[i + 1]) <= half) return true;
                return false;
            }};
}

Shape Segment(Vec a, Vec b, float width) {
    return Stroke({a, b}, width);
}

// The width must not exceed twice the radius: inner is squared in the test, so a negative value
// would lose its sign.
Shape Ring(Vec c, float radius, float width) {
    float outer = radius + width / 2, inner = radius - width / 2;
    return {{c.x - outer, c.y - outer, c.x + outer, c.y + outer}, [=](Vec p) {
                float d2 = Dot(p - c, p - c);
                return d2 <= outer * outer && d2 >= inner * inner;
            }};
}

// Expects a1Deg to be at least a0Deg, as span is their plain difference. The caps are discs
// centred on the ring's middle line, so they stay within the outer box.
Shape Arc(Vec c, float radius, float width, float a0Deg, float a1Deg, bool roundCaps) {
    float outer = radius + width / 2;
    float span = a1Deg - a0Deg;
    Vec e0 = c + Vec{std::cos(a0Deg * kPi / 180), std::sin(a0Deg * kPi / 180)} * radius;
    Vec e1 = c + Vec{std::cos(a1Deg * kPi / 180), std::sin(a1Deg * kPi / 180)} * radius;
    return {{c.x - outer, c.y - outer, c.x + outer, c.y + outer}, [=](Vec p) {
                float d = Length(p - c);
                if (std::fabs(d - radius) <= width / 2) {
                    float a = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi - a0Deg;
                    // Wraps the angle past a0 into 0..360; the second fmod is needed because the
                    // first keeps a negative sign. For an arc from 300 to 420, a point at 10
                    // degrees gives -290, then 70, which is within the span of 120.
                    a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
                    if (a <= span) return true;
                }
                if (!roundCaps) return false;
                return Length(p - e0) <= width / 2 || Length(p - e1) <= width / 2;
            }};
}

// Joins the circle to a polygon running from the tip to the two points where its tangents touch
// the circle. Those lie acos(r / dist) either side of the tip's direction: 60 degrees for r = 3
// and dist = 6. A tip within the circle gives angle 0 and leaves just the circle. The tip must
// differ from c, since dist is a divisor.
Shape Drop(Vec tip, Vec c, float r) {
    Vec d = tip - c;
    float dist = Length(d);
    float angle = std::acos(std::min(1.0f, r / dist)) * 180 / kPi;
    Vec unit = d * (1 / dist);
    Vec t1 = Rotate(c + unit * r, c, angle), t2 = Rotate(c + unit * r, c, -angle);
    return Union({Circle(c, r), Polygon({tip, t1, c, t2})});
}

Shape Union(std::vector<Shape> shapes) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Shape& s : shapes) {
        b.x0 = std::min(b.x0, s.box.x0);
        b.y0 = std::min(b.y0, s.box.y0);
        b.x1 = std::max(b.x1, s.box.x1);
        b.y1 = std::max(b.y1, s.box.y1);
    }
    // Checking each member's box first avoids calling its inside test for points that cannot be in
    // it.
    return {b, [shapes = std::move(shapes)](Vec p) {
                for (const Shape& s : shapes)
                    if (p.x >= s.box.x0 && p.x <= s.box.x1 && p.y >= s.box.y0 && p.y <= s.box.y1 &&
                        s.inside(p))
                        return true;
                return false;
            }};
}

Shape Intersect(Shape a, Shape b) {
    Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0),
            std::min(a.box.x1, b.box.x1), std::min(a.box.y1, b.box.y1)};
    return {box, [a, b](Vec p) { return a.inside(p) && b.inside(p); }};
}

// Cutting can only remove points, so the box of a still bounds the result.
Shape Minus(Shape a, Shape b) {
    return {a.box, [a, b](Vec p) { return a.inside(p) && !b.inside(p); }};
}

Path& Path::Line(Vec to) {
    points_.push_back(to);
    return *this;
}

// The start is the last point already stored, which exists because the constructor adds one. The
// loop begins at 1 so as not to store it twice, and from is a copy because push_back may move the
// storage.
Path& Path::Quad(Vec c, Vec to, int steps) {
    Vec from = points_.back();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        points_.push_back(Lerp(Lerp(from, c, t), Lerp(c, to, t), t));
    }
    return *this;
}

// Weighs the four control points by the cubic Bernstein terms; halfway along, these are 1/8, 3/8,
// 3/8 and 1/8.
Path& Path::Cubic(Vec c1, Vec c2, Vec to, int steps) {
    Vec from = points_.back();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps, u = 1 - t;
        points_.push_back(from * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                          to * (t * t * t));
    }
    return *this;
}

std::vector<Vec> Wave(float x0, float x1, float y, float amplitude, float period, float phaseDeg) {
    std::vector<Vec> points;
    // Three steps per unit of length, and at least 8: a wave 10 units long gets 30 steps and 31
    // points.
    int steps = std::max(8, static_cast<int>((x1 - x0) * 3));
    for (int i = 0; i <= steps; ++i) {
        float x = x0 + (x1 - x0) * i / steps;
        points.push_back(
            {x, y + amplitude * std::sin((x - x0) / period * 2 * kPi + phaseDeg * kPi / 180)});
    }
    return points;
}

std::vector<Vec> ArcPoints(Vec c, float rx, float ry, float a0Deg, float a1Deg, int steps) {
    std::vector<Vec> points;
    for (int i = 0; i <= steps; ++i) {
        float a = (a0Deg + (a1Deg - a0Deg) * i / steps) * kPi / 180;
        points.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return points;
}

Paint Solid(Rgba c) {
    return [c](Vec) { return c; };
}

Paint Linear(Vec p0, Vec p1, Rgba c0, Rgba c1) {
    return Linear(p0, p1, {{0, c0}, {1, c1}});
}

// Projects p onto the line from p0 to p1, giving 0 at p0 and 1 at p1, with the colour constant
// across it. The two points must differ, as their squared distance is the divisor.
Paint Linear(Vec p0, Vec p1, std::vector<Stop> stops) {
    Vec d = p1 - p0;
    float len2 = Dot(d, d);
    return [=](Vec p) { return Ramp(stops, Dot(p - p0, d) / len2); };
}

Paint Radial(Vec c, float r, Rgba c0, Rgba c1) {
    return Radial(c, r, {{0, c0}, {1, c1}});
}

Paint Radial(Vec c, float r, std::vector<Stop> stops) {
    return [=](Vec p) { return Ramp(stops, Length(p - c) / r); };
}

// The gradient runs along the box's diagonal. In a box from 0 to 10 both ways, the plain base
// colour falls on (4.5, 4.5).
Paint Lit(Box box, Rgba base, float light, float shade) {
    return Linear({box.x0, box.y0}, {box.x1, box.y1},
                  {{0, Lighter(base, light)}, {0.45f, base}, {1, Darker(base, shade)}});
}

// An xorshift step; the order and sizes of the shifts fix the sequence, so changing them changes
// every picture that uses it. The top 24 bits fit a float exactly, which keeps the result below 1.
float Random::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ >> 8) / 16777216.0f;
}

float Noise(Vec p, float cell, std::uint32_t seed) {
    float x = p.x / cell, y = p.y / cell;
    // floor rather than a plain cast, so that -0.5 falls in cell -1 and the fractions stay in 0..1
    // left of and above the origin.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    auto v = [&](int dx, int dy) { return (Hash(ix + dx, iy + dy, seed) & 0xffff) / 65535.0f; };
    // Smoothstep weights are flat at both ends, so neighbouring cells meet without visible
    // creases.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
    float bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

Edge Outline(float width, float darken) {
    Edge e;
    e.width = width;
    e.darken = darken;
    return e;
}

Edge OutlineIn(Rgba colour, float width) {
    Edge e;
    e.width = width;
    e.fixedColour = true;
    e.colour = colour;
    return e;
}

// The colour's own alpha counts as well: the rim starts at strength times colour.a.
Edge Glow(Rgba colour, float width, float strength) {
    Edge e;
    e.width = width;
    e.fixedColour = true;
    e.colour = colour;
    e.soft = true;
    e.strength = strength;
    return e;
}

Picture::Picture(int width, int height, int supersample)
    : width_(width),
      height_(height),
      ss_(supersample),
      sw_(width * supersample),
      sh_(height * supersample) {
    // The bottom layer, fully transparent at first. It is the one Pixels reads.
    layers_.emplace_back(static_cast<std::size_t>(sw_) * sh_, Sample{0, 0, 0, 0});
}

// Stores the composed view, so drawing needs just the top entry. Inside a view with origin (10,
// 10) and scale 2, pushing origin (3, 0) and scale 4 gives origin (16, 10) and scale 8.
void Picture::PushView(Vec origin, float scale) {
    const View& outer = views_.back();
    views_.push_back({outer.origin + origin * outer.scale, outer.scale * scale});
}

// The first view is never removed, so views_.back() stays valid after an extra call.
void Picture::PopView() {
    if (views_.size() > 1) views_.pop_back();
}

// Visits the samples of the current view whose centres are inside the shape, passing the index
// into a layer and the point in the view's units. The box is widened by one sample against
// rounding and clipped to the picture, so shapes may hang over the edge. With 8 samples per pixel
// and scale 1, x0 = 2 starts at sample 15, and sample 16 is tested at 2.0625.
void Picture::Each(const Shape& shape, const std::function<void(int, Vec)>& visit) {
    const View& v = views_.back();
    const float unit = ss_ * v.scale;  // samples per unit
    const float ox = v.origin.x * ss_, oy = v.origin.y * ss_;
    int x0 = std::max(0, static_cast<int>(std::floor(shape.box.x0 * unit + ox)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(shape.box.y0 * unit + oy)) - 1);
    int x1 = std::min(sw_ - 1, static_cast<int>(std::ceil(shape.box.x1 * unit + ox)) + 1);
    int y1 = std::min(sh_ - 1, static_cast<int>(std::ceil(shape.box.y1 * unit + oy)) + 1);
    for (int sy = y0; sy <= y1; ++sy) {
        for (int sx = x0; sx <= x1; ++sx) {
            Vec p{(sx + 0.5f - ox) / unit, (sy + 0.5f - oy) / unit};
            if (shape.inside(p)) visit(sy * sw_ + sx, p);
        }
    }
}

void Picture::Fill(const Shape& shape, const Paint& paint) {
    Layer& layer = layers_.back();
    Each(shape, [&](int i, Vec p) {
        Rgba c = paint(p);
        Sample& s = layer[i];
        float k = 1 - c.a;
        // Samples are premultiplied but the paint is not, hence the c.a factors. Half-opaque red
        // over opaque white gives (1, 0.5, 0.5, 1).
        s = {c.r * c.a + s.r * k, c.g * c.a + s.g * k, c.b * c.a + s.b * k, c.a + s.a * k};
    });
}

void Picture::FillAtop(const Shape& shape, const Paint& paint) {
    Layer& layer = layers_.back();
    Each(shape, [&](int i, Vec p) {
        Sample& s = layer[i];
        if (s.a <= 0) return;
        Rgba c = paint(p);
        float k = 1 - c.a;
        // The paint is also scaled by the coverage already there, which leaves alpha as it was:
        // opaque paint on a sample of alpha 0.5 replaces its colour and stays at 0.5.
        s = {c.r * c.a * s.a + s.r * k, c.g * c.a * s.a + s.g * k, c.b * c.a * s.a + s.b * k, s.a};
    });
}

// Draws random points in the region's box and keeps those inside it. The limit of 50 tries per dot
// ends the loop for thin or empty regions, which then get fewer dots. Just the centre is tested,
// so a dot can reach past the border by its radius. The colour list must not be empty.
void Picture::Speckle(const Shape& region, int count, float rMin, float rMax,
                      const std::vector<Rgba>& colours, std::uint32_t seed, bool atop) {
    Random random(seed);
    for (int placed = 0, tries = 0; placed < count && tries < count * 50; ++tries) {
        Vec p{random.Range(region.box.x0, region.box.x1),
              random.Range(region.box.y0, region.box.y1)};
        float r = random.Range(rMin, rMax);
        Rgba c = colours[static_cast<std::size_t>(random.Next() * colours.size()) % colours.size()];
        // Comes after the radius and colour are drawn, so every try uses up four random numbers;
        // moving it would change the pattern for a given seed.
        if (!region.inside(p)) continue;
        ++placed;
        if (atop)
            FillAtop(Circle(p, r), c);
        else
            Fill(Circle(p, r), c);
    }
}

void Picture::BeginLayer() {
    layers_.emplace_back(static_cast<std::size_t>(sw_) * sh_, Sample{0, 0, 0, 0});
}

void Picture::EndLayer(const Edge& edge) {
    EndLayer(std::vector<Edge>{edge});
}

// Needs a matching BeginLayer, since it pops the top layer and draws into the next. Rims go down
// in list order, later ones over earlier ones, and the layer itself goes on last.
void Picture::EndLayer(const std::vector<Edge>& edges) {
    Layer layer = std::move(layers_.back());
    layers_.pop_back();
    Layer& below = layers_.back();
    for (const Edge& e : edges)
        if (e.width > 0) ApplyEdge(layer, below, e);
    for (std::size_t i = 0; i < layer.size(); ++i) {
        const Sample& s = layer[i];
        Sample& d = below[i];
        float k = 1 - s.a;
        d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
    }
}

// Gives each sample near the layer, but not covered by it, the rim colour of the closest covered
// sample. Covered means alpha above 0.5, so paler parts of a layer grow no rim.
void Picture::ApplyEdge(const Layer& layer, Layer& below, const Edge& unscaled) {
    Edge edge = unscaled;
    // Uses the view in force at EndLayer, so a layer drawn in a pushed view has to end before
    // PopView for its rim to scale with it.
    edge.width *= views_.back().scale;
    int reach = static_cast<int>(std::ceil(edge.width * ss_));
    struct Offset {
        int dx, dy;
        float d;
    };
    std::vector<Offset> offsets;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / ss_;
            if (d <= edge.width) offsets.push_back({dx, dy, d});
        }
    // Nearest first, so that the search below can stop at its first hit.
    std::sort(offsets.begin(), offsets.end(),
              [](const Offset& a, const Offset& b) { return a.d < b.d; });

    // Which pixels hold any of the layer, so far-away samples are skipped quickly.
    std::vector<char> occupied(static_cast<std::size_t>(width_) * height_, 0);
    for (int sy = 0; sy < sh_; ++sy)
        for (int sx = 0; sx < sw_; ++sx)
            if (layer[sy * sw_ + sx].a > 0.5f) occupied[(sy / ss_) * width_ + sx / ss_] = 1;
    // Generous on purpose: near must include every pixel the rim can touch, while the exact
    // distance is settled by the offsets.
    int pixelReach = static_cast<int>(std::ceil(edge.width)) + 1;
    std::vector<char> near(occupied.size(), 0);
    for (int py = 0; py < height_; ++py)
        for (int px = 0; px < width_; ++px) {
            if (!occupied[py * width_ + px]) continue;
            for (int qy = std::max(0, py - pixelReach);
                 qy <= std::min(height_ - 1, py + pixelReach); ++qy)
                for (int qx = std::max(0, px - pixelReach);
                     qx <= std::min(width_ - 1, px + pixelReach); ++qx)
                    near[qy * width_ + qx] = 1;
        }

    for (int sy = 0; sy < sh_; ++sy) {
        for (int sx = 0; sx < sw_; ++sx) {
            if (!near[(sy / ss_) * width_ + sx / ss_]) continue;
            if (layer[sy * sw_ + sx].a > 0.5f) continue;
            for (const Offset& o : offsets) {
                int qx = sx + o.dx, qy = sy + o.dy;
                if (qx < 0 || qy < 0 || qx >= sw_ || qy >= sh_) continue;
                const Sample& q = layer[qy * sw_ + qx];
                if (q.a <= 0.5f) continue;
                // Dividing by alpha undoes the premultiplying; q.a is above 0.5 here, so the
                // division is sound.
                Rgba c = edge.fixedColour
                             ? edge.colour
                             : Darker(Rgba{q.r / q.a, q.g / q.a, q.b / q.a, 1}, edge.darken);
                float a = edge.strength * (edge.fixedColour ? edge.colour.a : 1);
                if (edge.soft) {
                    // Falls off with the square of the remaining distance: at 2 pixels out of a
                    // width of 4, a quarter of the strength is left.
                    float f = 1 - o.d / edge.width;
                    a *= f * f;
                }
                Sample& d = below[sy * sw_ + sx];
                float k = 1 - a;
                d = {c.r * a + d.r * k, c.g * a + d.g * k, c.b * a + d.b * k, a + d.a * k};
                // One hit per sample; going on would blend the rim in again for each covered
                // neighbour.
                break;
            }
        }
    }
}

std::vector<std::uint8_t> Picture::Pixels() const {
    const Layer& layer = layers_.front();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4, 0);
    float n = static_cast<float>(ss_ * ss_);
    for (int py = 0; py < height_; ++py) {
        for (int px = 0; px < width_; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = py * ss_; sy < (py + 1) * ss_; ++sy)
                for (int sx = px * ss_; sx < (px + 1) * ss_; ++sx) {
                    const Sample& s = layer[sy * sw_ + sx];
                    // Sums premultiplied values, so empty samples lower the alpha without
                    // darkening the colour. A pixel half covered by opaque red averages to r = 0.5
                    // and a = 0.5, which the division below turns back into full red at alpha 128.
                    r += s.r, g += s.g, b += s.b, a += s.a;
                }
            r /= n, g /= n, b /= n, a /= n;
            std::uint8_t* o = &out[(static_cast<std::size_t>(py) * width_ + px) * 4];
            int alpha = static_cast<int>(std::lround(Clamp01(a) * 255));
            // The output is already zero, and leaving here keeps the divisions by a away from
            // zero.
            if (alpha == 0) continue;
            float cr = Clamp01(r / a), cg = Clamp01(g / a), cb = Clamp01(b / a);
            // Blended onto black, a colour that comes out as (0,0,0) turns see-through on the
            // game's colour-key surfaces. Only true black is meant to; lift any other solid dark
            // pixel.
            float top = std::max({cr, cg, cb});
            if (top > 0 && alpha >= 64) {
                // Over black a channel ends up near its value times alpha, in 8-bit steps, so this
                // asks for 1.5 steps from the brightest one. At alpha 64 that is about 0.023,
                // stored as 6. All three channels are scaled by the same factor to keep the hue.
                float need = 1.5f / alpha;
                if (top < need) {
                    float f = need / top;
                    cr = Clamp01(cr * f), cg = Clamp01(cg * f), cb = Clamp01(cb * f);
                }
            }
            o[0] = static_cast<std::uint8_t>(std::lround(cr * 255));
            o[1] = static_cast<std::uint8_t>(std::lround(cg * 255));
            o[2] = static_cast<std::uint8_t>(std::lround(cb * 255));
            o[3] = static_cast<std::uint8_t>(alpha);
            if (top > 0 && alpha >= 64 && o[0] == 0 && o[1] == 0 && o[2] == 0)
                o[0] = o[1] = o[2] = 1;
        }
    }
    return out;
}

bool Picture::WritePng(const std::string& path) const {
    std::vector<std::uint8_t> pixels = Pixels();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are tightly packed, as Pixels returns them. It
    // returns 0 on failure, which becomes false for the caller.
    int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

}  // namespace painter
