// Start and release of the layer, and the one place its state lives.

#include "platform/platform.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_state.h"

namespace platform_internal {

State& S() {
    static State state;
    return state;
}

void SetError(const std::string& what) {
    S().error = what;
}

}  // namespace platform_internal

using namespace platform_internal;

// The page is there before the game starts: nothing can fail to start.
int InitPlatform() {
    S().started = true;
    return 1;
}

// Only at the game's end: the page then says the game has ended.
void ReleasePlatform() {
    State& s = S();
    CloseDisplay();
    s = State();
    PageGameEnded();
}

std::string PlatformError() {
    return S().error;
}

// A page is closed by the browser, which gives the game no time to quit: the page saves when it is
// hidden instead (page.js), so nothing here ever asks the game to end.
bool QuitRequested() {
    return false;
}
