// The tests' message boxes: every box is recorded, and a test may answer them itself; otherwise
// the layer's own box answers, which under the headless driver writes the text to stderr.

#include "platform/message_box.h"

#include "tests/seams/platform_seams.h"

namespace {
std::vector<std::string> shown;
int givenAnswer = -1;
}  // namespace

int ShowMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) {
    shown.push_back(title + "|" + text);
    if (givenAnswer != -1) return givenAnswer;
    return SeamShowSystemMessageBox(title, text, static_cast<int>(buttons));
}

std::vector<std::string> SeamTakeMessageBoxes() {
    std::vector<std::string> boxes;
    boxes.swap(shown);
    return boxes;
}

void SeamSetMessageBoxAnswer(int answer) {
    givenAnswer = answer;
}
