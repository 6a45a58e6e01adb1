// The data folder --data-folder makes and enters, on a POSIX file system: its modes, its parents.

#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/test_support.h"

namespace {

// Each test hands EnterDataFolder a path and checks both the string it returns, empty on success
// and a message on failure, and the directory the process then stands in. That directory belongs
// to the whole process, so the fixture records it before each test and goes back to it afterwards,
// while the scratch folder still exists.
class DataFolderEnterTest : public ::testing::Test {
   protected:
    void SetUp() override { before = std::filesystem::current_path(); }
    void TearDown() override { std::filesystem::current_path(before); }

    static unsigned Mode(const std::filesystem::path& p) {
        struct stat st {};
        EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
        // The mask drops the file type bits and keeps the permissions with setuid, setgid and
        // sticky, so a stray special bit fails the comparison too.
        return st.st_mode & 07777;
    }

    std::filesystem::path before;
    ScratchDir scratch;
};

TEST_F(DataFolderEnterTest, MissingFolderIsMadePrivateWithItsParentsAndEntered) {
    const auto share = scratch.path() / "home" / ".local" / "share";
    const auto folder = share / "vantoria";
    const mode_t oldMask = umask(0);  // the modes come from the game, not from a lax umask
    EXPECT_EQ(EnterDataFolder(folder.string()), "");
    umask(oldMask);
    EXPECT_EQ(std::filesystem::current_path(), folder);
    for (const auto& made :
         {scratch.path() / "home", scratch.path() / "home" / ".local", share, folder}) {
        EXPECT_EQ(Mode(made), 0700u) << made;
    }
}

TEST_F(DataFolderEnterTest, ExistingFolderKeepsItsModeAndItsProfile) {
    const auto folder = scratch.path() / "vantoria";
    std::filesystem::create_directory(folder);
    // Set by chmod because the mode create_directory gives depends on the umask; 0750 differs from
    // the 0700 of a newly made folder, so a reset would show.
    chmod(folder.c_str(), 0750);
    WriteFileBytes(folder / "Zozevoro Profile.pref", "kept");
    EXPECT_EQ(EnterDataFolder(folder.string() + "/"), "");
    EXPECT_EQ(std::filesystem::current_path(), folder);
    EXPECT_EQ(Mode(folder), 0750u);
    // The name is relative, so it is found only if the folder was really entered.
    EXPECT_EQ(ReadFileBytes("Zozevoro Profile.pref"), "kept");
}

TEST_F(DataFolderEnterTest, AFileInTheWayOrNoPathIsReportedAndNothingIsEntered) {
    WriteFileBytes(scratch.path() / "share", "not a folder");
    const std::string failure = EnterDataFolder((scratch.path() / "share" / "vantoria").string());
    EXPECT_NE(failure.find("cannot make the data folder"), std::string::npos) << failure;
    // The message must name the path in the way.
    EXPECT_NE(failure.find((scratch.path() / "share").string()), std::string::npos) << failure;
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(EnterDataFolder("").empty());
    EXPECT_FALSE(EnterDataFolder("relative/vantoria").empty());
    EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
