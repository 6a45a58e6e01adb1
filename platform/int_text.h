#pragma once
// Integer text conversion shared by the panel, the counters and the profile.

#include <cstdint>
#include <string>
#include <string_view>

// Plain decimal, "-" for negatives, no leading zeros or blanks.
std::string FormatInteger(std::int32_t value);

// What integer text may look like besides an optional sign and digits.
struct IntegerSyntax {
    bool AnyWhiteSpace;  // leading blanks are any C white space, not only spaces and tabs
    bool RadixPrefixes;  // "$" before hexadecimal and "%" before binary digits
};
// The game's own numbers (the found counter, the last id): spaces and tabs, "$" and "%".
inline constexpr IntegerSyntax kGameIntegers{false, true};
// Values read through the preference file: any white space, decimal digits only.
inline constexpr IntegerSyntax kPrefFileIntegers{true, false};

// Skips leading blanks, takes an optional "+" or "-", then digits (after a radix prefix where the
// syntax allows one) up to the first other character. No digits gives 0. A value beyond the
// 32-bit range saturates at INT32_MIN or INT32_MAX.
std::int32_t ParseInteger(std::string_view text, IntegerSyntax syntax = kGameIntegers);
