#pragma once
// A started game on the headless display: everything the program entry does before its screen
// loop, in a scratch working directory, with input pushed through the platform's event path.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/board_screen.h"
#include "tests/hand_fixture.h"
#include "tests/seams/platform_seams.h"
#include "tests/test_support.h"

class GameFixture : public HandFixture {
   protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start-up up to (not including) the profile load; then LoadProfile. The language is
    // the start-up value, as the command line gives it.
    void StartGame(bool loadProfile = true, const std::string& language = "Ger");
    // A new run in the same working directory, loading what the last one saved.
    void Restart();

    void Frame(int count = 1) override;
    void MoveTo(int x, int y) override;
    void Press(int button) override;
    void Release(int button) override;
    void KeyDown(int scanCode);
    void KeyUp(int scanCode);
    // A right click at (400, 300) on the board, then its Fire dropped into its Water: Steam.
    void SpawnAndMakeSteam();

    BoardScreenRun run;
    std::unique_ptr<ScratchDir> scratch;
    std::filesystem::path previousDir;
};

// Appends an element of a catalogue kind with its own sprite numbers, as a spawn would.
void PutElement(std::int32_t id, const char* key, std::int32_t x, std::int32_t y);

// Bounding box of pixels brighter than a threshold inside a rectangle, from the back buffer.
struct BrightBox {
    int left, top, right, bottom;  // inclusive; left > right when nothing was found
    bool empty() const { return left > right; }
    int centreX() const { return (left + right) / 2; }
};
BrightBox FindBright(int x0, int y0, int x1, int y1, int threshold = 128);
