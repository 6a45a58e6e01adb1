#pragma once
// The numbered sprite set everything on screen is drawn from.

#include "game/sprite_numbers.h"

// Opacities quads are drawn with.
inline constexpr int kOpaque = 255;
inline constexpr int kLit = 245;
inline constexpr int kDim = 155;

// Creates, or replaces, every entry of the set under its fixed number. Needs an open display.
void BuildSpriteSet();
