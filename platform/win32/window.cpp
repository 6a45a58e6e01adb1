// Application windows, their messages and the waits for them.

#include <algorithm>

#include "platform/display.h"
#include "platform/platform.h"
#include "platform/win32/platform_state.h"

using namespace platform_internal;

namespace {

// Small enough for any desktop, large enough that the picture stays a picture.
constexpr int kMinimumClientW = 160;
constexpr int kMinimumClientH = 120;

std::uint64_t messagesHandled = 0;
std::uint64_t handledBeforeWait = 0;
// The first message a take found, for what the wait says it was.
UINT firstTaken = 0;
bool tookOne = false;

DWORD StyleFor(WindowStyle style) {
    constexpr DWORD kTitleBarOnly = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // A window made for full screen is the player's window once it leaves it.
    return style == WindowStyle::Resizable || style == WindowStyle::FullScreen ? WS_OVERLAPPEDWINDOW
                                                                               : kTitleBarOnly;
}

// The DPI of the screen a point lies on, 96 where the system cannot say.
UINT DpiAt(POINT point) {
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY);
    HMODULE shcore = GetModuleHandleW(L"shcore.dll");
    if (shcore == nullptr) shcore = LoadLibraryW(L"shcore.dll");
    if (shcore == nullptr) return USER_DEFAULT_SCREEN_DPI;
    using GetDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    auto getDpi = reinterpret_cast<GetDpi>(
        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT x = USER_DEFAULT_SCREEN_DPI, y = USER_DEFAULT_SCREEN_DPI;
    if (getDpi == nullptr || FAILED(getDpi(monitor, 0, &x, &y))) return USER_DEFAULT_SCREEN_DPI;
    return x;
}

// The DPI of the screen the window is on.
UINT DpiOf(HWND hwnd) {
    using GetDpi = UINT(WINAPI*)(HWND);
    auto getDpi = reinterpret_cast<GetDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi != nullptr) return getDpi(hwnd);
    RECT r{0, 0, 0, 0};
    GetWindowRect(hwnd, &r);
    return DpiAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The outer size of a window with the given client size, borders as wide as the screen's DPI
// makes them.
RECT OuterRect(int clientW, int clientH, DWORD style, UINT dpi) {
    RECT rect{0, 0, clientW, clientH};
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    auto adjust = reinterpret_cast<AdjustForDpi>(
        reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
    if (adjust == nullptr || !adjust(&rect, style, FALSE, 0, dpi))
        AdjustWindowRectEx(&rect, style, FALSE, 0);
    return rect;
}

AppWindow* AppWindowOf(HWND hwnd) {
    for (auto& [n, w] : Win().windows) {
        if (w.hwnd == hwnd) return &w;
    }
    return nullptr;
}

bool IsDisplayWindow(HWND hwnd) {
    return hwnd != nullptr && Win().display.hwnd == hwnd;
}

}  // namespace

namespace platform_internal {

const wchar_t kWindowClassName[] = L"VantoriaWindow";

bool RegisterWindowClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // Own device context: Direct3D presents into it every frame.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = WindowProcedure;
    wc.hInstance = Win().instance;
    wc.hIcon = LoadIconW(Win().instance, MAKEINTRESOURCEW(kIconResource));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kWindowClassName;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterWindowClass() {
    UnregisterClassW(kWindowClassName, Win().instance);
}

std::uint64_t MessagesHandled() {
    return messagesHandled;
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ++messagesHandled;
    if (HandleInputMessage(hwnd, message, wParam, lParam)) return 0;
    switch (message) {
        case WM_CLOSE:
            // The close box and Alt+F4 save and quit like the quit button; the window stays until
            // the game lets it go.
            AskToQuit();
            return 0;
        case WM_QUERYENDSESSION:
            // Logging off or shutting down: the game saves and quits. It takes no more messages
            // from here on, so the session's end waits for it.
            AskToQuit();
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) AskToQuit();
            return 0;
        case WM_ACTIVATE:
            if (IsDisplayWindow(hwnd)) DisplayFocusChanged(hwnd, LOWORD(wParam) != WA_INACTIVE);
            break;
        case WM_KILLFOCUS:
            // Keys and buttons let go elsewhere would otherwise stay down for the game.
            ReleaseAllSwitches();
            break;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) DisplayWindowChanged(hwnd, true);
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
            DisplayWindowChanged(hwnd, false);
            return 0;
        }
        case WM_ERASEBKGND:
            // The display paints every pixel; erasing first would only flicker.
            return IsDisplayWindow(hwnd) ? 1 : DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_SETCURSOR:
            // The game draws its own pointer; the system one is hidden over the picture.
            if (LOWORD(lParam) == HTCLIENT && IsDisplayWindow(hwnd)) {
                SetCursor(nullptr);
                return TRUE;
            }
            break;
        case WM_GETMINMAXINFO: {
            AppWindow* w = AppWindowOf(hwnd);
            if (w != nullptr && w->resizable) {
                const RECT outer =
                    OuterRect(kMinimumClientW, kMinimumClientH,
                              static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), DpiOf(hwnd));
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMinTrackSize.x = outer.right - outer.left;
                info->ptMinTrackSize.y = outer.bottom - outer.top;
            }
            return 0;
        }
        case 0x02E0: {  // WM_DPICHANGED: the window moved to a screen of another scale
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SYSCOMMAND:
            // Alt and F10 would open the window menu and swallow the next keys.
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
            // No screen saver or monitor sleep over a full-screen game.
            if (((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) &&
                IsDisplayWindow(hwnd) && Win().display.fullScreen) {
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DrainMessages() {
    if (!Win().started || QuitRequested()) return;
    MSG msg;
    while (!QuitRequested() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!tookOne) {
            tookOne = true;
            firstTaken = msg.message;
        }
        if (msg.message == WM_QUIT) {
            AskToQuit();
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace platform_internal

bool backend::CreateAppWindow(int n, int x, int y, int clientW, int clientH,
                              const std::string& title, WindowStyle style) {
    WinState& s = Win();
    auto old = s.windows.find(n);
    if (old != s.windows.end()) {
        if (s.display.hwnd == old->second.hwnd) ::CloseDisplay();
        DestroyWindow(old->second.hwnd);
        s.windows.erase(old);
    }
    const DWORD windowStyle = StyleFor(style);
    RECT work{0, 0, 0, 0};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT outer = OuterRect(clientW, clientH, windowStyle,
                                 DpiAt(POINT{(work.left + work.right) / 2, work.top}));
    const int outerW = outer.right - outer.left, outerH = outer.bottom - outer.top;
    const int px =
        x == kWindowCentred ? std::max<int>(work.left, (work.left + work.right - outerW) / 2) : x;
    const int py =
        y == kWindowCentred ? std::max<int>(work.top, (work.top + work.bottom - outerH) / 2) : y;
    HWND hwnd = CreateWindowExW(0, kWindowClassName, Utf16(title).c_str(), windowStyle, px, py,
                                outerW, outerH, nullptr, nullptr, s.instance, nullptr);
    if (hwnd == nullptr) {
        SetError("the window could not be created");
        return false;
    }
    ApplyWindowIcon(hwnd);
    AppWindow app;
    app.hwnd = hwnd;
    app.resizable = style == WindowStyle::Resizable || style == WindowStyle::FullScreen;
    s.windows[n] = app;
    if (style == WindowStyle::Minimised) {
        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    } else {
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
    }
    UpdateWindow(hwnd);
    return true;
}

void backend::DesktopUsableSize(int* w, int* h) {
    RECT work;
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        *w = work.right - work.left;
        *h = work.bottom - work.top;
    }
}

void* backend::WindowHandle(int n) {
    auto it = Win().windows.find(n);
    return it == Win().windows.end() ? nullptr : it->second.hwnd;
}

bool backend::WindowMinimised(int n) {
    DrainMessages();
    auto it = Win().windows.find(n);
    return it != Win().windows.end() && IsIconic(it->second.hwnd);
}

namespace {

WindowEvent KindOf(UINT message) {
    if (message == WM_QUIT || message == WM_CLOSE) return WindowEvent::Quit;
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return WindowEvent::Key;
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) return WindowEvent::Pointer;
    if (message == WM_NULL || message >= WM_USER) return WindowEvent::Other;
    return WindowEvent::Window;
}

}  // namespace

WindowEvent backend::TakeEvents() {
    tookOne = false;
    DrainMessages();
    return tookOne ? KindOf(firstTaken) : WindowEvent::None;
}

// Messages wait in the thread's queue until taken: the input queries take them first.
void backend::TakeHeldInput() {
    DrainMessages();
}

// Until a message or the quit request arrives, or the slice ends.
bool backend::WaitForEvent(int timeoutMs, bool waitBegins) {
    if (waitBegins) handledBeforeWait = MessagesHandled();
    HANDLE quit = QuitEvent();
    return MsgWaitForMultipleObjectsEx(1, &quit, static_cast<DWORD>(timeoutMs), QS_ALLINPUT,
                                       MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT;
}

// A message the system handed straight to the window (a restore, an activation) ends the wait.
bool backend::WaitEnds() {
    return MessagesHandled() != handledBeforeWait;
}
