// The game's one way to a message box. On its own so that the tests can link a version that
// records the boxes and answers them.

#include "platform/message_box.h"

#include "platform/backend.h"

int ShowMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) {
    return backend::ShowMessageBox(title, text, buttons);
}
