// The tests' window wait: a test may act at the moment the game begins to wait, as the session
// or the player would (a signal, a window event); then it waits as the game's own does.

#include "platform/window_wait.h"

#include <SDL.h>

#include <functional>
#include <utility>

#include "tests/seams/platform_seams.h"

namespace {
std::function<void()> onWait;
}  // namespace

int WaitForWindowEvent(int timeoutMs, bool waitBegins) {
    if (waitBegins && onWait) onWait();
    return SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void SeamOnWindowWait(std::function<void()> hook) {
    onWait = std::move(hook);
}
