// The game's own start-up, as the program runs it, up to its first drawn frame on the screen;
// then it prints the time (CLOCK_MONOTONIC, nanoseconds) and stops. The start question is answered
// "window" without showing the box. Run by the start-up benchmarks from a fresh exec.

#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "app/board_screen.h"
#include "app/program.h"
#include "game/archive_content.h"
#include "game/settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/sprites.h"
#include "profile/profile.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"
#include "ui/sprite_set.h"

namespace {

long long Now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Where the time went, on stderr, for a look by hand.
void Phase(const char* what, long long& since) {
    const long long now = Now();
    std::fprintf(stderr, "%-22s %8.1f ms\n", what, static_cast<double>(now - since) / 1e6);
    since = now;
}

}  // namespace

int main() {
    long long t = Now();
    SeamSetMessageBoxAnswer(kAnswerYes);
    if (PrepareGame() == 0) return 1;
    Phase("platform and fonts", t);
    if (AskAndOpenDisplay() == 0) return 1;
    Phase("display", t);
    BuildSpriteSet();
    PlacePointer(PointerStartX, PointerStartY);
    BuildArchiveLayout();
    Phase("sprites and archive", t);
    LoadProfile();
    Phase("profile", t);
    ScreenState = 1;
    BoardScreenRun run;
    StepBoardScreen(run);
    Phase("first frame drawn", t);
    // The next frame begins by presenting the one just drawn.
    BeginFrameService();
    PollKeyboard();
    PollMouse();
    PresentFrame();
    Phase("first frame presented", t);
    std::printf("%lld\n", Now());
    std::fflush(stdout);
    _exit(0);
}
