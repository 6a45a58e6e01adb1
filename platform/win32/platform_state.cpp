// Start and release of the layer, and the one place its state lives.

#include "platform/win32/platform_state.h"

#include <objbase.h>

#include "platform/platform.h"

namespace platform_internal {

State& S() {
    static State state;
    return state;
}

void SetError(const std::string& what) {
    S().error = what;
}

std::uint64_t NewSerial() {
    return S().nextSerial++;
}

}  // namespace platform_internal

using namespace platform_internal;

namespace {

// Sharp pixels on a scaled desktop: the window's size is in the screen's own pixels, as on Linux.
// Per-monitor where the system knows it (Windows 10 1703 on), otherwise for the whole system; the
// manifest says the same for systems that read only that.
void BecomeDpiAware() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return;
    using SetContext = BOOL(WINAPI*)(HANDLE);
    auto setContext = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, spelt out for older headers.
    if (setContext != nullptr && setContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4))))
        return;
    using SetAware = BOOL(WINAPI*)();
    auto setAware = reinterpret_cast<SetAware>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware")));
    if (setAware != nullptr) setAware();
}

}  // namespace

int InitPlatform() {
    State& s = S();
    if (s.started) return 1;
    s.instance = GetModuleHandleW(nullptr);
    BecomeDpiAware();
    InstallConsoleQuit();
    // The picture decoder is a COM object; the game's one thread is its apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    s.comStarted = SUCCEEDED(com);
    if (!RegisterWindowClass()) {
        SetError("the window class could not be registered");
        if (s.comStarted) CoUninitialize();
        s.comStarted = false;
        return 0;
    }
    // Without Direct3D 9 the game still starts; the renderers' start reports it in a box.
    s.d3d = Direct3DCreate9(D3D_SDK_VERSION);
    s.started = true;
    return 1;
}

void ReleasePlatform() {
    State& s = S();
    CloseDisplay();
    for (auto& [n, font] : s.fonts) DeleteObject(font.font);
    s.fonts.clear();
    ReleaseText();
    for (auto& [n, w] : s.windows) DestroyWindow(w.hwnd);
    s.windows.clear();
    s.surfaces.clear();
    s.images.clear();
    if (s.d3d != nullptr) s.d3d->Release();
    if (s.started) UnregisterWindowClass();
    if (s.comStarted) CoUninitialize();
    // Serials stay unique for the whole process; everything else starts anew.
    const std::uint64_t serial = s.nextSerial;
    s = State();
    s.nextSerial = serial;
    ForgetQuitRequests();
}

std::string PlatformError() {
    return S().error;
}

bool QuitRequested() {
    return S().quitRequested || ConsoleQuitArrived();
}
