#pragma once
// The shapes of the sprite set's surfaces, as the sprite set makes them: what the rules need of
// the sprites (the board's pick-up is an overlap of two of them), known without the platform.

#include <cstdint>
#include <optional>

#include "game/settings.h"

// The size of surface n of the sprite set; none for a number that holds no surface.
std::optional<Point> SpriteSurfaceSize(int n);

// Strict overlap of surface a placed at (ax, ay) and surface b at (bx, by); false if either is
// missing.
bool SpritesOverlap(int a, std::int32_t ax, std::int32_t ay, int b, std::int32_t bx,
                    std::int32_t by);
