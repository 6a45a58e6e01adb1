// The board screen driven frame by frame with input pushed through the platform: what it draws,
// its buttons and keys, and how the platform's input reaches the rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "platform/input.h"
#include "tests/board_records.h"
#include "tests/game_fixture.h"

namespace {

using BoardScreenTest = GameFixture;

// From the pointer at (400, 300) the offsets are (-10, -44), (24, -10), (-10, 24) and (-44, -10).
// Ids follow the same order, which is also the list order.
TEST_F(BoardScreenTest, RightClickSpawnsTheFourBaseElementsAroundThePointer) {
    MoveTo(400, 300);
    Press(2);
    Frame();
    EXPECT_EQ(Board(), (std::vector<Placed>{{1, "Fire", 390, 256},
                                            {2, "Water", 424, 290},
                                            {3, "Earth", 390, 324},
                                            {4, "Air", 356, 290}}));
    // Despite its name, this holds the last id given out, not the next free one: after ids 1 to 4
    // it reads 4.
    EXPECT_EQ(NextElementId, 4);
    EXPECT_EQ(ListItems(BoardList)[1].Sprite2D, 34);
    EXPECT_EQ(ListItems(BoardList)[1].Sprite3D, 35);
}

// The button's phase moves at most one step a frame, Idle, Pressed, Held, Released and back to
// Idle, and a spawn happens only on leaving Idle. The three frames after the release are enough to
// get from Held back to Idle.
TEST_F(BoardScreenTest, RightButtonSpawnsOncePerPressCycle) {
    MoveTo(400, 300);
    Press(2);
    Frame(30);
    EXPECT_EQ(ListItems(BoardList).size(), 4u) << "holding spawns nothing more";
    Release(2);
    Frame(3);
    Press(2);
    Frame();
    EXPECT_EQ(ListItems(BoardList).size(), 8u);

    // A press released in the very next frame leaves the phase Pressed: the following press only
    // completes the cycle and the one after spawns again.
    Release(2);
    // Pressed moves on to Held only in a frame that finds the button down, and here it is already
    // up.
    Frame();  // Pressed stays Pressed
    Press(2);
    Frame();  // Held: no spawn
    EXPECT_EQ(ListItems(BoardList).size(), 8u);
    Release(2);
    Frame();  // Released
    Frame();  // Idle
    Press(2);
    Frame();
    EXPECT_EQ(ListItems(BoardList).size(), 12u);
}

TEST_F(BoardScreenTest, HoverFillsThePanelAndLabelsTheElementCentred) {
    PutElement(1, "Fire", 100, 100);
    MoveTo(105, 105);
    Frame();
    EXPECT_EQ(HoverInfo.Id, 1);
    EXPECT_EQ(HoverInfo.Name, "Feuer");
    EXPECT_EQ(HoverInfo.X, 100);
    EXPECT_EQ(HoverInfo.Y, 100);
    // The searched strip starts at y = 100 + 32, just below the picture, and spans x 60 to 172
    // around the picture's centre, 100 + 16 = 116.
    const BrightBox label = FindBright(60, 132, 172, 146);
    ASSERT_FALSE(label.empty()) << "the name is drawn under the element";
    EXPECT_NEAR(label.centreX(), 116, 2);
    EXPECT_GE(label.top, 132);

    MoveTo(300, 300);
    Frame();
    EXPECT_EQ(HoverInfo.Id, 1) << "the panel keeps the last hovered element";
    EXPECT_TRUE(FindBright(60, 132, 172, 146).empty()) << "no label once the pointer left";
}

TEST_F(BoardScreenTest, DraggedElementLeavesItsPlaceAndFollowsThePointer) {
    PutElement(1, "Fire", 100, 100);
    PutElement(2, "Earth", 600, 100);
    PickUp(110, 110);
    ASSERT_TRUE(Dragging);
    MoveTo(300, 300);
    Frame();
    EXPECT_TRUE(FindBright(100, 100, 131, 131, 20).empty()) << "nothing left at the old place";
    const BrightBox carried = FindBright(280, 280, 330, 330, 20);
    ASSERT_FALSE(carried.empty());
    // A carried element is drawn at the pointer minus 10 on both axes, wherever it was grabbed:
    // 300 - 10 = 290. Its bright pixels may start further in, hence a lower bound and not an exact
    // place.
    EXPECT_GE(carried.left, 290);
    EXPECT_GE(carried.top, 290);
    EXPECT_EQ(ListItems(BoardList)[0].X, 100) << "the position changes only on the drop";

    Release(1);
    // Two frames are needed: the first takes the phase from Held to Released, the second carries
    // out the drop.
    Frame(2);
    EXPECT_FALSE(Dragging);
    EXPECT_EQ(Board()[0], (Placed{1, "Fire", 290, 290}));
}

// The drop goes through the list in order, and the first element that settles it decides: the
// dropped one by being removed under Ctrl, or a target by forming a recipe.
TEST_F(BoardScreenTest, CtrlRemovesTheDroppedElementUnlessATargetComesFirst) {
    PutElement(1, "Fire", 100, 100);
    PutElement(2, "Water", 300, 100);
    KeyDown(ScanCode::LeftCtrl);
    DragAndDrop(105, 105, 310, 110);
    KeyUp(ScanCode::LeftCtrl);
    Frame();
    EXPECT_EQ(Board(), (std::vector<Placed>{{2, "Water", 300, 100}}))
        << "Fire comes first: removed";

    // With the first Fire gone, Water now leads the list and the new Fire stands behind it. The
    // result keeps the dropped element's id, 3, and takes the target's place.
    PutElement(3, "Fire", 100, 100);
    KeyDown(ScanCode::RightCtrl);
    DragAndDrop(105, 105, 310, 110);
    KeyUp(ScanCode::RightCtrl);
    Frame();
    EXPECT_EQ(Board(), (std::vector<Placed>{{3, "Steam", 300, 100}}))
        << "Water comes first in the pass and forms a recipe: the combination wins";
}

TEST_F(BoardScreenTest, QuickClickLeavesTheElementStuckToThePointer) {
    PutElement(1, "Fire", 100, 100);
    PutElement(2, "Earth", 600, 400);
    MoveTo(105, 105);
    Frame();
    Press(1);
    Release(1);  // down and up between two polls
    Frame();
    // The press counts although the button is up again at the poll. The phase then waits in
    // Pressed, and with no Held there is no release to drop the element.
    ASSERT_TRUE(Dragging);
    Frame(5);
    EXPECT_TRUE(Dragging);
    EXPECT_EQ(LeftButtonPhase, ButtonPhase::Pressed);
    MoveTo(300, 300);
    Frame();
    EXPECT_FALSE(FindBright(290, 290, 322, 322, 20).empty()) << "it follows the pointer";
    // This second press picks nothing up: it only takes the phase to Held, so that the release
    // after it can drop the element.
    Press(1);
    Frame();
    Release(1);
    Frame(2);
    EXPECT_FALSE(Dragging);
    EXPECT_EQ(Board()[0], (Placed{1, "Fire", 290, 290}));
}

TEST_F(BoardScreenTest, ButtonsActWhileHeldAndNotWhileDragging) {
    MoveTo(438, 505);  // on the quit button
    Press(1);
    Frame();
    EXPECT_EQ(run.Result, 0);

    // Only the run is renewed, so Result is -1 again while the left button is still down. The
    // archive button must therefore react to a held button, without a new press.
    run = BoardScreenRun{};
    MoveTo(342, 505);  // on the archive button
    Frame();
    EXPECT_EQ(run.Result, 1);

    run = BoardScreenRun{};
    Release(1);
    PutElement(1, "Fire", 100, 100);
    PutElement(2, "Earth", 600, 400);
    PickUp(105, 105);
    ASSERT_TRUE(Dragging);
    MoveTo(438, 505);
    Frame(3);
    MoveTo(342, 505);
    Frame(3);
    EXPECT_EQ(run.Result, -1) << "buttons ignore presses while an element is carried";
}

TEST_F(BoardScreenTest, EscapeQuitsAndAWinsOverIt) {
    struct Case {
        std::vector<int> keys;
        std::int32_t result;
    } cases[] = {{{ScanCode::Escape}, 0}, {{ScanCode::A}, 1}, {{ScanCode::Escape, ScanCode::A}, 1}};
    for (const Case& c : cases) {
        run = BoardScreenRun{};
        for (int key : c.keys) KeyDown(key);
        Frame();
        EXPECT_EQ(run.Result, -1) << "keys act on release";
        // In the last case both keys come up before the same frame, so both ask for a result at
        // once and A's 1 must stand.
        for (int key : c.keys) KeyUp(key);
        Frame();
        EXPECT_EQ(run.Result, c.result);
    }
}

TEST_F(BoardScreenTest, CloseRequestQuitsLikeTheQuitButton) {
    SeamPushQuit();
    Frame();
    EXPECT_EQ(run.Result, 0);
}

TEST_F(BoardScreenTest, UnknownKindIsDrawnWithItsOwnQuadAndShowsItsTypeText) {
    ListSetCurrent(BoardList, -1);
    // The element brings its own sprite numbers, so it can be drawn although the catalogue has no
    // such kind. Its name falls back to the type text.
    AddBoardElement(1, "Unobtainium", 29, 30, 100, 100);
    PutElement(2, "Water", 300, 100);
    MoveTo(105, 105);
    Frame();
    EXPECT_EQ(HoverInfo.Name, "Unobtainium");
    EXPECT_FALSE(FindBright(100, 100, 131, 131, 20).empty()) << "drawn while hovered";
    KeyDown(ScanCode::LeftCtrl);
    DragAndDrop(105, 105, 310, 110);
    KeyUp(ScanCode::LeftCtrl);
    // The drop at (310, 110) puts it at (300, 100), right on Water. It comes first in the list,
    // where Fire would have been removed under Ctrl.
    EXPECT_EQ(Board(), (std::vector<Placed>{{1, "Unobtainium", 300, 100}, {2, "Water", 300, 100}}))
        << "no recipe and no Ctrl removal for it";
}

// Thousands of elements lie many deep: those hidden whole under the opaque pixels of later ones
// are left out of the frame, which reads as the frame with every element drawn.
TEST_F(BoardScreenTest, ADeepBoardDrawsOnlyWhatShowsAndLooksTheSame) {
    const auto& kinds = Catalogue();
    // 10000 pictures of 32 x 32 over about 770 x 470 pixels lie some 28 deep on average. The steps
    // 37 and 53 put no two elements on the same spot, as the pair of remainders repeats only after
    // 36190.
    for (int i = 0; i < 10000; ++i) {
        PutElement(i + 1, kinds[static_cast<std::size_t>(i) % kinds.size()].Key.data(),
                   (i * 37) % 770, (i * 53) % 470);
    }
    MoveTo(400, 300);
    auto frame = [this] {
        Frame();
        return SeamReadFrame();
    };
    // The counter runs on from frame to frame, so only the difference belongs to the frame drawn
    // next.
    const std::uint64_t before = SeamDrawsLeftOut();
    const std::vector<Rgba> leftOut = frame();
    EXPECT_GT(SeamDrawsLeftOut() - before, 5000u) << "most of the pile is hidden";
    EXPECT_FALSE(HoverInfo.Name.empty()) << "the panel is shown over the board";
    SeamLeaveOutHiddenDraws(false);
    // Neither the board nor the pointer has changed since the first frame, so any differing pixel
    // comes from the draws left out.
    const std::vector<Rgba> everything = frame();
    ASSERT_EQ(leftOut.size(), 800u * 600u);
    ASSERT_EQ(everything.size(), leftOut.size());
    for (std::size_t i = 0; i < leftOut.size(); ++i) {
        // Pixels are stored row by row, 800 to a row: i = 1605 is (5, 2). ASSERT ends the test at
        // the first difference instead of reporting up to 480000 of them.
        ASSERT_EQ(leftOut[i], everything[i])
            << "pixel (" << i % 800 << ", " << i / 800 << ") differs from the whole board drawn";
    }
}

}  // namespace
