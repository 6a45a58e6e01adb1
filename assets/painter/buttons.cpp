// The round buttons (white line art) and the archive slot plate.

#include "assets/painter/pictures.h"

namespace painter {
namespace {

const Rgba kWhite = Hex(0xffffff);

void Cross(Picture& p, float from, float to, float width) {
    p.Fill(Segment({from, from}, {to, to}, width), kWhite);
    p.Fill(Segment({to, from}, {from, to}, width), kWhite);
}

}  // namespace

void DrawQuitButton(Picture& p) {
    p.Fill(Ring({16, 16}, 14.0f, 2.0f), kWhite);
    Cross(p, 10, 22, 2.2f);
}

void DrawCloseButton(Picture& p) {
    p.Fill(Ring({16, 16}, 12.0f, 2.0f), kWhite);
    Cross(p, 11.5f, 20.5f, 2.0f);
}

void DrawArchiveButton(Picture& p) {
    p.Fill(Ring({16, 16}, 15.0f, 1.9f), kWhite);
    // E
    p.Fill(Rect(8.0f, 10.5f, 10.1f, 21.5f), kWhite);
    p.Fill(Rect(8.0f, 10.5f, 14.5f, 12.5f), kWhite);
    p.Fill(Rect(8.0f, 15.0f, 13.5f, 17.0f), kWhite);
    p.Fill(Rect(8.0f, 19.5f, 14.5f, 21.5f), kWhite);
    // A
    p.Fill(Polygon({{19.2f, 10.5f},
                    {21.6f, 10.5f},
                    {25.2f, 21.5f},
                    {23.0f, 21.5f},
                    {20.4f, 13.2f},
                    {17.8f, 21.5f},
                    {15.6f, 21.5f}}),
           kWhite);
    p.Fill(Rect(17.6f, 17.0f, 23.2f, 18.8f), kWhite);
}

void DrawTrash(Picture& p) {
    p.Fill(Ring({16, 16}, 15.0f, 1.9f), kWhite);
    // Lid with its handle.
    p.Fill(RoundRect(9.0f, 9.0f, 23.0f, 11.0f, 0.6f), kWhite);
    p.Fill(Stroke({{13.6f, 9.2f}, {13.6f, 7.4f}, {18.4f, 7.4f}, {18.4f, 9.2f}}, 1.3f), kWhite);
    // The bin: a slightly tapering outline with ribs.
    p.Fill(Stroke({{10.6f, 12.6f}, {11.8f, 24.2f}, {20.2f, 24.2f}, {21.4f, 12.6f}}, 1.5f), kWhite);
    for (float x : {14.2f, 17.8f}) p.Fill(Segment({x, 14.6f}, {x, 22.0f}, 1.3f), kWhite);
}

void DrawPlate(Picture& p) {
    // A thin rim around a body of true black, which the game keys out so only the rim shows.
    const float x0 = 3.5f, y0 = 3.5f, x1 = 166.5f, y1 = 36.5f, rim = 1.5f;
    p.Fill(RoundRect(x0, y0, x1, y1, 7.0f), Linear({0, y0}, {0, y1},
                                                   {{0, Hex(0xffffff)},
                                                    {0.09f, Hex(0xf0f0f0)},
                                                    {0.3f, Hex(0xc4c4c4)},
                                                    {1, Hex(0xa0a0a0)}}));
    p.Fill(RoundRect(x0 + rim, y0 + rim, x1 - rim, y1 - rim, 7.0f - rim), Hex(0x000000));
}

}  // namespace painter
