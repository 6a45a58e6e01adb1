// Message boxes in the page: a Ja/Nein or OK box over the canvas (page.js), Enter for Ja, Escape
// for Nein. The text also goes to the console, as on the desktop to stderr.

#include <cstdio>

#include "platform/backend.h"
#include "platform/web/page_calls.h"

int backend::ShowMessageBox(const std::string& title, const std::string& text,
                            MessageButtons buttons) {
    std::string shown = text;
    for (char& c : shown) {
        if (c == '\r') c = '\n';
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), shown.c_str());
    return PageShowBox(title.c_str(), shown.c_str(), buttons == MessageButtons::YesNo ? 1 : 0);
}
