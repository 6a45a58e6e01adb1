// Quit requests from outside the window: the console the game runs in closed, Ctrl+C or
// Ctrl+Break typed there, the session logging off or shutting down. Each asks the game to save
// and quit, like its quit button. The console's handler runs on a thread of its own, so it only
// records the request and wakes the game's waits; the system ends the process once the handler
// returns, so for a close it holds on while the game saves.

#include <atomic>
#include <cstdio>

#include "platform/win32/platform_state.h"

namespace {

std::atomic<bool> consoleQuit{false};

// Windows gives a closing console about 5 s before it ends the process; the game saves well
// within that and exits, which ends this thread too.
constexpr DWORD kSaveGraceMs = 4500;

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            consoleQuit.store(true);
            SetEvent(platform_internal::QuitEvent());
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            consoleQuit.store(true);
            SetEvent(platform_internal::QuitEvent());
            Sleep(kSaveGraceMs);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

namespace platform_internal {

HANDLE QuitEvent() {
    // Made once for the process and never closed: the console's thread may still hold it.
    static HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event;
}

void InstallConsoleQuit() {
    QuitEvent();
    // A window program started from a console shares it, as a Linux game shares its terminal:
    // Ctrl+C there or closing it saves and quits the game.
    // Its stderr goes there too, unless the starter gave it one of its own (a file, a pipe).
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    const bool ownStderr =
        err != nullptr && err != INVALID_HANDLE_VALUE && GetFileType(err) != FILE_TYPE_UNKNOWN;
    if (GetConsoleWindow() == nullptr && AttachConsole(ATTACH_PARENT_PROCESS) && !ownStderr) {
        HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) SetStdHandle(STD_ERROR_HANDLE, console);
        if (std::freopen("CONOUT$", "w", stderr) != nullptr)
            std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void RemoveConsoleQuit() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

bool ConsoleQuitArrived() {
    return consoleQuit.load();
}

void ForgetQuitRequests() {
    consoleQuit.store(false);
    ResetEvent(QuitEvent());
}

void AskToQuit() {
    RequestQuit();
    SetEvent(QuitEvent());
}

}  // namespace platform_internal
