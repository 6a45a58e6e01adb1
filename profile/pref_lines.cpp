/*
 * Sorts one line of text into comment, group or key, compares names and turns Latin-1 bytes into
 * UTF-8. Parsing copies nothing, so a parsed line is valid only while the caller's buffer is.
 * PrefLineReader converts Latin-1 pieces here before cutting them into lines for PrefParseLine.
 */
#include "profile/pref_lines.h"

namespace {

char FoldLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimLeading(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

std::string_view TrimTrailing(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return text.substr(0, n);
}

}  // namespace

bool PrefNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldLetter(a[i]) != FoldLetter(b[i])) return false;
    }
    return true;
}

PrefLine PrefParseLine(std::string_view line) {
    // Done first, so an indented ';' or '[' still decides the kind.
    line = TrimLeading(line);
    PrefLine parsed;
    if (!line.empty() && line[0] == ';') {
        std::string_view text = line.substr(1);
        if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
        parsed.Kind = PrefEntryKind::Comment;
        parsed.Name = text;
    } else if (!line.empty() && line[0] == '[') {
        const std::string_view name = line.substr(1);
        parsed.Kind = PrefEntryKind::Group;
        // Text after the first ']' is dropped; without one, find gives npos and the rest of the
        // line is the name.
        parsed.Name = name.substr(0, name.find(']'));
    } else {
        // A line of blanks only lands here too: a key with an empty name and an empty value.
        const std::size_t eq = line.find('=');
        parsed.Kind = PrefEntryKind::Key;
        parsed.Name = TrimTrailing(line.substr(0, eq));
        // Without '=', eq + 1 would wrap to 0 and make the whole line the value.
        parsed.Value = eq == std::string_view::npos ? std::string_view(line.data() + line.size(), 0)
                                                    : TrimLeading(line.substr(eq + 1));
    }
    return parsed;
}

std::string_view PrefTrimmed(std::string_view text) {
    return TrimTrailing(TrimLeading(text));
}

namespace pref_detail {
void Latin1ToUtf8Into(std::string_view bytes, std::string& out) {
    out.clear();
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else {
            // Two bytes hold all of 0x80 to 0xFF: 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
}
}  // namespace pref_detail
