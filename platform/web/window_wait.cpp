// The game's window wait: the page's event queue, the browser running meanwhile.

#include "platform/window_wait.h"

#include "platform/web/page_calls.h"

int WaitForWindowEvent(int timeoutMs, bool /*waitBegins*/) {
    return PageWaitEvent(timeoutMs);
}
