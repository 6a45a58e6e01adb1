#pragma once
// An element's kind as its key: a catalogue kind's key, or whatever text a hand-edited profile
// gave it. Held as a number into one table of the texts seen, so that an element stays a few
// 32-bit fields however long its text; the table starts with the empty text and every catalogue
// key, and grows only by the unknown texts a profile brings.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

struct KindText {
    std::uint32_t Index = 0;  // into the table; 0 is the empty text

    KindText() = default;
    KindText(std::string_view text);  // NOLINT: a text is a kind text
    KindText(const std::string& text) : KindText(std::string_view(text)) {}
    KindText(const char* text) : KindText(std::string_view(text)) {}

    const std::string& str() const;
    operator std::string_view() const { return str(); }  // NOLINT
    bool operator==(const KindText&) const = default;
    friend bool operator==(const KindText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const KindText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const KindText& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const KindText& t) { return out << t.str(); }
};

// Drops the texts no catalogue kind has; only while no element holds one (the board emptied).
void ForgetUnknownKindTexts();
