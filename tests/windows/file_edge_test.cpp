// The profile's file edge on Windows' own calls, on a real disk under Wine: wide paths, the
// replace, a file another program holds, the lock against a second game, stale temporary files
// and the data folder.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/folder_lock.h"
#include "profile/pref_file.h"
#include "tests/reference/pref_open_document.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kOldContent = kBom + "\r\n[Old]\r\nkept = yes\r\n";
const std::string kSmallContent = kBom + "\r\n; new\r\n[New]\r\nk = v\r\nn = 1\r\n";
// A folder name no narrow code page of Windows holds whole: German, Greek, Japanese.
const std::string kWideName = "Spielst\xC3\xA4nde \xCE\xB1\xCE\xB2 \xE6\x97\xA5\xE6\x9C\xAC";

bool SaveSmall(const std::string& path) {
    PrefCreateFile(path);
    PrefWriteComment("new");
    PrefSelectGroup("New");
    PrefWriteString("k", "v");
    PrefWriteInteger("n", 1);
    return PrefCloseFile();
}

// With forward slashes, as the game's own paths are; Windows takes them as well.
std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(Utf8Of(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Holds a file open as another program would: reading, and letting others read only, so nobody
// can write, replace or delete it meanwhile.
class HeldOpen {
   public:
    HeldOpen(const fs::path& path, DWORD share)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

   private:
    HANDLE handle_;
};

// This test program started again as a second game, taking the folder lock.
class SecondGame {
   public:
    SecondGame(const std::string& path, bool hold) {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring command = L"\"" + std::wstring(self) + L"\" --lock-profile \"" +
                               PathOf(path).wstring() + L"\"" + (hold ? L" --hold" : L"");
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE childIn = nullptr, childOut = nullptr;
        CreatePipe(&childIn, &toChild_, &inherit, 0);
        CreatePipe(&fromChild_, &childOut, &inherit, 0);
        SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput = childIn;
        start.hStdOutput = childOut;
        start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process{};
        started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &start, &process) != 0;
        CloseHandle(childIn);
        CloseHandle(childOut);
        if (started_) {
            process_ = process.hProcess;
            id_ = process.dwProcessId;
            CloseHandle(process.hThread);
        }
    }
    ~SecondGame() {
        Release();
        if (process_ != nullptr) {
            WaitForSingleObject(process_, 10000);
            CloseHandle(process_);
        }
        CloseHandle(fromChild_);
    }
    bool Started() const { return started_; }
    DWORD Id() const { return id_; }
    // What a holding game printed once it had tried the lock.
    std::string FirstLine() {
        std::string line;
        char c;
        DWORD got = 0;
        while (ReadFile(fromChild_, &c, 1, &got, nullptr) && got == 1 && c != '\n') line += c;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    void Release() {
        if (toChild_ != nullptr) CloseHandle(toChild_);
        toChild_ = nullptr;
    }
    // The lock result the game exited with: 1, 0 or -1; -100 when it never ended.
    int Result() {
        Release();
        DWORD code = 0;
        if (WaitForSingleObject(process_, 20000) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process_, &code)) {
            return -100;
        }
        return static_cast<int>(code) - 10;
    }

   private:
    bool started_ = false;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    HANDLE toChild_ = nullptr;
    HANDLE fromChild_ = nullptr;
};

class FileEdgeTest : public ::testing::Test {
   protected:
    void TearDown() override { PrefCloseFile(); }

    // A folder of the scratch folder with letters beyond any narrow code page.
    fs::path WideFolder() {
        const fs::path folder = scratch.path() / PathOf(kWideName);
        fs::create_directories(folder);
        return folder;
    }
    std::string Profile() { return Utf8Of(WideFolder() / "Zozevoro Profile.pref"); }

    ScratchDir scratch;
};

TEST_F(FileEdgeTest, ASaveInAFolderOfWideLettersWritesReadsAndReplacesLeavingNothingBehind) {
    const std::string profile = Profile();
    ASSERT_TRUE(SaveSmall(profile)) << PrefLastError();
    EXPECT_EQ(ReadFileBytes(PathOf(profile)), kSmallContent);

    // A second save replaces the first in whole; an umlaut survives the way there and back.
    ASSERT_EQ(PrefOpenFile(profile), 1) << PrefLastError();
    PrefSelectGroup("New");
    EXPECT_EQ(PrefReadString("k", ""), "v");
    PrefWriteString("k", "Gr\xC3\xBCn");
    ASSERT_TRUE(PrefCloseFile()) << PrefLastError();
    ASSERT_EQ(PrefOpenFile(profile), 1);
    PrefSelectGroup("New");
    EXPECT_EQ(PrefReadString("k", ""), "Gr\xC3\xBCn");
    PrefCloseFile();

    EXPECT_EQ(Listing(WideFolder()), std::vector<std::string>{"Zozevoro Profile.pref"});
}

// A folder whose path is longer than MAX_PATH: saved, replaced, locked and cleaned up like any
// other, by the game's own path with forward slashes, and given by a path relative to it as well.
TEST_F(FileEdgeTest, AFolderPathOverMaxPathSavesReplacesLocksAndCleansUp) {
    // Made with the "\\?\" form, which every version of Windows takes at any length.
    std::wstring made = L"\\\\?\\" + fs::absolute(scratch.path()).wstring();
    std::replace(made.begin(), made.end(), L'/', L'\\');
    std::string folder = Utf8Of(fs::absolute(scratch.path()));
    for (int level = 0; level < 6; ++level) {
        const std::string name = std::string(50, static_cast<char>('a' + level));
        made += L"\\" + std::wstring(name.begin(), name.end());
        ASSERT_TRUE(CreateDirectoryW(made.c_str(), nullptr)) << GetLastError();
        folder += "/" + name;
    }
    ASSERT_GT(folder.size(), 300u);
    const std::string profile = folder + "/Zozevoro Profile.pref";
    ASSERT_TRUE(SaveSmall(profile)) << PrefLastError();
    ASSERT_TRUE(SaveSmall(profile)) << "replaced: " << PrefLastError();
    ASSERT_EQ(PrefOpenFile(profile), 1) << PrefLastError();
    PrefSelectGroup("New");
    EXPECT_EQ(PrefReadString("k", ""), "v");
    PrefCloseFile();
    EXPECT_TRUE(PrefKeepCopy(profile, profile + ".damaged")) << PrefLastError();
    EXPECT_EQ(LockProfileFile(profile), 1);

    const std::wstring file = made + L"\\Zozevoro Profile.pref";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << "the file is where the long path says";
    char bytes[256] = {};
    DWORD got = 0;
    ReadFile(h, bytes, sizeof(bytes), &got, nullptr);
    CloseHandle(h);
    EXPECT_EQ(std::string(bytes, got), kSmallContent);

    // A stale temporary file of an ended save goes there too.
    const std::wstring stale =
        made + L"\\.Zozevoro Profile.pref.3-1-5.tmp";  // no Windows process id is odd
    h = CreateFileW(stale.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_EQ(PrefRemoveStaleTemps(profile), 1);
    EXPECT_EQ(GetFileAttributesW(stale.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileEdgeTest, ASaveThatCannotReplaceTheFileKeepsItWholeAndRemovesItsTemporaryFile) {
    const std::string profile = Profile();
    WriteFileBytes(PathOf(profile), kOldContent);
    {
        // Another program has the profile open and lets nobody replace it.
        HeldOpen other(PathOf(profile), FILE_SHARE_READ);
        ASSERT_TRUE(other.Held());
        EXPECT_FALSE(SaveSmall(profile));
        EXPECT_FALSE(PrefLastError().empty());
        EXPECT_EQ(ReadFileBytes(PathOf(profile)), kOldContent);
    }
    EXPECT_EQ(Listing(WideFolder()), std::vector<std::string>{"Zozevoro Profile.pref"});
    // Once it lets go, the next save goes through.
    EXPECT_TRUE(SaveSmall(profile)) << PrefLastError();
    EXPECT_EQ(ReadFileBytes(PathOf(profile)), kSmallContent);
}

TEST_F(FileEdgeTest, AProfileThatCannotBeReadIsNeverReplacedByWhatWasNotSeen) {
    const std::string profile = Profile();
    WriteFileBytes(PathOf(profile), kOldContent);
    {
        HeldOpen exclusive(PathOf(profile), 0);
        ASSERT_TRUE(exclusive.Held());
        EXPECT_EQ(PrefOpenFile(profile), 0);
        EXPECT_FALSE(PrefLastError().empty());
        PrefSelectGroup("New");
        PrefWriteString("k", "v");
        EXPECT_TRUE(PrefCloseFile());
    }
    EXPECT_EQ(ReadFileBytes(PathOf(profile)), kOldContent);
    EXPECT_EQ(Listing(WideFolder()), std::vector<std::string>{"Zozevoro Profile.pref"});
}

TEST_F(FileEdgeTest, AReadOnlyProfileIsReadButLeftAlone) {
    const std::string profile = Profile();
    WriteFileBytes(PathOf(profile), kOldContent);
    ASSERT_TRUE(SetFileAttributesW(PathOf(profile).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(PrefOpenFile(profile), 1);
    PrefSelectGroup("Old");
    EXPECT_EQ(PrefReadString("kept", ""), "yes");
    PrefWriteString("kept", "no");
    EXPECT_TRUE(PrefCloseFile());  // a read-only document discards its changes
    EXPECT_FALSE(SaveSmall(profile));
    EXPECT_EQ(ReadFileBytes(PathOf(profile)), kOldContent);
    SetFileAttributesW(PathOf(profile).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Listing(WideFolder()), std::vector<std::string>{"Zozevoro Profile.pref"});
}

TEST_F(FileEdgeTest, AFolderIsNoProfile) {
    const std::string profile = Profile();
    fs::create_directory(PathOf(profile));
    EXPECT_EQ(PrefOpenFile(profile), 0);
    EXPECT_FALSE(PrefLastError().empty());
    PrefCloseFile();
    EXPECT_FALSE(SaveSmall(profile));
    EXPECT_TRUE(fs::is_directory(PathOf(profile)));
}

TEST_F(FileEdgeTest, ASecondGameOfTheProfileIsRefusedWhileTheFirstRuns) {
    // This process holds the lock to its end, so the folder must outlive every test: a folder made
    // later must not take over its identity (its file number) while the lock is still held.
    static ScratchDir lasting;
    const fs::path folder = lasting.path() / PathOf(kWideName);
    fs::create_directory(folder);
    const std::string profile = Utf8Of(folder / "Zozevoro Profile.pref");
    EXPECT_EQ(LockProfileFile(profile), 1);
    EXPECT_EQ(LockProfileFile(profile), 1);  // this game asking again
    // The same file by another path, and in other letters' case, is the same file.
    EXPECT_EQ(LockProfileFile(Utf8Of(folder / ".." / PathOf(kWideName) / "zozevoro PROFILE.pref")),
              1);
    SecondGame second(profile, false);
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.Result(), 0);
    SecondGame byOtherPath(Utf8Of(folder / ".." / PathOf(kWideName) / "ZOZEVORO profile.pref"),
                           false);
    ASSERT_TRUE(byOtherPath.Started());
    EXPECT_EQ(byOtherPath.Result(), 0);
    // Another profile, even in the same folder, is another game's.
    SecondGame otherFile(Utf8Of(folder / "other.pref"), false);
    ASSERT_TRUE(otherFile.Started());
    EXPECT_EQ(otherFile.Result(), 1);
}

TEST_F(FileEdgeTest, ALockIsFreeAgainWhenItsGameHasEnded) {
    const fs::path folder = scratch.path() / "ended";
    fs::create_directory(folder);
    const std::string profile = Utf8Of(folder / "Zozevoro Profile.pref");
    {
        SecondGame first(profile, true);
        ASSERT_TRUE(first.Started());
        EXPECT_EQ(first.FirstLine(), "1");
        EXPECT_EQ(LockProfileFile(profile), 0);  // held by the running one
        EXPECT_EQ(first.Result(), 1);
    }
    EXPECT_EQ(LockProfileFile(profile), 1);
}

TEST_F(FileEdgeTest, StaleTemporaryFilesOfEndedSavesGoAndLiveOnesStay) {
    const fs::path folder = WideFolder();
    const std::string profile = Profile();
    WriteFileBytes(PathOf(profile), kOldContent);
    DWORD endedId = 0;
    {
        SecondGame ended(Utf8Of(folder / "x"), false);
        ASSERT_TRUE(ended.Started());
        endedId = ended.Id();
        ended.Result();
    }
    SecondGame running(Utf8Of(scratch.path() / "y"), true);
    ASSERT_TRUE(running.Started());
    running.FirstLine();
    const std::string stem = ".Zozevoro Profile.pref.";
    const std::string stale = stem + std::to_string(endedId) + "-1-5.tmp";
    const std::string live = stem + std::to_string(running.Id()) + "-1-5.tmp";
    const std::string mine = stem + std::to_string(GetCurrentProcessId()) + "-1-5.tmp";
    const std::string notOurs = stem + "x-1-5.tmp";
    for (const std::string& name : {stale, live, mine, notOurs}) {
        WriteFileBytes(folder / PathOf(name), "partial");
    }
    EXPECT_EQ(PrefRemoveStaleTemps(profile), 1);
    std::vector<std::string> left = {"Zozevoro Profile.pref", live, mine, notOurs};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Listing(folder), left);
}

TEST_F(FileEdgeTest, TheDataFolderIsVantoriaInTheRoamingApplicationData) {
    const std::string folder = DataFolderFromEnvironment();
    wchar_t appData[MAX_PATH];
    ASSERT_NE(GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH), 0u);
    EXPECT_EQ(PathOf(folder), fs::path(appData) / "Vantoria");
    EXPECT_EQ(DataFolderShownName(), "%APPDATA%\\Vantoria");
}

TEST_F(FileEdgeTest, AMissingDataFolderIsMadeWithItsParentsAndEntered) {
    const fs::path before = fs::current_path();
    const fs::path folder = scratch.path() / PathOf(kWideName) / "Roaming" / "Vantoria";
    EXPECT_EQ(EnterDataFolder(Utf8Of(folder)), "");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    // Entered: the profile's bare name is found there.
    WriteFileBytes(folder / "Zozevoro Profile.pref", kOldContent);
    EXPECT_EQ(PrefOpenFile("Zozevoro Profile.pref"), 1);
    PrefCloseFile();
    // Entering it again keeps what is in it.
    EXPECT_EQ(EnterDataFolder(Utf8Of(folder) + "\\"), "");
    EXPECT_EQ(ReadFileBytes(folder / "Zozevoro Profile.pref"), kOldContent);
    fs::current_path(before);
}

TEST_F(FileEdgeTest, ADataFolderThatCannotBeMadeIsReportedAndNotEntered) {
    const fs::path before = fs::current_path();
    WriteFileBytes(scratch.path() / "Roaming", "not a folder");
    const std::string failure = EnterDataFolder(Utf8Of(scratch.path() / "Roaming" / "Vantoria"));
    EXPECT_NE(failure.find("cannot make the data folder"), std::string::npos) << failure;
    EXPECT_FALSE(EnterDataFolder("").empty());
    EXPECT_FALSE(EnterDataFolder("relative\\Vantoria").empty());
    EXPECT_TRUE(fs::equivalent(fs::current_path(), before));
}

}  // namespace
