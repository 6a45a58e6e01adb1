#pragma once
// Text on the screen canvas in the fonts the screens use.

#include <string_view>

#include "platform/display.h"

inline constexpr int kLabelFont = 4;    // Arial 8 pt regular
inline constexpr int kCounterFont = 5;  // Arial 8 pt bold
inline constexpr int kTitleFont = 7;    // Arial 9 pt bold
inline constexpr int kSignFont = 12;    // Arial 12 pt regular

inline constexpr Colour kWhite = 0xFFFFFF;

// Text whose left edge is centreX minus half its measured width (integer halves).
void DrawCentredText(int font, std::string_view text, int centreX, int top, Colour colour);
