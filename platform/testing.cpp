// The part of the test interface that is the same on every backend: the layer's numbered things
// looked at, and the backend's own message box. Input and the frame's pixels are each backend's
// (platform/<backend>/testing.cpp).

#include "platform/testing.h"

#include "platform/layer_state.h"

using namespace platform_internal;

namespace {

const Picture* SurfacePicture(int n) {
    auto it = S().surfaces.find(n);
    return it == S().surfaces.end() ? nullptr : &it->second.pixels;
}

const Picture* ImagePicture(int n) {
    auto it = S().images.find(n);
    return it == S().images.end() ? nullptr : &it->second.pixels;
}

Rgba PixelOf(const Picture* p, int x, int y) {
    if (p == nullptr || x < 0 || y < 0 || x >= p->w || y >= p->h) return Rgba{0, 0, 0, 0};
    const std::uint8_t* px = &p->rgba[(static_cast<std::size_t>(y) * p->w + x) * 4];
    return Rgba{px[0], px[1], px[2], px[3]};
}

}  // namespace

Rgba SeamSurfacePixel(int n, int x, int y) {
    return PixelOf(SurfacePicture(n), x, y);
}

bool SeamSurfaceExists(int n) {
    return SurfacePicture(n) != nullptr;
}
bool SeamQuadExists(int q) {
    return S().display.quads.count(q) != 0;
}
bool SeamImageExists(int n) {
    return ImagePicture(n) != nullptr;
}
int SeamImageWidth(int n) {
    return ImagePicture(n) ? ImagePicture(n)->w : 0;
}
int SeamImageHeight(int n) {
    return ImagePicture(n) ? ImagePicture(n)->h : 0;
}
int SeamSurfaceWidth(int n) {
    return SurfacePicture(n) ? SurfacePicture(n)->w : 0;
}
int SeamSurfaceHeight(int n) {
    return SurfacePicture(n) ? SurfacePicture(n)->h : 0;
}

Rgba SeamImagePixel(int n, int x, int y) {
    return PixelOf(ImagePicture(n), x, y);
}

int SeamShowSystemMessageBox(const std::string& title, const std::string& text, int buttons) {
    return backend::ShowMessageBox(title, text, static_cast<MessageButtons>(buttons));
}
