// The game's window wait: until a message or the quit request arrives, or the slice ends.

#include "platform/window_wait.h"

#include "platform/win32/platform_state.h"

int WaitForWindowEvent(int timeoutMs, bool /*waitBegins*/) {
    HANDLE quit = platform_internal::QuitEvent();
    return MsgWaitForMultipleObjectsEx(1, &quit, static_cast<DWORD>(timeoutMs), QS_ALLINPUT,
                                       MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT
               ? 1
               : 0;
}
