// The game's window wait: the backend's own.

#include "platform/window_wait.h"

#include "platform/backend.h"

bool WaitForWindowEvent(int timeoutMs, bool waitBegins) {
    return backend::WaitForEvent(timeoutMs, waitBegins);
}
