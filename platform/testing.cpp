// The part of the test interface that is the same on every backend: the layer's numbered things
// looked at, the backend's own message box, and pictures read back. Input and the frame are each
// backend's (platform/<backend>/testing.cpp).

#include "platform/testing.h"

#include "platform/backend.h"
#include "platform/held_draws.h"
#include "platform/input.h"
#include "platform/layer_state.h"
#include "platform/testing_pixels.h"
#include "platform/usb_keys.h"

using namespace platform_internal;

namespace {

// Gives tests a view of the layer's surfaces, images, quads and frame, and translates USB key
// usages into scan codes. The lookups by number return null for a number that holds nothing, and
// the accessors turn that into clear black, false or 0, so a test can ask about any number. What
// they return points into the layer's own maps, not to a copy. Whatever depends on the drawn frame
// first sends the held draws.
const Picture* SurfacePicture(int n) {
    auto it = S().surfaces.find(n);
    return it == S().surfaces.end() ? nullptr : &it->second.pixels;
}

const Picture* ImagePicture(int n) {
    auto it = S().images.find(n);
    return it == S().images.end() ? nullptr : &it->second.pixels;
}

}  // namespace

// Four bytes per pixel, row by row: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 =
// 92. The bounds check comes first, since a negative x would otherwise land in the row above.
Rgba platform_internal::PicturePixel(const Picture* p, int x, int y) {
    if (p == nullptr || x < 0 || y < 0 || x >= p->w || y >= p->h) return Rgba{0, 0, 0, 0};
    const std::uint8_t* px = &p->rgba[(static_cast<std::size_t>(y) * p->w + x) * 4];
    return Rgba{px[0], px[1], px[2], px[3]};
}

std::vector<Rgba> platform_internal::PicturePixels(const Picture* p) {
    std::vector<Rgba> pixels;
    if (p == nullptr) return pixels;
    pixels.reserve(static_cast<std::size_t>(p->w) * p->h);
    // The bound i + 3 stops before an incomplete last pixel, so no read goes past the end.
    for (std::size_t i = 0; i + 3 < p->rgba.size(); i += 4)
        pixels.push_back(Rgba{p->rgba[i], p->rgba[i + 1], p->rgba[i + 2], p->rgba[i + 3]});
    return pixels;
}

// Held draws have not reached the renderer yet, so without sending them the frame would lack them.
// The result is the renderer's own picture, not a snapshot: later drawing changes it.
const Picture* platform_internal::SoftwareRendererFrame() {
    SendHeldDraws();
    return backend::SoftwareFrame(S().display.renderer);
}

void SeamLeaveOutHiddenDraws(bool on) {
    // Sent before the switch, so that draws already held are still handled under the old setting.
    SendHeldDraws();
    S().leaveOutHidden = on;
    // The next frame is held whatever the one before was, so a test sees the pass at work at once.
    S().display.holdDraws = true;
}

std::uint64_t SeamDrawsLeftOut() {
    return S().display.drawsLeftOut;
}

Rgba SeamSurfacePixel(int n, int x, int y) {
    return PicturePixel(SurfacePicture(n), x, y);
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
    return PicturePixel(ImagePicture(n), x, y);
}

namespace platform_internal {

// Returns 0 for a usage that has no entry here, so callers must treat 0 as no key.
int SetOneFromUsb(int usage) {
    if (usage >= 4 && usage <= 29) {
        // One entry for each usage from 4 to 29, in that order: 4 takes the first, 0x1E, and 29
        // the 26th, 0x2C. Adding or removing an entry shifts all that follow.
        static const int letters[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
        return letters[usage - 4];
    }
    // These codes are consecutive: 30 gives 0x02 and 39 gives 0x0B.
    if (usage >= 30 && usage <= 39) return 0x02 + (usage - 30);  // 1..9, 0
    switch (usage) {
        case 40:
            return ScanCode::Return;
        case 41:
            return ScanCode::Escape;
        case 42:
            return 0x0E;
        case 43:
            return 0x0F;
        case 44:
            return 0x39;
        case 53:
            return ScanCode::Grave;
        case 62:
            return ScanCode::F5;
        case 68:
            return ScanCode::F11;
        case 88:
            return ScanCode::KeypadEnter;
        case 224:
            return ScanCode::LeftCtrl;
        case 225:
            return 0x2A;
        case 226:
            return ScanCode::LeftAlt;
        case 228:
            return ScanCode::RightCtrl;
        case 230:
            return ScanCode::RightAlt;
        default:
            return 0;
    }
}

}  // namespace platform_internal

// The cast is unchecked, so buttons has to be the number of a MessageButtons value. The backend's
// answer is returned unchanged.
int SeamShowSystemMessageBox(const std::string& title, const std::string& text, int buttons) {
    return backend::ShowMessageBox(title, text, static_cast<MessageButtons>(buttons));
}
