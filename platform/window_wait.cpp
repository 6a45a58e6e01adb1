// The game's window wait: the backend's own.

#include "platform/window_wait.h"

#include "platform/backend.h"

int WaitForWindowEvent(int timeoutMs, bool waitBegins) {
    return backend::WaitForEvent(timeoutMs, waitBegins) ? 1 : 0;
}
