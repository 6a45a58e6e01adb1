// The game's window wait: SDL's own.

#include "platform/window_wait.h"

#include <SDL.h>

int WaitForWindowEvent(int timeoutMs, bool /*waitBegins*/) {
    return SDL_WaitEventTimeout(nullptr, timeoutMs);
}
