// A save killed at any moment: the profile is always one complete saved state, and the temporary
// file a killed save leaves behind is gone after the next start.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "profile/profile.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kProfile = "Zozevoro Profile.pref";
constexpr int kElements = 300;  // a large board: a save of some 40 KB
constexpr int kKills = 200;

// The state numbered k: k kinds counted as found, every element at x = k.
void MakeState(std::int32_t k) {
    FoundCount = k;
    ListClear(BoardList);
    for (int i = 0; i < kElements; ++i) {
        const ElementKind& kind = Catalogue()[static_cast<std::size_t>(i) % Catalogue().size()];
        ListAppend(BoardList, BoardElement{i + 1, std::string(kind.Key), kind.Sprite2D(),
                                           kind.Sprite3D(), k, i});
    }
}

std::vector<fs::path> TempFiles() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("." + kProfile + ".", 0) == 0) found.push_back(entry.path());
    }
    return found;
}

class ProfileKillTest : public ::testing::Test {
   protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(scratch.path());
        CreateGlobalLists();
        SetSettingsAndDefaults();
    }
    void TearDown() override { fs::current_path(previous); }
    // What a save of state k writes: a real save of state 0, made in a folder of its own, with
    // k put in where state k differs from it.
    std::string Expected(std::int32_t k) {
        if (zero.empty()) {
            MakeState(0);
            fs::current_path(reference.path());
            EXPECT_TRUE(SaveProfile());
            zero = ReadFileBytes(kProfile);
            fs::current_path(scratch.path());
        }
        const std::string value = std::to_string(k);
        std::string bytes;
        for (std::size_t at = 0; at < zero.size();) {
            const std::size_t end = zero.find("\r\n", at) + 2;
            const std::string line = zero.substr(at, end - at);
            if (line == "ElementsFound = 0\r\n" || line == "ElementX = 0\r\n") {
                bytes += line.substr(0, line.size() - 3) + value + "\r\n";
            } else {
                bytes += line;
            }
            at = end;
        }
        return bytes;
    }
    std::string zero;
    ScratchDir scratch;
    ScratchDir reference;
    fs::path previous;
};

TEST_F(ProfileKillTest, AKilledSaveLeavesOneCompleteStateAndNoTempFileAfterTheNextStart) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    MakeState(0);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(SaveProfile());
    const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count();
    // Kill moments spread over a few saves, so every phase of one (writing, syncing, renaming)
    // is hit now and then.
    std::uniform_int_distribution<long> moment(0, 2 * saveMicros + 1000);

    int tempsLeft = 0;
    std::int32_t last = 0;  // the state the profile holds before the child starts
    std::int32_t next = 1;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::int32_t first = next;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves states first, first + 1, ... until killed.
            for (std::int32_t k = first;; ++k) {
                MakeState(k);
                SaveProfile();
            }
        }
        usleep(static_cast<useconds_t>(moment(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const std::string bytes = ReadFileBytes(kProfile);
        const std::size_t at = bytes.find("ElementsFound = ");
        ASSERT_NE(at, std::string::npos) << "kill " << kill;
        const std::int32_t k = std::stoi(bytes.substr(at + 16));
        ASSERT_TRUE(k == last || k >= first) << "an older state came back at kill " << kill;
        ASSERT_EQ(bytes, Expected(k)) << "kill " << kill << ": not one complete saved state";
        last = k;
        next = std::max(next, k + 1) + 1;  // the next child's states are all new

        if (!TempFiles().empty()) tempsLeft += 1;
        // The next start: the profile loads as state k, and no temporary file is left.
        ListClear(BoardList);
        LoadProfile();
        ASSERT_EQ(FoundCount, k);
        ASSERT_EQ(ListItems(BoardList).size(), static_cast<std::size_t>(kElements));
        ASSERT_TRUE(TempFiles().empty()) << "kill " << kill;
    }
    RecordProperty("kills", kKills);
    RecordProperty("temp_files_left_by_kills", tempsLeft);
    std::printf("%d kills, %d left a temporary file, all removed at the next start\n", kKills,
                tempsLeft);
}

TEST_F(ProfileKillTest, TempFilesOfLiveSavesAndOfOtherFilesStay) {
    // A process that is surely alive (this one's parent) and one that is surely gone.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string mine = "." + kProfile + ".";
    const std::vector<std::string> stale = {mine + std::to_string(gone) + "-1-5.tmp"};
    const std::vector<std::string> kept = {
        mine + std::to_string(getppid()) + "-1-5.tmp",  // a save still running
        mine + std::to_string(gone) + "-1.tmp",         // not a name our saves use
        mine + std::to_string(gone) + "-1-5.tmp.bak",
        ".Other.pref." + std::to_string(gone) + "-1-5.tmp",
        mine + "x-1-5.tmp",
    };
    for (const auto& name : stale) WriteFileBytes(name, "partial");
    for (const auto& name : kept) WriteFileBytes(name, "keep");
    fs::create_directory(mine + std::to_string(gone) + "-2-5.tmp");
    LoadProfile();
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_directory(mine + std::to_string(gone) + "-2-5.tmp")) << "only files go";
}

}  // namespace
