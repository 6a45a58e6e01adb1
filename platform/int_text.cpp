/*
 * Turns 32-bit integers into text and back; parsing is one pass from left to right that reports no
 * errors, so a caller cannot tell text without digits from a real 0.
 */
#include "platform/int_text.h"

#include <limits>

std::string FormatInteger(std::int32_t value) {
    return std::to_string(value);
}

namespace {

int DigitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    // Letters count 10 to 15 whatever the base, so this test is what ends a decimal number at "a";
    // the -1 of a non-digit passes through.
    return d < base ? d : -1;
}

bool IsBlank(char c, IntegerSyntax syntax) {
    if (c == ' ' || c == '\t') return true;
    return syntax.AnyWhiteSpace && (c == '\n' || c == '\v' || c == '\f' || c == '\r');
}

}  // namespace

std::int32_t ParseInteger(std::string_view text, IntegerSyntax syntax) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i], syntax)) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // The sign comes before the prefix: "-$1F" gives -31, but "$-1F" stops at the "-" and gives 0.
    if (syntax.RadixPrefixes && i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (syntax.RadixPrefixes && i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range: saturation, never UB.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0) break;
        magnitude = magnitude * base + d;
        // The limit is 2147483648, one above INT32_MAX, so "-2147483648" stays exact; held there,
        // the next step is at most limit * 16 + 15, well within 64 bits.
        if (magnitude > limit) magnitude = limit;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
