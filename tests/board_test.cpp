// The board's rules fed input records frame by frame, as the board screen hands them over; no
// platform is started.

#include "game/board.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "game/archive_content.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "tests/board_records.h"
#include "tests/game_fixture.h"
#include "tests/hand_fixture.h"

namespace {

// The rules as the board screen runs them, from a record of the hand that the steps change.
class BoardTest : public HandFixture {
   protected:
    void SetUp() override {
        CreateGlobalLists();
        SetSettingsAndDefaults();
        BuildArchiveLayout();
        hand = FrameInput{};
        hand.PointerX = PointerStartX;
        hand.PointerY = PointerStartY;
    }

    void Frame(int count = 1) override {
        for (int i = 0; i < count; ++i) UpdateBoard(hand);
    }
    void MoveTo(int x, int y) override {
        hand.PointerX = x;
        hand.PointerY = y;
    }
    void Press(int button) override { Button(button) = true; }
    void Release(int button) override { Button(button) = false; }
    bool& Button(int button) { return button == 1 ? hand.LeftDown : hand.RightDown; }

    // Fire, Water, Earth and Air spawned around (400, 300), as a right click there does, then the
    // Fire dropped into the Water: Steam.
    void SpawnAndMakeSteam() {
        MoveTo(400, 300);
        Frame();
        SpawnBaseElements(400, 300);
        Frame();
        DragAndDrop(395, 260, 430, 300);
    }

    FrameInput hand;
};

TEST_F(BoardTest, EmptyBoardLeavesTheLeftButtonIdle) {
    MoveTo(200, 200);
    Press(1);
    Frame(3);
    EXPECT_EQ(LeftButtonPhase, ButtonPhase::Idle);
    EXPECT_FALSE(Dragging);
}

TEST_F(BoardTest, HoverUsesStrictBoxEdges) {
    PutElement(1, "Fire", 100, 100);
    struct Case {
        int px, py;
        bool hovered;
    } cases[] = {{88, 105, false}, {89, 105, true}, {131, 105, true}, {132, 105, false},
                 {105, 88, false}, {105, 89, true}, {105, 131, true}, {105, 132, false}};
    for (const Case& c : cases) {
        HoverInfo = {};
        MoveTo(c.px, c.py);
        Frame();
        EXPECT_EQ(HoverInfo.Id == 1, c.hovered) << c.px << "," << c.py;
    }
}

// A hand-edited profile can put an element anywhere in the 32-bit range. Every box test must
// give the true answer there: far-off elements are never hovered, picked up or combined with,
// and one just off the screen's edge still is where its box reaches in.
TEST_F(BoardTest, ElementsAtExtremeCoordinatesBehaveAsPlaced) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t x, y;
        bool reachable;  // some pointer position on the screen lies in its box
        int px, py;      // that position
    } cases[] = {
        {kMin, 100, false, 0, 0},      {kMax, 100, false, 0, 0},      {100, kMin, false, 0, 0},
        {100, kMax, false, 0, 0},      {kMin, kMin, false, 0, 0},     {kMax, kMax, false, 0, 0},
        {kMax - 31, 100, false, 0, 0}, {kMin + 11, 100, false, 0, 0}, {-31, 100, true, 0, 110},
        {-32, 100, false, 0, 0},       {100, -31, true, 110, 0},      {799, 300, true, 799, 305},
    };
    const std::pair<int, int> sweep[] = {{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ClearBoardInteraction();
        ListClear(BoardList);
        HoverInfo = {};
        PutElement(7, "Fire", c.x, c.y);
        PutElement(8, "Water", 300, 300);
        for (auto [px, py] : sweep) {
            PickUp(px, py);
            Release(1);
            Frame(2);
        }
        if (!c.reachable) {
            EXPECT_NE(HoverInfo.Id, 7) << "never under the pointer";
            ASSERT_EQ(ListItems(BoardList).size(), 2u);
            EXPECT_EQ(Board()[0], (Placed{7, "Fire", c.x, c.y})) << "never picked up or moved";
            // Dropping Water so that the pointer lies at the screen's corners combines nothing.
            DragAndDrop(310, 310, 0, 0);
            DragAndDrop(10, 10, 799, 599);
            EXPECT_EQ(ListItems(BoardList).size(), 2u);
            EXPECT_EQ(FoundCount, 0);
        } else {
            MoveTo(c.px, c.py);
            Frame();
            EXPECT_EQ(HoverInfo.Id, 7);
            EXPECT_EQ(HoverInfo.X, c.x);
            Press(1);
            Frame(2);
            EXPECT_TRUE(Dragging);
            EXPECT_EQ(HeldElement.Id, 7);
            Release(1);
            Frame(2);
        }
    }
}

TEST_F(BoardTest, FireDroppedIntoWaterMakesSteamOnce) {
    SpawnAndMakeSteam();
    EXPECT_EQ(Board(), (std::vector<Placed>{
                           {1, "Steam", 420, 290}, {3, "Earth", 390, 324}, {4, "Air", 356, 290}}));
    EXPECT_EQ(ListItems(BoardList)[0].Sprite2D, 99);
    EXPECT_EQ(ListItems(BoardList)[0].Sprite3D, 100);
    EXPECT_EQ(FoundCount, 1);
    EXPECT_EQ(FoundFlag(*FindKind("Steam")), 1);
    ASSERT_EQ(ListItems(ArchiveEntries).size(), DerivedKindCount + 2u);
    EXPECT_EQ(ListItems(ArchiveEntries)[DerivedKindCount].Name, "Fire");
    EXPECT_EQ(ListItems(ArchiveEntries)[DerivedKindCount + 1].Name, "Water");

    // A second Steam changes neither the count nor the archive.
    PutElement(10, "Fire", 100, 100);
    PutElement(11, "Water", 200, 100);
    DragAndDrop(105, 105, 210, 110);
    EXPECT_EQ(ListItems(BoardList).back().Type, "Steam");
    EXPECT_EQ(FoundCount, 1);
    EXPECT_EQ(ListItems(ArchiveEntries).size(), DerivedKindCount + 2u);
}

TEST_F(BoardTest, DropOnTheTargetsBoxEdgeCombinesNothing) {
    PutElement(1, "Fire", 100, 100);
    PutElement(2, "Water", 300, 100);
    DragAndDrop(105, 105, 300, 110);
    EXPECT_EQ(Board(), (std::vector<Placed>{{1, "Fire", 290, 100}, {2, "Water", 300, 100}}));
    DragAndDrop(295, 105, 332, 110);
    EXPECT_EQ(Board()[0], (Placed{1, "Fire", 322, 100}));
    EXPECT_EQ(FoundCount, 0);
}

TEST_F(BoardTest, SelfRecipeNeedsTwoElements) {
    PutElement(1, "Water", 100, 100);
    DragAndDrop(105, 105, 115, 115);
    EXPECT_EQ(Board(), (std::vector<Placed>{{1, "Water", 105, 105}}));
    PutElement(2, "Water", 300, 100);
    DragAndDrop(110, 110, 310, 110);
    EXPECT_EQ(Board(), (std::vector<Placed>{{1, "Ocean", 300, 100}}));
}

TEST_F(BoardTest, FirstElementUnderThePointerThatFormsARecipeIsConsumed) {
    PutElement(1, "Fire", 100, 100);
    PutElement(2, "Air", 300, 100);    // Fire + Air: nothing
    PutElement(3, "Water", 300, 100);  // Fire + Water: Steam
    PutElement(4, "Earth", 300, 100);  // Fire + Earth would be Lava, but comes later
    DragAndDrop(105, 105, 310, 110);
    EXPECT_EQ(Board(), (std::vector<Placed>{
                           {1, "Steam", 300, 100}, {2, "Air", 300, 100}, {4, "Earth", 300, 100}}));
}

// The rules read only the input record they are given: a whole pick-up, carry and drop fed as
// records, with nothing pushed through the platform, combines as the player's hand would.
TEST_F(BoardTest, TheRulesFollowTheFrameInputTheyAreGiven) {
    struct Case {
        const char* name;
        bool ctrl;
        std::size_t left;  // elements on the board afterwards
        const char* first;
    } cases[] = {{"plain drop", false, 1, "Steam"},
                 {"Ctrl drop, the dropped element first in the list", true, 1, "Water"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListClear(BoardList);
        ClearBoardInteraction();
        PutElement(1, "Fire", 100, 100);
        PutElement(2, "Water", 300, 300);
        FrameInput hand;
        hand.PointerX = 105;
        hand.PointerY = 105;
        UpdateBoard(hand);  // hover
        hand.LeftDown = true;
        UpdateBoard(hand);  // pick-up pass
        ASSERT_TRUE(Dragging);
        UpdateBoard(hand);
        hand.PointerX = 310;
        hand.PointerY = 310;
        UpdateBoard(hand);
        hand.LeftDown = false;
        hand.CtrlDown = c.ctrl;
        UpdateBoard(hand);  // held -> released
        UpdateBoard(hand);  // the drop
        EXPECT_FALSE(Dragging);
        ASSERT_EQ(ListItems(BoardList).size(), c.left);
        EXPECT_EQ(ListItems(BoardList)[0].Type, c.first);
    }
}

TEST_F(BoardTest, TrashWinsOverACombination) {
    PutElement(1, "Water", 380, 495);
    PutElement(2, "Fire", 100, 100);
    PickUp(105, 105);
    MoveTo(390, 500);  // the pointer's centre inside the trash, and over the Water element
    Frame();
    Release(1);
    Frame();
    EXPECT_EQ(Board(), (std::vector<Placed>{{1, "Water", 380, 495}}));
    EXPECT_EQ(FoundCount, 0);
    EXPECT_EQ(LeftButtonPhase, ButtonPhase::Released) << "the trash ends the update at once";
    EXPECT_EQ(HoverInfo.Id, 2) << "the panel keeps the thrown-away element";
    MoveTo(700, 100);
    Frame();
    EXPECT_EQ(LeftButtonPhase, ButtonPhase::Idle) << "back to Idle at the next visit";
    EXPECT_EQ(HoverInfo.Id, 2);
}

TEST_F(BoardTest, PickUpTakesTheLastElementHoveredExceptTheListsFirst) {
    PutElement(1, "Earth", 600, 400);  // far away, first in the list
    PutElement(2, "Fire", 100, 100);
    PutElement(3, "Water", 104, 104);
    PutElement(4, "Air", 108, 108);
    PickUp(115, 115);
    ASSERT_TRUE(Dragging);
    EXPECT_EQ(HeldElement.Id, 4) << "the one drawn on top";
    Release(1);
    Frame(2);

    // When the list's first element lies under the pointer in the frame of the press, it wins.
    ClearBoardInteraction();
    ListClear(BoardList);
    PutElement(1, "Fire", 100, 100);
    PutElement(2, "Water", 104, 104);
    PickUp(115, 115);
    ASSERT_TRUE(Dragging);
    EXPECT_EQ(HeldElement.Id, 1);
}

// The held record can outlive its element: after a trash, a press that lands on another element
// before any hover of it carries the thrown-away kind. Dropping that ghost must not consume the
// element it lands on, since there is nothing left to turn into the result.
TEST_F(BoardTest, AGhostOfAThrownAwayElementConsumesNothing) {
    PutElement(1, "Fire", 600, 400);
    PutElement(2, "Water", 100, 100);
    PutElement(3, "Earth", 300, 100);
    PickUp(305, 105);
    MoveTo(390, 500);
    Frame();
    Release(1);
    Frame();
    MoveTo(700, 100);
    Frame();
    ASSERT_EQ(Board().size(), 2u) << "Earth went into the trash";
    ASSERT_EQ(LeftButtonPhase, ButtonPhase::Idle);

    MoveTo(105, 105);  // onto Water and pressed in the same poll
    Press(1);
    Frame();
    ASSERT_TRUE(Dragging);
    ASSERT_EQ(HeldElement.Id, 3) << "the record still names the thrown-away Earth";
    MoveTo(110, 110);
    Frame(2);
    Release(1);
    Frame(2);
    EXPECT_FALSE(Dragging);
    EXPECT_EQ(Board(), (std::vector<Placed>{{1, "Fire", 600, 400}, {2, "Water", 100, 100}}));
    EXPECT_EQ(FoundCount, 0);
}

}  // namespace
