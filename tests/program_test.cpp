// How the game ends. SIGHUP (the terminal or the session closing), SIGTERM and SIGINT save and
// quit, in play and in every wait; at the start question they end the game before anything is
// loaded. The exit code tells whether the last save worked. A second game in a folder whose
// profile is in use ends at once without touching it.

#include "app/program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "game/settings.h"
#include "platform/display.h"
#include "platform/folder_lock.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "tests/game_fixture.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"
#include "ui/sprite_set.h"

namespace {

namespace fs = std::filesystem;

const std::string kProfile = "Zozevoro Profile.pref";
constexpr int kQuitSignals[] = {SIGHUP, SIGTERM, SIGINT};

using QuitSignalTest = GameFixture;

TEST_F(QuitSignalTest, EachQuitSignalInPlayQuitsLikeTheQuitButton) {
    for (int sig : kQuitSignals) {
        SCOPED_TRACE(sig);
        Frame();
        ASSERT_EQ(run.Result, -1);
        raise(sig);
        Frame();
        EXPECT_EQ(run.Result, 0);
        Restart();
    }
}

TEST_F(QuitSignalTest, ASignalEndsTheWaitForTheRestore) {
    Windowed = 0;
    ASSERT_NE(OpenDisplay(0), 0);
    BuildSpriteSet();
    // The window manager has minimised the game: only the player or a signal ends this wait.
    SeamOnWindowWait([] { SeamPushWindowEvent(0, SeamWindowEvent::Minimised); });
    Later hangUp(std::chrono::milliseconds(300), [] { kill(getpid(), SIGHUP); });
    SeamPushFocusLost();
    Frame();
    EXPECT_EQ(DisplayIsOpen(), 0) << "the frame was in the wait";
    EXPECT_EQ(run.Result, 0);
}

TEST_F(QuitSignalTest, ASignalEndsTheWindowedWaitForAnEvent) {
    // The frame's polls take whatever is queued, so the wait that follows has nothing to take.
    Windowed = 1;
    bool waited = false;
    SeamOnWindowWait([&] { waited = true; });
    Later hangUp(std::chrono::milliseconds(300), [] { kill(getpid(), SIGHUP); });
    // A window waits once its picture shows the board as it stands: after a few frames at most.
    for (int n = 0; n < 20 && run.Result == -1; ++n) Frame();
    EXPECT_TRUE(waited);
    EXPECT_EQ(run.Result, 0);
}

// The whole program in a scratch folder, answered windowed so each frame waits for a window event,
// where the given signal arrives.
class ProgramTest : public ::testing::Test {
   protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(scratch.path());
        SeamSetFramePacing(false);
    }
    void TearDown() override { fs::current_path(previous); }
    int RunUntilSignal(int sig) {
        SeamSetMessageBoxAnswer(kAnswerYes);
        SeamOnWindowWait([sig] { raise(sig); });
        return RunGame();
    }
    ScratchDir scratch;
    fs::path previous;
};

TEST_F(ProgramTest, EachQuitSignalSavesAndEndsWithZero) {
    for (int sig : kQuitSignals) {
        SCOPED_TRACE(sig);
        fs::remove(kProfile);
        EXPECT_EQ(RunUntilSignal(sig), 0);
        EXPECT_TRUE(fs::is_regular_file(kProfile)) << "saved on the way out";
    }
}

TEST_F(ProgramTest, AFailedLastSaveEndsWithOne) {
    // A profile that cannot be read is never saved over, so the last save fails.
    ASSERT_EQ(mkfifo(kProfile.c_str(), 0644), 0);
    EXPECT_EQ(RunUntilSignal(SIGTERM), 1);
    EXPECT_TRUE(fs::is_fifo(kProfile));
}

TEST_F(ProgramTest, ASignalAtTheStartQuestionEndsTheGameWithoutSaving) {
    WriteFileBytes(kProfile, "as it was");
    ASSERT_NE(InitPlatform(), 0);
    // Arrives while the question is up (the headless box answers at once, so it comes first).
    raise(SIGHUP);
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(ReadFileBytes(kProfile), "as it was");
    EXPECT_FALSE(QuitRequested()) << "released";
}

TEST_F(ProgramTest, ASecondGameInTheSameFolderSaysSoAndLeavesTheProfileAlone) {
    WriteFileBytes(kProfile, "the first game's");
    // The first game: another process holding the folder until told to end.
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        close(release[1]);
        char byte = ClaimProfile() ? 'y' : 'n';
        if (write(locked[1], &byte, 1) != 1) _exit(2);
        if (read(release[0], &byte, 1) < 0) _exit(2);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    ::testing::internal::CaptureStderr();
    SeamSetMessageBoxAnswer(-1);  // headless: the box's text goes to stderr
    EXPECT_EQ(RunGame(), 1);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("wird schon von einem anderen Vantoria benutzt"), std::string::npos)
        << told;
    EXPECT_EQ(told.find("Fenster-Modus"), std::string::npos) << "ends before the start question";
    EXPECT_EQ(ReadFileBytes(kProfile), "the first game's");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
        << "nothing written beside it";

    // The lock dies with its process: afterwards the folder is free again.
    close(release[1]);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_EQ(RunUntilSignal(SIGTERM), 0);
    EXPECT_NE(ReadFileBytes(kProfile), "the first game's") << "the later game saves";
}

// Two folders whose profiles are one file through symbolic links: the second game is told, as in
// one folder, and the first game's save is not overwritten.
TEST_F(ProgramTest, ProfilesLinkedToOneFileAreOneGame) {
    fs::create_directories("saves");
    fs::create_directories("first");
    fs::create_directories("second");
    WriteFileBytes("saves/" + kProfile, "the first game's");
    fs::create_symlink("../saves/" + kProfile, "first/" + kProfile);
    fs::create_symlink("../saves/" + kProfile, "second/" + kProfile);
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        close(release[1]);
        char byte = 'n';
        if (chdir("first") == 0 && ClaimProfile()) byte = 'y';
        if (write(locked[1], &byte, 1) != 1) _exit(2);
        if (read(release[0], &byte, 1) < 0) _exit(2);
        _exit(0);
    }
    close(release[0]);
    char byte = 0;
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    fs::current_path("second");
    EXPECT_EQ(RunUntilSignal(SIGTERM), 1);
    const std::vector<std::string> boxes = SeamTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("wird schon von einem anderen Vantoria benutzt"), std::string::npos)
        << boxes[0];
    EXPECT_EQ(ReadFileBytes("../saves/" + kProfile), "the first game's");

    close(release[1]);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
}

// A save that keeps the lock: a game that has saved (a new file in the old one's place) still
// holds its profile against a second game.
TEST_F(ProgramTest, TheLockOutlivesTheFirstGamesSaves) {
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        close(release[1]);
        // Starts with no profile at all, then saves twice.
        char byte = ClaimProfile() && SaveProfile() && SaveProfile() ? 'y' : 'n';
        if (write(locked[1], &byte, 1) != 1) _exit(2);
        if (read(release[0], &byte, 1) < 0) _exit(2);
        _exit(0);
    }
    close(release[0]);
    char byte = 0;
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    const std::string saved = ReadFileBytes(kProfile);
    ASSERT_FALSE(saved.empty());

    EXPECT_EQ(RunUntilSignal(SIGTERM), 1);
    EXPECT_EQ(SeamTakeMessageBoxes().size(), 1u);
    EXPECT_EQ(ReadFileBytes(kProfile), saved);

    close(release[1]);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
}

// Under a file-size limit (ulimit -f) smaller than the profile, the save fails as any other: the
// player is told, the old file stays, no temporary file is left, and the exit code is 1.
TEST_F(ProgramTest, ASaveBeyondTheFileSizeLimitFailsLikeAnyOther) {
    std::string profile = "\xEF\xBB\xBF\r\n[ElementsFound]\r\nElementsFound = 0\r\n";
    for (int i = 1; i <= 300; ++i) {
        profile += "[Element " + std::to_string(i) + "]\r\nElementID = " + std::to_string(i) +
                   "\r\nElementType = Fire\r\nElementSprite2D = 29\r\nElementSprite3D = "
                   "30\r\nElementX = 300\r\nElementY = 200\r\n";
    }
    WriteFileBytes(kProfile, profile);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const struct rlimit limit = {4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
        const int code = RunUntilSignal(SIGTERM);
        bool told = false;
        for (const std::string& box : SeamTakeMessageBoxes()) {
            told = told || box.find("nicht gespeichert") != std::string::npos;
        }
        _exit(told ? code : 10 + code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFEXITED(status))
        << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1) << "1: told and failed; 10 + code: not told";
    EXPECT_EQ(ReadFileBytes(kProfile), profile);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
        << "no temporary file left";
}

}  // namespace
