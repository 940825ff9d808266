// Contrast between two colours as the Web Content Accessibility Guidelines 2.x define it,
// and its German wording. Pure functions on plain RGB colour values (resolve system colours
// first).
#pragma once

#include <string>
#include <string_view>

#include "core/Color.h"

namespace core {

// Relative luminance of the sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(TColor rgb);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter colour's luminance: 1 to 21, symmetric.
double ContrastRatio(TColor a, TColor b);

enum class TextSize { Normal, Large };
enum class ContrastLevel { Insufficient, AA, AAA };
// AA needs 4.5 for normal and 3 for large text, AAA 7 and 4.5; the ratio is not rounded.
ContrastLevel LevelOf(double ratio, TextSize size);

// "4,6:1": one decimal with a decimal comma, ",0" left out ("21:1"). Rounded to the nearest
// tenth, except where that would reach a threshold the ratio misses: 4.48 is "4,4:1".
std::string FormatContrastRatio(double ratio);
// "AA erfüllt", "AAA erfüllt" or "nicht ausreichend" (UTF-8).
std::string_view VerdictText(ContrastLevel level);
// Three lines: the ratio of `colour` against the current colour, the verdicts for normal and
// for large text (UTF-8).
std::string ContrastHint(TColor colour, TColor current);

}  // namespace core
