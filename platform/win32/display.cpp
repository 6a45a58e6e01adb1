// The display: a Direct3D 9 device on a window, the logical picture it draws into, presenting,
// and the device's loss and reset.

#include "platform/display.h"

#include <algorithm>

#include "platform/frame_pacing.h"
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

void ReleaseTargets(WinDisplay& d) {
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
bool MakeTargets(WinDisplay& d) {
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
    DisplayPictureLost();
    return true;
}

// Resets the device for the window's present size; false while it cannot be (still lost).
bool ResetDevice(WinDisplay& d) {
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
bool RecoverDevice(WinDisplay& d) {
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

// Puts the display on a window with a device of its own; nullptr (display closed) on failure.
backend::Renderer* AttachDisplay(HWND hwnd, bool ownsWindow, bool fullScreen, int w, int h) {
    WinState& s = Win();
    WinDisplay& d = s.display;
    d.hwnd = hwnd;
    d.ownsWindow = ownsWindow;
    d.fullScreen = fullScreen;
    d.w = w;
    d.h = h;
    if (s.d3d == nullptr) {
        SetError("Direct3D 9 is not available");
        ::CloseDisplay();
        return nullptr;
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
        ::CloseDisplay();
        return nullptr;
    }
    D3DCAPS9 caps{};
    d.device->GetDeviceCaps(&caps);
    d.powerOfTwoTextures = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0 &&
                           (caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) == 0;
    d.paceHz = RefreshRate(s.d3d);
    if (!MakeTargets(d)) {
        SetError("the picture could not be made");
        ::CloseDisplay();
        return nullptr;
    }
    d.drawing = MakeD3dRenderer();
    return d.drawing.get();
}

}  // namespace

backend::Renderer* backend::OpenFullScreen(int w, int h, const std::string& title) {
    WinState& s = Win();
    // On the screen the game's window was on, else the main one.
    HMONITOR monitor = nullptr;
    for (auto& [n, app] : s.windows) {
        if (monitor == nullptr) monitor = MonitorFromWindow(app.hwnd, MONITOR_DEFAULTTOPRIMARY);
    }
    if (monitor == nullptr) monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    ::CloseDisplay();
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
        return nullptr;
    }
    ApplyWindowIcon(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    backend::Renderer* renderer = AttachDisplay(hwnd, true, true, w, h);
    if (renderer == nullptr) return nullptr;
    // Sleeps of the frame pacing as exact as the clock allows while the game has the screen.
    s.display.timerPeriodRaised = timeBeginPeriod(1) == TIMERR_NOERROR;
    return renderer;
}

backend::Renderer* backend::OpenInWindow(void* windowHandle, int w, int h) {
    WinState& s = Win();
    HWND hwnd = static_cast<HWND>(windowHandle);
    bool known = false;
    for (auto& [n, app] : s.windows) known = known || app.hwnd == hwnd;
    if (!known) return nullptr;
    ::CloseDisplay();
    // Full screen hid the window: back as the player left it, in front, with the keyboard.
    if (!IsWindowVisible(hwnd)) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        SetForegroundWindow(hwnd);
        UpdateWindow(hwnd);
    }
    return AttachDisplay(hwnd, false, false, w, h);
}

void backend::CloseDisplay() {
    WinDisplay& d = Win().display;
    ReleaseTargets(d);
    d.drawing.reset();
    if (d.device != nullptr) d.device->Release();
    if (d.timerPeriodRaised) timeEndPeriod(1);
    if (d.ownsWindow && d.hwnd != nullptr) DestroyWindow(d.hwnd);
    // The pointer's last size is the CPU half's; the backend keeps nothing of a closed display.
    d = WinDisplay();
}

namespace platform_internal {

// Presents the frame; false while the device is lost and nothing can be shown.
bool PresentPicture() {
    WinDisplay& d = Win().display;
    if (d.lost && !RecoverDevice(d)) {
        // Nothing can be shown until the system gives the device back; the frame rate is kept.
        DisplayPictureLost();
        return false;
    }
    if (!d.sceneOpen) BeginDrawing();
    FlushDrawing();
    bool shown = true;
    if (d.sceneOpen) {
        ComposePicture();
        d.device->EndScene();
        d.sceneOpen = false;
        if (d.device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST) {
            d.lost = true;
            DisplayPictureLost();
            shown = false;
        }
    }
    // A new size takes a reset, done between frames so no drawing is lost to it.
    if (!d.lost && d.resizePending) ResetDevice(d);
    return shown;
}

void ClearPicture(Colour colour) {
    WinDisplay& d = Win().display;
    if (!BeginDrawing()) return;
    FlushDrawing();
    d.device->Clear(0, nullptr, D3DCLEAR_TARGET,
                    D3DCOLOR_XRGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF), 1.0f,
                    0);
}

}  // namespace platform_internal

namespace platform_internal {

void ComposePicture() {
    WinDisplay& d = Win().display;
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
    WinDisplay& d = Win().display;
    if (d.device != nullptr && d.sceneOpen) d.device->SetRenderTarget(0, d.picture);
}

PictureRect OutputPictureRect() {
    WinDisplay& d = Win().display;
    if (d.hwnd == nullptr) return PictureRect{0, 0, d.w, d.h};
    return FitPicture(ClientW(d.hwnd), ClientH(d.hwnd), d.w, d.h,
                      d.fullScreen ? PictureFit::Fill : PictureFit::WholeFactors);
}

void ClientToDisplay(int cx, int cy, int* x, int* y) {
    const WinDisplay& d = Win().display;
    if (d.hwnd == nullptr) {
        *x = cx;
        *y = cy;
        return;
    }
    OutputToPicture(OutputPictureRect(), d.w, d.h, cx, cy, x, y);
}

void DisplayToClient(int x, int y, int* cx, int* cy) {
    const WinDisplay& d = Win().display;
    if (d.hwnd == nullptr) {
        *cx = x;
        *cy = y;
        return;
    }
    PictureToOutput(OutputPictureRect(), d.w, d.h, x, y, cx, cy);
}

void DisplayWindowChanged(HWND hwnd, bool resized) {
    WinDisplay& d = Win().display;
    if (d.hwnd != hwnd || hwnd == nullptr) return;
    DisplayPictureLost();
    if (resized && d.device != nullptr &&
        (static_cast<int>(d.params.BackBufferWidth) != ClientW(hwnd) ||
         static_cast<int>(d.params.BackBufferHeight) != ClientH(hwnd))) {
        d.resizePending = true;
    }
}

void DisplayFocusChanged(HWND hwnd, bool focus) {
    WinDisplay& d = Win().display;
    // Lost for good: the focus comes back only with a display opened anew.
    if (d.hwnd == hwnd && d.device != nullptr && !focus) DisplayFocusLost();
}

}  // namespace platform_internal
