#pragma once
// The lines of a preference file: what one line holds, names compared as the file compares them,
// and a file's bytes cut into lines as they arrive from the disk.

#include <cstdint>
#include <string>
#include <string_view>

enum class PrefEntryKind : std::uint8_t { Group, Comment, Key };

// Names match when they are equal after folding A-Z to a-z; every other byte compares exactly.
bool PrefNamesEqual(std::string_view a, std::string_view b);

// One line of a preference file as a document reads it: its kind and its texts, views into the
// line. A key's value has its leading blanks dropped and keeps its trailing ones.
struct PrefLine {
    PrefEntryKind Kind = PrefEntryKind::Key;
    std::string_view Name;  // group name, comment text or key name
    std::string_view Value;
};

// Parses one line, given without its line break and never empty.
PrefLine PrefParseLine(std::string_view line);

// Spaces and tabs at both ends removed, as reads return values.
std::string_view PrefTrimmed(std::string_view text);

// A file's bytes cut into lines as they arrive, piece by piece, with no more than the line being
// read held, as UTF-8: a leading byte-order mark means UTF-8, anything else is read as ISO 8859-1.
// Any byte, NUL included, is an ordinary character; lines have no length limit.
class PrefLineReader {
   public:
    // Hands every line completed by these bytes to take, as a PrefLine.
    template <typename Take>
    void Feed(std::string_view bytes, Take&& take);
    // The end of the file: hands over its last line.
    template <typename Take>
    void Finish(Take&& take);

   private:
    enum class Encoding { Undecided, Utf8, Latin1 };
    template <typename Take>
    void Split(std::string_view text, Take& take);
    Encoding encoding_ = Encoding::Undecided;
    std::string head_;    // the first bytes, until the byte-order mark can be told
    std::string carry_;   // the start of a line whose end has not arrived
    std::string latin1_;  // a Latin-1 piece as UTF-8
};

// ---- PrefLineReader ----

namespace pref_detail {
void Latin1ToUtf8Into(std::string_view bytes, std::string& out);
}

template <typename Take>
void PrefLineReader::Feed(std::string_view bytes, Take&& take) {
    if (encoding_ == Encoding::Undecided) {
        head_.append(bytes);
        if (head_.size() < 3) return;
        const std::string head = std::move(head_);
        head_.clear();
        const bool bom = head.compare(0, 3, "\xEF\xBB\xBF") == 0;
        encoding_ = bom ? Encoding::Utf8 : Encoding::Latin1;
        Feed(std::string_view(head).substr(bom ? 3 : 0), take);
        return;
    }
    if (encoding_ == Encoding::Latin1) {
        pref_detail::Latin1ToUtf8Into(bytes, latin1_);
        Split(latin1_, take);
    } else {
        Split(bytes, take);
    }
}

template <typename Take>
void PrefLineReader::Finish(Take&& take) {
    if (encoding_ == Encoding::Undecided) {
        // Shorter than a byte-order mark: Latin-1.
        encoding_ = Encoding::Latin1;
        const std::string head = std::move(head_);
        head_.clear();
        Feed(head, take);
    }
    if (!carry_.empty()) take(PrefParseLine(carry_));
    carry_.clear();
}

template <typename Take>
void PrefLineReader::Split(std::string_view text, Take& take) {
    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    std::size_t pos = 0;
    const std::size_t size = text.size();
    if (!carry_.empty()) {
        std::size_t end = 0;
        while (end < size && !isBreak(text[end])) ++end;
        carry_.append(text.substr(0, end));
        if (end == size) return;
        take(PrefParseLine(carry_));
        carry_.clear();
        pos = end;
    }
    for (;;) {
        while (pos < size && isBreak(text[pos])) ++pos;
        if (pos == size) return;
        std::size_t end = pos;
        while (end < size && !isBreak(text[end])) ++end;
        if (end == size) {
            carry_.assign(text.substr(pos));
            return;
        }
        take(PrefParseLine(text.substr(pos, end - pos)));
        pos = end;
    }
}
