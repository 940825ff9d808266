/*
 * Converts colours to and from text and derives new colours from given ones. A possible
 * system-colour reference goes through ColorToRGB, which asks the SystemColors source passed in;
 * its built-in source reads a constant table. TryStrToInt does the number parsing for both
 * StrToInt and HTMLToColor, while IntToHex and AppendHex2 write the hexadecimal digits. The
 * brightness and complement functions resolve their input first, whereas the mixing and text
 * functions work on the raw bytes, so their callers must resolve references beforehand. Nothing
 * here keeps mutable state.
 */
#include "core/Color.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace core {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Value of one hexadecimal digit (either case), or -1.
constexpr int HexValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    // Valid digits give 0..15, so callers detect a bad character with a plain test for a negative
    // value.
    return -1;
}

// The position in the table is the system-colour index, so rows must stay in order. A row too few
// would compile and leave black at the end.
constexpr std::array<TColor, kSystemColorCount> kDefaultSystemColors = {
    RGB(200, 200, 200),  //  0 scroll bar
    RGB(0, 0, 0),        //  1 desktop background
    RGB(153, 180, 209),  //  2 active caption
    RGB(191, 205, 219),  //  3 inactive caption
    RGB(240, 240, 240),  //  4 menu
    RGB(255, 255, 255),  //  5 window
    RGB(100, 100, 100),  //  6 window frame
    RGB(0, 0, 0),        //  7 menu text
    RGB(0, 0, 0),        //  8 window text
    RGB(0, 0, 0),        //  9 caption text
    RGB(180, 180, 180),  // 10 active border
    RGB(244, 247, 252),  // 11 inactive border
    RGB(171, 171, 171),  // 12 application workspace
    RGB(0, 120, 215),    // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(240, 240, 240),  // 15 button face
    RGB(160, 160, 160),  // 16 button shadow
    RGB(109, 109, 109),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(0, 0, 0),        // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(105, 105, 105),  // 21 3D dark shadow
    RGB(227, 227, 227),  // 22 3D light
    RGB(0, 0, 0),        // 23 info text
    RGB(255, 255, 225),  // 24 info background
    RGB(0, 0, 0),        // 25 (no role)
    RGB(0, 102, 204),    // 26 hot light
    RGB(185, 209, 234),  // 27 gradient of the active caption
    RGB(215, 228, 242),  // 28 gradient of the inactive caption
    RGB(0, 120, 215),    // 29 menu highlight
    RGB(240, 240, 240),  // 30 menu bar
};

// Adapts the free function to the interface. It holds no data, so one shared instance serves every
// caller.
class DefaultSystemColorTable final : public SystemColors {
public:
    TColor Get(int index) const override { return DefaultSystemColor(index); }
};

struct NamedColor {
    TColor value;
    std::string_view name;
};

// The top byte makes the value negative, which is how ColorToRGB recognises a reference: index 15
// becomes 0xFF00000F.
constexpr TColor SystemColor(int index) {
    return clSystemColor | index;
}

// Searched front to back; the first row with the value gives the name.
constexpr NamedColor kColorNames[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {SystemColor(0), "clScrollBar"},
    {SystemColor(1), "clBackground"},
    {SystemColor(2), "clActiveCaption"},
    {SystemColor(3), "clInactiveCaption"},
    {SystemColor(4), "clMenu"},
    {SystemColor(5), "clWindow"},
    {SystemColor(6), "clWindowFrame"},
    {SystemColor(7), "clMenuText"},
    {SystemColor(8), "clWindowText"},
    {SystemColor(9), "clCaptionText"},
    {SystemColor(10), "clActiveBorder"},
    {SystemColor(11), "clInactiveBorder"},
    {SystemColor(12), "clAppWorkSpace"},
    {SystemColor(13), "clHighlight"},
    {SystemColor(14), "clHighlightText"},
    {SystemColor(15), "clBtnFace"},
    {SystemColor(16), "clBtnShadow"},
    {SystemColor(17), "clGrayText"},
    {SystemColor(18), "clBtnText"},
    {SystemColor(19), "clInactiveCaptionText"},
    {SystemColor(20), "clBtnHighlight"},
    {SystemColor(21), "cl3DDkShadow"},
    {SystemColor(22), "cl3DLight"},
    {SystemColor(23), "clInfoText"},
    {SystemColor(24), "clInfoBk"},
    // Index 25 has no name.
    {SystemColor(26), "clHotLight"},
    {SystemColor(27), "clGradientActiveCaption"},
    {SystemColor(28), "clGradientInactiveCaption"},
    {SystemColor(29), "clMenuHighlight"},
    {SystemColor(30), "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

// Built in a function because the exception's base class needs the finished text in its
// initializer. An empty input shows as two adjacent quotes.
std::string ConversionMessage(std::string_view text) {
    std::string message = "'";
    message.append(text).append("' ist kein gültiger Integerwert");
    return message;
}

// Writes exactly two digits and ignores bits above the low byte, unlike IntToHex, which widens for
// larger numbers.
void AppendHex2(std::string& out, int value) {
    out += kHexDigits[(value >> 4) & 0xF];
    out += kHexDigits[value & 0xF];
}

}  // namespace

// The table object is created on the first call and lives until the program ends, so the reference
// can be kept and used as a default argument.
const SystemColors& DefaultSystemColors() {
    static const DefaultSystemColorTable table;
    return table;
}

// The range check comes before the cast, because a negative index would turn into a huge unsigned
// one.
TColor DefaultSystemColor(int index) {
    if (index < 0 || index >= kSystemColorCount)
        return clBlack;
    return kDefaultSystemColors[static_cast<std::size_t>(index)];
}

// The low byte can be as large as 255, so a source must cope with indices above 30. For example
// 0xFF00000F asks for index 15, and -1 asks for index 255, which the fixed table answers with
// black.
TColor ColorToRGB(TColor c, const SystemColors& sys) {
    return c < 0 ? sys.Get(c & 0xFF) : c;
}

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(ConversionMessage(text)) {}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    if (!text.empty() && text.front() == '$') {
        const std::string_view digits = text.substr(1);
        // Eight digits fill 32 bits exactly, so the shifts below push no digit out.
        if (digits.empty() || digits.size() > 8)
            return std::nullopt;
        std::uint32_t value = 0;
        for (const char ch : digits) {
            const int digit = HexValue(ch);
            if (digit < 0)
                return std::nullopt;
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        // Reinterprets the bits as signed: "$FF00000F" gives -16777201, a system-colour reference.
        return static_cast<std::int32_t>(value);
    }

    bool negative = false;
    // Just one sign is removed. A second sign or a "$" after it fails the digit test below, so
    // "-$10" is rejected.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // The magnitude of INT32_MIN; stopping there also keeps the accumulator from overflowing.
    constexpr std::int64_t kMaxMagnitude = std::int64_t{1} << 31;
    std::int64_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + (ch - '0');
        // Tested after each digit, not by text length, so leading zeros are accepted in any
        // number.
        if (value > kMaxMagnitude)
            return std::nullopt;
    }
    // The sign is applied before the upper limit is tested, so "-2147483648" passes while
    // "2147483648" is refused.
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The condition tests for presence, not for a nonzero number, so "0" returns normally. The parser
// strips the sign from its own copy of the view, and the message therefore quotes the full input.
std::int32_t StrToInt(std::string_view text) {
    if (const auto value = TryStrToInt(text))
        return *value;
    throw ConversionError(text);
}

std::string IntToHex(std::int64_t value, int digits) {
    // Negative values are narrowed to 32 bits first, so -1 gives FFFFFFFF and not sixteen digits.
    std::uint64_t rest =
        value < 0 ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
    char reversed[16];
    int count = 0;
    // The digits come out lowest first. The loop runs at least once, so zero still yields one
    // digit; 10 with two digits wanted stores "A", then gets one "0" in front: "0A".
    do {
        reversed[count++] = kHexDigits[rest & 0xF];
        rest >>= 4;
    } while (rest != 0);
    // The clamp matters when the number is longer than requested, as a negative count would become
    // an enormous length.
    std::string out(static_cast<std::size_t>(std::max(digits - count, 0)), '0');
    while (count > 0)
        out += reversed[--count];
    return out;
}

// A system-colour reference is not resolved here: 0xFF00000F would come out as "#0F0000".
std::string ColorToHTML(TColor c) {
    std::string out = "#";
    AppendHex2(out, GetRValue(c));
    AppendHex2(out, GetGValue(c));
    AppendHex2(out, GetBValue(c));
    return out;
}

// Red 300 with green and blue 0 gives "#12C0000", seven digits, which HTMLToColor would not accept
// back.
std::string HTMLNotation(int r, int g, int b) {
    std::string out = "#";
    out.append(IntToHex(r, 2)).append(IntToHex(g, 2)).append(IntToHex(b, 2));
    return out;
}

std::string RGBNotation(std::string_view r, std::string_view g, std::string_view b) {
    std::string out = "RGB(";
    out.append(r).append(",").append(g).append(",").append(b).append(")");
    return out;
}

// Compares the unresolved value, so a reference keeps its own name even if it looks like another
// colour. The unnamed index 25 gives "$FF000019", and 0x123456 gives "$00123456".
std::string ColorToString(TColor c) {
    for (const NamedColor& row : kColorNames) {
        if (row.value == c)
            return std::string(row.name);
    }
    std::string out = "$";
    out.append(IntToHex(c, 8));
    return out;
}

// The leading '#' is optional. Any further '#' makes the text unusable, and so does a length
// other than six digits: both give the fallback. Six characters that are not all hexadecimal
// digits give black.
TColor HTMLToColor(std::string_view text, TColor fallback) {
    const std::string_view digits = !text.empty() && text.front() == '#' ? text.substr(1) : text;
    if (digits.find('#') != std::string_view::npos || digits.size() != 6)
        return fallback;

    // Each channel is read as "$" and its two digits.
    const auto channel = [digits](std::size_t at) {
        // The array has no terminating zero, hence the explicit length. After the "$" the parser
        // takes hexadecimal digits only, so a pair such as "+1" fails.
        const char hex[3] = {'$', digits[at], digits[at + 1]};
        return TryStrToInt(std::string_view(hex, 3));
    };
    const auto red = channel(0);
    const auto green = channel(2);
    const auto blue = channel(4);
    if (!red || !green || !blue)
        return clBlack;
    // The text has red first but the value has red lowest: "#FF8000" becomes 0x0080FF.
    return RGB(static_cast<std::uint8_t>(*red), static_cast<std::uint8_t>(*green),
               static_cast<std::uint8_t>(*blue));
}

// The cast keeps bytes above 127 positive where char is signed. A text ending in a UTF-8 "ü" gives
// 188, the last byte of that letter.
int LastCharCode(std::string_view text) {
    return text.empty() ? 0 : static_cast<unsigned char>(text.back());
}

// Looser than HTMLToColor about where a '#' stands: "12#3456" passes here but makes that function
// return its fallback.
bool IsValidHTMLText(std::string_view text) {
    int digits = 0;
    for (const char ch : text) {
        if (ch == '#')
            continue;
        if (HexValue(ch) < 0)
            return false;
        ++digits;
    }
    return digits == 6;
}

// Each channel covers a share of its distance to the target. With 200 and +50 percent, 55 * 50 /
// 100 truncates to 27, giving 227; with -50 percent it drops by 100 to 100. Zero percent changes
// nothing.
TColor AdjustBrightness(TColor c, int percent, const SystemColors& sys) {
    const TColor rgb = ColorToRGB(c, sys);
    const int target = percent > 0 ? 255 : 0;
    // Written so that INT_MIN needs no negation.
    const int amount = percent > 0 ? std::min(percent, 100) : (percent < -100 ? 100 : -percent);
    // C++ division truncates toward zero, as the darkening direction needs.
    const auto delta = [target, amount](int x) { return (target - x) * amount / 100; };
    // Each channel stays within 0..255, so the sum carries nothing into its neighbour.
    return rgb + delta(GetBValue(rgb)) * 65536 + delta(GetGValue(rgb)) * 256 +
           delta(GetRValue(rgb));
}

// XOR with a mask inverts the channels the mask covers and leaves the others: 0x123456 with
// 0xFFFFFF gives 0xEDCBA9.
std::array<TColor, 6> KomplimentaerFarben(TColor c, const SystemColors& sys) {
    const TColor rgb = ColorToRGB(c, sys);
    std::array<TColor, 6> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = rgb ^ kComplementMasks[i];
    return out;
}

// The products are computed as int and reach at most 65025. The weights sum to 255 but the shift
// divides by 256, so mixing a nonzero value with itself gives one less: 200 and 200 give 199.
std::uint8_t MixChannel(std::uint8_t a, std::uint8_t b, std::uint8_t w) {
    return static_cast<std::uint8_t>((w * a + (255 - w) * b) >> 8);
}

// The cast keeps the low 8 bits of the weight, so 256 would act as 0 and leave just the second
// colour.
TColor MixColors(TColor first, TColor second, int w) {
    const auto weight = static_cast<std::uint8_t>(w);
    return RGB(MixChannel(GetRValue(first), GetRValue(second), weight),
               MixChannel(GetGValue(first), GetGValue(second), weight),
               MixChannel(GetBValue(first), GetBValue(second), weight));
}

// The weight lies on the right colour and runs from 16 to 240; a sixteenth step would wrap to 0.
// From black to white the channels start at 15 and end at 239, so neither end colour is included.
std::array<TColor, 15> Gradient(TColor left, TColor right) {
    std::array<TColor, 15> out{};
    for (int k = 1; k <= 15; ++k)
        out[static_cast<std::size_t>(k - 1)] = MixColors(right, left, 16 * k);
    return out;
}

}  // namespace core
