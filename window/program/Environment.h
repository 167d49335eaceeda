#pragma once
// The environment variables through which Qt would size the game's window:
// QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI. A value no screen
// can show, or one that Qt would read otherwise than the game does (a hex
// number, an exponent, "inf"), is dropped before Qt reads it, with one
// warning on standard error, and the game runs at its own size.

#include <string>
#include <string_view>

namespace tipsu {

inline constexpr double SmallestScaleFactor = 1;
inline constexpr double LargestScaleFactor = 8;
inline constexpr int SmallestFontDpi = 48;
inline constexpr int LargestFontDpi = 480;

// A plain decimal number ("2", "1.5", "1.25") from 1 to 8, nothing around it:
// below 1 the window's controls no longer fit what Qt draws.
bool UsableScaleFactor(std::string_view text);
// A plain whole number from 48 to 480 with no leading zero (Qt would read
// "0100" as octal).
bool UsableFontDpi(std::string_view text);
// The list of factors "f1;f2" or "NAME=f1;NAME2=f2" with every value that is
// not a usable factor replaced by 1, so that each screen keeps its place.
std::string UsableScreenScaleFactors(std::string_view text);

// Applies the three checks to the process's environment.
void DropUnusableScaling();

}  // namespace tipsu
