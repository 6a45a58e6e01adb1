// The message box's text as every backend tells it on stderr.

#include "platform/box_text.h"

#include <cstdio>

#include "platform/message_box.h"

namespace platform_internal {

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

std::string BoxTextForStderr(const std::string& text) {
    std::string out = "vantoria: ";
    bool first = true;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            if (!first) out += "  ";
            out.append(text, start, end - start);
            out += '\n';
            first = false;
        }
        // "\r\n" is one break; the empty line between its two halves is left out anyway.
        start = end + 1;
    }
    if (first) out += '\n';
    return out;
}

void TellStderr(const std::string& text) {
    std::fputs(BoxTextForStderr(text).c_str(), stderr);
}

int AnswerWithoutBox(const std::string& why) {
    std::fprintf(stderr, "vantoria: (no message box could be shown: %s)\n", why.c_str());
    return kAnswerNone;
}

}  // namespace platform_internal
