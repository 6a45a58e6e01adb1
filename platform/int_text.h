#pragma once
// Integer text conversion shared by the panel, the counters and the profile.

#include <cstdint>
#include <string>
#include <string_view>

// Plain decimal, "-" for negatives, no leading zeros or blanks.
std::string FormatInteger(std::int32_t value);

// Skips leading blanks (spaces and tabs), takes an optional "+" or "-", then "$" hexadecimal,
// "%" binary or decimal digits up to the first other character. No digits gives 0. A value beyond
// the 32-bit range saturates at INT32_MIN or INT32_MAX.
std::int32_t ParseInteger(std::string_view text);
