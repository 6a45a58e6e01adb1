// Start and release of the Windows backend, the clock, and the one place the backend's own state
// lives.

#include "platform/win32/platform_state.h"

#include <objbase.h>

namespace platform_internal {

WinState& Win() {
    static WinState state;
    return state;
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

bool backend::Start(bool* canRender) {
    WinState& s = Win();
    *canRender = false;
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
        return false;
    }
    // Without Direct3D 9 the game still starts; the renderers' start reports it in a box.
    s.d3d = Direct3DCreate9(D3D_SDK_VERSION);
    s.started = true;
    *canRender = s.d3d != nullptr;
    return true;
}

void backend::Stop() {
    WinState& s = Win();
    ReleaseText();
    for (auto& [n, w] : s.windows) DestroyWindow(w.hwnd);
    s.windows.clear();
    if (s.d3d != nullptr) s.d3d->Release();
    if (s.started) UnregisterWindowClass();
    if (s.comStarted) CoUninitialize();
    s = WinState();
    ForgetQuitRequests();
}

bool backend::QuitSignalArrived() {
    return ConsoleQuitArrived();
}

std::uint64_t backend::ClockMicroseconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    const auto counter = static_cast<std::uint64_t>(now.QuadPart);
    const auto f = static_cast<std::uint64_t>(frequency.QuadPart);
    return counter / f * 1000000u + counter % f * 1000000u / f;
}

void backend::SleepMilliseconds(int ms) {
    if (ms > 0) Sleep(static_cast<DWORD>(ms));
}
