// The tests' window wait: a test may act at the moment the game begins to wait, as the session
// or the player would (a signal, a window event); then it waits as the game's own does, on
// whichever backend the test runs.

#include "platform/window_wait.h"

#include <functional>
#include <utility>

#include "platform/backend.h"
#include "tests/seams/platform_seams.h"

namespace {
std::function<void()> onWait;
}  // namespace

bool WaitForWindowEvent(int timeoutMs, bool waitBegins) {
    if (waitBegins && onWait) onWait();
    return backend::WaitForEvent(timeoutMs, waitBegins);
}

void SeamOnWindowWait(std::function<void()> hook) {
    onWait = std::move(hook);
}
