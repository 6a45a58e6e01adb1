// The test interface on the browser backend: input put in the page's event queue, taken at the
// next poll or window wait as the browser's own would be; the frame read from the software
// renderer's picture. Screenshots are the browser's (the tests drive Chromium for them).

#include "platform/testing.h"

#include "platform/input.h"
#include "platform/layer_state.h"
#include "platform/scaling.h"
#include "platform/testing_pixels.h"
#include "platform/usb_keys.h"
#include "platform/web/page_calls.h"

using namespace platform_internal;

void SeamPushKey(int scanCode, bool down) {
    PagePost(down ? page_event::KeyDown : page_event::KeyUp, scanCode, 0);
}
// The page takes no repeats: a held key's repeats never reach the game.
void SeamPushKeyRepeat(int /*scanCode*/) {}
void SeamPushUsbKey(int usage, bool down) {
    SeamPushKey(SetOneFromUsb(usage), down);
}
void SeamPushPointer(int x, int y) {
    PagePost(page_event::PointerTo, x, y);
}
// The page maps its points to the picture's pixels itself.
void SeamPushWindowPointer(int wx, int wy) {
    SeamPushPointer(wx, wy);
}
void SeamPushButton(int button, bool down) {
    PagePost(down ? page_event::ButtonDown : page_event::ButtonUp, button, 0);
}
// Nothing asks a page to quit, and nothing minimises it.
void SeamPushQuit() {}
void SeamPushFocusLost() {
    PagePost(page_event::AllUp, 0, 0);
}
void SeamPushWindowRestored(int /*n*/) {
    PagePost(page_event::Redraw, 0, 0);
}
void SeamPushHarmlessEvent() {
    PagePost(0, 0, 0);
}
void SeamPushWindowEvent(int /*n*/, SeamWindowEvent /*what*/) {
    PagePost(page_event::Redraw, 0, 0);
}

Rgba SeamReadPixel(int x, int y) {
    return PicturePixel(SoftwareRendererFrame(), x, y);
}

std::vector<Rgba> SeamReadFrame() {
    return PicturePixels(SoftwareRendererFrame());
}

Rgba SeamReadWindowPixel(int x, int y) {
    return SeamReadPixel(x, y);
}

void SeamSetWindowSize(int /*w*/, int /*h*/) {
    PagePost(page_event::Redraw, 0, 0);
}

void SeamWindowSize(int* w, int* h) {
    *w = S().display.renderer != nullptr ? S().display.w : 0;
    *h = S().display.renderer != nullptr ? S().display.h : 0;
}

bool SeamSaveScreenshot(const std::string& /*path*/) {
    return false;
}

std::string SeamRendererName() {
    return S().display.renderer != nullptr ? "canvas" : "";
}

// Presenting waits for the browser's animation frame, which a test does not switch.
void SeamSetVSync(bool /*on*/) {}
