// Modal message boxes through SDL, with stderr where no box can be shown or nobody may be there
// to answer one.

#include "platform/message_box.h"

#include <cstdio>
#include <cstring>

#include "platform/platform_state.h"

using namespace platform_internal;

namespace {

// The game writes line breaks as carriage returns.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The headless drivers have no screen to show a box on; SDL would otherwise reach for any X
// display it can find and block a headless run on a box nobody sees.
bool HeadlessVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver != nullptr &&
           (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

int AnswerWithoutBox(const std::string& title, const std::string& text, MessageButtons buttons) {
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), WithLineBreaks(text).c_str());
    return buttons == MessageButtons::YesNo ? kAnswerNo : kAnswerOk;
}

}  // namespace

int ShowMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) {
    State& s = S();
    s.messageBoxes.push_back(title + "|" + text);
    if (s.messageBoxAnswer != -1) return s.messageBoxAnswer;
    // After a quit signal nobody may be left to answer: the session may be closing.
    if (HeadlessVideo() || QuitSignalArrived() != 0) return AnswerWithoutBox(title, text, buttons);

    const std::string shown = WithLineBreaks(text);
    SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerYes, "Ja"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerNo, "Nein"},
    };
    SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         kAnswerOk, "OK"},
    };
    SDL_MessageBoxData data{};
    data.flags =
        (buttons == MessageButtons::YesNo ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_WARNING) |
        SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = nullptr;
    data.title = title.c_str();
    data.message = shown.c_str();
    data.buttons = buttons == MessageButtons::YesNo ? yesNo : ok;
    data.numbuttons = buttons == MessageButtons::YesNo ? 2 : 1;
    int pressed = -1;
    // SDL shows the box from a process of its own under X11; it must not outlive the game, and a
    // quit signal ends it.
    BoxProcessDue(true);
    const int shownOk = SDL_ShowMessageBox(&data, &pressed);
    BoxProcessDue(false);
    if (QuitSignalArrived() != 0) return buttons == MessageButtons::YesNo ? kAnswerNo : kAnswerOk;
    if (shownOk != 0) return AnswerWithoutBox(title, text, buttons);
    // Closing the box without a button is "any other answer".
    if (buttons == MessageButtons::YesNo) return pressed == kAnswerYes ? kAnswerYes : kAnswerNo;
    return kAnswerOk;
}
