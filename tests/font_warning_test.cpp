// Where fontconfig finds no font at all, the game says so once and plays on without text.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/program.h"
#include "game/board.h"
#include "platform/canvas.h"
#include "platform/platform.h"
#include "tests/game_fixture.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"

namespace {

class NoFontTest : public GameFixture {
   protected:
    void SetUp() override {
        // A configuration naming no font folder: fontconfig finds nothing. Read at the first
        // font lookup of the process, which the game's start-up makes.
        WriteFileBytes(config.path() / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig/>\n");
        setenv("FONTCONFIG_FILE", (config.path() / "fonts.conf").c_str(), 1);
        ::testing::internal::CaptureStderr();
        GameFixture::SetUp();
        told = ::testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        GameFixture::TearDown();
        unsetenv("FONTCONFIG_FILE");
    }
    ScratchDir config;
    std::string told;
};

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(NoFontTest, SaysSoOnceOnStderrAndInABoxAndPlaysOn) {
    ASSERT_TRUE(FontFamilyName(4).empty()) << "fontconfig still found " << FontFamilyName(4);
    EXPECT_EQ(Count(told, "no \"Arial\"-compatible font was found"), 1u) << told;
    const auto boxes = SeamTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("keine mit \"Arial\" kompatible Schrift"), std::string::npos)
        << boxes[0];

    // Play goes on: elements spawn, are hovered (their labels draw nothing) and combine.
    SpawnAndMakeSteam();
    EXPECT_EQ(ListItems(BoardList).size(), 3u);
    EXPECT_TRUE(SeamTakeMessageBoxes().empty()) << "said once";
}

}  // namespace
