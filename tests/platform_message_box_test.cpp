// Message boxes where none can be shown (the headless driver), and the answers tests can give.

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "platform/platform.h"
#include "tests/seams/platform_seams.h"

// Checks what ShowMessageBox does when the platform has no screen, and how a test can supply the
// answer instead. Each test runs between InitPlatform and ReleasePlatform. The call's output is
// caught from stderr, its return value compared, and the titles and texts it recorded are then
// taken through the seam. A given answer stays in force across calls until the seam sets it back,
// so the second test resets it before it ends.
class PlatformMessageBoxTest : public ::testing::Test {
   protected:
    void SetUp() override { ASSERT_NE(InitPlatform(), 0) << PlatformError(); }
    void TearDown() override { ReleasePlatform(); }
};

TEST_F(PlatformMessageBoxTest, WithoutAScreenTheTextGoesToStderrAndNobodyAnswers) {
    const std::string text =
        "Soll Vantoria im Fenster-Modus ausgeführt werden?\r\rJa = Fenster-Modus\rNein = "
        "Vollbild-Modus";
    ::testing::internal::CaptureStderr();
    const int answer = ShowMessageBox("Vantoria", text, MessageButtons::YesNo);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, kAnswerNone);
    // Carriage returns are line breaks; the lines under the first are indented, empty ones left
    // out, and a last line says why no box came.
    EXPECT_EQ(printed,
              "vantoria: Soll Vantoria im Fenster-Modus ausgeführt werden?\n"
              "  Ja = Fenster-Modus\n"
              "  Nein = Vollbild-Modus\n"
              "vantoria: (no message box could be shown: no screen)\n");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("", "Maus konnte nicht initialisiert werden", MessageButtons::Ok),
              kAnswerNone);
    // rfind with position 0 can match only at the start, so this checks the first line and ignores
    // the explanation after it.
    EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind(
                  "vantoria: Maus konnte nicht initialisiert werden\n", 0),
              0u);
    ::testing::internal::CaptureStderr();
    ShowMessageBox("", "", MessageButtons::Ok);
    ShowMessageBox("", "a\r\nb", MessageButtons::Ok);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vantoria: \nvantoria: (no message box could be shown: no screen)\n"
              "vantoria: a\n  b\nvantoria: (no message box could be shown: no screen)\n");

    // Each record is the title, a bar and the text. The two calls with empty titles above are
    // recorded as well, which makes four.
    const auto boxes = SeamTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], "Vantoria|" + text) << "recorded as the game wrote it";
    EXPECT_EQ(boxes[1], "|Maus konnte nicht initialisiert werden");
    EXPECT_TRUE(SeamTakeMessageBoxes().empty()) << "taken once";
}

TEST_F(PlatformMessageBoxTest, AGivenAnswerIsReturnedWithoutShowingAnything) {
    // One setting serves both calls below, and neither prints anything.
    SeamSetMessageBoxAnswer(kAnswerYes);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("Vantoria", "Frage", MessageButtons::YesNo), kAnswerYes);
    EXPECT_EQ(ShowMessageBox("Vantoria", "Noch eine", MessageButtons::YesNo), kAnswerYes);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(SeamTakeMessageBoxes(),
              (std::vector<std::string>{"Vantoria|Frage", "Vantoria|Noch eine"}));
    // -1 withdraws the given answer, so the next call finds nobody to answer.
    SeamSetMessageBoxAnswer(-1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("Vantoria", "Frage", MessageButtons::YesNo), kAnswerNone);
    ::testing::internal::GetCapturedStderr();
}
