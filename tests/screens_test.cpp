// What the screens show, read back from the frame: the board screen's overlays and the archive.

#include <gtest/gtest.h>

#include <string>

#include "app/archive_screen.h"
#include "app/command_line.h"
#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/recipes.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "tests/game_fixture.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"
#include "ui/screen_text.h"
#include "ui/sprite_set.h"

namespace {

// Each test arranges elements, pointer, buttons and keys, steps the board through Frame or the
// archive through ArchiveFrame, then reads pixels of the drawn frame or the game's globals. Both
// screens draw to the one frame, so readings of the first screen have to be taken before the
// second is stepped. The two screens keep separate run records, run for the board and archive
// here. A record whose Result has left -1 is replaced with a fresh one before its screen is
// entered again.
class ScreensTest : public GameFixture {
   protected:
    void ArchiveFrame(int count = 1) {
        for (int i = 0; i < count; ++i) StepArchiveScreen(archive);
    }
    // Kept across ArchiveFrame calls, so a key pressed before one step can be released before a
    // later one. Result is -1 while the archive stays open and 0 once it has been left.
    ArchiveScreenRun archive;
};

TEST_F(ScreensTest, PointerIsDrawnLastOverEverything) {
    PutElement(1, "Water", 300, 300);
    MoveTo(310, 310);
    InfoPanelVisible = 1;
    Frame();
    // The sample lies 6 pixels right of and below the pointer, at 16,16 within the element placed
    // at 300,300, so white here means that the cross was drawn after the picture.
    EXPECT_EQ(SeamReadPixel(316, 316), (Rgba{255, 255, 255, 255})) << "cross over the element";
    MoveTo(100, 540);
    Frame();
    EXPECT_EQ(SeamReadPixel(106, 546), (Rgba{255, 255, 255, 255})) << "cross over the panel";
}

TEST_F(ScreensTest, BoardCounterIsCentredBoldAndArchiveCounterLowerAndRegular) {
    // Keeps the white pointer cross out of the regions searched for the counters, where it would
    // count as bright pixels.
    MoveTo(700, 300);
    Frame();
    const BrightBox board = FindBright(250, 18, 550, 36);
    ASSERT_FALSE(board.empty());
    EXPECT_NEAR(board.centreX(), 400, 2);
    EXPECT_GE(board.top, 20);
    // Has to run before ArchiveFrame, which draws the archive's own counter at this place.
    EXPECT_TRUE(FindBright(250, 40, 550, 54).empty()) << "nothing at the archive counter's place";

    ArchiveFrame();
    const BrightBox archiveCounter = FindBright(250, 40, 550, 53);
    ASSERT_FALSE(archiveCounter.empty());
    EXPECT_NEAR(archiveCounter.centreX(), 400, 2);
    EXPECT_LT(archiveCounter.right - archiveCounter.left, board.right - board.left)
        << "regular is narrower than bold";
}

TEST_F(ScreensTest, InformationPanelColours) {
    PutElement(1, "Fire", 390, 256);
    MoveTo(395, 260);
    Frame();
    // The pointer leaves the element before the panel is opened, so the panel has to show what the
    // earlier hover left in HoverInfo.
    MoveTo(700, 100);
    InfoPanelVisible = 1;
    Frame();
    EXPECT_EQ(SeamReadPixel(400, 560), (Rgba{50, 50, 50, 255})) << "panel fill";
    EXPECT_EQ(SeamReadPixel(400, 530), (Rgba{255, 255, 255, 255})) << "top rim";
    EXPECT_EQ(SeamReadPixel(10, 560), (Rgba{255, 255, 255, 255})) << "left rim";
    EXPECT_EQ(SeamReadPixel(10, 530), (Rgba{0, 0, 0, 255})) << "rounded corner";

    bool title = false, value = false;
    for (int y = 533; y < 546; ++y) {
        for (int x = 15; x < 70; ++x) {
            const Rgba p = SeamReadPixel(x, y);
            // Green must exceed both red and blue by more than 60, so neither the grey fill nor
            // white pixels, whose channels are equal, can pass for the title.
            if (p.g > p.r + 60 && p.g > p.b + 60) title = true;
        }
    }
    for (int y = 572; y < 585; ++y) {
        for (int x = 100; x < 160; ++x) {
            const Rgba p = SeamReadPixel(x, y);
            // Yellow means bright red and green with blue at least 41 lower; white fails, since
            // 255 is not below 215.
            if (p.r > 150 && p.g > 150 && p.b < p.r - 40) value = true;
        }
    }
    EXPECT_TRUE(title) << "green title";
    EXPECT_TRUE(value) << "yellow coordinates 390x256";
    EXPECT_EQ(HoverInfo.Name, "Feuer");
}

TEST_F(ScreensTest, PanelBeforeAnyHoverShowsZeroesAndNoType) {
    InfoPanelVisible = 1;
    MoveTo(700, 100);
    Frame();
    // Both bounds are inclusive, and the search ends at the first yellow pixel. The panel's rows
    // start 13 pixels apart, at 546, 559 and 572.
    const auto yellowIn = [](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Rgba p = SeamReadPixel(x, y);
                if (p.r > 150 && p.g > 150 && p.b < p.r - 40) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(yellowIn(100, 546, 108, 557)) << "ID 0";
    EXPECT_FALSE(yellowIn(100, 559, 200, 570)) << "no type yet";
    EXPECT_TRUE(yellowIn(100, 572, 120, 583)) << "0x0";
    EXPECT_FALSE(yellowIn(285, 546, 400, 557)) << "the combination field stays blank";
}

TEST_F(ScreensTest, HugeOrBrokenTypeTextFromAnEditedProfileIsShownWithoutHarm) {
    // The last string is given its length, 3, because without it construction would stop at the
    // embedded zero byte and leave only "a".
    for (const std::string& type :
         {std::string(200000, 'W'), std::string("\xC3\x28\xFF\xFE broken"),
          std::string("a\0b", 3)}) {
        // Emptying the list and setting its cursor back to -1 leaves each pass with just the one
        // element added below, under the pointer.
        ListClear(BoardList);
        ListSetCurrent(BoardList, -1);
        AddBoardElement(1, type, 29, 30, 100, 100);
        InfoPanelVisible = 1;
        MoveTo(105, 105);
        Frame(2);
        EXPECT_EQ(HoverInfo.Name, type);
        EXPECT_EQ(SeamReadPixel(400, 560), (Rgba{50, 50, 50, 255})) << "the panel is still drawn";
    }
}

TEST_F(ScreensTest, HoveringTheTrashShowsItsLabelDraggingOverItLightsIt) {
    MoveTo(390, 505);
    Frame();
    EXPECT_FALSE(FindBright(340, 532, 440, 546).empty()) << "Mülleimer under the trash";

    PutElement(1, "Fire", 100, 100);
    PutElement(2, "Earth", 600, 100);
    PickUp(105, 105);
    MoveTo(390, 505);
    Frame();
    EXPECT_TRUE(FindBright(340, 535, 440, 546).empty()) << "no label while dragging";
}

TEST_F(ScreensTest, ArchiveWithNothingFound) {
    ArchiveFrame();
    EXPECT_EQ(archive.Result, -1);
    // Slot 1's own picture is drawn, its recipe places stay dark apart from the plate rim.
    EXPECT_FALSE(FindBright(40, 60, 71, 91, 40).empty());
    EXPECT_TRUE(FindBright(100, 62, 131, 88, 40).empty());
    // The signs of slot 1: "=" centred at 88, "+" at 144, both from y 65.
    const BrightBox equals = FindBright(78, 60, 98, 90);
    ASSERT_FALSE(equals.empty());
    EXPECT_NEAR(equals.centreX(), 88, 2);
    const BrightBox plus = FindBright(134, 60, 154, 90);
    ASSERT_FALSE(plus.empty());
    EXPECT_NEAR(plus.centreX(), 144, 2);
    // The backdrop's shade over the black board, seen also through the plate's body.
    const Rgba shade = SeamReadPixel(25, 300);
    // Integer arithmetic gives 10 * 225 / 255 = 8, so red values from 7 to 9 pass.
    EXPECT_NEAR(shade.r, 10 * 225 / 255, 1);
    EXPECT_EQ(SeamReadPixel(115, 75), shade) << "the plate's body lets the backdrop show";
    EXPECT_FALSE(FindBright(110, 52, 120, 60).empty()) << "the plate's top rim";
    EXPECT_EQ(SeamReadPixel(10, 10), (Rgba{0, 0, 0, 255})) << "outside the backdrop";
    // Column 1, row 6 onwards puts "+" at 148.
    const Point row6 = ArchiveSlotPosition(6);
    const BrightBox plusRow6 = FindBright(136, row6.Y, 160, row6.Y + 30);
    ASSERT_FALSE(plusRow6.empty());
    EXPECT_NEAR(plusRow6.centreX(), 148, 2);
}

TEST_F(ScreensTest, ArchiveShowsTheRecipeOfAFoundKind) {
    ShowRecipe(*FindKind("Steam"));
    RecordDiscovery(*FindKind("Steam"));
    ArchiveFrame();
    const Point at = ArchiveSlotPosition(FindKind("Steam")->ArchiveSlot);
    // Recipe pictures sit 60 and 120 pixels right of the slot's own. In slot 1, whose picture
    // starts at x 40, the first falls at 100, the place the test with nothing found expects to be
    // dark.
    EXPECT_FALSE(FindBright(at.X + 60, at.Y, at.X + 91, at.Y + 31, 40).empty()) << "Fire's picture";
    EXPECT_FALSE(FindBright(at.X + 120, at.Y, at.X + 151, at.Y + 31, 40).empty())
        << "Water's picture";
    EXPECT_FALSE(FindBright(at.X + 55, at.Y + 30, at.X + 100, at.Y + 42).empty()) << "Fire's name";
}

TEST_F(ScreensTest, CloseButtonOnlyWhenThePointerCrossLiesWhollyOnIt) {
    // The accepted positions run from 746 to 764 across and from 26 to 44 down. Two cases sit on
    // opposite corners of that square, and the other four miss it by one pixel, one on each side.
    struct Case {
        int x, y;
        bool closes;
    } cases[] = {{745, 30, false}, {746, 26, true},  {764, 44, true},
                 {765, 30, false}, {750, 45, false}, {750, 25, false}};
    for (const Case& c : cases) {
        archive = ArchiveScreenRun{};
        // The previous case leaves the button held, so it is released and a frame stepped before
        // the pointer moves to the next position.
        Release(1);
        ArchiveFrame();
        MoveTo(c.x, c.y);
        Press(1);  // already held when the pointer arrives
        ArchiveFrame();
        EXPECT_EQ(archive.Result == 0, c.closes) << c.x << "," << c.y;
    }
}

TEST_F(ScreensTest, EscapeLeavesTheArchive) {
    KeyDown(ScanCode::Escape);
    ArchiveFrame();
    // Holding Escape is not enough: the archive closes on the step after the key is released.
    EXPECT_EQ(archive.Result, -1);
    KeyUp(ScanCode::Escape);
    ArchiveFrame();
    EXPECT_EQ(archive.Result, 0);
}

TEST_F(ScreensTest, F11OnTheArchiveSwitchesTheDisplayAndTheArchiveStaysOpen) {
    ASSERT_NE(OpenChosenDisplay(0), 0);
    BuildSpriteSet();
    ArchiveFrame();
    // Shows that the title is visible before the switch, so finding it again at the end says
    // something about the new display.
    ASSERT_FALSE(FindBright(300, 25, 500, 38).empty()) << "title";
    KeyDown(ScanCode::F11);
    KeyUp(ScanCode::F11);
    ArchiveFrame();
    // The next frame's first service switches; a window's frames would wait for events.
    BeginFrameService();
    EXPECT_EQ(Windowed, 1);
    KeyDown(ScanCode::F11);
    KeyUp(ScanCode::F11);
    // Reads the keys without stepping an archive frame, which in a window would wait for events.
    PollKeyboard();
    BeginFrameService();
    EXPECT_EQ(Windowed, 0);
    ArchiveFrame(2);
    EXPECT_EQ(archive.Result, -1);
    EXPECT_FALSE(FindBright(300, 25, 500, 38).empty()) << "the archive drawn on the new display";
    EXPECT_TRUE(SeamQuadExists(797)) << "its backdrop rebuilt";
}

TEST_F(ScreensTest, VisitingTheArchiveChangesNothingOnTheBoard) {
    MoveTo(400, 300);
    Press(2);
    Frame();
    Release(2);
    Frame();
    // The board and hover record are noted before the visit and compared after it.
    const auto before = ListItems(BoardList);
    const HoverRecord hover = HoverInfo;
    KeyDown(ScanCode::A);
    Frame();
    KeyUp(ScanCode::A);
    Frame();
    ASSERT_EQ(run.Result, 1);
    ArchiveFrame(3);
    KeyDown(ScanCode::Escape);
    KeyUp(ScanCode::Escape);
    ArchiveFrame(2);
    ASSERT_EQ(archive.Result, 0);
    // The old record still holds Result 1 from leaving for the archive, so the board resumes with
    // a new one.
    run = BoardScreenRun{};
    Frame();
    // Must stop the test on a mismatch, because the loop below indexes the current list by the old
    // size.
    ASSERT_EQ(ListItems(BoardList).size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ListItems(BoardList)[i].Id, before[i].Id);
        EXPECT_EQ(ListItems(BoardList)[i].X, before[i].X);
    }
    EXPECT_EQ(HoverInfo.Id, hover.Id);
    EXPECT_EQ(PointerX(), 400);
    EXPECT_EQ(PointerY(), 300);
    EXPECT_EQ(FoundCount, 0);
}

TEST_F(ScreensTest, EnglishArchiveTitleAndNamesWithAGermanCounter) {
    Language = "Eng";
    // Has to follow the change of Language, as it fills the texts for the language then set.
    FillLanguageTexts();
    EXPECT_EQ(ArchiveTitle, "Zozevoro Archive");
    EXPECT_EQ(DisplayName(ListItems(ArchiveLabels)[0].Name), "Amphibian");
    ArchiveFrame();
    EXPECT_FALSE(FindBright(300, 25, 500, 38).empty()) << "title";
}

// The command line's --language en, through the whole start-up: English names under the pointer
// and English rulers in the profile; without it, German.
TEST_F(ScreensTest, LanguageFromTheCommandLineNamesTheHoveredElementAndTheRulers) {
    BeginCanvas(ScreenCanvas());
    SetCanvasFont(FontHandle(kLabelFont));
    const int fireWidth = MeasureText("Fire");
    const int feuerWidth = MeasureText("Feuer");
    EndCanvas();
    // Label widths are accepted within 2 pixels either way, so names differing by more than 4 can
    // never both match one label.
    ASSERT_GT(feuerWidth - fireWidth, 4) << "the two names must be told apart by their widths";

    for (const char* option : {"en", "de"}) {
        // The platform is released before each start, so both languages go through a complete
        // start-up.
        ReleasePlatform();
        const CommandLine options = ParseCommandLine({"--language", option});
        StartGame(false, options.Language);
        const bool english = std::string(option) == "en";
        EXPECT_EQ(Language, english ? "Eng" : "Ger");
        PutElement(1, "Fire", 300, 200);
        MoveTo(310, 210);
        Frame(2);
        // The name is centred under the element, from its bottom edge down.
        const BrightBox label = FindBright(250, 232, 382, 248);
        ASSERT_FALSE(label.empty()) << option;
        // The box's edges are both inclusive, hence the added 1: edges at 300 and 330 span 31
        // pixels.
        EXPECT_NEAR(label.right - label.left + 1, english ? fireWidth : feuerWidth, 2) << option;
        // The element starts at x 300 and is 32 wide, which puts its centre at 316.
        EXPECT_NEAR(label.centreX(), 316, 2) << option;

        ASSERT_TRUE(SaveProfile());
        const std::string profile = ReadFileBytes("Zozevoro Profile.pref");
        // Each ruler is as long as its comment: 31 characters in English, 36 in German.
        const std::string ruler = english ? std::string(31, '=') : std::string(36, '=');
        const std::string comment =
            english ? "Here Will Be Saved The Zozevoro" : "Hier Werden Die Elemente Gespeichert";
        // The line breaks around each ruler fix its exact length, so a longer or shorter one is
        // not found.
        EXPECT_NE(profile.find("\r\n; " + ruler + "\r\n; " + comment + "\r\n; " + ruler + "\r\n"),
                  std::string::npos)
            << profile;
        ListClear(BoardList);
    }
}

}  // namespace
