// The preference file on a real disk: what open, create and close do to files, and that no
// failure during a save ever harms the previous file.

#include "profile/pref_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/reference/pref_open_document.h"
#include "tests/seams/pref_file_seams.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kOldContent = kBom + "\r\n[Old]\r\nkept = yes\r\n";

std::vector<std::string> DirListing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const fs::path& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

struct stat StatOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        n += 1;
    }
    return n;
}

constexpr uid_t kNobody = 65534;

ino_t InodeOf(const fs::path& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_ino;
}

// The save a profile makes, small: create, a comment, one group with two keys, close.
bool SaveSmall(const std::string& path) {
    PrefCreateFile(path);
    PrefWriteComment("new");
    PrefSelectGroup("New");
    PrefWriteString("k", "v");
    PrefWriteInteger("n", 1);
    return PrefCloseFile();
}
const std::string kSmallContent = kBom + "\r\n; new\r\n[New]\r\nk = v\r\nn = 1\r\n";

// Runs fn as an ordinary user, so permission checks apply even when the tests run as root.
// Returns fn's result, or -1 when it could not be run that way.
int RunUnprivileged(const std::function<int()>& fn) {
    if (::geteuid() != 0) return fn();
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(250);
        ::_exit(fn());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 250 ? -1 : WEXITSTATUS(status);
}

class PrefFileTest : public ::testing::Test {
   protected:
    void SetUp() override { PrefSeamReset(); }
    void TearDown() override {
        PrefSeamReset();
        PrefCloseFile();
    }
    std::string Profile() const { return (dir_.path() / "Zozevoro Profile.pref").string(); }
    const fs::path& Dir() const { return dir_.path(); }

   private:
    ScratchDir dir_;
};

TEST_F(PrefFileTest, WrittenExampleByteForByte) {
    ASSERT_EQ(PrefCreateFile(Profile()), 1);
    EXPECT_EQ(PrefWriteComment("abc"), 1);
    PrefSelectGroup("G");
    PrefWriteString("k", "1");
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(ReadFileBytes(Profile()), kBom + "\r\n; abc\r\n[G]\r\nk = 1\r\n");
    EXPECT_EQ(PrefLastError(), "");
}

TEST_F(PrefFileTest, CreateThenCloseLeavesEmptyFileInPlaceOfOld) {
    ASSERT_EQ(PrefCreateFile(Profile()), 1);
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_TRUE(fs::exists(Profile()));
    EXPECT_EQ(fs::file_size(Profile()), 0u);

    WriteFileBytes(Profile(), kOldContent);
    ASSERT_EQ(PrefCreateFile(Profile()), 1);
    EXPECT_EQ(ReadFileBytes(Profile()), kOldContent);  // untouched until the close
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(fs::file_size(Profile()), 0u);
    EXPECT_EQ(DirListing(Dir()), std::vector<std::string>{"Zozevoro Profile.pref"});
}

TEST_F(PrefFileTest, OldFileStaysWholeUntilTheClose) {
    WriteFileBytes(Profile(), kOldContent);
    ASSERT_EQ(PrefCreateFile(Profile()), 1);
    PrefSelectGroup("New");
    PrefWriteString("k", "v");
    EXPECT_EQ(ReadFileBytes(Profile()), kOldContent);
    EXPECT_EQ(DirListing(Dir()).size(), 2u);  // the profile and the temporary file
    const ino_t inode = InodeOf(Profile());
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(ReadFileBytes(Profile()), kBom + "\r\n[New]\r\nk = v\r\n");
    EXPECT_EQ(DirListing(Dir()), std::vector<std::string>{"Zozevoro Profile.pref"});
    EXPECT_NE(InodeOf(Profile()), inode) << "a new file took the old one's place";
}

TEST_F(PrefFileTest, ReadsBackWhatWasWritten) {
    ASSERT_TRUE(SaveSmall(Profile()));
    ASSERT_EQ(PrefOpenFile(Profile()), 1);
    EXPECT_EQ(PrefSelectGroup("new"), 1);
    EXPECT_EQ(PrefReadString("K", "d"), "v");
    EXPECT_EQ(PrefReadInteger("n", 0), 1);
    EXPECT_EQ(PrefScanKeys(), 1);
    EXPECT_EQ(PrefNextKey(), 1);
    EXPECT_EQ(PrefKeyName(), "k");
    EXPECT_EQ(PrefKeyValue(), "v");
    EXPECT_EQ(PrefNextGroup(), 0);
    EXPECT_TRUE(PrefCloseFile());
}

TEST_F(PrefFileTest, ReadingNeverTouchesTheFile) {
    WriteFileBytes(Profile(), "[Old]\nkept = yes\n");  // not in the written form
    const ino_t inode = InodeOf(Profile());
    ASSERT_EQ(PrefOpenFile(Profile()), 1);
    EXPECT_EQ(PrefSelectGroup("Old"), 1);
    EXPECT_EQ(PrefReadString("kept", ""), "yes");
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(ReadFileBytes(Profile()), "[Old]\nkept = yes\n");
    EXPECT_EQ(InodeOf(Profile()), inode);
}

TEST_F(PrefFileTest, ChangesToAnOpenedFileAreWrittenAtClose) {
    WriteFileBytes(Profile(), "[Old]\nkept = yes\n");
    ASSERT_EQ(PrefOpenFile(Profile()), 1);
    PrefSelectGroup("Old");
    PrefWriteString("more", "1");
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(ReadFileBytes(Profile()), kBom + "\r\n[Old]\r\nkept = yes\r\nmore = 1\r\n");
}

TEST_F(PrefFileTest, MissingFileIsCreatedByWritesAndClose) {
    EXPECT_EQ(PrefOpenFile(Profile()), 0);
    EXPECT_EQ(PrefSelectGroup("Any"), 0);
    EXPECT_EQ(PrefReadString("k", "d"), "d");
    EXPECT_EQ(PrefReadInteger("k", 3), 3);
    EXPECT_EQ(PrefNextGroup(), 0);
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_FALSE(fs::exists(Profile()));  // nothing written, nothing created

    EXPECT_EQ(PrefOpenFile(Profile()), 0);
    PrefSelectGroup("G");
    PrefWriteInteger("k", 5);
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(ReadFileBytes(Profile()), kBom + "\r\n[G]\r\nk = 5\r\n");
    EXPECT_EQ(
        ModeOf(Profile()), 0644 & ~[] {
            mode_t m = ::umask(0);
            ::umask(m);
            return m;
        }());
}

TEST_F(PrefFileTest, WithoutDocumentEverythingIsInert) {
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(PrefSelectGroup(""), 0);
    EXPECT_EQ(PrefReadString("k", "d"), "d");
    EXPECT_EQ(PrefReadInteger("k", -9), -9);
    EXPECT_EQ(PrefWriteComment("c"), 0);
    PrefWriteString("k", "v");
    PrefWriteInteger("k", 1);
    EXPECT_EQ(PrefNextGroup(), 0);
    EXPECT_EQ(PrefScanKeys(), 0);
    EXPECT_EQ(PrefNextKey(), 0);
    EXPECT_EQ(PrefKeyName(), "");
    EXPECT_EQ(PrefKeyValue(), "");
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_TRUE(DirListing(Dir()).empty());
}

TEST_F(PrefFileTest, OpeningAgainClosesTheOpenDocumentFirst) {
    ASSERT_EQ(PrefCreateFile(Profile()), 1);
    PrefSelectGroup("G");
    PrefWriteString("k", "written first");
    ASSERT_EQ(PrefOpenFile(Profile()), 1);  // the created document is written before reading
    PrefSelectGroup("G");
    EXPECT_EQ(PrefReadString("k", ""), "written first");
    EXPECT_TRUE(PrefCloseFile());
}

TEST_F(PrefFileTest, PermissionsOfTheOldFileAreKept) {
    WriteFileBytes(Profile(), kOldContent);
    fs::permissions(Profile(), fs::perms(0640));
    ASSERT_TRUE(SaveSmall(Profile()));
    EXPECT_EQ(ModeOf(Profile()), 0640u);
    EXPECT_EQ(ReadFileBytes(Profile()), kSmallContent);
}

TEST_F(PrefFileTest, SymlinkedProfileIsWrittenThroughToItsTarget) {
    fs::create_directory(Dir() / "saves");
    const fs::path real = Dir() / "saves" / "real.pref";
    WriteFileBytes(real, kOldContent);
    fs::create_symlink("saves/real.pref", Profile());
    ASSERT_TRUE(SaveSmall(Profile()));
    EXPECT_TRUE(fs::is_symlink(Profile()));
    EXPECT_EQ(fs::read_symlink(Profile()), "saves/real.pref");
    EXPECT_EQ(ReadFileBytes(real), kSmallContent);
    EXPECT_EQ(DirListing(Dir() / "saves"), std::vector<std::string>{"real.pref"});

    // Also on the open path, and through a chain of two links.
    fs::create_symlink("Zozevoro Profile.pref", Dir() / "second link");
    ASSERT_EQ(PrefOpenFile((Dir() / "second link").string()), 1);
    PrefSelectGroup("New");
    PrefWriteString("k", "through two links");
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_TRUE(fs::is_symlink(Dir() / "second link"));
    EXPECT_TRUE(fs::is_symlink(Profile()));
    EXPECT_EQ(ReadFileBytes(real),
              kBom + "\r\n; new\r\n[New]\r\nk = through two links\r\nn = 1\r\n");
}

TEST_F(PrefFileTest, DanglingSymlinkCreatesItsTarget) {
    fs::create_symlink("target.pref", Profile());
    ASSERT_TRUE(SaveSmall(Profile()));
    EXPECT_TRUE(fs::is_symlink(Profile()));
    EXPECT_EQ(ReadFileBytes(Dir() / "target.pref"), kSmallContent);
}

// A read-only folder and a profile the player may not write either: nothing can take the save.
TEST_F(PrefFileTest, ReadOnlyFolderAndFileFailTheSaveAndKeepTheFile) {
    const fs::path folder = Dir() / "locked";
    fs::create_directory(folder);
    const std::string profile = (folder / "Zozevoro Profile.pref").string();
    WriteFileBytes(profile, kOldContent);
    fs::permissions(Dir(), fs::perms(0755));
    fs::permissions(folder, fs::perms(0555));
    const int result = RunUnprivileged([&] {
        if (PrefCreateFile(profile) != 0) return 1;
        if (PrefLastError() != std::strerror(EACCES)) return 2;
        PrefSelectGroup("New");
        PrefWriteString("k", "v");  // does nothing: there is no document
        if (PrefReadString("k", "d") != "d") return 3;
        if (PrefCloseFile()) return 4;  // the failed save is reported at close
        if (PrefLastError().empty()) return 5;
        if (!PrefCloseFile()) return 6;  // and only once
        // The open path: the file is read, but the changed document cannot be saved.
        if (PrefOpenFile(profile) != 1) return 7;
        PrefSelectGroup("Old");
        if (PrefReadString("kept", "") != "yes") return 8;
        PrefWriteString("kept", "changed");
        return 0;
    });
    if (result == -1) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFileBytes(profile), kOldContent);
    EXPECT_EQ(DirListing(folder), std::vector<std::string>{"Zozevoro Profile.pref"});
}

// A shared or administered folder takes no new file, but the player may write the profile in it:
// the save rewrites it in place and says so once on stderr.
TEST_F(PrefFileTest, ReadOnlyFolderWithAWritableFileIsRewrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a folder of another user";
    const fs::path folder = Dir() / "shared";
    fs::create_directory(folder);
    const std::string profile = (folder / "Zozevoro Profile.pref").string();
    WriteFileBytes(profile, kOldContent);
    ASSERT_EQ(::chown(profile.c_str(), kNobody, kNobody), 0);
    const ino_t inode = InodeOf(profile);
    const fs::path log = Dir() / "stderr";
    WriteFileBytes(log, "");
    fs::permissions(log, fs::perms(0666));
    fs::permissions(Dir(), fs::perms(0755));
    fs::permissions(folder, fs::perms(0555));
    const int result = RunUnprivileged([&] {
        const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
        if (fd < 0 || ::dup2(fd, 2) < 0) return 1;
        if (!SaveSmall(profile)) return 2;
        if (!SaveSmall(profile)) return 3;
        // The open path too, with a document that shrinks the file.
        if (PrefOpenFile(profile) != 1) return 4;
        PrefSelectGroup("New");
        PrefWriteString("k", "");
        if (!PrefCloseFile()) return 5;
        return 0;
    });
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ReadFileBytes(profile), kBom + "\r\n; new\r\n[New]\r\nk = \r\nn = 1\r\n");
    EXPECT_EQ(InodeOf(profile), inode) << "the same file, written where it is";
    EXPECT_EQ(DirListing(folder), std::vector<std::string>{"Zozevoro Profile.pref"});
    EXPECT_EQ(StatOf(profile).st_uid, kNobody);
    const std::string told = ReadFileBytes(log);
    EXPECT_EQ(Count(told, "rewritten in place"), 1u) << told;
    EXPECT_NE(told.find(std::strerror(EACCES)), std::string::npos) << told;
}

// A save by another user (the game run once through sudo) leaves the file the player's: the new
// file gets the old one's owner, group and mode before it takes the old one's place.
TEST_F(PrefFileTest, ASaveByRootKeepsThePlayersOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can save a file another user owns";
    WriteFileBytes(Profile(), kOldContent);
    ASSERT_EQ(::chown(Profile().c_str(), kNobody, kNobody), 0);
    fs::permissions(Profile(), fs::perms(0640));
    const ino_t inode = InodeOf(Profile());
    ASSERT_TRUE(SaveSmall(Profile()));
    const struct stat after = StatOf(Profile());
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kNobody);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, inode) << "replaced through a new file, as ever";
    EXPECT_EQ(ReadFileBytes(Profile()), kSmallContent);
    EXPECT_EQ(DirListing(Dir()), std::vector<std::string>{"Zozevoro Profile.pref"});
}

// Where a new file cannot have the old one's owner (a player saving a file another user owns
// and lets the player write), the file is rewritten in place rather than given to the player.
TEST_F(PrefFileTest, AnOwnerANewFileCannotHaveIsKeptByWritingInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    WriteFileBytes(Profile(), kOldContent);
    fs::permissions(Profile(), fs::perms(0666));
    fs::permissions(Dir(), fs::perms(0777));
    const ino_t inode = InodeOf(Profile());
    const std::string profile = Profile();
    ASSERT_EQ(RunUnprivileged([&] { return SaveSmall(profile) ? 0 : 1; }), 0);
    const struct stat after = StatOf(Profile());
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, 0u);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(after.st_ino, inode);
    EXPECT_EQ(ReadFileBytes(Profile()), kSmallContent);
    EXPECT_EQ(DirListing(Dir()), std::vector<std::string>{"Zozevoro Profile.pref"});
}

// A rewrite in place that fails on the way (a full disk, a file-size limit, a bad sector) puts
// the old bytes back; whichever single operation fails, the file is the old one or the new one.
TEST_F(PrefFileTest, EveryOperationOfARewriteInPlaceCanFailSafely) {
    auto saveInPlace = [&] {
        // The folder refuses the temporary file, as a read-only one does.
        PrefSeamFailNth(PrefFileOp::Open, 1, EACCES);
        return SaveSmall(Profile());
    };
    WriteFileBytes(Profile(), kOldContent);
    const ino_t inode = InodeOf(Profile());
    PrefSeamReset();
    ASSERT_TRUE(saveInPlace());
    ASSERT_EQ(InodeOf(Profile()), inode) << "written in place";
    const int operations = PrefSeamCalls(PrefFileOp::Any);
    int failed = 0;
    for (int n = 2; n <= operations; ++n) {
        SCOPED_TRACE("operation " + std::to_string(n));
        WriteFileBytes(Profile(), kOldContent);
        PrefSeamReset();
        PrefSeamFailNth(PrefFileOp::Any, n, EFBIG);
        const bool saved = saveInPlace();
        EXPECT_EQ(ReadFileBytes(Profile()), saved ? kSmallContent : kOldContent);
        EXPECT_EQ(DirListing(Dir()), std::vector<std::string>{"Zozevoro Profile.pref"});
        if (saved) continue;
        ++failed;
        EXPECT_EQ(PrefLastError(), std::strerror(EFBIG));
    }
    EXPECT_GE(failed, 4) << "open, write, cut and sync of the rewrite fail the save";

    // A write cut off half-way through a longer file, which grows the old one, is undone too.
    WriteFileBytes(Profile(), "short");
    PrefSeamReset();
    PrefSeamLimitWrites(8);
    PrefSeamFailNth(PrefFileOp::Write, 3, ENOSPC);
    EXPECT_FALSE(saveInPlace());
    EXPECT_EQ(ReadFileBytes(Profile()), "short");
}

TEST_F(PrefFileTest, FileThatCanOnlyBeReadIsReadAndLeftAlone) {
    WriteFileBytes(Profile(), kOldContent);
    fs::permissions(Dir(), fs::perms(0777));
    fs::permissions(Profile(), fs::perms(0444));
    const std::string profile = Profile();
    const int result = RunUnprivileged([&] {
        if (PrefOpenFile(profile) != 1) return 1;
        PrefSelectGroup("Old");
        if (PrefReadString("kept", "") != "yes") return 2;
        PrefWriteString("kept", "changed");
        if (!PrefCloseFile()) return 3;              // changes are discarded, that is no failure
        if (PrefCreateFile(profile) != 0) return 4;  // a read-only profile is not replaced
        if (PrefCloseFile()) return 5;
        return 0;
    });
    if (result == -1) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFileBytes(Profile()), kOldContent);
    EXPECT_EQ(DirListing(Dir()), std::vector<std::string>{"Zozevoro Profile.pref"});
}

TEST_F(PrefFileTest, UnreadableFileIsNeverReplacedByTheOpenPath) {
    WriteFileBytes(Profile(), kOldContent);
    PrefSeamFailNth(PrefFileOp::Read, 1, EIO);
    EXPECT_EQ(PrefOpenFile(Profile()), 0);
    EXPECT_EQ(PrefSelectGroup("Old"), 0);
    PrefWriteString("k", "v");
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(ReadFileBytes(Profile()), kOldContent);

    // A folder where the profile should be is no file to read or replace.
    fs::remove(Profile());
    fs::create_directory(Profile());
    EXPECT_EQ(PrefOpenFile(Profile()), 0);
    PrefWriteString("k", "v");
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(PrefCreateFile(Profile()), 0);
    EXPECT_EQ(PrefLastError(), std::strerror(EISDIR));
    EXPECT_FALSE(PrefCloseFile());
    EXPECT_TRUE(fs::is_directory(Profile()));
}

struct FailCase {
    const char* What;
    PrefFileOp Op;
    int Nth;
    int Error;
};

TEST_F(PrefFileTest, FailingFileOperationLeavesOldFileIntact) {
    const std::vector<FailCase> cases = {
        {"temporary file cannot be made", PrefFileOp::Open, 1, ENOSPC},
        {"first write", PrefFileOp::Write, 1, ENOSPC},
        {"a later write", PrefFileOp::Write, 3, EIO},
        {"permissions", PrefFileOp::Chmod, 1, EPERM},
        {"fsync", PrefFileOp::Fsync, 1, EIO},
        {"close", PrefFileOp::Close, 1, EIO},
        {"rename", PrefFileOp::Rename, 1, EXDEV},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.What);
        WriteFileBytes(Profile(), kOldContent);
        PrefSeamReset();
        PrefSeamLimitWrites(8);  // many writes, so "a later write" exists
        PrefSeamFailNth(c.Op, c.Nth, c.Error);
        EXPECT_FALSE(SaveSmall(Profile()));
        EXPECT_EQ(PrefLastError(), std::strerror(c.Error));
        EXPECT_EQ(ReadFileBytes(Profile()), kOldContent);
        EXPECT_EQ(DirListing(Dir()), std::vector<std::string>{"Zozevoro Profile.pref"});
    }
    // The next save after a failure goes through and clears the reason.
    PrefSeamReset();
    EXPECT_TRUE(SaveSmall(Profile()));
    EXPECT_EQ(PrefLastError(), "");
    EXPECT_EQ(ReadFileBytes(Profile()), kSmallContent);
}

// Whichever single operation of a save fails, the profile is the old one or the new one, whole.
TEST_F(PrefFileTest, EveryOperationOfASaveCanFailSafely) {
    WriteFileBytes(Profile(), kOldContent);
    PrefSeamReset();
    ASSERT_TRUE(SaveSmall(Profile()));
    const int operations = PrefSeamCalls(PrefFileOp::Any);
    ASSERT_GE(operations, 6);
    int failed = 0;
    for (int n = 1; n <= operations; ++n) {
        SCOPED_TRACE("operation " + std::to_string(n));
        WriteFileBytes(Profile(), kOldContent);
        PrefSeamReset();
        PrefSeamFailNth(PrefFileOp::Any, n, EIO);
        const bool saved = SaveSmall(Profile());
        EXPECT_EQ(ReadFileBytes(Profile()), saved ? kSmallContent : kOldContent);
        EXPECT_EQ(DirListing(Dir()), std::vector<std::string>{"Zozevoro Profile.pref"});
        if (!saved) ++failed;
    }
    // Only the directory sync after the rename may fail without failing the save.
    EXPECT_GE(failed, operations - 3);
}

TEST_F(PrefFileTest, MissingFileSaveFailureLeavesNothingBehind) {
    EXPECT_EQ(PrefOpenFile(Profile()), 0);
    PrefWriteString("k", "v");
    PrefSeamFailNth(PrefFileOp::Fsync, 1, EIO);
    EXPECT_FALSE(PrefCloseFile());
    EXPECT_EQ(PrefLastError(), std::strerror(EIO));
    EXPECT_TRUE(DirListing(Dir()).empty());
}

TEST_F(PrefFileTest, InterruptedAndShortWritesStillWriteEverything) {
    PrefSeamLimitWrites(3);
    PrefSeamFailNth(PrefFileOp::Write, 2, EINTR);
    PrefSeamFailNth(PrefFileOp::Write, 5, EINTR);
    PrefSeamFailNth(PrefFileOp::Fsync, 1, EINTR);
    EXPECT_TRUE(SaveSmall(Profile()));
    EXPECT_EQ(ReadFileBytes(Profile()), kSmallContent);
    EXPECT_GT(PrefSeamCalls(PrefFileOp::Write), static_cast<int>(kSmallContent.size() / 3));
}

TEST_F(PrefFileTest, NulBytesAndLongLinesSurviveTheDisk) {
    const std::string longValue(2 * 1024 * 1024, 'x');
    WriteFileBytes(Profile(), "[G]\nnul = a\0b\nlong = "s + longValue + "\n");
    ASSERT_EQ(PrefOpenFile(Profile()), 1);
    PrefSelectGroup("G");
    EXPECT_EQ(PrefReadString("nul", ""), "a\0b"s);
    EXPECT_EQ(PrefReadString("long", "").size(), longValue.size());
    PrefWriteString("more", "1");
    EXPECT_TRUE(PrefCloseFile());
    EXPECT_EQ(ReadFileBytes(Profile()),
              kBom + "\r\n[G]\r\nnul = a\0b\r\nlong = "s + longValue + "\r\nmore = 1\r\n");
}

// A document left open when the program ends is still written.
TEST_F(PrefFileTest, OpenDocumentIsWrittenAtExit) {
    const std::string profile = Profile();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefCreateFile(profile);
        PrefSelectGroup("AtExit");
        PrefWriteString("k", "1");
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(ReadFileBytes(Profile()), kBom + "\r\n[AtExit]\r\nk = 1\r\n");
}

}  // namespace
