// Integer text: the panel, the counters and the profile's stored numbers go through these.

#include "platform/int_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Checks FormatInteger and ParseInteger against literal expectations, then against each other.
// Formatting is plain decimal with a minus sign. Parsing reads as far as the characters fit the
// syntax, gives 0 when no digit is found, and stops at the 32-bit limits instead of wrapping. Both
// parsing tests walk a table and print the quoted text on failure.
TEST(IntText, Format) {
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(390), "390");
    EXPECT_EQ(FormatInteger(-5), "-5");
    EXPECT_EQ(FormatInteger(INT32_MIN), "-2147483648");
    EXPECT_EQ(FormatInteger(INT32_MAX), "2147483647");
}

// Reading stops at the first character that does not fit: "%102" takes the binary digits 10 and
// gives 2, and "- 5" has no digit right after its sign, so it gives 0.
TEST(IntText, Parse) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"42", 42},
        {"  42", 42},
        {"\t-17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"abc", 0},
        {"-", 0},
        {"$ff", 255},
        {"$FF", 255},
        {"-$10", -16},
        {"$", 0},
        {"%101", 5},
        {"%102", 2},
        {"007", 7},
        {"1 2", 1},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
        {"$FFFFFFFFFFFF", INT32_MAX},
        {"%11111111111111111111111111111111111", INT32_MAX},
        {"- 5", 0},
        {"\n5", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

// The two syntaxes differ only where their callers always have: blanks and radix prefixes.
TEST(IntText, SyntaxesDifferInBlanksAndPrefixes) {
    struct Case {
        const char* text;
        std::int32_t game, prefFile;
    } cases[] = {
        {"\n5", 0, 5}, {"\r\v\f 7", 0, 7}, {" \t9", 9, 9},    {"$10", 16, 0},
        {"%11", 3, 0}, {"-$10", -16, 0},   {"-12", -12, -12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInteger(c.text, kGameIntegers), c.game) << '"' << c.text << '"';
        EXPECT_EQ(ParseInteger(c.text, kPrefFileIntegers), c.prefFile) << '"' << c.text << '"';
    }
}

TEST(IntText, RoundTrip) {
    // INT32_MIN is listed because its magnitude does not fit a positive int32_t.
    for (std::int32_t v : {0, 1, -1, 255, -390, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(ParseInteger(FormatInteger(v)), v);
    }
}

}  // namespace
