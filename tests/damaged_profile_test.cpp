// Damaged profiles, as a player's disk or hand can leave them: each one starts, plays a few frames
// and then either saves a well-formed profile or keeps the old file as it was and says so.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "tests/game_fixture.h"
#include "tests/profile_document.h"
#include "tests/seams/platform_seams.h"
#include "tests/seams/pref_file_seams.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kProfile = "Zozevoro Profile.pref";
const std::string kDamagedCopy = "Zozevoro Profile.pref.damaged";

// Files beside the profile whose names start with its own, the profile and temporaries aside.
int CopiesBeside() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name != kProfile && name.rfind(kProfile, 0) == 0) ++n;
    }
    return n;
}
const std::string kBom = "\xEF\xBB\xBF";

std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes = kBom + "\r\n";
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

std::string RandomBytes(std::uint64_t seed, std::size_t count) {
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        c = static_cast<char>(seed >> 56);
    }
    return bytes;
}

enum class Outcome { Saves, KeepsTheOldFile };

struct DamageCase {
    const char* name;
    std::function<void()> make;  // leaves the damaged profile in the working directory
    Outcome outcome;
    const char* asNobody = nullptr;  // why root cannot meet this fault: it runs as nobody
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

void Write(const std::string& bytes) {
    WriteFileBytes(kProfile, bytes);
}

const DamageCase kCases[] = {
    {"ExtremeNumbers",
     [] {
         Write(Lines({"[ElementsFound]", "ElementsFound = 99999999999999999999",
                      "ElementFoundSteam = -2147483648", "[Element 1]", "ElementID = 5",
                      "ElementType = Fire", "ElementSprite2D = -2147483648",
                      "ElementSprite3D = 2147483647", "ElementX = -2147483648",
                      "ElementY = 2147483647", "[Element 2]", "ElementID = 2147483647",
                      "ElementType = Water", "ElementSprite2D = 34", "ElementSprite3D = 35",
                      "ElementX = 2147483647", "ElementY = -99999999999999999"}));
     },
     Outcome::Saves},
    {"InvalidUtf8",
     [] {
         Write(Lines({"[Elements\xFF\xFE]", "[ElementsFound]", "ElementsFound = \xC3",
                      "[\xED\xA0\x80]", "ElementType = \xF0\x9F\x98", "ElementX = 100",
                      "ElementY = 100", "ElementSprite2D = 29", "ElementSprite3D = 30",
                      "\xC0\xAF = \xE2\x82"}));
     },
     Outcome::Saves},
    {"NulBytes",
     [] {
         Write(Lines({std::string("[Elements\0Found]", 15), "[ElementsFound]",
                      std::string("ElementsFound = 3\0 7", 20), "[Element 1]",
                      std::string("ElementType = Fi\0re", 19), std::string("Element\0X = 9", 13),
                      "ElementX = 100", "ElementY = 100", "ElementSprite2D = 29",
                      "ElementSprite3D = 30", std::string(64, '\0')}));
     },
     Outcome::Saves},
    {"TenMegabyteLine",
     [] {
         Write(Lines({"[ElementsFound]", "ElementsFound = 1", "[Element 1]", "ElementID = 1",
                      "ElementType = " + std::string(10 << 20, 'x'), "ElementX = 600",
                      "ElementY = 500"}));
     },
     Outcome::Saves},
    {"CutShort",
     [] {
         // A save of the game's own cut off in the middle of its last element.
         const std::string whole =
             Lines({"; ====", "[ElementsFound]", "ElementsFound = 1", "ElementFoundSteam = 1",
                    "[Element 1]", "ElementID = 1", "ElementType = Steam", "ElementSprite2D = 99",
                    "ElementSprite3D = 100", "ElementX = 420", "ElementY = 290", "[Element 2]",
                    "ElementID = 3", "ElementType = Earth", "ElementSprite2D = 39",
                    "ElementSprite3D = 40", "ElementX = 390", "ElementY = 324"});
         Write(whole.substr(0, whole.size() - 40));
     },
     Outcome::Saves},
    {"AForeignFile",
     [] { Write("[Desktop Entry]\nName=Notes\nExec=notes %f\n\nSome text a player kept here.\n"); },
     Outcome::Saves},
    {"RandomBytes", [] { Write(RandomBytes(14, 64 << 10)); }, Outcome::Saves},
    {"RandomBytesAfterAByteOrderMark", [] { Write(kBom + RandomBytes(41, 64 << 10)); },
     Outcome::Saves},
    {"ADirectory", [] { fs::create_directory(kProfile); }, Outcome::KeepsTheOldFile},
    {"AFifo", [] { ASSERT_EQ(mkfifo(kProfile.c_str(), 0644), 0); }, Outcome::KeepsTheOldFile},
    {"AReadError",
     [] {
         Write(Lines({"[ElementsFound]", "ElementsFound = 1", "ElementFoundSteam = 1"}));
         // The next read of a file, the profile's at start-up, fails as a bad disk does.
         PrefSeamFailNth(PrefFileOp::Read, 1, EIO);
     },
     Outcome::KeepsTheOldFile},
    {"NoReadPermission",
     [] {
         Write(Lines({"[ElementsFound]", "ElementsFound = 1", "ElementFoundSteam = 1"}));
         chmod(kProfile.c_str(), 0200);
     },
     Outcome::KeepsTheOldFile, "root reads a file of mode 0200"},
};

// What the damaged profile is, to compare after the game has tried to save over it.
struct Snapshot {
    fs::file_type type;
    std::string bytes;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    const fs::file_type type = fs::symlink_status(kProfile).type();
    std::string bytes;
    if (type == fs::file_type::regular) {
        // Root may read what the game could not; a plain user's copy is read the same way.
        chmod(kProfile.c_str(), 0600);
        bytes = ReadFileBytes(kProfile);
    }
    return {type, bytes};
}

void ExpectUniqueIds() {
    std::set<std::int32_t> ids;
    for (const BoardElement& e : ListItems(BoardList)) {
        EXPECT_TRUE(ids.insert(e.Id).second) << "id " << e.Id << " twice";
    }
}

class DamagedProfileTest : public GameFixture, public ::testing::WithParamInterface<DamageCase> {
   protected:
    void TearDown() override {
        PrefSeamReset();
        GameFixture::TearDown();
    }
    // A few frames of play: spawn, combine, hover, carry, and the S key.
    void Play() {
        SpawnAndMakeSteam();
        MoveTo(110, 110);
        Frame(3);
        KeyDown(ScanCode::S);
        Frame();
        KeyUp(ScanCode::S);
        Frame();
    }
};

TEST_P(DamagedProfileTest, PlaysAndThenSavesOrKeepsTheOldFile) {
    const DamageCase& c = GetParam();
    if (c.asNobody != nullptr && RanAsNobodyInstead()) return;
    c.make();
    const std::string damaged =
        c.outcome == Outcome::Saves ? ReadFileBytes(kProfile) : std::string();
    Restart();
    if (c.outcome == Outcome::Saves) {
        EXPECT_TRUE(LoadedNow() == LoadThroughDocument(damaged))
            << "the load makes of the file what a load through a document makes of it";
    }
    SeamTakeMessageBoxes();
    // The damage as it stood at start-up, before the game has had a chance to write.
    PrefSeamReset();
    const fs::file_type typeAtStart = fs::symlink_status(kProfile).type();

    EXPECT_FALSE(fs::exists(kDamagedCopy)) << "nothing is copied before a save";
    ::testing::internal::CaptureStderr();
    Play();
    const std::string saidAtS = ::testing::internal::GetCapturedStderr();
    ExpectUniqueIds();
    const std::vector<std::string> boxesAfterS = SeamTakeMessageBoxes();
    const bool quitSaved = SaveProfile();  // what quitting does
    const std::vector<std::string> boxesAtQuit = SeamTakeMessageBoxes();

    if (c.outcome == Outcome::KeepsTheOldFile) {
        EXPECT_FALSE(quitSaved);
        ASSERT_EQ(boxesAfterS.size(), 1u) << "S tells the player";
        ASSERT_EQ(boxesAtQuit.size(), 1u) << "quitting tells the player";
        EXPECT_NE(boxesAfterS[0].find("nicht gespeichert"), std::string::npos) << boxesAfterS[0];
        EXPECT_NE(boxesAtQuit[0].find(kProfile), std::string::npos) << boxesAtQuit[0];
        EXPECT_EQ(fs::symlink_status(kProfile).type(), typeAtStart) << "the file stays as it was";
        const Snapshot kept = Take();
        if (kept.type == fs::file_type::regular) {
            EXPECT_EQ(kept.bytes,
                      Lines({"[ElementsFound]", "ElementsFound = 1", "ElementFoundSteam = 1"}));
        }
        return;
    }

    ASSERT_TRUE(quitSaved);
    // What the load had to leave out is not lost: the file as it was, once, beside the new one,
    // and the player told where.
    ASSERT_TRUE(fs::is_regular_file(kDamagedCopy));
    EXPECT_TRUE(ReadFileBytes(kDamagedCopy) == damaged) << "the copy holds the original bytes";
    EXPECT_NE(saidAtS.find(fs::current_path().string() + "/" + kDamagedCopy), std::string::npos)
        << saidAtS;
    EXPECT_EQ(CopiesBeside(), 1) << "the quit's save made no second copy";
    EXPECT_EQ(ReadFileBytes(kProfile), ProfileThroughDocument())
        << "the save formats the bytes a document of the same entries writes";
    EXPECT_TRUE(boxesAfterS.empty());
    EXPECT_TRUE(boxesAtQuit.empty());
    // Well-formed: it loads into the same progress, and from then on a load and a save give the
    // same bytes (the first load renumbers the ids 1, 2, 3, ...).
    ASSERT_EQ(ReadFileBytes(kProfile).rfind(kBom + "\r\n; ====", 0), 0u);
    const std::size_t elements = ListItems(BoardList).size();
    const std::int32_t found = FoundCount;
    Restart();
    EXPECT_EQ(ListItems(BoardList).size(), elements);
    EXPECT_EQ(FoundCount, found);
    ExpectUniqueIds();
    ASSERT_TRUE(SaveProfile());
    const std::string saved = ReadFileBytes(kProfile);
    Restart();
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(ReadFileBytes(kProfile), saved);
    EXPECT_EQ(CopiesBeside(), 1) << "a profile that loads whole is never copied";
    EXPECT_TRUE(ReadFileBytes(kDamagedCopy) == damaged);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedProfileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.name);
                         });

// Profiles that load whole, the game's own and a hand-made one, are never copied; a second damaged
// profile finds the first copy taken and keeps its bytes under the next name.
TEST_F(GameFixture, WholeProfilesAreNeverCopiedAndNoCopyIsOverwritten) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case whole[] = {
        {"the game's own",
         Lines({"; ====", "; Hier Werden Die Elemente Gespeichert", "; ====", "[ElementsFound]",
                "ElementsFound = 1", "ElementFoundSteam = 1", "[Element 1]", "ElementID = 1",
                "ElementType = Steam", "ElementSprite2D = 99", "ElementSprite3D = 100",
                "ElementX = 420", "ElementY = 290"})},
        {"made by hand: no byte-order mark, LF, blank lines, comments, another case",
         "; mine\n\n[elementsfound]\nelementsfound = 0\n\n[Element 1]\nElementID = 7\n"
         "elementtype = Fire\nElementSprite2D = 29\nElementSprite3D = 30\nElementX = -5\n"
         "ElementY = +12\n"},
        {"empty", ""},
    };
    for (const Case& c : whole) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(kProfile, c.bytes);
        Restart();
        ASSERT_TRUE(SaveProfile());
        ASSERT_TRUE(SaveProfile());
        EXPECT_EQ(CopiesBeside(), 0);
    }

    const std::string first = Lines({"[ElementsFound]", "ElementsFound = 1", "Unknown = 1"});
    const std::string second = Lines({"[ElementsFound]", "ElementsFound = x"});
    WriteFileBytes(kProfile, first);
    Restart();
    ASSERT_TRUE(SaveProfile());
    WriteFileBytes(kProfile, second);
    Restart();
    ASSERT_TRUE(SaveProfile());
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(CopiesBeside(), 2);
    EXPECT_TRUE(ReadFileBytes(kDamagedCopy) == first);
    EXPECT_TRUE(ReadFileBytes(kDamagedCopy + ".2") == second);
}

}  // namespace
