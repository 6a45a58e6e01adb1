// The test interface on Windows: input posted as real window messages to the display's window
// (taken at the next poll or window wait, through the window procedure), the frame read back from
// the picture it is drawn into.

#include "platform/testing.h"

#include "platform/held_draws.h"
#include "platform/usb_keys.h"
#include "platform/win32/platform_state.h"

using namespace platform_internal;

namespace {

// Where the pushed pointer is, in the client area, for the buttons pushed after it.
LPARAM pushedPoint = 0;

HWND Target() {
    return Win().display.hwnd;
}

// Where a display pixel lies in the window's client area, as a mouse message carries it.
LPARAM ClientPoint(int x, int y) {
    int cx = 0, cy = 0;
    DisplayToClient(x, y, &cx, &cy);
    return MAKELPARAM(cx, cy);
}

}  // namespace

void SeamPushKey(int scanCode, bool down) {
    // The key message's lParam as a keyboard makes it: a repeat count of 1, the set-1 code with
    // the extended bit, and for a release the previous-state and transition bits.
    LPARAM lParam = 1 | ((scanCode & 0x7F) << 16) | ((scanCode & 0x80) != 0 ? (1 << 24) : 0);
    if (!down) lParam |= (1 << 30) | (1u << 31);
    PostMessageW(Target(), down ? WM_KEYDOWN : WM_KEYUP, 0, lParam);
}

// A Windows keyboard speaks set-1 codes in its key messages: the usage is pushed as its code.
void SeamPushUsbKey(int usage, bool down) {
    SeamPushKey(SetOneFromUsb(usage), down);
}

void SeamPushKeyRepeat(int scanCode) {
    // A repeat is a key-down whose previous-state bit says the key was down already.
    const LPARAM lParam =
        1 | ((scanCode & 0x7F) << 16) | ((scanCode & 0x80) != 0 ? (1 << 24) : 0) | (1 << 30);
    PostMessageW(Target(), WM_KEYDOWN, 0, lParam);
}

// The message as the mouse would send it, and the system's own cursor moved there too: the
// mouse moves the system makes of it (a window appearing under the cursor, the warp itself) then
// agree with what was pushed.
void SeamPushPointer(int x, int y) {
    pushedPoint = ClientPoint(x, y);
    PostMessageW(Target(), WM_MOUSEMOVE, 0, pushedPoint);
    POINT screen{static_cast<short>(LOWORD(pushedPoint)), static_cast<short>(HIWORD(pushedPoint))};
    ClientToScreen(Target(), &screen);
    SetCursorPos(screen.x, screen.y);
}

void SeamPushButton(int button, bool down) {
    static const UINT kMessages[4][2] = {{0, 0},
                                         {WM_LBUTTONUP, WM_LBUTTONDOWN},
                                         {WM_RBUTTONUP, WM_RBUTTONDOWN},
                                         {WM_MBUTTONUP, WM_MBUTTONDOWN}};
    if (button < 1 || button > 3) return;
    PostMessageW(Target(), kMessages[button][down ? 1 : 0], 0, pushedPoint);
}

void SeamPushQuit() {
    PostMessageW(Target(), WM_CLOSE, 0, 0);
}

void SeamPushHarmlessEvent() {
    PostMessageW(Target(), WM_NULL, 0, 0);
}

namespace {

// A render target of the display's device copied back from the card: `read` is given its locked
// pixels and size. False when it could not be copied.
template <typename Read>
bool ReadTarget(IDirect3DSurface9* target, Read read) {
    WinDisplay& d = Win().display;
    D3DSURFACE_DESC desc{};
    target->GetDesc(&desc);
    IDirect3DSurface9* copy = nullptr;
    if (FAILED(d.device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                     D3DPOOL_SYSTEMMEM, &copy, nullptr))) {
        return false;
    }
    bool done = false;
    D3DLOCKED_RECT locked;
    if (SUCCEEDED(d.device->GetRenderTargetData(target, copy)) &&
        SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        read(locked, desc);
        copy->UnlockRect();
        done = true;
    }
    copy->Release();
    return done;
}

Rgba LockedPixel(const D3DLOCKED_RECT& locked, int x, int y) {
    const auto* px = static_cast<const std::uint8_t*>(locked.pBits) +
                     static_cast<std::ptrdiff_t>(y) * locked.Pitch + x * 4;
    return {px[2], px[1], px[0], 255};
}

// A pixel of a render target of the display's device.
Rgba TargetPixel(IDirect3DSurface9* target, int x, int y) {
    Rgba out{0, 0, 0, 0};
    ReadTarget(target, [&](const D3DLOCKED_RECT& locked, const D3DSURFACE_DESC& desc) {
        if (x >= 0 && y >= 0 && x < static_cast<int>(desc.Width) &&
            y < static_cast<int>(desc.Height))
            out = LockedPixel(locked, x, y);
    });
    return out;
}

}  // namespace

Rgba SeamReadPixel(int x, int y) {
    WinDisplay& d = Win().display;
    if (d.device == nullptr || d.picture == nullptr || x < 0 || y < 0 || x >= d.w || y >= d.h)
        return {0, 0, 0, 0};
    SendHeldDraws();
    FlushDrawing();
    return TargetPixel(d.picture, x, y);
}

std::vector<Rgba> SeamReadFrame() {
    WinDisplay& d = Win().display;
    std::vector<Rgba> pixels;
    if (d.device == nullptr || d.picture == nullptr) return pixels;
    SendHeldDraws();
    FlushDrawing();
    ReadTarget(d.picture, [&](const D3DLOCKED_RECT& locked, const D3DSURFACE_DESC& desc) {
        for (int y = 0; y < static_cast<int>(desc.Height); ++y)
            for (int x = 0; x < static_cast<int>(desc.Width); ++x)
                pixels.push_back(LockedPixel(locked, x, y));
    });
    return pixels;
}

Rgba SeamReadWindowPixel(int x, int y) {
    WinDisplay& d = Win().display;
    if (d.device == nullptr || d.backBuffer == nullptr) return {0, 0, 0, 0};
    SendHeldDraws();
    ComposePicture();
    const Rgba out = TargetPixel(d.backBuffer, x, y);
    BindPicture();
    return out;
}

void SeamSetWindowSize(int w, int h) {
    HWND hwnd = Target();
    RECT outer{0, 0, w, h};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window manager answers the resize in its own time: until the size has held for a few
    // looks, its messages are still coming.
    int held = 0;
    for (int look = 0; look < 150 && held < 5; ++look) {
        DrainMessages();
        RECT client{0, 0, 0, 0};
        GetClientRect(hwnd, &client);
        held = (client.right == w && client.bottom == h) ? held + 1 : 0;
        Sleep(20);
    }
}

void SeamWindowSize(int* w, int* h) {
    RECT r{0, 0, 0, 0};
    if (Target() != nullptr) GetClientRect(Target(), &r);
    *w = r.right - r.left;
    *h = r.bottom - r.top;
}

void SeamPushWindowPointer(int wx, int wy) {
    pushedPoint = MAKELPARAM(wx, wy);
    PostMessageW(Target(), WM_MOUSEMOVE, 0, pushedPoint);
}

void SeamPushFocusLost() {
    PostMessageW(Target(), WM_ACTIVATE, WA_INACTIVE, 0);
}

void SeamPushWindowRestored(int n) {
    SeamPushWindowEvent(n, SeamWindowEvent::Restored);
}

// What the player does to window n, done to it through the system.
void SeamPushWindowEvent(int n, SeamWindowEvent what) {
    auto it = Win().windows.find(n);
    if (it == Win().windows.end()) return;
    HWND hwnd = it->second.hwnd;
    switch (what) {
        case SeamWindowEvent::Minimised:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SeamWindowEvent::Clicked:
        case SeamWindowEvent::KeyPressed:
        case SeamWindowEvent::Restored:
        case SeamWindowEvent::FocusGained:
        case SeamWindowEvent::Shown:
            ShowWindow(hwnd, SW_RESTORE);
            break;
    }
    PostMessageW(hwnd, WM_NULL, 0, 0);
}

// The tests read pixels back instead: there is no PNG writer on Windows.
bool SeamSaveScreenshot(const std::string& /*path*/) {
    return false;
}

std::string SeamRendererName() {
    return Win().display.device != nullptr ? "direct3d9" : "";
}

// The presentation interval is chosen with the device, from the frame pacing.
void SeamSetVSync(bool /*on*/) {}
