// Message boxes in the page: a Ja/Nein or OK box over the canvas (page.js), Enter for Ja, Escape
// for Nein. The text also goes to the console, as on the desktop to stderr.

#include <cstdio>

#include "platform/web/page_calls.h"
#include "platform/web/web_state.h"

namespace platform_internal {

int ShowSystemMessageBox(const std::string& title, const std::string& text,
                         MessageButtons buttons) {
    std::string shown = text;
    for (char& c : shown) {
        if (c == '\r') c = '\n';
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), shown.c_str());
    return PageShowBox(title.c_str(), shown.c_str(), buttons == MessageButtons::YesNo ? 1 : 0);
}

}  // namespace platform_internal
