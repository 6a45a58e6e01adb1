// Message boxes where none can be shown (the headless driver), and the answers tests can give.

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "platform/platform.h"
#include "tests/seams/platform_seams.h"

class PlatformMessageBoxTest : public ::testing::Test {
   protected:
    void SetUp() override { ASSERT_NE(InitPlatform(), 0) << PlatformError(); }
    void TearDown() override { ReleasePlatform(); }
};

TEST_F(PlatformMessageBoxTest, WithoutAScreenTheTextGoesToStderrAndTheAnswerIsNotYes) {
    const std::string text =
        "Soll Vantoria im Fenster-Modus ausgeführt werden?\r\rJa = Fenster-Modus\rNein = "
        "Vollbild-Modus";
    ::testing::internal::CaptureStderr();
    const int answer = ShowMessageBox("Vantoria", text, MessageButtons::YesNo);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, kAnswerNo);
    EXPECT_NE(printed.find("Vantoria\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("ausgeführt werden?\n\nJa = Fenster-Modus\nNein = Vollbild-Modus"),
              std::string::npos)
        << "carriage returns are line breaks: " << printed;
    EXPECT_EQ(printed.find('\r'), std::string::npos);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("", "Maus konnte nicht initialisiert werden", MessageButtons::Ok),
              kAnswerOk);
    EXPECT_NE(
        ::testing::internal::GetCapturedStderr().find("Maus konnte nicht initialisiert werden"),
        std::string::npos);

    const auto boxes = SeamTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Vantoria|" + text) << "recorded as the game wrote it";
    EXPECT_EQ(boxes[1], "|Maus konnte nicht initialisiert werden");
    EXPECT_TRUE(SeamTakeMessageBoxes().empty()) << "taken once";
}

TEST_F(PlatformMessageBoxTest, AGivenAnswerIsReturnedWithoutShowingAnything) {
    SeamSetMessageBoxAnswer(kAnswerYes);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("Vantoria", "Frage", MessageButtons::YesNo), kAnswerYes);
    EXPECT_EQ(ShowMessageBox("Vantoria", "Noch eine", MessageButtons::YesNo), kAnswerYes);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(SeamTakeMessageBoxes(),
              (std::vector<std::string>{"Vantoria|Frage", "Vantoria|Noch eine"}));
    SeamSetMessageBoxAnswer(-1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("Vantoria", "Frage", MessageButtons::YesNo), kAnswerNo);
    ::testing::internal::GetCapturedStderr();
}
