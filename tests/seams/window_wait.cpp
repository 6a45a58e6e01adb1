// The tests' window wait: a test may act at the moment the game begins to wait, as the session
// or the player would (a signal, a window event).

#include <functional>
#include <utility>

#include "platform/platform_state.h"
#include "tests/seams/platform_seams.h"

namespace {
std::function<void()> onWait;
}  // namespace

namespace platform_internal {

void WindowWaitBegins() {
    if (onWait) onWait();
}

}  // namespace platform_internal

void SeamOnWindowWait(std::function<void()> hook) {
    onWait = std::move(hook);
}
