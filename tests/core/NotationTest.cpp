// The three notations of a colour, the hexadecimal helper and StrToInt.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Color.h"
#include "tests/core/CaseName.h"

namespace core {
namespace {

// The value is 64 bits wide so that one table can hold negative numbers and numbers beyond 32
// bits.
struct HexCase {
    const char* name;
    std::int64_t value;
    int digits;
    std::string_view expected;
};

class IntToHexTest : public testing::TestWithParam<HexCase> {};

// The digit count is a minimum width and never cuts a longer number.
TEST_P(IntToHexTest, GivesUppercaseDigitsPaddedToWidth) {
    const HexCase& row = GetParam();
    EXPECT_EQ(IntToHex(row.value, row.digits), row.expected);
}

// Negative values are written as their 32-bit two's complement, so -1 gives eight F digits rather
// than sixteen. A positive value isn't cut to 32 bits: 0x123456789 keeps its nine digits although
// eight were asked for. Zero at width 0 still prints "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, IntToHexTest,
    testing::Values(HexCase{"ZeroPadded", 0, 2, "00"}, HexCase{"OneDigitPadded", 10, 2, "0A"},
                    HexCase{"Uppercase", 0xABCDEF, 6, "ABCDEF"},
                    HexCase{"WiderThanAsked", 0x100, 2, "100"},
                    HexCase{"ZeroWidthStillOneDigit", 0, 0, "0"},
                    HexCase{"MinusOneAsThirtyTwoBits", -1, 2, "FFFFFFFF"},
                    HexCase{"MinusTwoPadded", -2, 8, "FFFFFFFE"},
                    HexCase{"Int32Min", INT32_MIN, 8, "80000000"},
                    HexCase{"PositiveBeyondThirtyTwoBits", 0x123456789, 8, "123456789"}),
    CaseName{});

struct HtmlCase {
    const char* name;
    TColor color;
    std::string_view expected;
};

class ColorToHTMLTest : public testing::TestWithParam<HtmlCase> {};

// This is the inverse of the channel order in a TColor: the lowest byte is written first.
TEST_P(ColorToHTMLTest, WritesRedGreenBlue) {
    const HtmlCase& row = GetParam();
    EXPECT_EQ(ColorToHTML(row.color), row.expected);
}

// For 0x00FF8000 the low byte 00 is red, 80 is green and FF is blue, giving "#0080FF". The top
// byte is ignored and nothing is looked up, so the system reference 0xFF000005 is written as red
// 05. clNone reads as white because its three low bytes are all FF.
INSTANTIATE_TEST_SUITE_P(Cases, ColorToHTMLTest,
                         testing::Values(HtmlCase{"Black", 0x000000, "#000000"},
                                         HtmlCase{"RedIsFirst", 0x0000FF, "#FF0000"},
                                         HtmlCase{"BlueIsLast", 0xFF0000, "#0000FF"},
                                         HtmlCase{"ChannelOrder", 0x00FF8000, "#0080FF"},
                                         HtmlCase{"UppercaseDigits", 0x00EFCDAB, "#ABCDEF"},
                                         HtmlCase{"LeadingZeroPerChannel", 0x00010203, "#030201"},
                                         HtmlCase{"SystemReferenceUsesLowBytes",
                                                  static_cast<TColor>(0xFF000005), "#050000"},
                                         HtmlCase{"NoneReadsAsWhite", clNone, "#FFFFFF"}),
                         CaseName{});

// Channels are ints, not bytes, so that rows can go above 255.
struct ChannelsCase {
    const char* name;
    int r, g, b;
    std::string_view expected;
};

class HTMLNotationTest : public testing::TestWithParam<ChannelsCase> {};

TEST_P(HTMLNotationTest, JoinsTwoDigitChannels) {
    const ChannelsCase& row = GetParam();
    EXPECT_EQ(HTMLNotation(row.r, row.g, row.b), row.expected);
}

// Each channel is padded to two digits but not clamped. 256 is hex 100, so the text becomes 100,
// 00, 0A with seven digits, and 999 is hex 3E7, which lands in the middle of "#003E700". Callers
// that need a proper six-digit notation must keep each channel within 0 to 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTMLNotationTest,
    testing::Values(ChannelsCase{"Black", 0, 0, 0, "#000000"},
                    ChannelsCase{"ChannelOrder", 0, 128, 255, "#0080FF"},
                    ChannelsCase{"SmallValuesPadded", 10, 11, 12, "#0A0B0C"},
                    ChannelsCase{"AboveByteGivesThreeDigits", 256, 0, 10, "#100000A"},
                    ChannelsCase{"ThreeDigitEditMaximum", 0, 999, 0, "#003E700"}),
    CaseName{});

// The channels are passed as texts and never converted to numbers, so an empty one leaves a gap
// between the commas and "007" keeps its zeros.
TEST(RGBNotationTest, JoinsTextsAsTheyStand) {
    EXPECT_EQ(RGBNotation("0", "0", "0"), "RGB(0,0,0)");
    EXPECT_EQ(RGBNotation("255", "128", "7"), "RGB(255,128,7)");
    EXPECT_EQ(RGBNotation("12", "", "007"), "RGB(12,,007)");
}

struct NameCase {
    const char* name;
    TColor color;
    std::string_view expected;
};

class ColorToStringTest : public testing::TestWithParam<NameCase> {};

// A name is given only when the whole 32-bit value matches a constant. Otherwise the result is '$'
// and eight hex digits, a form that StrToInt reads back, negative values included.
TEST_P(ColorToStringTest, GivesConstantNameOrSignedHex) {
    const NameCase& row = GetParam();
    EXPECT_EQ(ColorToString(row.color), row.expected);
}

// The literals are in blue, green, red order, which is easy to misread: 0x000080 is the dark red
// clMaroon and 0x800000 the dark blue clNavy.
INSTANTIATE_TEST_SUITE_P(
    PlainColors, ColorToStringTest,
    testing::Values(
        NameCase{"Black", 0x000000, "clBlack"}, NameCase{"Maroon", 0x000080, "clMaroon"},
        NameCase{"Green", 0x008000, "clGreen"}, NameCase{"Olive", 0x008080, "clOlive"},
        NameCase{"Navy", 0x800000, "clNavy"}, NameCase{"Purple", 0x800080, "clPurple"},
        NameCase{"Teal", 0x808000, "clTeal"}, NameCase{"Gray", 0x808080, "clGray"},
        NameCase{"Silver", 0xC0C0C0, "clSilver"}, NameCase{"Red", 0x0000FF, "clRed"},
        NameCase{"Lime", 0x00FF00, "clLime"}, NameCase{"Yellow", 0x00FFFF, "clYellow"},
        NameCase{"Blue", 0xFF0000, "clBlue"}, NameCase{"Fuchsia", 0xFF00FF, "clFuchsia"},
        NameCase{"Aqua", 0xFFFF00, "clAqua"}, NameCase{"White", 0xFFFFFF, "clWhite"},
        NameCase{"MoneyGreen", 0xC0DCC0, "clMoneyGreen"},
        NameCase{"SkyBlue", 0xF0CAA6, "clSkyBlue"}, NameCase{"Cream", 0xF0FBFF, "clCream"},
        NameCase{"MedGray", 0xA4A0A0, "clMedGray"}),
    CaseName{});

// These values lie close to named ones. 0xFF000019 is index 25, the gap in the system names, and
// 0xFF00001F is index 31, one past the last. 0x80000005 is negative and has the low byte of
// clWindow, but its top byte isn't FF, so it gets no name. Negative values print as unsigned bits,
// which makes -1 "$FFFFFFFF".
INSTANTIATE_TEST_SUITE_P(
    Unnamed, ColorToStringTest,
    testing::Values(
        NameCase{"PlainHasEightDigits", 0x123456, "$00123456"},
        NameCase{"UppercaseDigits", 0xABCDEF, "$00ABCDEF"},
        NameCase{"NearWhite", 0xFEFEFE, "$00FEFEFE"}, NameCase{"NearNone", 0x1FFFFFFE, "$1FFFFFFE"},
        NameCase{"HighByteNotSystem", 0x01000000, "$01000000"},
        NameCase{"SystemIndex25Unnamed", static_cast<TColor>(0xFF000019), "$FF000019"},
        NameCase{"SystemIndexBeyondTable", static_cast<TColor>(0xFF00001F), "$FF00001F"},
        NameCase{"OtherNegativeIsNotAName", static_cast<TColor>(0x80000005), "$80000005"},
        NameCase{"MinusOne", -1, "$FFFFFFFF"}, NameCase{"Int32Min", INT32_MIN, "$80000000"}),
    CaseName{});

// Neither value is a system reference or a plain 24-bit colour, yet both have names of their own.
INSTANTIATE_TEST_SUITE_P(Special, ColorToStringTest,
                         testing::Values(NameCase{"None", clNone, "clNone"},
                                         NameCase{"Default", clDefault, "clDefault"}),
                         CaseName{});

// The names of system colours 0..30 in index order; index 25 has none.
TEST(ColorToStringSystemTest, NamesSystemColoursByIndex) {
    // The position in this array is the system index, so entries can't be reordered. Too many
    // entries wouldn't compile, but a missing one would leave an empty view at the end and fail
    // there. Entry 25 holds the hex text expected for the unnamed index.
    constexpr std::string_view kNames[kSystemColorCount] = {"clScrollBar",
                                                            "clBackground",
                                                            "clActiveCaption",
                                                            "clInactiveCaption",
                                                            "clMenu",
                                                            "clWindow",
                                                            "clWindowFrame",
                                                            "clMenuText",
                                                            "clWindowText",
                                                            "clCaptionText",
                                                            "clActiveBorder",
                                                            "clInactiveBorder",
                                                            "clAppWorkSpace",
                                                            "clHighlight",
                                                            "clHighlightText",
                                                            "clBtnFace",
                                                            "clBtnShadow",
                                                            "clGrayText",
                                                            "clBtnText",
                                                            "clInactiveCaptionText",
                                                            "clBtnHighlight",
                                                            "cl3DDkShadow",
                                                            "cl3DLight",
                                                            "clInfoText",
                                                            "clInfoBk",
                                                            "$FF000019",
                                                            "clHotLight",
                                                            "clGradientActiveCaption",
                                                            "clGradientInactiveCaption",
                                                            "clMenuHighlight",
                                                            "clMenuBar"};
    // OR puts the index into the low byte of the reference, for example 0xFF000005 for clWindow.
    // EXPECT lets the loop go on, so one run reports each wrong index.
    for (int index = 0; index < kSystemColorCount; ++index) {
        EXPECT_EQ(ColorToString(clSystemColor | index), kNames[index]) << "index " << index;
    }
}

struct IntCase {
    const char* name;
    std::string_view text;
    std::int32_t expected;
};

class StrToIntTest : public testing::TestWithParam<IntCase> {};

// Decimal text may carry a sign. Text after '$' is read as a 32-bit pattern and not as a
// magnitude.
TEST_P(StrToIntTest, ReadsDecimalAndDollarHex) {
    const IntCase& row = GetParam();
    EXPECT_EQ(StrToInt(row.text), row.expected);
}

// "$FFFFFFFF" is therefore -1 and "$80000000" is INT32_MIN, though both exceed INT32_MAX as plain
// numbers. In decimal the range test looks at the value and not the length, so a long run of
// leading zeros before 1 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntTest,
    testing::Values(
        IntCase{"Zero", "0", 0}, IntCase{"Decimal", "255", 255}, IntCase{"LeadingZeros", "007", 7},
        IntCase{"Plus", "+12", 12}, IntCase{"Minus", "-12", -12}, IntCase{"MinusZero", "-0", 0},
        IntCase{"Int32Max", "2147483647", INT32_MAX}, IntCase{"Int32Min", "-2147483648", INT32_MIN},
        IntCase{"ManyLeadingZeros", "000000000000000000001", 1}, IntCase{"HexUpper", "$FF", 255},
        IntCase{"HexLower", "$ab", 0xAB}, IntCase{"HexMixedCase", "$aB", 0xAB},
        IntCase{"HexOneDigit", "$0", 0}, IntCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
        IntCase{"HexTopBit", "$80000000", INT32_MIN},
        IntCase{"HexEightDigitsLeadingZeros", "$0000007F", 127}),
    CaseName{});

// No expected result is stored because the error message is built from the text itself.
struct BadIntCase {
    const char* name;
    std::string_view text;
};

class StrToIntRejectTest : public testing::TestWithParam<BadIntCase> {};

TEST_P(StrToIntRejectTest, ThrowsNamingTheText) {
    const BadIntCase& row = GetParam();
    try {
        // The result is dropped on purpose, since only the exception matters. If the call returns,
        // FAIL records the failure and leaves the test. An exception of another type isn't caught
        // here and GoogleTest reports it as a failure.
        StrToInt(row.text);
        FAIL() << "no exception for '" << row.text << "'";
    } catch (const ConversionError& e) {
        // The whole message is compared, quotes included. The two escapes are the UTF-8 bytes of
        // the u with umlaut. A hex escape takes in all hex digits that follow it, so the second
        // one ends properly only because 'l' isn't one.
        EXPECT_EQ(std::string(e.what()),
                  "'" + std::string(row.text) + "' ist kein g\xC3\xBCltiger Integerwert");
    }
}

// Blanks are not trimmed, and a sign can't be combined with '$' in either order. "$000000001" is
// worth only 1 but is refused for its nine digits, unlike decimal text with leading zeros. The two
// range rows lie exactly one outside the int32 limits, and the much longer number checks that
// overflow while reading is noticed as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntRejectTest,
    testing::Values(BadIntCase{"Empty", ""}, BadIntCase{"Blank", " "},
                    BadIntCase{"LeadingBlank", " 1"}, BadIntCase{"TrailingBlank", "1 "},
                    BadIntCase{"InnerBlank", "1 2"}, BadIntCase{"Letters", "abc"},
                    BadIntCase{"TrailingLetter", "12a"}, BadIntCase{"LonePlus", "+"},
                    BadIntCase{"LoneMinus", "-"}, BadIntCase{"TwoSigns", "+-1"},
                    BadIntCase{"CStyleHex", "0x10"}, BadIntCase{"LoneDollar", "$"},
                    BadIntCase{"DollarNonHex", "$G"}, BadIntCase{"DollarSigned", "$-1"},
                    BadIntCase{"SignedDollar", "-$1"}, BadIntCase{"DollarBlank", "$ 1"},
                    BadIntCase{"NineHexDigits", "$000000001"},
                    BadIntCase{"AboveInt32Max", "2147483648"},
                    BadIntCase{"BelowInt32Min", "-2147483649"},
                    BadIntCase{"FarBeyondRange", "99999999999999999999999"},
                    BadIntCase{"Decimal", "1.5"}, BadIntCase{"NonAscii", "\xC3\xBC"}),
    CaseName{});

}  // namespace
}  // namespace core
