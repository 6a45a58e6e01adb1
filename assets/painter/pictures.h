#pragma once
// The game's pictures as drawing code: one function per picture, and the shapes several share.

#include <vector>

#include "assets/painter/painter.h"

namespace painter {

struct PictureSource {
    const char* name;  // file name without ".png": the kind key, or the button's name
    int width;
    int height;
    void (*draw)(Picture&);
};

// The kinds in catalogue order, then the four buttons and the plate.
const std::vector<PictureSource>& AllPictures();

// The sizes the game's icon is installed in, in pixels; each is drawn on its own.
const std::vector<int>& IconSizes();
// The game's icon, filling a square picture of any size.
void DrawGameIcon(Picture&);

// Shared shapes.
Shape CloudShape(Vec centre, float size);
// A leaf from base to tip, widest at a third of its length.
Shape Leaf(Vec base, Vec tip, float width);
// Draws a lit body with an outline in one go.
void Body(Picture& p, const Shape& shape, Rgba base, float light = 0.35f, float shade = 0.55f,
          Edge edge = Outline());
// A soft white sheen on what the current layer holds.
void Sheen(Picture& p, Vec c, float rx, float ry, float angleDeg, float alpha);
// A funnel of swirling bands, for the two whirlwinds.
void Whirlwind(Picture& p, Rgba body, Rgba bands, Rgba dark);

void DrawFire(Picture&);
void DrawWater(Picture&);
void DrawEarth(Picture&);
void DrawAir(Picture&);
void DrawLava(Picture&);
void DrawOcean(Picture&);
void DrawWind(Picture&);
void DrawSwamp(Picture&);
void DrawDust(Picture&);
void DrawCloud(Picture&);
void DrawHeaven(Picture&);
void DrawRain(Picture&);
void DrawPlant(Picture&);
void DrawSpore(Picture&);
void DrawSteam(Picture&);
void DrawLife(Picture&);
void DrawStone(Picture&);
void DrawPeat(Picture&);
void DrawPressure(Picture&);
void DrawLightning(Picture&);
void DrawTempest(Picture&);
void DrawStorm(Picture&);
void DrawCarbon(Picture&);
void DrawAnthracite(Picture&);
void DrawGrub(Picture&);
void DrawAmphibian(Picture&);
void DrawInchworm(Picture&);
void DrawButterfly(Picture&);
void DrawMineral(Picture&);
void DrawGold(Picture&);
void DrawExplosion(Picture&);
void DrawSand(Picture&);
void DrawGlass(Picture&);
void DrawSandstorm(Picture&);
void DrawQuartz(Picture&);
void DrawBacteria(Picture&);
void DrawDesert(Picture&);
void DrawSemen(Picture&);
void DrawTree(Picture&);
void DrawHourglass(Picture&);
void DrawClay(Picture&);
void DrawLoam(Picture&);
void DrawForest(Picture&);
void DrawMudbrick(Picture&);

void DrawQuitButton(Picture&);
void DrawArchiveButton(Picture&);
void DrawCloseButton(Picture&);
void DrawTrash(Picture&);
void DrawPlate(Picture&);

}  // namespace painter
