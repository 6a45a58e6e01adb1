/*
 * Holds the list that ties each picture's name and size to its drawing function, and the shapes
 * and shading that several of those functions share. CloudShape and Leaf only return a shape,
 * which the caller then fills. Body and Whirlwind open a layer, paint it and close it with an
 * outline, so they need nothing open beforehand. Sheen opens none and paints atop what the current
 * layer holds, so it belongs after a fill and before that layer's EndLayer.
 */
#include "assets/painter/pictures.h"

#include <cmath>

namespace painter {

const std::vector<PictureSource>& AllPictures() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Entries are positional: name, width, height, function.
    static const std::vector<PictureSource> all = {
        {"Fire", 32, 32, DrawFire},
        {"Water", 32, 32, DrawWater},
        {"Earth", 32, 32, DrawEarth},
        {"Air", 32, 32, DrawAir},
        {"Lava", 32, 32, DrawLava},
        {"Ocean", 32, 32, DrawOcean},
        {"Wind", 32, 32, DrawWind},
        {"Swamp", 32, 32, DrawSwamp},
        {"Dust", 32, 32, DrawDust},
        {"Cloud", 32, 32, DrawCloud},
        {"Heaven", 32, 32, DrawHeaven},
        {"Rain", 32, 32, DrawRain},
        {"Plant", 32, 32, DrawPlant},
        {"Spore", 32, 32, DrawSpore},
        {"Steam", 32, 32, DrawSteam},
        {"Life", 32, 32, DrawLife},
        {"Stone", 32, 32, DrawStone},
        {"Peat", 32, 32, DrawPeat},
        {"Pressure", 32, 32, DrawPressure},
        {"Lightning", 32, 32, DrawLightning},
        {"Tempest", 32, 32, DrawTempest},
        {"Storm", 32, 32, DrawStorm},
        {"Carbon", 32, 32, DrawCarbon},
        {"Anthracite", 32, 32, DrawAnthracite},
        {"Grub", 32, 32, DrawGrub},
        {"Amphibian", 32, 32, DrawAmphibian},
        {"Inchworm", 32, 32, DrawInchworm},
        {"Butterfly", 32, 32, DrawButterfly},
        {"Mineral", 32, 32, DrawMineral},
        {"Gold", 32, 32, DrawGold},
        {"Explosion", 32, 32, DrawExplosion},
        {"Sand", 32, 32, DrawSand},
        {"Glass", 32, 32, DrawGlass},
        {"Sandstorm", 32, 32, DrawSandstorm},
        {"Quartz", 32, 32, DrawQuartz},
        {"Bacteria", 32, 32, DrawBacteria},
        {"Desert", 32, 32, DrawDesert},
        {"Semen", 32, 32, DrawSemen},
        {"Tree", 32, 32, DrawTree},
        {"Hourglass", 32, 32, DrawHourglass},
        {"Clay", 32, 32, DrawClay},
        {"Loam", 32, 32, DrawLoam},
        {"Forest", 32, 32, DrawForest},
        {"Mudbrick", 32, 32, DrawMudbrick},
        {"QuitButton", 32, 32, DrawQuitButton},
        {"ArchiveButton", 32, 32, DrawArchiveButton},
        {"CloseButton", 32, 32, DrawCloseButton},
        {"Trash", 32, 32, DrawTrash},
        {"Plate", 170, 40, DrawPlate},
    };
    return all;
}

Shape CloudShape(Vec c, float s) {
    // Offsets are in units of s. At s = 1 the cloud reaches from 13.5 left to 13.7 right of c, and
    // from 10.7 above to 8 below.
    auto at = [&](float dx, float dy) { return Vec{c.x + dx * s, c.y + dy * s}; };
    return Union({Circle(at(-6, 1), 5.5f * s), Circle(at(0, -3.5f), 7.2f * s),
                  Circle(at(6.5f, -0.5f), 5.6f * s), Circle(at(9.5f, 3.5f), 4.2f * s),
                  Circle(at(-9.5f, 4), 4.0f * s),
                  RoundRect(c.x - 12 * s, c.y + 0.5f * s, c.x + 13 * s, c.y + 7.6f * s, 3.6f * s)});
}

Shape Leaf(Vec base, Vec tip, float width) {
    Vec axis = tip - base;
    // The axis turned a quarter and scaled to half the width: base (0,0), tip (0,10) and width 4
    // give (-2,0). The axis length is the divisor, so base and tip must differ.
    Vec perp = Vec{-axis.y, axis.x} * (width / 2 / Length(axis));
    Vec a = base + axis * 0.33f;
    Path path(base);
    // A cubic stays inside its control points, so the leaf is about 0.8 of width across at its
    // widest.
    path.Cubic(a + perp * 1.3f, tip - axis * 0.25f + perp * 0.8f, tip);
    // Back from tip to base with the control points mirrored and in reverse order, which closes
    // the outline symmetrically.
    path.Cubic(tip - axis * 0.25f - perp * 0.8f, a - perp * 1.3f, base);
    return Polygon(path.Points());
}

void Body(Picture& p, const Shape& shape, Rgba base, float light, float shade, Edge edge) {
    p.BeginLayer();
    // The shading is laid over the shape's own box, so it scales with the shape.
    p.Fill(shape, Lit(shape.box, base, light, shade));
    p.EndLayer(edge);
}

void Sheen(Picture& p, Vec c, float rx, float ry, float angleDeg, float alpha) {
    // The fade ends at the longer radius: with rx 8 and ry 4 it is only halfway where the short
    // axis ends.
    p.FillAtop(Ellipse(c, rx, ry, angleDeg),
               Radial(c, std::max(rx, ry), Hex(0xffffff, alpha), Hex(0xffffff, 0)));
}

void Whirlwind(Picture& p, Rgba body, Rgba bands, Rgba dark) {
    // The funnel narrows and sways as it goes down; bands swirl around it.
    auto centreX = [](float t) { return 16.5f + 2.6f * std::sin(t * 3.4f - 0.4f); };
    // From 13.3 at the mouth (t = 0) to 1.3 at the tip (t = 1). Keep t at 1 or below: a negative
    // base with this exponent gives NaN.
    auto halfWidth = [](float t) { return 1.3f + 12.0f * std::pow(1 - t, 1.35f); };
    const float top = 4.5f, bottom = 29.5f;
    std::vector<Vec> left, right;
    // 41 rows, both ends included, 0.625 apart.
    for (int i = 0; i <= 40; ++i) {
        float t = i / 40.0f;
        float y = top + (bottom - top) * t;
        left.push_back({centreX(t) - halfWidth(t), y});
        right.push_back({centreX(t) + halfWidth(t), y});
    }
    std::vector<Vec> outline = left;
    // The right side is added from the bottom up, so the outline runs round the funnel instead of
    // crossing itself.
    for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back(*it);
    Shape funnel = Union({Polygon(outline), Ellipse({centreX(0), top}, halfWidth(0), 2.6f)});
    p.BeginLayer();
    p.Fill(funnel, Linear({4, 4}, {28, 28},
                          {{0, Lighter(body, 0.25f)}, {0.5f, body}, {1, Darker(body, 0.6f)}}));
    const int bandCount = 7;
    for (int i = 0; i < bandCount; ++i) {
        // The 0.35 keeps bands off both ends: t runs from 0.05 to about 0.91.
        float t = (i + 0.35f) / bandCount;
        float y = top + (bottom - top) * t;
        // Slightly wider than the funnel, so each band reaches its edge; painting atop cuts off
        // the rest.
        float w = halfWidth(t) + 0.6f;
        Vec c{centreX(t), y};
        Rgba colour = Mix(Lighter(bands, 0.3f), bands, t);
        p.FillAtop(Stroke(ArcPoints(c, w, 1.4f + w * 0.12f, 15, 170, 24), 1.5f), Solid(colour));
        p.FillAtop(
            Stroke(ArcPoints({c.x, c.y - 1.4f}, w * 0.8f, 0.9f + w * 0.1f, 200, 320, 16), 0.9f),
            Solid(WithAlpha(dark, 0.7f)));
    }
    // Painted after the bands so the dark hollow covers them, leaving a rim of body colour 1.2
    // wide at the sides.
    p.FillAtop(Ellipse({centreX(0), top}, halfWidth(0) - 1.2f, 1.6f), Solid(Darker(body, 0.55f)));
    p.EndLayer(Outline(1.0f, 0.4f));
}

}  // namespace painter
