// The moment a window wait begins. On its own so that the tests can link a version that acts
// then; the game does nothing there.

#include "platform/win32/platform_state.h"

namespace platform_internal {

void WindowWaitBegins() {}

}  // namespace platform_internal
