// The profile: what a save writes, what a load restores, and that failures never cost progress.

#include "profile/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/recipes.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "tests/game_fixture.h"
#include "tests/seams/platform_seams.h"
#include "tests/seams/pref_file_seams.h"
#include "tests/test_support.h"

namespace {

// A relative path, so it names the file in whatever folder the test is running in.
const std::string kProfile = "Zozevoro Profile.pref";

// Builds the bytes of a profile: the UTF-8 mark, an empty line, then the given lines, with CRLF
// after each. Tests use it both for the file a save should produce and for the file a load is
// given.
std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes = "\xEF\xBB\xBF\r\n";
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

class ProfileTest : public GameFixture {
   protected:
    void TearDown() override {
        // Failures armed in the file seam are cleared here, so one test's broken open or write
        // cannot reach the next test.
        PrefSeamReset();
        GameFixture::TearDown();
    }
    // Plays a discovery without mixing elements on the board. The key must name a kind in the
    // catalogue, because the result of the lookup is dereferenced at once.
    void Found(const char* key) {
        const ElementKind& kind = *FindKind(key);
        ShowRecipe(kind);
        RecordDiscovery(kind);
    }
};

// Pins the whole file format. The group headings count board positions, 1 and 2, while ElementID
// keeps the ids 7 and 9 that the elements had in play.
TEST_F(ProfileTest, SaveWritesTheWorkedExampleByteForByte) {
    Found("Steam");
    Found("Lava");
    PutElement(7, "Steam", 300, 200);
    PutElement(9, "Fire", 412, 388);
    ASSERT_TRUE(SaveProfile());
    const std::string expected = Lines({
        "; ====================================",
        "; Hier Werden Die Elemente Gespeichert",
        "; ====================================",
        "[ElementsFound]",
        "ElementsFound = 2",
        "ElementFoundSteam = 1",
        "ElementFoundLava = 1",
        "[Element 1]",
        "ElementID = 7",
        "ElementType = Steam",
        "ElementSprite2D = 99",
        "ElementSprite3D = 100",
        "ElementX = 300",
        "ElementY = 200",
        "[Element 2]",
        "ElementID = 9",
        "ElementType = Fire",
        "ElementSprite2D = 29",
        "ElementSprite3D = 30",
        "ElementX = 412",
        "ElementY = 388",
    });
    EXPECT_EQ(ReadFileBytes(kProfile), expected);

    // S twice, then quitting, writes the same bytes each time.
    KeyDown(ScanCode::S);
    Frame();
    KeyUp(ScanCode::S);
    Frame();
    EXPECT_EQ(ReadFileBytes(kProfile), expected);
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(ReadFileBytes(kProfile), expected);
}

// With nothing found and an empty board the save still writes the group and a count of zero. The
// header follows the language, and its rulers are as long as the title between them: 36 characters
// in German, 31 in English.
TEST_F(ProfileTest, EmptyProgressAndEnglishRulers) {
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(
        ReadFileBytes(kProfile),
        Lines({"; ====================================", "; Hier Werden Die Elemente Gespeichert",
               "; ====================================", "[ElementsFound]", "ElementsFound = 0"}));
    Language = "Eng";
    // The language has to be set before this call, which fills the texts from it; the next save
    // then writes the English header.
    FillLanguageTexts();
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(ReadFileBytes(kProfile),
              Lines({"; ===============================", "; Here Will Be Saved The Zozevoro",
                     "; ===============================", "[ElementsFound]", "ElementsFound = 0"}));
}

TEST_F(ProfileTest, ProgressSurvivesARestart) {
    SpawnAndMakeSteam();
    ASSERT_EQ(FoundCount, 1);
    const std::vector<BoardElement> before = ListItems(BoardList);
    ASSERT_TRUE(SaveProfile());

    Restart();
    EXPECT_EQ(FoundCount, 1);
    EXPECT_EQ(FoundFlag(*FindKind("Steam")), 1);
    // A found kind adds two archive entries, one per ingredient, behind the one entry for each
    // derived kind. With Steam alone found, index DerivedKindCount is therefore the first
    // ingredient, Fire.
    ASSERT_EQ(ListItems(ArchiveEntries).size(), DerivedKindCount + 2u)
        << "the found kind's recipe is back in the archive";
    EXPECT_EQ(ListItems(ArchiveEntries)[DerivedKindCount].Name, "Fire");
    ASSERT_EQ(ListItems(BoardList).size(), before.size());
    // Type, place and sprite come back as they were, but ids do not: the loaded elements are
    // numbered 1, 2, 3 and so on in file order.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ListItems(BoardList)[i].Id, static_cast<std::int32_t>(i + 1))
            << "renumbered in order";
        EXPECT_EQ(ListItems(BoardList)[i].Type, before[i].Type);
        EXPECT_EQ(ListItems(BoardList)[i].X, before[i].X);
        EXPECT_EQ(ListItems(BoardList)[i].Y, before[i].Y);
        EXPECT_EQ(ListItems(BoardList)[i].Sprite3D, before[i].Sprite3D);
    }
    EXPECT_EQ(NextElementId, 4) << "continues from the last stored id";
}

// One profile text and the state expected after loading it. The lines are given without the mark
// and the line ends, which are added when the file is written.
struct LoadCase {
    const char* name;
    std::vector<std::string> lines;
    std::int32_t foundCount;
    // Listed in slot order, not file order: a file naming Gold before Tree is expected as Tree,
    // Gold.
    std::vector<std::string> flagged;
    std::vector<std::string> types;  // board, in order
    std::int32_t nextId;
};

// GoogleTest finds this overload through the parameter's type and prints the case name in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadProfileTest : public ProfileTest, public ::testing::WithParamInterface<LoadCase> {};

// The file must be in place before the restart, since that is when it is loaded. The fixture's
// first start has already run without it.
TEST_P(LoadProfileTest, Loads) {
    const LoadCase& c = GetParam();
    WriteFileBytes(kProfile, Lines(c.lines));
    Restart();
    EXPECT_EQ(FoundCount, c.foundCount);
    std::vector<std::string> flagged;
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        if (FoundFlag(*kind) == 1) flagged.push_back(std::string(kind->Key));
    }
    EXPECT_EQ(flagged, c.flagged);
    // The archive grows with the flags, not with the stored count: a count of 5 with two flags set
    // gives four extra entries, not ten.
    EXPECT_EQ(ListItems(ArchiveEntries).size(), DerivedKindCount + 2 * c.flagged.size());
    std::vector<std::string> types;
    for (std::size_t i = 0; i < ListItems(BoardList).size(); ++i) {
        types.push_back(ListItems(BoardList)[i].Type.str());
        EXPECT_EQ(ListItems(BoardList)[i].Id, static_cast<std::int32_t>(i + 1));
    }
    EXPECT_EQ(types, c.types);
    // The expected value is the larger of the last stored id and the number of loaded elements.
    // Ids 12 and 20 give 20, while a single stored id 1 followed by two groups without one gives
    // 3, so that new elements cannot repeat a number already on the board.
    EXPECT_EQ(NextElementId, c.nextId);
}

// The cases cover files edited by hand. A flag counts as soon as its value is not empty, so "0"
// marks Gold as found while the empty value leaves Sand unfound. Any group other than the found
// group becomes a board element, even [a] with no keys, which loads with an empty type. A count
// that is no number reads as 0, and one too large for 32 bits stops at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadProfileTest,
    ::testing::Values(
        LoadCase{"CountIsTakenAsStored",
                 {"[ElementsFound]", "ElementsFound = 5", "ElementFoundSteam = 1",
                  "ElementFoundLava = 1"},
                 5,
                 {"Steam", "Lava"},
                 {},
                 0},
        LoadCase{"AnyNonEmptyValueCounts",
                 {"[ElementsFound]", "ElementsFound = 1", "ElementFoundGold = 0",
                  "ElementFoundSand =", "ElementFoundTree = yes"},
                 1,
                 {"Tree", "Gold"},
                 {},
                 0},
        LoadCase{"IdsAreRenumberedAndTheLastIdContinues",
                 {"[ElementsFound]", "ElementsFound = 0", "[Element 3]", "ElementID = 12",
                  "ElementType = Fire", "[Element 8]", "ElementID = 20", "ElementType = Water"},
                 0,
                 {},
                 {"Fire", "Water"},
                 20},
        LoadCase{"LastIdIsKeptAcrossGroupsWithoutOne",
                 {"[ElementsFound]", "ElementsFound = 0", "[Element 1]", "ElementID = 30",
                  "ElementType = Fire", "[Element 2]", "ElementType = Air"},
                 0,
                 {},
                 {"Fire", "Air"},
                 30},
        LoadCase{"NoIdsAtAllStillNumberTheLoadedElements",
                 {"[ElementsFound]", "ElementsFound = 0", "[Element 1]", "ElementType = Fire"},
                 0,
                 {},
                 {"Fire"},
                 1},
        LoadCase{"AStoredIdBelowTheGroupCountCannotRepeatIds",
                 {"[ElementsFound]", "[a]", "ElementID = 1", "[b]", "[c]"},
                 0,
                 {},
                 {"", "", ""},
                 3},
        LoadCase{"UnknownTypeIsKept",
                 {"[ElementsFound]", "ElementsFound = 0", "[Element 1]", "ElementID = 1",
                  "ElementType = Unobtainium", "ElementSprite2D = 29", "ElementSprite3D = 30"},
                 0,
                 {},
                 {"Unobtainium"},
                 1},
        LoadCase{"WithoutTheFoundGroupTheBoardStillLoads",
                 {"[Element 1]", "ElementID = 4", "ElementType = Earth"},
                 0,
                 {},
                 {"Earth"},
                 4},
        LoadCase{
            "GarbageCountReadsAsZero", {"[ElementsFound]", "ElementsFound = lots"}, 0, {}, {}, 0},
        LoadCase{"HugeCountSaturates",
                 {"[ElementsFound]", "ElementsFound = 99999999999"},
                 2147483647,
                 {},
                 {},
                 0}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Stored values win over what the type would suggest: a saved Fire normally has sprites 29 and 30,
// yet 34 and 0 are kept here, and so is an x left of the window.
TEST_F(ProfileTest, LoadedElementKeepsStoredSpritesAndPosition) {
    WriteFileBytes(kProfile, Lines({"[ElementsFound]", "ElementsFound = 0", "[Element 1]",
                                    "ElementID = 2", "ElementType = Fire", "ElementSprite2D = 34",
                                    "ElementSprite3D = 0", "ElementX = -5", "ElementY = 12"}));
    Restart();
    ASSERT_EQ(ListItems(BoardList).size(), 1u);
    const BoardElement& e = ListItems(BoardList)[0];
    EXPECT_EQ(e.Sprite2D, 34);
    EXPECT_EQ(e.Sprite3D, 0);
    EXPECT_EQ(e.X, -5);
    EXPECT_EQ(e.Y, 12);
    MoveTo(400, 300);
    Press(2);
    Frame();
    // The stored id 2 sets the counter although the loaded element itself is renumbered to 1. The
    // press then uses ids 3 to 6; counting on from 1 would end at 5.
    EXPECT_EQ(ListItems(BoardList).back().Id, 6) << "new ids continue after the stored one";
}

// No restart is needed, because the fixture has already started in a folder without a profile.
TEST_F(ProfileTest, MissingProfileStartsFresh) {
    EXPECT_EQ(FoundCount, 0);
    EXPECT_TRUE(ListItems(BoardList).empty());
    EXPECT_EQ(NextElementId, 0);
    EXPECT_EQ(ListItems(ArchiveEntries).size(), static_cast<std::size_t>(DerivedKindCount));
    EXPECT_FALSE(std::filesystem::exists(kProfile)) << "loading never creates the file";
}

TEST_F(ProfileTest, FailedSaveKeepsTheOldFileAndTellsThePlayer) {
    Found("Steam");
    ASSERT_TRUE(SaveProfile());
    const std::string saved = ReadFileBytes(kProfile);
    // Takes away boxes shown so far, so that the count further down belongs to the failing save
    // alone.
    SeamTakeMessageBoxes();

    Found("Lava");
    // Through a new file, and rewritten in place where the folder takes no new file.
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "rewritten in place" : "replaced");
        // Drops what the previous round armed before this round arms its own failures.
        PrefSeamReset();
        // Refusing the first open sends the save down its other path, rewriting the existing file.
        // The write failure armed next then strikes there instead of in a new file.
        if (inPlace) PrefSeamFailNth(PrefFileOp::Open, 1, EACCES);
        PrefSeamFailNth(PrefFileOp::Write, 1, ENOSPC);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(SaveProfile());
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadFileBytes(kProfile), saved);
        // Counts the folder's entries: one means that the profile is alone and a half-written
        // temporary file has been removed.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                                std::filesystem::directory_iterator()),
                  1)
            << "nothing left beside it";
        const std::vector<std::string> boxes = SeamTakeMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("nicht gespeichert"), std::string::npos) << boxes[0];
        // The file, its folder and the reason, in the box and on stderr alike.
        const std::string folder = std::filesystem::current_path().string();
        // The box separates its lines with a carriage return, while stderr uses newlines and an
        // indent, so the two texts are checked separately.
        EXPECT_NE(boxes[0].find("\rDatei: " + std::string(kProfile) + "\rOrdner: " + folder +
                                "\rGrund: No space left on device"),
                  std::string::npos)
            << boxes[0];
        EXPECT_NE(told.find("vantoria: Der Spielstand konnte nicht gespeichert werden.\n  Datei: " +
                            std::string(kProfile) + "\n  Ordner: " + folder +
                            "\n  Grund: No space left on device\n"),
                  std::string::npos)
            << told;
    }
}

// Counts occurrences, overlapping ones included, since the search resumes one character after the
// last hit: "aa" occurs twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        n += 1;
    }
    return n;
}

// A folder that takes no new file (shared or administered): a profile the player may write is
// rewritten in place, said once on stderr, and the session is kept; one the player may not write
// is reported. Play goes on either way.
TEST_F(ProfileTest, ReadOnlyFolderKeepsTheSessionWhereTheFileIsWritable) {
    // The test depends on permission bits, which do not hold root back. A true result means that
    // the body must not go on in this process.
    if (RanAsNobodyInstead()) return;
    struct Case {
        const char* what;
        mode_t fileMode;
        const char* found;
        bool saves;
    };
    // Each case makes a new discovery, so the save has something to add and the old and new
    // contents can be told apart.
    const Case cases[] = {{"a profile the player may write", 0644, "Steam", true},
                          {"a read-only profile", 0444, "Lava", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SaveProfile());
        const std::string saved = ReadFileBytes(kProfile);
        // The inode is noted to distinguish the two ways of saving: a file renamed into place has
        // a new one, a file rewritten in place keeps its own.
        struct stat before;
        ASSERT_EQ(stat(kProfile.c_str(), &before), 0);
        chmod(kProfile.c_str(), c.fileMode);
        // Without write permission on the folder no entry can be created, renamed or removed, but
        // an existing file still opens for writing if its own mode allows it.
        chmod(".", 0555);
        Found(c.found);
        ::testing::internal::CaptureStderr();
        // Two presses show the difference between the messages: the note about rewriting in place
        // appears once, the refusal box both times.
        for (int press = 0; press < 2; ++press) {
            KeyDown(ScanCode::S);
            Frame();
            KeyUp(ScanCode::S);
            Frame();
        }
        const std::string told = ::testing::internal::GetCapturedStderr();
        // Permissions are restored before any check, because a failed ASSERT leaves the function
        // and would leave a locked folder for the clean-up.
        chmod(".", 0755);
        chmod(kProfile.c_str(), 0644);
        const std::vector<std::string> boxes = SeamTakeMessageBoxes();
        // A result of -1 means that the game is still running, whether or not the save worked.
        EXPECT_EQ(run.Result, -1);
        if (c.saves) {
            EXPECT_NE(ReadFileBytes(kProfile).find("ElementFoundSteam = 1"), std::string::npos);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(Count(told, "rewritten in place"), 1u) << told;
            struct stat after;
            ASSERT_EQ(stat(kProfile.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written where it is";
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                                    std::filesystem::directory_iterator()),
                      1)
                << "nothing left beside it";
        } else {
            EXPECT_EQ(ReadFileBytes(kProfile), saved);
            ASSERT_EQ(boxes.size(), 2u) << "each S tells the player";
            // The player learns which folder refused, in the box and on stderr.
            const std::string folder = std::filesystem::current_path().string();
            EXPECT_NE(boxes[0].find("\rOrdner: " + folder + "\rGrund: Permission denied"),
                      std::string::npos)
                << boxes[0];
            EXPECT_NE(told.find("  Ordner: " + folder + "\n  Grund: Permission denied\n"),
                      std::string::npos)
                << told;
        }
    }
}

TEST_F(ProfileTest, HotkeysTogglePanelAndAskForTheDisplayAnew) {
    EXPECT_EQ(InfoPanelVisible, 0);
    KeyDown(ScanCode::Grave);
    Frame();
    KeyUp(ScanCode::Grave);
    Frame();
    EXPECT_EQ(InfoPanelVisible, 1);
    // Press and release both arrive before the next frame, so the key is already up when the frame
    // looks. The panel going from 1 to 0 shows that the tap counted exactly once.
    KeyDown(ScanCode::Grave);
    KeyUp(ScanCode::Grave);
    Frame(2);
    EXPECT_EQ(InfoPanelVisible, 0) << "a tap between two polls is not lost";
    KeyDown(ScanCode::F5);
    KeyUp(ScanCode::F5);
    Frame(2);
    EXPECT_EQ(DisplayReopenPending, 1);
}

}  // namespace
