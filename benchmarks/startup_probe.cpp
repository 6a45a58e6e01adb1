// The game's own start-up, as the program runs it, up to its first drawn frame on the screen;
// then it prints the time (CLOCK_MONOTONIC, nanoseconds) and stops. The start question is answered
// "window" without showing the box. Run by the start-up benchmarks from a fresh exec.

#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "game/board_screen.h"
#include "game/program.h"
#include "game/settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/test_seams.h"
#include "ui/display.h"

int main() {
    SeamSetMessageBoxAnswer(kAnswerYes);
    if (PrepareGame() == 0 || AskAndOpenDisplay() == 0) return 1;
    CompleteStartUp(true);
    ScreenState = 1;
    BoardScreenRun run;
    StepBoardScreen(run);
    // The next frame begins by presenting the one just drawn.
    BeginFrameService();
    PollKeyboard();
    PollMouse();
    PresentFrame();
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    _exit(0);
}
