// Message boxes in the page: a Ja/Nein or OK box over the canvas (page.js), Enter for Ja, Escape
// for Nein. The text also goes to the console, as on the desktop to stderr.

#include "platform/backend.h"
#include "platform/box_text.h"
#include "platform/web/page_calls.h"

int backend::ShowMessageBox(const std::string& title, const std::string& text,
                            MessageButtons buttons) {
    platform_internal::TellStderr(text);
    return PageShowBox(title.c_str(), platform_internal::WithLineBreaks(text).c_str(),
                       buttons == MessageButtons::YesNo ? 1 : 0);
}
