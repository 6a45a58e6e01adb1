// The message box itself: MessageBoxW, with its Yes and No buttons labelled "Ja" and "Nein"
// whatever the system's language, and Escape answering Nein as on every other build. A hook on
// the box's creation relabels the buttons and gives the box a window procedure in front of its
// own that turns Escape into a click on Nein (a Yes/No box ignores Escape by itself).

#include <cstdio>
#include <string>

#include "platform/box_text.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/win32/platform_state.h"

using namespace platform_internal;

namespace {

HHOOK creationHook = nullptr;
WNDPROC boxProcedure = nullptr;
HWND box = nullptr;

// The game writes line breaks as carriage returns; the box wants CR LF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

LRESULT CALLBACK BoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Escape (and the close box, where the system offers one) comes as IDCANCEL.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        if (HWND no = GetDlgItem(hwnd, IDNO)) {
            SendMessageW(no, BM_CLICK, 0, 0);
            return 0;
        }
    }
    return CallWindowProcW(boxProcedure, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK OnCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && box == nullptr) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        if (GetDlgItem(hwnd, IDYES) != nullptr && GetDlgItem(hwnd, IDNO) != nullptr) {
            box = hwnd;
            SetDlgItemTextW(hwnd, IDYES, L"Ja");
            SetDlgItemTextW(hwnd, IDNO, L"Nein");
            boxProcedure = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProcedure)));
        }
    }
    return CallNextHookEx(creationHook, code, wParam, lParam);
}

// The box's text on stderr too, as on Linux: a console gets it as UTF-16, so its umlauts show
// whatever the console's code page; a file or pipe gets the UTF-8 bytes.
void EchoOnStderr(const std::string& text) {
    const std::string lines = BoxTextForStderr(text);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (err != nullptr && err != INVALID_HANDLE_VALUE && GetConsoleMode(err, &mode)) {
        const std::wstring wide = Utf16(lines);
        DWORD written = 0;
        WriteConsoleW(err, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::fputs(lines.c_str(), stderr);
    std::fflush(stderr);
}

int AnswerUnseen(const char* why, MessageButtons buttons) {
    std::fprintf(stderr, "vantoria: (no message box could be shown: %s)\n", why);
    std::fflush(stderr);
    return buttons == MessageButtons::YesNo ? kAnswerNo : kAnswerOk;
}

}  // namespace

int backend::ShowMessageBox(const std::string& title, const std::string& text,
                            MessageButtons buttons) {
    EchoOnStderr(text);
    // After a quit request nobody may be left to answer: the session may be ending.
    if (QuitRequested()) return AnswerUnseen("the game is ending", buttons);
    const bool yesNo = buttons == MessageButtons::YesNo;
    // In front of the game's window while there is one, so it cannot hide behind it.
    HWND owner = Win().display.hwnd;
    const UINT style =
        (yesNo ? MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 : MB_OK | MB_ICONWARNING) |
        MB_SETFOREGROUND | (owner == nullptr ? MB_TASKMODAL : 0);
    if (yesNo) {
        box = nullptr;
        creationHook = SetWindowsHookExW(WH_CBT, OnCreation, nullptr, GetCurrentThreadId());
    }
    const int answer =
        MessageBoxW(owner, Utf16(WithCrLf(text)).c_str(), Utf16(title).c_str(), style);
    if (creationHook != nullptr) UnhookWindowsHookEx(creationHook);
    creationHook = nullptr;
    box = nullptr;
    if (answer == 0) return AnswerUnseen("the system refused it", buttons);
    if (yesNo) return answer == IDYES ? kAnswerYes : kAnswerNo;
    return kAnswerOk;
}
