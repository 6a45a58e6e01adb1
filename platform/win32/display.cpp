// The display: a Direct3D 9 device on a window, the logical picture it draws into, presenting,
// frame pacing, and the device's loss and reset.

#include "platform/display.h"

#include <algorithm>

#include "platform/frame_pacing.h"
#include "platform/platform.h"
#include "platform/win32/platform_state.h"

using namespace platform_internal;

namespace {

int ClientW(HWND hwnd) {
    RECT r{0, 0, 0, 0};
    GetClientRect(hwnd, &r);
    return std::max<int>(r.right - r.left, 1);
}
int ClientH(HWND hwnd) {
    RECT r{0, 0, 0, 0};
    GetClientRect(hwnd, &r);
    return std::max<int>(r.bottom - r.top, 1);
}

void ReleaseTargets(Display& d) {
    FlushDrawing();
    if (d.sceneOpen && d.device != nullptr) d.device->EndScene();
    d.sceneOpen = false;
    if (d.picture != nullptr) d.picture->Release();
    if (d.backBuffer != nullptr) d.backBuffer->Release();
    d.picture = nullptr;
    d.backBuffer = nullptr;
}

// The back buffer and the picture beside it, in the back buffer's own format so that scaling one
// onto the other is a plain copy.
bool MakeTargets(Display& d) {
    if (FAILED(d.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &d.backBuffer))) return false;
    D3DSURFACE_DESC desc{};
    d.backBuffer->GetDesc(&desc);
    if (FAILED(d.device->CreateRenderTarget(static_cast<UINT>(d.w), static_cast<UINT>(d.h),
                                            desc.Format, D3DMULTISAMPLE_NONE, 0, FALSE, &d.picture,
                                            nullptr))) {
        return false;
    }
    IDirect3DDevice9* dev = d.device;
    dev->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Quads are drawn 1:1: nearest texels, nothing borrowed from beyond the edge.
    dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    dev->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    dev->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    dev->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    dev->ColorFill(d.picture, nullptr, D3DCOLOR_XRGB(0, 0, 0));
    d.redrawRequested = true;
    return true;
}

// Resets the device for the window's present size; false while it cannot be (still lost).
bool ResetDevice(Display& d) {
    ReleaseTargets(d);
    d.params.BackBufferWidth = static_cast<UINT>(ClientW(d.hwnd));
    d.params.BackBufferHeight = static_cast<UINT>(ClientH(d.hwnd));
    if (FAILED(d.device->Reset(&d.params)) || !MakeTargets(d)) {
        d.lost = true;
        return false;
    }
    d.lost = false;
    d.resizePending = false;
    return true;
}

// After a loss: the device comes back once the system lets it be reset.
bool RecoverDevice(Display& d) {
    const HRESULT state = d.device->TestCooperativeLevel();
    if (state == D3DERR_DEVICELOST) return false;
    return ResetDevice(d);
}

double RefreshRate(IDirect3D9* d3d) {
    D3DDISPLAYMODE mode{};
    if (SUCCEEDED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)) && mode.RefreshRate >= 30)
        return mode.RefreshRate;
    return 60.0;
}

std::int64_t Counter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Where presenting does not wait for the retrace (a driver or Wine that ignores the interval),
// frames are held to the display's rate by the clock, so the game never spins a core.
void PaceFrame(Display& d) {
    if (!FramePacingWanted()) return;
    if (d.lastPresentCounter == 0) {
        d.lastPresentCounter = Counter();
        return;
    }
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const std::int64_t period = static_cast<std::int64_t>(frequency.QuadPart / d.paceHz);
    const std::int64_t due = d.lastPresentCounter + period;
    std::int64_t now = Counter();
    // Sleep, never spin: whole milliseconds until the frame is due.
    while (now < due) {
        const std::int64_t waitMillis = (due - now) * 1000 / frequency.QuadPart;
        if (waitMillis == 0) break;
        Sleep(static_cast<DWORD>(waitMillis));
        now = Counter();
    }
    // After a long frame start afresh instead of rushing to catch up.
    d.lastPresentCounter = (now > due + period) ? now : std::max(now, due);
}

// Puts the display on a window with a device of its own; false (display closed) on failure.
bool AttachDisplay(HWND hwnd, bool ownsWindow, bool fullScreen, int w, int h) {
    State& s = S();
    Display& d = s.display;
    d.hwnd = hwnd;
    d.ownsWindow = ownsWindow;
    d.fullScreen = fullScreen;
    d.w = w;
    d.h = h;
    if (s.d3d == nullptr) {
        SetError("Direct3D 9 is not available");
        CloseDisplay();
        return false;
    }
    // Full screen is a borderless window over the whole monitor, so the device is a windowed one
    // either way: no mode switch, the picture scaled onto the monitor's own resolution.
    D3DPRESENT_PARAMETERS& p = d.params;
    p = D3DPRESENT_PARAMETERS{};
    p.Windowed = TRUE;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.BackBufferFormat = D3DFMT_UNKNOWN;
    p.BackBufferCount = 1;
    p.BackBufferWidth = static_cast<UINT>(ClientW(hwnd));
    p.BackBufferHeight = static_cast<UINT>(ClientH(hwnd));
    p.hDeviceWindow = hwnd;
    p.PresentationInterval =
        FramePacingWanted() ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    // The game computes in doubles; Direct3D would otherwise drop the processor to single
    // precision for the whole thread.
    const DWORD flags = D3DCREATE_FPU_PRESERVE;
    HRESULT hr = s.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hwnd,
                                     flags | D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &d.device);
    if (FAILED(hr)) {
        hr = s.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hwnd,
                                 flags | D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &d.device);
    }
    if (FAILED(hr) || d.device == nullptr) {
        d.device = nullptr;
        SetError("no Direct3D 9 device could be created");
        CloseDisplay();
        return false;
    }
    D3DCAPS9 caps{};
    d.device->GetDeviceCaps(&caps);
    d.powerOfTwoTextures = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0 &&
                           (caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) == 0;
    d.paceHz = RefreshRate(s.d3d);
    if (!MakeTargets(d)) {
        SetError("the picture could not be made");
        CloseDisplay();
        return false;
    }
    d.focus = true;
    // Nothing shown yet: the first frame goes to the screen without a pacing wait.
    d.lastPresentCounter = 0;
    d.fresh = true;
    return true;
}

}  // namespace

Colour MakeColour(int r, int g, int b) {
    auto c = [](int v) { return static_cast<Colour>(std::clamp(v, 0, 255)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

int OpenFullScreen(int w, int h, int /*depth*/, const std::string& title) {
    State& s = S();
    if (!s.started || w <= 0 || h <= 0) return 0;
    // On the screen the game's window was on, else the main one.
    HMONITOR monitor = nullptr;
    for (auto& [n, app] : s.windows) {
        if (monitor == nullptr) monitor = MonitorFromWindow(app.hwnd, MONITOR_DEFAULTTOPRIMARY);
    }
    if (monitor == nullptr) monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    CloseDisplay();
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    const RECT& m = info.rcMonitor;
    // A window left from an earlier loss of focus would otherwise sit behind the display.
    for (auto& [n, app] : s.windows) ShowWindow(app.hwnd, SW_HIDE);
    HWND hwnd = CreateWindowExW(WS_EX_APPWINDOW, kWindowClassName, Utf16(title).c_str(), WS_POPUP,
                                m.left, m.top, m.right - m.left, m.bottom - m.top, nullptr, nullptr,
                                s.instance, nullptr);
    if (hwnd == nullptr) {
        SetError("the full-screen window could not be created");
        return 0;
    }
    ApplyWindowIcon(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    if (!AttachDisplay(hwnd, true, true, w, h)) return 0;
    // Sleeps of the frame pacing as exact as the clock allows while the game has the screen.
    s.display.timerPeriodRaised = timeBeginPeriod(1) == TIMERR_NOERROR;
    return 1;
}

int OpenScreenInWindow(void* windowHandle, int w, int h) {
    State& s = S();
    HWND hwnd = static_cast<HWND>(windowHandle);
    bool known = false;
    for (auto& [n, app] : s.windows) known = known || app.hwnd == hwnd;
    if (!s.started || !known || w <= 0 || h <= 0) return 0;
    CloseDisplay();
    return AttachDisplay(hwnd, false, false, w, h) ? 1 : 0;
}

void CloseDisplay() {
    State& s = S();
    Display& d = s.display;
    ReleaseTargets(d);
    for (auto& [q, quad] : d.quads) FreeTexture(quad.texture);
    for (CachedText& text : d.textCache) FreeTexture(text.texture);
    for (auto& [n, image] : d.imageTextures) FreeTexture(image.second);
    if (d.device != nullptr) d.device->Release();
    if (d.timerPeriodRaised) timeEndPeriod(1);
    if (d.ownsWindow && d.hwnd != nullptr) DestroyWindow(d.hwnd);
    const int w = d.w, h = d.h;
    d = Display();
    // The pointer keeps being clamped to the last display's size.
    d.w = w;
    d.h = h;
}

int DisplayIsOpen() {
    return S().display.device != nullptr ? 1 : 0;
}

int DisplayHasFocus() {
    return DisplayIsOpen() && S().display.focus ? 1 : 0;
}

void PresentFrame() {
    Display& d = S().display;
    if (d.device == nullptr) return;
    d.fresh = false;
    if (d.lost && !RecoverDevice(d)) {
        // Nothing can be shown until the system gives the device back; keep the frame rate.
        PaceFrame(d);
        if (d.fullScreen) DrainMessages();
        return;
    }
    if (!d.sceneOpen) BeginDrawing();
    FlushDrawing();
    if (d.sceneOpen) {
        ComposePicture();
        d.device->EndScene();
        d.sceneOpen = false;
        if (d.device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST) {
            d.lost = true;
        } else {
            d.redrawRequested = false;
        }
    }
    PaceFrame(d);
    // A new size takes a reset, done between frames so no drawing is lost to it.
    if (!d.lost && d.resizePending) ResetDevice(d);
    // Windowed frames take their messages in the polls and the window wait.
    if (d.fullScreen) DrainMessages();
}

void ClearBackBuffer(Colour colour) {
    Display& d = S().display;
    d.fresh = false;
    if (!BeginDrawing()) return;
    FlushDrawing();
    d.device->Clear(0, nullptr, D3DCLEAR_TARGET,
                    D3DCOLOR_XRGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF), 1.0f,
                    0);
}

int RedrawRequested() {
    const Display& d = S().display;
    return d.device != nullptr && (d.redrawRequested || d.lost) ? 1 : 0;
}

bool DisplayIsFresh() {
    const Display& d = S().display;
    return d.device != nullptr && d.fresh;
}

namespace platform_internal {

void ComposePicture() {
    Display& d = S().display;
    if (!BeginDrawing()) return;
    FlushDrawing();
    IDirect3DDevice9* dev = d.device;
    dev->SetRenderTarget(0, d.backBuffer);
    const PictureRect r = FitPicture(static_cast<int>(d.params.BackBufferWidth),
                                     static_cast<int>(d.params.BackBufferHeight), d.w, d.h,
                                     d.fullScreen ? PictureFit::Fill : PictureFit::WholeFactors);
    const int ow = static_cast<int>(d.params.BackBufferWidth);
    const int oh = static_cast<int>(d.params.BackBufferHeight);
    // Bars only where the picture leaves room for them.
    if (r.x != 0 || r.y != 0 || r.w != ow || r.h != oh)
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
    // Scaled once by nearest texels, so the pixels stay sharp.
    const RECT dst{r.x, r.y, r.x + r.w, r.y + r.h};
    dev->StretchRect(d.picture, nullptr, d.backBuffer, &dst, D3DTEXF_POINT);
}

void BindPicture() {
    Display& d = S().display;
    if (d.device != nullptr && d.sceneOpen) d.device->SetRenderTarget(0, d.picture);
}

PictureRect OutputPictureRect() {
    Display& d = S().display;
    if (d.hwnd == nullptr) return PictureRect{0, 0, d.w, d.h};
    return FitPicture(ClientW(d.hwnd), ClientH(d.hwnd), d.w, d.h,
                      d.fullScreen ? PictureFit::Fill : PictureFit::WholeFactors);
}

void ClientToDisplay(int cx, int cy, int* x, int* y) {
    const Display& d = S().display;
    if (d.hwnd == nullptr) {
        *x = cx;
        *y = cy;
        return;
    }
    OutputToPicture(OutputPictureRect(), d.w, d.h, cx, cy, x, y);
}

void DisplayToClient(int x, int y, int* cx, int* cy) {
    const Display& d = S().display;
    if (d.hwnd == nullptr) {
        *cx = x;
        *cy = y;
        return;
    }
    PictureToOutput(OutputPictureRect(), d.w, d.h, x, y, cx, cy);
}

void DisplayWindowChanged(HWND hwnd, bool resized) {
    Display& d = S().display;
    if (d.hwnd != hwnd || hwnd == nullptr) return;
    d.redrawRequested = true;
    if (resized && d.device != nullptr &&
        (static_cast<int>(d.params.BackBufferWidth) != ClientW(hwnd) ||
         static_cast<int>(d.params.BackBufferHeight) != ClientH(hwnd))) {
        d.resizePending = true;
    }
}

void DisplayFocusChanged(HWND hwnd, bool focus) {
    Display& d = S().display;
    // Lost for good: the focus comes back only with a display opened anew.
    if (d.hwnd == hwnd && d.device != nullptr && !focus) d.focus = false;
}

}  // namespace platform_internal
