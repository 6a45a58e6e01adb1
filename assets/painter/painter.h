#pragma once
// A small anti-aliasing rasteriser for the game's pictures. Shapes are inside-tests over picture
// coordinates (pixels, origin top left); every pixel is sampled on a fine grid and the samples are
// averaged, so edges come out smooth without any path-filling cleverness.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace painter {

struct Vec {
    float x = 0;
    float y = 0;
};
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(Vec a, Vec b);
float Length(Vec a);
Vec Lerp(Vec a, Vec b, float t);
// Rotates p around c by deg degrees (clockwise on screen, as y points down).
Vec Rotate(Vec p, Vec c, float deg);
std::vector<Vec> Rotate(std::vector<Vec> points, Vec c, float deg);
std::vector<Vec> Move(std::vector<Vec> points, Vec by);
std::vector<Vec> ScalePoints(std::vector<Vec> points, Vec c, float sx, float sy);

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};
Rgba Hex(std::uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Darker(Rgba c, float factor);   // multiplies the colour, keeps alpha
Rgba Lighter(Rgba c, float amount);  // moves the colour towards white by amount 0..1
Rgba WithAlpha(Rgba c, float alpha);

struct Box {
    float x0, y0, x1, y1;
};

struct Shape {
    Box box;
    std::function<bool(Vec)> inside;
};

Shape Circle(Vec c, float r);
Shape Ellipse(Vec c, float rx, float ry, float angleDeg = 0);
Shape Rect(float x0, float y0, float x1, float y1);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
// Nonzero winding, so self-overlapping outlines stay filled.
Shape Polygon(std::vector<Vec> points);
// A stroke of the given width along the points, with round joins and caps.
Shape Stroke(std::vector<Vec> points, float width, bool closed = false);
Shape Segment(Vec a, Vec b, float width);
Shape Ring(Vec c, float radius, float width);
// Part of a ring from a0 to a1 degrees (0 = right, 90 = down), with round caps when asked.
Shape Arc(Vec c, float radius, float width, float a0Deg, float a1Deg, bool roundCaps = true);
// A drop pointing at tip with its round end the circle (c, r).
Shape Drop(Vec tip, Vec c, float r);
Shape Union(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
Shape Minus(Shape a, Shape b);

// Curves flattened to points.
class Path {
   public:
    explicit Path(Vec start) { points_.push_back(start); }
    Path& Line(Vec to);
    Path& Quad(Vec c, Vec to, int steps = 16);
    Path& Cubic(Vec c1, Vec c2, Vec to, int steps = 20);
    const std::vector<Vec>& Points() const { return points_; }

   private:
    std::vector<Vec> points_;
};
// Points of a sine wave from (x0, y) to (x1, y).
std::vector<Vec> Wave(float x0, float x1, float y, float amplitude, float period, float phaseDeg);
// Points of a circle arc (a0..a1 degrees) of an ellipse.
std::vector<Vec> ArcPoints(Vec c, float rx, float ry, float a0Deg, float a1Deg, int steps = 32);

using Paint = std::function<Rgba(Vec)>;
Paint Solid(Rgba c);
struct Stop {
    float t;
    Rgba colour;
};
// The colour at t along the stops.
Rgba Ramp(const std::vector<Stop>& stops, float t);
Paint Linear(Vec p0, Vec p1, Rgba c0, Rgba c1);
Paint Linear(Vec p0, Vec p1, std::vector<Stop> stops);
Paint Radial(Vec c, float r, Rgba c0, Rgba c1);
Paint Radial(Vec c, float r, std::vector<Stop> stops);
// The house lighting: brightest towards the top left of the box, darkest at the bottom right.
Paint Lit(Box box, Rgba base, float light = 0.35f, float shade = 0.55f);

// Deterministic pseudo-random numbers, so re-rendering gives the same pixels.
class Random {
   public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next();  // 0..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

   private:
    std::uint32_t state_;
};
// Smooth value noise in 0..1 with features about `cell` pixels wide.
float Noise(Vec p, float cell, std::uint32_t seed);

// What EndLayer draws beneath the layer: a rim grown out of its edge.
struct Edge {
    float width = 0;       // 0 = none
    float darken = 0.42f;  // rim colour = nearest layer colour times this ...
    bool fixedColour = false;
    Rgba colour{};       // ... unless a fixed colour is given
    bool soft = false;   // fades out over the width, for glows
    float strength = 1;  // alpha of the rim (at the layer's edge when soft)
};
Edge Outline(float width = 1.0f, float darken = 0.42f);
Edge OutlineIn(Rgba colour, float width = 1.0f);
Edge Glow(Rgba colour, float width, float strength);

class Picture {
   public:
    Picture(int width, int height, int supersample = 8);
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Rgba colour) { Fill(shape, Solid(colour)); }
    // Paints only over what the current layer already holds, keeping its coverage.
    void FillAtop(const Shape& shape, const Paint& paint);
    void FillAtop(const Shape& shape, Rgba colour) { FillAtop(shape, Solid(colour)); }
    // Small dots scattered inside region, each of a colour from the list.
    void Speckle(const Shape& region, int count, float rMin, float rMax,
                 const std::vector<Rgba>& colours, std::uint32_t seed, bool atop = true);

    // Draws what follows scaled by `scale` with its origin at `origin` (in the enclosing view's
    // units), so one drawing serves every size: a 32-unit picture fills a 256-pixel icon at 8.
    // Outline and glow widths scale too. Views nest; PopView returns to the enclosing one.
    void PushView(Vec origin, float scale);
    void PopView();

    // Layers group shapes so that an outline or glow can be grown around the group as a whole.
    void BeginLayer();
    void EndLayer(const Edge& edge = {});
    void EndLayer(const std::vector<Edge>& edges);

    // 8-bit straight RGBA, rows top to bottom.
    std::vector<std::uint8_t> Pixels() const;
    bool WritePng(const std::string& path) const;

   private:
    struct Sample {
        float r, g, b, a;  // premultiplied
    };
    using Layer = std::vector<Sample>;
    void Each(const Shape& shape, const std::function<void(int, Vec)>& visit);
    void ApplyEdge(const Layer& layer, Layer& below, const Edge& edge);

    struct View {
        Vec origin{0, 0};  // in pixels
        float scale = 1;   // pixels per unit
    };
    int width_, height_, ss_, sw_, sh_;
    std::vector<Layer> layers_;
    std::vector<View> views_{View{}};
};

}  // namespace painter
