// A message box's text laid out for stderr.

#include "platform/box_text_lines.h"

namespace platform_internal {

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
        // "\r\n" is one break; an empty line between breaks is left out anyway.
        start = end + 1;
    }
    if (first) out += '\n';
    return out;
}

}  // namespace platform_internal
