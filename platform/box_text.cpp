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

// The box's text on stderr: its first line after the program's name, the others indented under
// it, empty ones left out.
void TellStderr(const std::string& text) {
    std::string out = "vantoria: ";
    bool first = true;
    std::size_t start = 0;
    const std::string lines = WithLineBreaks(text);
    while (start <= lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        if (end > start) {
            if (!first) out += "  ";
            out.append(lines, start, end - start);
            out += '\n';
            first = false;
        }
        start = end + 1;
    }
    if (first) out += '\n';
    std::fputs(out.c_str(), stderr);
}

int AnswerWithoutBox(const std::string& why) {
    std::fprintf(stderr, "vantoria: (no message box could be shown: %s)\n", why.c_str());
    return kAnswerNone;
}

}  // namespace platform_internal
