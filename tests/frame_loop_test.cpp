// The frame loop as the player sees it: what a frame draws while the walk ends early, when a
// window may sleep, and that no tap between two frames is lost or seen twice.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "platform/display.h"
#include "platform/input.h"
#include "tests/game_fixture.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"

namespace {

using FrameLoopTest = GameFixture;

// An idle window frame sleeps until the next event; this sends one that changes nothing every
// few milliseconds, as a busy desktop would, so that such a frame ends.
class HarmlessEvents {
   public:
    HarmlessEvents()
        : thread_([this] {
              std::unique_lock<std::mutex> lock(mutex_);
              while (!done_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stop_; }))
                  SeamPushHarmlessEvent();
          }) {}
    ~HarmlessEvents() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

   private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool stop_ = false;
    std::thread thread_;
};

TEST_F(FrameLoopTest, ATapBetweenTwoFramesIsSeenByExactlyOneFrame) {
    struct Case {
        const char* name;
        int windowed;
    } cases[] = {{"window", 1}, {"full screen", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListClear(BoardList);
        Windowed = c.windowed;
        HarmlessEvents events;
        MoveTo(400, 300);
        Frame(3);

        // Both halves of each tap arrive while the game is busy between two polls.
        run = BoardScreenRun{};
        KeyDown(ScanCode::A);
        KeyUp(ScanCode::A);
        Frame(2);
        EXPECT_EQ(run.Result, 1) << "A's release is seen";
        run = BoardScreenRun{};
        Frame(3);
        EXPECT_EQ(run.Result, -1) << "and only once";

        Press(2);
        Release(2);
        Frame(4);
        EXPECT_EQ(ListItems(BoardList).size(), 4u) << "a right tap spawns one set";
        Windowed = 0;
    }
}

TEST_F(FrameLoopTest, FramesWhoseWalkEndsEarlyStillDrawEveryElement) {
    PutElement(1, "Fire", 100, 100);
    PutElement(2, "Water", 300, 300);
    PutElement(3, "Earth", 500, 300);
    MoveTo(105, 105);
    Frame();
    Press(1);
    Frame();  // the pick-up pass ends this frame's walk at the first element
    ASSERT_TRUE(Dragging);
    EXPECT_FALSE(FindBright(300, 300, 331, 331, 20).empty()) << "Water in the press frame";
    EXPECT_FALSE(FindBright(500, 300, 531, 331, 20).empty()) << "Earth in the press frame";

    Frame();
    MoveTo(200, 500);
    Frame();
    Release(1);
    Frame();  // the drop lands on nothing and ends the walk at the second element
    Frame();
    ASSERT_FALSE(Dragging);
    EXPECT_FALSE(FindBright(500, 300, 531, 331, 20).empty()) << "Earth in the drop frame";
    EXPECT_FALSE(FindBright(300, 300, 331, 331, 20).empty()) << "Water in the drop frame";
}

class FrameLoopSettleTest : public GameFixture {
   protected:
    // The game's state as a text, to see whether a frame changed any of it.
    std::string State() const {
        std::string s = std::to_string(Dragging) + " " +
                        std::to_string(static_cast<int>(LeftButtonPhase)) + " " +
                        std::to_string(static_cast<int>(run.RightButtonPhase)) + " " +
                        std::to_string(run.Result) + " " + std::to_string(InfoPanelVisible) + " " +
                        std::to_string(FoundCount) + " |";
        for (const BoardElement& e : ListItems(BoardList)) {
            s += ' ';
            s += std::to_string(e.Id) + e.Type.str() + std::to_string(e.X) + "," +
                 std::to_string(e.Y);
        }
        return s;
    }

    // Steps until a frame finds its presented picture current, where a window would sleep before
    // drawing; the frames it took, or -1. Such a frame must then change nothing: in a window it
    // would only run after the next event, and the screen would show the state before it.
    int Settle() {
        for (int n = 1; n <= 12; ++n) {
            const std::string before = State();
            Frame();
            if (FrameMaySleep() != 0) {
                EXPECT_EQ(State(), before)
                    << "a frame that would have slept first changed the game";
                return n;
            }
        }
        return -1;
    }
};

TEST_F(FrameLoopSettleTest, AWindowSleepsOnlyOnceThePictureShowsTheOutcome) {
    PutElement(1, "Fire", 100, 100);
    MoveTo(600, 100);
    EXPECT_GT(Settle(), 1) << "the first frames are not current before they are shown";
    EXPECT_EQ(Settle(), 1) << "an idle board stays current";

    // One element, carried and let go without motion: the drop changes nothing the frame before
    // it drew, yet the phases step on; the window must not sleep before the drop has run.
    MoveTo(105, 105);
    EXPECT_GT(Settle(), 0);
    Press(1);
    EXPECT_GT(Settle(), 0);
    EXPECT_TRUE(Dragging);
    Release(1);
    EXPECT_GT(Settle(), 0);
    EXPECT_FALSE(Dragging) << "the drop ran before the window would sleep";
    EXPECT_EQ(LeftButtonPhase, ButtonPhase::Idle);
    EXPECT_FALSE(FindBright(95, 95, 130, 130, 20).empty()) << "and its outcome is drawn";

    // The panel key toggles after the frame has drawn; the frame after it must still come.
    KeyDown(ScanCode::Grave);
    KeyUp(ScanCode::Grave);
    EXPECT_GT(Settle(), 0);
    EXPECT_EQ(InfoPanelVisible, 1);
    EXPECT_EQ(SeamReadPixel(400, 560), (Rgba{50, 50, 50, 255})) << "the panel is drawn";
}

TEST_F(FrameLoopSettleTest, AStillFullScreenSleepsAndAnInputIsDrawnAtOnce) {
    Windowed = kFullScreen;
    PutElement(1, "Fire", 100, 100);
    MoveTo(600, 100);
    int waits = 0;
    SeamOnWindowWait([&] {
        ++waits;
        SeamPushHarmlessEvent();
    });
    ASSERT_GT(Settle(), 0);
    waits = 0;
    Frame(3);
    EXPECT_EQ(waits, 3) << "every frame of a still board waits for an event";

    // The pointer onto the element: its hover is drawn and presented before the next wait.
    waits = 0;
    MoveTo(105, 105);
    Frame();
    EXPECT_EQ(waits, 0) << "the frame that took the input did not wait";
    Frame();
    EXPECT_EQ(waits, 0) << "nor the one that shows its outcome";
    EXPECT_GT(Settle(), 0);
    EXPECT_GT(waits, 0) << "and then the board rests again";
    EXPECT_FALSE(FindBright(95, 95, 140, 150, 20).empty()) << "with the hover drawn";
}

}  // namespace
