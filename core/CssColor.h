// CSS colours: reading any CSS Color 4 <color> that names a fixed colour into a 24-bit colour,
// and writing a 24-bit colour in the modern CSS notations with the fewest decimals that read
// back to the same colour. Pure functions: no Qt, no state, no exceptions.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/Color.h"

namespace core::css {

struct ReadResult {
    bool ok = false;
    // The colour in sRGB, 8 bits a channel (0x00BBGGRR), when ok.
    TColor color = 0;
    // The alpha of the text, 0..1 (1 when the text names none); reported, not applied.
    double alpha = 1.0;
    // The text named a colour outside sRGB that was brought into it by gamut mapping.
    bool gamutMapped = false;
    // Why the text is not a colour (German, UTF-8), when not ok, and where (byte offset).
    std::string reason;
    std::size_t position = 0;
};

// Reads a CSS colour. Leading and trailing white space and one trailing ';' are ignored.
ReadResult Read(std::string_view text);

enum class Notation { kRgb, kHsl, kHwb, kOklch };

// "rgb(51 102 204)", "hsl(220 60% 50%)", "hwb(…)", "oklch(…)" of the colour's three low bytes.
std::string Write(TColor color, Notation notation);

// The text of Write in a buffer of its own, without allocation.
struct Text {
    std::array<char, 64> chars;  // the first `size` are the text
    std::size_t size = 0;
    std::string_view view() const { return {chars.data(), size}; }
};
Text WriteText(TColor color, Notation notation);
// The numbers of the notation with exactly `decimals` decimals (0..12), whether or not they
// read back as the colour; a hue is rounded as by WriteText.
Text WriteText(TColor color, Notation notation, int decimals);

// The number of decimals Write puts after every number of the notation for this colour.
int WrittenDecimals(TColor color, Notation notation);

}  // namespace core::css
