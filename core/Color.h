// Colour values, their three text notations and the colour arithmetic.
// Pure functions on values and texts: no Qt, no state, no allocation in the arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// A colour value laid out as 0x00BBGGRR (red in the low byte). Values with the
// top bit set (0xFF0000nn) name a system colour by its index nn.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr int kSystemColorCount = 31;  // indices 0..30

constexpr std::uint8_t GetRValue(TColor c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GetGValue(TColor c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(TColor c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return r | (g << 8) | (b << 16);
}

// Where system-colour references are resolved. The core's default is a fixed table of
// common desktop colours; the window passes a source that reads the desktop palette.
class SystemColors {
public:
    virtual ~SystemColors() = default;
    // Plain RGB colour of system colour `index`; indices outside 0..30 give black.
    virtual TColor Get(int index) const = 0;
};

// The fixed table (also used by desktop sources for indices they have no role for).
const SystemColors& DefaultSystemColors();
TColor DefaultSystemColor(int index);

// Resolves a system-colour reference (any negative value, index in the low byte);
// every other value, clNone and clDefault included, is returned unchanged.
TColor ColorToRGB(TColor c, const SystemColors& sys = DefaultSystemColors());

// Conversion failure of StrToInt; what() is "'<text>' ist kein gültiger Integerwert" (UTF-8).
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// An optional sign and decimal digits, or "$" and 1..8 hexadecimal digits (two's
// complement, so "$FFFFFFFF" is -1). Anything else, blanks included, or a decimal
// number outside the 32-bit range throws ConversionError.
std::int32_t StrToInt(std::string_view text);
// StrToInt without the exception: empty where StrToInt throws.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// Uppercase hexadecimal of value with at least `digits` digits (negative values as
// their 32-bit two's complement).
std::string IntToHex(std::int64_t value, int digits);

// "#RRGGBB" of a colour's three low bytes.
std::string ColorToHTML(TColor c);
// "#" + IntToHex(r,2) + IntToHex(g,2) + IntToHex(b,2) of three channel numbers
// (a number above 255 gives three digits, as the channel edits can hold it briefly).
std::string HTMLNotation(int r, int g, int b);
// "RGB(r,g,b)" from the three channel texts as they stand.
std::string RGBNotation(std::string_view r, std::string_view g, std::string_view b);
// Colour-constant name ("clBlack", "clBtnFace", "clNone", ...) or "$" + 8 hex digits.
std::string ColorToString(TColor c);

// Parses typed HTML text ("#RRGGBB" or "RRGGBB"); see the rules in Color.cpp. A text
// holding a '#' anywhere but at its start yields the fallback.
TColor HTMLToColor(std::string_view text, TColor fallback);
// Character code (0..255) of the last character; 0 for an empty text.
int LastCharCode(std::string_view text);
// True when the text without its '#' characters is exactly six hexadecimal digits.
bool IsValidHTMLText(std::string_view text);

// Moves each channel of the resolved colour toward white (p > 0) or black (p <= 0)
// by |p| percent (at most 100), truncating toward zero.
TColor AdjustBrightness(TColor c, int percent, const SystemColors& sys = DefaultSystemColors());

// The six contrast colours: ColorToRGB(c) XOR 0xFFFFFF, 0xFF00FF, 0x00FFFF, 0x00FF00,
// 0xFF0000, 0x0000FF, in this order.
inline constexpr std::array<TColor, 6> kComplementMasks = {0xFFFFFF, 0xFF00FF, 0x00FFFF,
                                                           0x00FF00, 0xFF0000, 0x0000FF};
std::array<TColor, 6> KomplimentaerFarben(TColor c,
                                          const SystemColors& sys = DefaultSystemColors());

// (w*a + (255-w)*b) / 256, low 8 bits.
std::uint8_t MixChannel(std::uint8_t a, std::uint8_t b, std::uint8_t w);
// Channel-wise MixChannel of the raw bytes of first and second; weight w (low 8 bits) on first.
TColor MixColors(TColor first, TColor second, int w);
// The fifteen strip colours between the left end (Shape6) and the right end (Shape22):
// element k-1 is MixColors(right, left, 16*k), k = 1..15.
std::array<TColor, 15> Gradient(TColor left, TColor right);

}  // namespace core
