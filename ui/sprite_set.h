#pragma once
// The numbered sprite set everything on screen is drawn from.

// Fixed numbers outside the kinds' own 28..247.
inline constexpr int kPointerSurface = 0;
inline constexpr int kPointerQuad = 1;
inline constexpr int kQuitButtonQuad = 5;
inline constexpr int kArchiveButtonQuad = 10;
inline constexpr int kPlateImage = 13;
inline constexpr int kPlateQuad = 15;
inline constexpr int kCloseButtonQuad = 20;
inline constexpr int kTrashQuad = 25;
inline constexpr int kBackdropQuad = 797;

// Opacities quads are drawn with.
inline constexpr int kOpaque = 255;
inline constexpr int kLit = 245;
inline constexpr int kDim = 155;

// Creates, or replaces, every entry of the set under its fixed number. Needs an open display.
void BuildSpriteSet();
