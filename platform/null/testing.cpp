// The test interface on the null backend: input put in the backend's event queue, taken at the
// next poll or window wait as a window system's would be; the frame read from the software
// renderer's picture.

#include "platform/testing.h"

#include "platform/input.h"
#include "platform/libpng/png_write.h"
#include "platform/null/null_state.h"
#include "platform/scaling.h"
#include "platform/testing_pixels.h"
#include "platform/usb_keys.h"

using namespace platform_internal;

namespace {

using Kind = NullEvent::Kind;

// Events pushed before Start or after Stop are dropped, since Stop resets the state and with it
// the started flag.
void Push(NullEvent e) {
    if (Null().started) Null().events.push_back(e);
}

NullEvent Key(int scanCode, bool down, bool repeat) {
    NullEvent e;
    e.kind = Kind::Key;
    e.code = scanCode;
    e.down = down;
    e.repeat = repeat;
    return e;
}

// Worked out afresh from the window's present size, so it follows SeamSetWindowSize. With the
// display closed, the picture's own size stands in for the window.
PictureRect WindowRect() {
    const NullState& n = Null();
    if (n.display == nullptr) return PictureRect{0, 0, n.displayW, n.displayH};
    return FitPicture(n.display->w, n.display->h, n.displayW, n.displayH,
                      n.display->fullScreen ? PictureFit::Fill : PictureFit::WholeFactors);
}

}  // namespace

void SeamPushKey(int scanCode, bool down) {
    Push(Key(scanCode, down, false));
}
// Handle does not count a repeat as a press, so a held F11 asks for no second display switch.
void SeamPushKeyRepeat(int scanCode) {
    Push(Key(scanCode, true, true));
}
// The usage becomes a scan code before it is queued, so Handle treats it like a key from
// SeamPushKey.
void SeamPushUsbKey(int usage, bool down) {
    Push(Key(SetOneFromUsb(usage), down, false));
}
void SeamPushPointer(int x, int y) {
    NullEvent e;
    e.kind = Kind::Pointer;
    e.x = x;
    e.y = y;
    Push(e);
}
// Mapped to picture pixels when pushed, not when taken: a resize in between does not move the
// queued point.
void SeamPushWindowPointer(int wx, int wy) {
    NullEvent e;
    e.kind = Kind::Pointer;
    OutputToPicture(WindowRect(), Null().displayW, Null().displayH, wx, wy, &e.x, &e.y);
    Push(e);
}
// Handle switches only buttons 1 to 3; another number still counts as a pointer event.
void SeamPushButton(int button, bool down) {
    NullEvent e;
    e.kind = Kind::Button;
    e.code = button;
    e.down = down;
    Push(e);
}
void SeamPushQuit() {
    NullEvent e;
    e.kind = Kind::Quit;
    Push(e);
}
void SeamPushFocusLost() {
    NullEvent e;
    e.kind = Kind::FocusLost;
    Push(e);
}
void SeamPushWindowRestored(int n) {
    SeamPushWindowEvent(n, SeamWindowEvent::Restored);
}
// A default event has Kind::Other: it ends a wait but changes no input or window state.
void SeamPushHarmlessEvent() {
    Push(NullEvent{});
}
void SeamPushWindowEvent(int n, SeamWindowEvent what) {
    NullEvent e;
    e.window = n;
    switch (what) {
        case SeamWindowEvent::Minimised:
            e.kind = Kind::Minimised;
            break;
        case SeamWindowEvent::Clicked:
            e.kind = Kind::Restored;  // a click on a minimised window brings it back
            break;
        // Even KeyPressed comes as a window event: it restores the window, and no key switch is
        // set.
        case SeamWindowEvent::KeyPressed:
        case SeamWindowEvent::Restored:
        case SeamWindowEvent::FocusGained:
        case SeamWindowEvent::Shown:
            e.kind = Kind::Restored;
            break;
    }
    Push(e);
}

Rgba SeamReadPixel(int x, int y) {
    return PicturePixel(SoftwareRendererFrame(), x, y);
}

std::vector<Rgba> SeamReadFrame() {
    return PicturePixels(SoftwareRendererFrame());
}

// Alpha tells the two empty answers apart: 0 when there is no frame, 255 for the black beside the
// picture.
Rgba SeamReadWindowPixel(int x, int y) {
    const Picture* frame = SoftwareRendererFrame();
    if (frame == nullptr) return Rgba{0, 0, 0, 0};
    int px = 0, py = 0;
    OutputToPicture(WindowRect(), frame->w, frame->h, x, y, &px, &py);
    if (px < 0 || py < 0 || px >= frame->w || py >= frame->h) return Rgba{0, 0, 0, 255};
    return PicturePixel(frame, px, py);
}

// Takes effect at once, without an event in the queue, and reports the picture lost as restoring
// the display's window does.
void SeamSetWindowSize(int w, int h) {
    NullState& n = Null();
    if (n.display == nullptr) return;
    n.display->w = w;
    n.display->h = h;
    DisplayPictureLost();
}

void SeamWindowSize(int* w, int* h) {
    const NullState& n = Null();
    *w = n.display != nullptr ? n.display->w : 0;
    *h = n.display != nullptr ? n.display->h : 0;
}

bool SeamSaveScreenshot(const std::string& path) {
    const Picture* frame = SoftwareRendererFrame();
    if (frame == nullptr) return false;
    // A copy, so that forcing the alpha leaves the renderer's frame as it was.
    Picture shot = *frame;
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on; at 255 the screenshot has no
    // see-through pixels.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return WritePngFile(path, shot);
}

// The CPU half's software renderer draws every frame here.
std::string SeamRendererName() {
    return S().display.renderer != nullptr ? "software" : "";
}

// Nothing waits for a retrace here.
void SeamSetVSync(bool /*on*/) {}
