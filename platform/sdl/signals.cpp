// The session closing (SIGHUP), a polite kill (SIGTERM) and Ctrl+C (SIGINT) ask the game to save
// and quit, like its quit button. The handler only records the signal; every wait of the layer
// waits in short slices and looks at the record. A message box shown at that moment runs in a
// process of its own (SDL forks one under X11), which the handler ends at once; that process also
// dies with the game, however the game ends.

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>

#include "platform/sdl/platform_state.h"

namespace {

constexpr int kQuitSignals[] = {SIGHUP, SIGTERM, SIGINT};

// Shared with a box's process, so each side sees what the other wrote after the fork.
struct Shared {
    std::atomic<int> signal;   // the quit signal that arrived, 0 if none
    std::atomic<pid_t> box;    // the box's process, 0 if none
    std::atomic<bool> boxDue;  // a box is being shown: the next fork makes its process
    pid_t game;
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

Shared* shared = nullptr;
Shared fallback{};  // where the shared page cannot be had: boxes then only die with the game

void OnQuitSignal(int sig) {
    shared->signal.store(sig);
    const pid_t box = shared->box.load();
    if (box > 0) ::kill(box, SIGKILL);
}

// Runs in every child forked while a box is due, that is in the box's own process.
void InBoxProcess() {
    if (!shared->boxDue.load()) return;
    for (int sig : kQuitSignals) ::signal(sig, SIG_DFL);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The game may have ended between the fork and the line above.
    if (::getppid() != shared->game) ::_exit(1);
    shared->box.store(::getpid());
    if (shared->signal.load() != 0) ::_exit(1);
}

}  // namespace

namespace platform_internal {

void InstallQuitSignals() {
    if (shared == nullptr) {
        void* page = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        shared = page == MAP_FAILED ? &fallback : new (page) Shared{};
        ::pthread_atfork(nullptr, nullptr, InBoxProcess);
    }
    shared->game = ::getpid();
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls go on as before (not every library retries on EINTR); the layer's waits
    // are sliced, so none of them sleeps through the signal anyway.
    action.sa_flags = SA_RESTART;
    for (int sig : kQuitSignals) ::sigaction(sig, &action, nullptr);
    // Past a file-size limit (ulimit -f) a write then fails with EFBIG, and the save fails as any
    // other, keeping the old file, instead of the game being killed in the middle of it.
    ::signal(SIGXFSZ, SIG_IGN);
}

int QuitSignalNumber() {
    return shared != nullptr ? shared->signal.load() : 0;
}

void ForgetQuitSignal() {
    if (shared != nullptr) shared->signal.store(0);
}

void BoxProcessDue(bool due) {
    if (shared == nullptr) return;
    shared->box.store(0);
    shared->boxDue.store(due);
}

}  // namespace platform_internal
