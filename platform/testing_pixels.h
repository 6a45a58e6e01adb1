#pragma once
// What every backend's part of the test interface reads pictures back with. Internal to the
// platform's test library.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include "platform/picture.h"
#include "platform/testing.h"

namespace platform_internal {

// The pixel at (x, y), clear black outside the picture or without one.
Rgba PicturePixel(const Picture* picture, int x, int y);
// Every pixel of the picture, row by row; empty without one.
std::vector<Rgba> PicturePixels(const Picture* picture);
// The open display's frame where the CPU half's software renderer composes it, else nullptr.
const Picture* SoftwareRendererFrame();

}  // namespace platform_internal
