// The message box itself: SDL's, its text on stderr too, where the player who cannot see a box (or
// never could) still finds it.

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/box_text.h"
#include "platform/message_box.h"
#include "platform/sdl/platform_state.h"

using namespace platform_internal;

namespace {

// The headless drivers have no screen to show a box on; SDL would otherwise reach for any X
// display it can find and block a headless run on a box nobody sees.
bool HeadlessVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver != nullptr &&
           (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

void RestoreEnv(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// Whether the locale named (empty: as the environment names it, category by category) exists
// and has a UTF-8 character type.
bool Utf8Locale(const char* name) {
    locale_t l = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (l == static_cast<locale_t>(0)) return false;
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, l), "UTF-8") == 0;
    freelocale(l);
    return utf8;
}

// SDL's X11 box takes its locale from the environment (setlocale(LC_ALL, "") in the process it
// forks) and draws with Xlib's locale-dependent text functions: in the POSIX locale, or where the
// environment names a locale that is not installed, the German text stops at its first umlaut.
// For as long as the box is shown, LC_ALL then names a UTF-8 locale; the game's own locale is
// never touched, and an environment that already works is left as it is.
class Utf8BoxEnvironment {
   public:
    Utf8BoxEnvironment() {
        if (Utf8Locale("") || !Utf8Locale(kUtf8)) return;
        changed_ = true;
        setenv("LC_ALL", kUtf8, 1);
    }
    ~Utf8BoxEnvironment() {
        if (changed_) RestoreEnv("LC_ALL", all_);
    }
    Utf8BoxEnvironment(const Utf8BoxEnvironment&) = delete;
    Utf8BoxEnvironment& operator=(const Utf8BoxEnvironment&) = delete;

   private:
    static constexpr const char* kUtf8 = "C.UTF-8";
    std::optional<std::string> all_ = Env("LC_ALL");
    bool changed_ = false;
};

}  // namespace

int backend::ShowMessageBox(const std::string& title, const std::string& text,
                            MessageButtons buttons) {
    TellStderr(text);
    if (HeadlessVideo()) return AnswerWithoutBox("no screen");
    // After a quit signal nobody may be left to answer: the session may be closing.
    if (QuitSignalNumber() != 0) return AnswerWithoutBox("the game is ending");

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
    int shownOk = -1;
    {
        Utf8BoxEnvironment utf8;
        // SDL shows the box from a process of its own under X11; it must not outlive the game,
        // and a quit signal ends it.
        BoxProcessDue(true);
        shownOk = SDL_ShowMessageBox(&data, &pressed);
        BoxProcessDue(false);
    }
    if (QuitSignalNumber() != 0) return kAnswerNone;
    if (shownOk != 0) return AnswerWithoutBox(SDL_GetError());
    // Closing the box without a button is "any other answer".
    if (buttons == MessageButtons::YesNo) return pressed == kAnswerYes ? kAnswerYes : kAnswerNo;
    return kAnswerOk;
}
