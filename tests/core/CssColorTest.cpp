// Reading and writing CSS colours: cases from the CSS colour texts and the browsers' parsing
// tests, the reasons for text that is not a colour, and the round trip of every colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/CssColor.h"
#include "tests/core/CaseName.h"

namespace core::css {
namespace {

// Turns the usual 0xRRGGBB spelling of the tables into a TColor, whose red is in the low byte:
// 0x3366CC becomes 0xCC6633. The casts keep the lowest eight bits, which the green step needs
// because 0x3366CC >> 8 is still 0x3366.
TColor Hex(std::uint32_t rrggbb) {
    return RGB(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
               static_cast<std::uint8_t>(rrggbb));
}

// A row gives only what differs from an opaque colour inside sRGB, since the last two fields have
// defaults. A mapped colour has to spell out its alpha as well, because the fields are filled in
// order.
struct ColorCase {
    const char* name;
    // The view points into a string literal, which lives as long as the program, so rows can be
    // copied freely.
    std::string_view text;
    std::uint32_t rgb;  // 0xRRGGBB
    // Alpha is a fraction and is not rounded to a byte or to a decimal: #3366CC80 expects 128 /
    // 255, about 0.502, while "50%" expects 0.5.
    double alpha = 1.0;
    // True where the colour lies outside sRGB and had to be moved into it, as with
    // color(display-p3 1 0 0). The result then differs from a plain conversion, which is why the
    // reader reports it.
    bool mapped = false;
};

class ReadColorTest : public testing::TestWithParam<ColorCase> {};

// Checks each part of a successful result, including the two that are easily forgotten: the
// mapping flag must be false for colours that fit, and the reason must stay empty.
TEST_P(ReadColorTest, GivesTheColourAndAlpha) {
    const ColorCase& row = GetParam();
    const ReadResult r = Read(row.text);
    // A failed read ends the row here, since its colour and alpha would only add misleading
    // failures. The message carries the reader's own reason and position.
    ASSERT_TRUE(r.ok) << row.text << ": " << r.reason << " at " << r.position;
    // Both sides are compared as HTML texts so that a failure shows #RRGGBB instead of a decimal
    // number with red and blue swapped.
    EXPECT_EQ(ColorToHTML(r.color), ColorToHTML(Hex(row.rgb))) << row.text;
    EXPECT_NEAR(r.alpha, row.alpha, 1e-9) << row.text;
    EXPECT_EQ(r.gamutMapped, row.mapped) << row.text;
    EXPECT_TRUE(r.reason.empty());
}

// Besides the names themselves, these rows fix what may surround a colour: white space, comments,
// and one semicolon at the end. A comment that is still open when the text ends counts as closed.
INSTANTIATE_TEST_SUITE_P(
    Named, ReadColorTest,
    testing::Values(ColorCase{"RebeccaPurple", "rebeccapurple", 0x663399},
                    ColorCase{"AnyCase", "ReBeCcAPurPle", 0x663399},
                    ColorCase{"First", "aliceblue", 0xF0F8FF},
                    ColorCase{"Last", "yellowgreen", 0x9ACD32},
                    ColorCase{"GreySpelling", "lightslategrey", 0x778899},
                    ColorCase{"Transparent", "transparent", 0x000000, 0.0},
                    ColorCase{"WhiteSpaceAndSemicolon", " \t\nred ;\n", 0xFF0000},
                    ColorCase{"CommentsAround", "/* a */ lime /* b */;", 0x00FF00},
                    ColorCase{"CommentLeftOpenAtEnd", "navy /* to the end", 0x000080}),
    CaseName{});

// Short forms double each digit, so #36c8 means #3366cc88 and its alpha is 0x88 / 255. The fourth
// or eighth digit place belongs to alpha, which comes last and not first.
INSTANTIATE_TEST_SUITE_P(Hex, ReadColorTest,
                         testing::Values(ColorCase{"Three", "#36c", 0x3366CC},
                                         ColorCase{"Four", "#36c8", 0x3366CC, 0x88 / 255.0},
                                         ColorCase{"Six", "#3366CC", 0x3366CC},
                                         ColorCase{"EightOpaque", "#3366ccff", 0x3366CC},
                                         ColorCase{"EightHalf", "#3366CC80", 0x3366CC, 128 / 255.0},
                                         ColorCase{"MixedCase", "#aBcDeF", 0xABCDEF}),
                         CaseName{});

// rgb() and rgba(): the modern and the comma form, clamping and none.
INSTANTIATE_TEST_SUITE_P(
    Rgb, ReadColorTest,
    testing::Values(ColorCase{"Modern", "rgb(51 102 204)", 0x3366CC},
                    ColorCase{"Legacy", "rgb(51, 102, 204)", 0x3366CC},
                    ColorCase{"LegacyPercent", "rgb(20%, 40%, 80%)", 0x3366CC},
                    ColorCase{"ModernMixed", "rgb(20% 102 80%)", 0x3366CC},
                    ColorCase{"NoneIsZero", "rgb(128 none none)", 0x800000},
                    ColorCase{"AllNone", "rgb(none none none / none)", 0x000000, 0.0},
                    ColorCase{"PercentNone", "rgb(20% none none)", 0x330000},
                    ColorCase{"AlphaNumber", "rgb(none none none / .5)", 0x000000, 0.5},
                    ColorCase{"AlphaPercent", "rgba(none none none / 50%)", 0x000000, 0.5},
                    ColorCase{"ClampNegative", "rgb(-2 3 4)", 0x000304},
                    ColorCase{"ClampPercent", "rgb(-20% 20% 40%)", 0x003366},
                    ColorCase{"ClampHigh", "rgb(257 30 40)", 0xFF1E28},
                    ColorCase{"ClampHighPercent", "rgb(250% 20% 40%)", 0xFF3366},
                    ColorCase{"RgbaFourValues", "rgba(-2 3 4 / .5)", 0x000304, 0.5},
                    ColorCase{"RgbaPercentAlpha", "rgba(257 30 40 / 50%)", 0xFF1E28, 0.5},
                    ColorCase{"LegacyAlpha", "rgba(51, 102, 204, 0.25)", 0x3366CC, 0.25},
                    ColorCase{"LegacyAlphaPercent", "rgb(51,102,204,25%)", 0x3366CC, 0.25},
                    ColorCase{"AlphaClamped", "rgb(0 0 0 / 12)", 0x000000, 1.0},
                    ColorCase{"AlphaClampedBelow", "rgb(0 0 0 / -3)", 0x000000, 0.0},
                    ColorCase{"HalfRoundsUp", "rgb(127.5 0.49 254.5)", 0x8000FF},
                    ColorCase{"FiftyPercentRoundsUp", "rgb(50% 50% 50%)", 0x808080},
                    ColorCase{"Exponent", "rgb(5.1e1 1.02E2 +204)", 0x3366CC},
                    ColorCase{"NoSpaceBetweenPercentages", "rgb(20%40%80%)", 0x3366CC},
                    ColorCase{"UpperCaseFunction", "RGB(51 102 204)", 0x3366CC},
                    ColorCase{"CommentsInside", "rgb(/**/51/**/ 102 /* x */204)", 0x3366CC},
                    ColorCase{"HugeNumber", "rgb(1e400 -1e400 1e-400)", 0xFF0000}),
    CaseName{});

// hsl() and hwb() as the browsers' computed-value tests have them.
INSTANTIATE_TEST_SUITE_P(
    HslHwb, ReadColorTest,
    testing::Values(ColorCase{"Hsl", "hsl(120 30% 50%)", 0x59A659},
                    ColorCase{"HslAlpha", "hsl(120 30% 50% / 50%)", 0x59A659, 0.5},
                    ColorCase{"HslNone", "hsl(none none none)", 0x000000},
                    ColorCase{"HslNoneSaturation", "hsl(120 none 50%)", 0x808080},
                    ColorCase{"HslNoneHue", "hsl(none 100% 50%)", 0xFF0000},
                    ColorCase{"HslNumbers", "hsl(120 100 50)", 0x00FF00},
                    ColorCase{"HslLegacyCaps", "hsL(0, 100%, 50%)", 0xFF0000},
                    ColorCase{"HslFraction", "hsl(60, 100%, 37.5%)", 0xBFBF00},
                    ColorCase{"HueWrapsUp", "hsl(780, 100%, 37.5%)", 0xBFBF00},
                    ColorCase{"HueWrapsDown", "hsl(-300, 100%, 37.5%)", 0xBFBF00},
                    ColorCase{"HslDeg", "hsl(30deg, 100%, 100%)", 0xFFFFFF},
                    ColorCase{"HslaAlphaClamped", "hsLA(-300, 100%, 37.5%, 12)", 0xBFBF00},
                    ColorCase{"HslaAlphaPercent", "hsla(0, 0%, 0%, 50%)", 0x000000, 0.5},
                    ColorCase{"HslGrad", "hsl(133.333grad 100% 50%)", 0x00FF00},
                    ColorCase{"HslRad", "hsl(2.0943951rad 100% 50%)", 0x00FF00},
                    ColorCase{"HslTurn", "hsl(0.5turn 100% 50%)", 0x00FFFF},
                    ColorCase{"HslNegativeSaturation", "hsl(120 -50% 50%)", 0x808080},
                    ColorCase{"Hwb", "hwb(120 30% 50%)", 0x4D804D},
                    ColorCase{"HwbRed", "hwb(0 0% 0%)", 0xFF0000},
                    ColorCase{"HwbNumbers", "hwb(120 30 50 / 0.5)", 0x4D804D, 0.5},
                    ColorCase{"HwbWhiteOnly", "hwb(120 80% 0%)", 0xCCFFCC},
                    ColorCase{"HwbGreyWhenSumAboveOne", "hwb(0 100% 50% / 0)", 0xAAAAAA, 0.0},
                    ColorCase{"HwbGreyAtSum", "hwb(0 20% 100%)", 0x2B2B2B},
                    ColorCase{"HwbBlueHalfUp", "hwb(320deg 30% 40%)", 0x994D80},
                    ColorCase{"HwbRedHalfUp", "hwb(0deg 10% 50%)", 0x801A1A},
                    ColorCase{"HwbGreenHalfUp", "hwb(120deg 10% 50%)", 0x1A801A}),
    CaseName{});

// Lab, LCH, OKLab, OKLCh and color(): the CSS colour text's dark red in three notations, other
// spaces, and colours outside sRGB, mapped into it.
INSTANTIATE_TEST_SUITE_P(
    WideGamut, ReadColorTest,
    testing::Values(ColorCase{"Lab", "lab(29.2345% 39.3825 20.0664)", 0x7D2329},
                    ColorCase{"Lch", "lch(29.2345% 44.2 27)", 0x7D2329},
                    ColorCase{"Oklch", "oklch(40.101% 0.12332 21.555)", 0x7D2329},
                    ColorCase{"LabNumbers", "lab(50 40 -20)", 0xAB5A9A},
                    ColorCase{"LabPercentages", "lab(50% 32% -16%)", 0xAB5A9A},
                    ColorCase{"LabLightnessClamped", "lab(150% 0 0)", 0xFFFFFF},
                    ColorCase{"LabNone", "lab(none none none)", 0x000000},
                    ColorCase{"LchHue", "lch(60 30 200)", 0x409FA2},
                    ColorCase{"LchNegativeChromaClamped", "lch(60 -30 200)", 0x919191},
                    ColorCase{"Oklab", "oklab(0.5 0.1 -0.1)", 0x81459A},
                    ColorCase{"OklabPercentages", "oklab(50% 25% -25%)", 0x81459A},
                    ColorCase{"OklchTurn", "oklch(0.55 0.15 0.7222222turn / 0.3)", 0x396FC8, 0.3},
                    ColorCase{"OklchWhite", "oklch(1 0 0)", 0xFFFFFF},
                    ColorCase{"OklchLightnessAboveOneIsWhite", "oklch(1.2 0.3 100)", 0xFFFFFF, 1.0,
                              true},
                    ColorCase{"OklchOutOfGamut", "oklch(0.7 0.4 30)", 0xFF5843, 1.0, true},
                    ColorCase{"OklchOutOfGamutGreen", "oklch(0.9 0.4 140)", 0x62FF31, 1.0, true},
                    ColorCase{"Srgb", "color(srgb 0.2 0.4 0.8)", 0x3366CC},
                    ColorCase{"SrgbPercent", "color(srgb 20% 40% 80% / 50%)", 0x3366CC, 0.5},
                    ColorCase{"SrgbLinear", "color(srgb-linear 0.2 0.3 0.1)", 0x7C9559},
                    ColorCase{"DisplayP3Red", "color(display-p3 1 0 0)", 0xFF0B0C, 1.0, true},
                    ColorCase{"DisplayP3Green", "color(display-p3 0 1 0)", 0x00FB29, 1.0, true},
                    ColorCase{"A98", "color(a98-rgb 0.3 0.5 0.2)", 0x1D8128},
                    ColorCase{"ProPhoto", "color(prophoto-rgb 0.3 0.5 0.2)", 0x149B26},
                    ColorCase{"Rec2020Blue", "color(rec2020 0 0 1)", 0x005193, 1.0, true},
                    ColorCase{"XyzD50", "color(xyz-d50 0.2 0.3 0.1)", 0x56A653},
                    ColorCase{"XyzIsD65", "color(xyz 0.0 0.0 0.0)", 0x000000},
                    ColorCase{"XyzD65White", "color(xyz-d65 0.95047 1 1.08883)", 0xFFFFFF},
                    ColorCase{"SpaceAnyCase", "COLOR(Display-P3 0.5 0.5 0.5)", 0x808080},
                    ColorCase{"ColorNone", "color(srgb none none none / none)", 0x000000, 0.0}),
    CaseName{});

// Describes a text that must be refused, together with the complete message and the place it
// points to. Both are part of what the reader promises, so a reworded message needs its row
// changed too.
struct BadCase {
    const char* name;
    std::string_view text;
    // The whole message is compared, including the German quotation marks and the piece of input
    // quoted between them.
    std::string_view reason;
    // Counted in bytes from the start of the text, from zero: in "rgb(1 2 $)" the dollar sign is
    // at 8. If something is missing at the end, it is the length of the text, such as 9 for "rgb(1
    // 2 3".
    std::size_t position;
};

class BadTextTest : public testing::TestWithParam<BadCase> {};

// The checks do not stop at the first failure, so a row whose text is refused for the wrong reason
// also shows where the reader placed the error.
TEST_P(BadTextTest, GivesTheReasonAndWhere) {
    const BadCase& row = GetParam();
    const ReadResult r = Read(row.text);
    EXPECT_FALSE(r.ok) << row.text;
    EXPECT_EQ(r.reason, row.reason) << row.text;
    EXPECT_EQ(r.position, row.position) << row.text;
}

// The browsers' invalid cases and others, each with its German reason and byte position.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTextTest,
    testing::Values(
        BadCase{"Empty", "", "Kein Farbwert: der Text ist leer", 0},
        BadCase{"OnlyComment", " /* hey */\n", "Kein Farbwert: der Text ist leer", 11},
        BadCase{"Number", "123", "Eine Zahl allein ist kein Farbwert", 0},
        BadCase{"UnknownName", "top", "Unbekannter Farbname „top“", 0},
        BadCase{"HyphenatedCurrentColor", "current-Color", "Unbekannter Farbname „current-Color“",
                0},
        BadCase{"LongNameCut", "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij",
                "Unbekannter Farbname „abcdefghijabcdefghijabcdefghijabcdefghij…“", 0},
        BadCase{"CurrentColor", " currentColor",
                "„currentColor“ ist keine feste Farbe und wird nicht unterstützt", 1},
        BadCase{"SystemColour", "Canvas", "Die Systemfarbe „Canvas“ wird nicht unterstützt", 0},
        BadCase{"DeprecatedSystemColour", "buttonface",
                "Die Systemfarbe „buttonface“ wird nicht unterstützt", 0},
        BadCase{"HexTwoDigits", "#12",
                "„#12“ ist kein Hex-Farbwert: erwartet werden 3, 4, 6 oder 8 Hexadezimalziffern",
                0},
        BadCase{"HexNineDigits", "#123456789",
                "„#123456789“ ist kein Hex-Farbwert: erwartet werden 3, 4, 6 oder 8 "
                "Hexadezimalziffern",
                0},
        BadCase{"HexNotADigit", "#12345g",
                "„#12345g“ ist kein Hex-Farbwert: „g“ ist keine Hexadezimalziffer", 6},
        BadCase{"HexAlone", "#",
                "„#“ ist kein Hex-Farbwert: erwartet werden 3, 4, 6 oder 8 "
                "Hexadezimalziffern",
                0},
        BadCase{"FunctionNameOnly", "rgb", "Unbekannter Farbname „rgb“", 0},
        BadCase{"OneValue", "rgb(1)", "Zu wenige Werte", 5},
        BadCase{"LegacyTooMany", "rgb(1,2,3,4,5)", "Zu viele Werte", 11},
        BadCase{"HslaTooMany", "hsla(1,2,3,4,5)",
                "Ungültiger Wert „2“, erwartet wird ein Prozentwert", 7},
        BadCase{"LegacyMixed", "rgb(10%, 20, 30%)",
                "Mit Kommas sind entweder alle drei Werte Zahlen oder alle drei Prozentwerte", 9},
        BadCase{"LegacyNone", "rgb(none, 0, 0)", "„none“ ist nur ohne Kommas erlaubt", 4},
        BadCase{"CommasThenSpaces", "rgb(1, 2 3)",
                "Komma erwartet: entweder stehen Kommas zwischen allen Werten oder zwischen "
                "keinem",
                9},
        BadCase{"SpacesThenComma", "rgb(1 2, 3)",
                "Kommas stehen entweder zwischen allen Werten oder zwischen keinem", 7},
        BadCase{"ModernAlphaWithComma", "rgb(1 2 3, 0.5)",
                "Kommas stehen entweder zwischen allen Werten oder zwischen keinem", 9},
        BadCase{"HwbNoLegacy", "hwb(120, 30%, 50%)",
                "Kommas sind in dieser Farbfunktion nicht erlaubt", 7},
        BadCase{"Hwba", "hwba(120 30% 50%)", "Unbekannte Farbfunktion „hwba()“", 0},
        BadCase{"LabFourValues", "lab(0% 0 0 1)", "Zu viele Werte", 11},
        BadCase{"LabAngle", "lab(0% 0 0deg)",
                "Ungültiger Wert „0deg“, erwartet wird eine Zahl oder ein Prozentwert", 9},
        BadCase{"OklchFourValues", "oklch(20% 10 10deg 10)", "Zu viele Werte", 19},
        BadCase{"TwoAlphas", "rgb(1 2 3 / 1 / 1)", "Zu viele Werte", 14},
        BadCase{"AngleForRgb", "rgb(10deg 0 0)",
                "Ungültiger Wert „10deg“, erwartet wird eine Zahl oder ein Prozentwert", 4},
        BadCase{"UnknownUnit", "hsl(10px 50% 50%)", "Unbekannte Einheit „px“", 6},
        BadCase{"MissingParenthesis", "rgb(1 2 3", "Schließende Klammer fehlt", 9},
        BadCase{"MissingParenthesisAfterAlpha", "rgb(1 2 3 / 0.5  ", "Schließende Klammer fehlt",
                17},
        BadCase{"MissingValueAtEnd", "rgb(1 2 ", "Schließende Klammer fehlt", 8},
        BadCase{"TextAfter", "red blue", "Unerwarteter Text nach dem Farbwert: „blue“", 4},
        BadCase{"TwoSemicolons", "red;;", "Unerwarteter Text nach dem Farbwert: „;“", 4},
        BadCase{"WordForNumber", "rgb(1 two 3)",
                "Unerwartetes Wort „two“, erwartet wird eine Zahl oder ein Prozentwert", 6},
        BadCase{"StrangeCharacter", "rgb(1 2 $)", "Unerwartetes Zeichen „$“", 8},
        BadCase{"NonAsciiIsPartOfAWord", "rgb(1 2 ä)",
                "Unerwartetes Wort „ä“, erwartet wird eine Zahl oder ein Prozentwert", 8},
        BadCase{"GermanName", "grün", "Unbekannter Farbname „grün“", 0},
        BadCase{"StrangeStart", "@red", "Unerwartetes Zeichen „@“", 0},
        BadCase{"ColorMix", "color-mix(in srgb, red, blue)", "„color-mix()“ wird nicht unterstützt",
                0},
        BadCase{"Calc", "rgb(calc(1) 2 3)", "„calc()“ wird nicht unterstützt", 4},
        BadCase{"CalcAlpha", "rgba(0, 0, 0, calc(infinity))", "„calc()“ wird nicht unterstützt",
                14},
        BadCase{"Var", "var(--brand)", "„var()“ wird nicht unterstützt", 0},
        BadCase{"VarInside", "hsl(var(--h) 50% 50%)", "„var()“ wird nicht unterstützt", 4},
        BadCase{"OtherInnerFunction", "rgb(foo(1) 2 3)",
                "Die Funktion „foo()“ ist hier nicht erlaubt", 4},
        BadCase{"Relative", "rgb(from red r g b)",
                "Relative Farbangaben („from …“) werden nicht unterstützt", 4},
        BadCase{"RelativeColorFunction", "color(from red srgb r g b)",
                "Relative Farbangaben („from …“) werden nicht unterstützt", 6},
        BadCase{"UnknownSpace", "color(lab 20% 0 10 / 50%)", "Unbekannter Farbraum „lab“", 6},
        BadCase{"ColorFourValues", "color(srgb 0 0 0 0)", "Zu viele Werte", 17},
        BadCase{"ColorAngle", "color(srgb 0% 0 0deg)",
                "Ungültiger Wert „0deg“, erwartet wird eine Zahl oder ein Prozentwert", 16},
        BadCase{"ColorNoSpace", "color(0 0 0)", "Farbraum erwartet (etwa srgb, display-p3, xyz)",
                6},
        BadCase{"ColorEmpty", "color(", "Schließende Klammer fehlt", 6}),
    CaseName{});

// Reading never looks beyond the text it is given: the cut-off parts of a longer buffer.
TEST(ReadCssColor, StopsAtTheEndOfTheView) {
    // The literal goes on after each cut, so a reader that looked for a terminating zero instead
    // of the view's length would find more text there.
    const std::string_view buffer = "rgb(1 2 3) and more";
    // Nine bytes end just before the parenthesis. It is the next byte in the buffer, and reading
    // one too far would make this text valid.
    EXPECT_EQ(Read(buffer.substr(0, 9)).reason, "Schließende Klammer fehlt");
    EXPECT_TRUE(Read(buffer.substr(0, 10)).ok);
    // Six bytes are "#12345", five digits and therefore an error. With the seventh byte it would
    // be a correct colour.
    EXPECT_EQ(Read(std::string_view("#123456", 6)).reason,
              "„#12345“ ist kein Hex-Farbwert: erwartet werden 3, 4, 6 oder 8 "
              "Hexadezimalziffern");
}

// The reverse of the reading rows: a colour and a notation go in, and the exact text is expected,
// down to spaces and trailing zeros.
struct WriteCase {
    const char* name;
    std::uint32_t rgb;
    Notation notation;
    // Written with spaces and without commas. The hue has no unit, saturation, lightness,
    // whiteness and blackness have a percent sign, and the numbers in oklch() are plain.
    std::string_view text;
};

class WriteColorTest : public testing::TestWithParam<WriteCase> {};

// Only the text is compared here. That it reads back, and that no shorter one does, is shown for
// the whole colour range by the round trip test.
TEST_P(WriteColorTest, GivesTheShortestTextThatReadsBack) {
    const WriteCase& row = GetParam();
    EXPECT_EQ(Write(Hex(row.rgb), row.notation), row.text);
}

// The number of decimals belongs to the text, not to the single number, so a zero is written as
// 0.00 beside 0.29. Greys have no hue of their own and get 0, which keeps their text stable.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteColorTest,
    testing::Values(
        WriteCase{"Rgb", 0x3366CC, Notation::kRgb, "rgb(51 102 204)"},
        WriteCase{"RgbBlack", 0x000000, Notation::kRgb, "rgb(0 0 0)"},
        WriteCase{"HslWhole", 0x3366CC, Notation::kHsl, "hsl(220 60% 50%)"},
        // One decimal for the hue means one for every number.
        WriteCase{"HslSameDecimalsEverywhere", 0x994D80, Notation::kHsl, "hsl(319.7 33.0% 45.1%)"},
        WriteCase{"HslGreyHueZero", 0x808080, Notation::kHsl, "hsl(0 0% 50%)"},
        WriteCase{"HslWhite", 0xFFFFFF, Notation::kHsl, "hsl(0 0% 100%)"},
        WriteCase{"HwbWhole", 0x3366CC, Notation::kHwb, "hwb(220 20% 20%)"},
        WriteCase{"HwbBlack", 0x000000, Notation::kHwb, "hwb(0 0% 100%)"},
        WriteCase{"OklchBlack", 0x000000, Notation::kOklch, "oklch(0 0 0)"},
        WriteCase{"OklchWhite", 0xFFFFFF, Notation::kOklch, "oklch(1 0 0)"},
        WriteCase{"OklchGreyHueZero", 0x2B2B2B, Notation::kOklch, "oklch(0.29 0.00 0.00)"},
        WriteCase{"Oklch", 0x3366CC, Notation::kOklch, "oklch(0.532 0.168 262.293)"},
        WriteCase{"OklchTwoDecimals", 0x663399, Notation::kOklch, "oklch(0.44 0.16 303.37)"},
        // The high bytes (a system colour's flag) are not part of the colour.
        WriteCase{"HighBytesIgnored", 0xFF3366CC, Notation::kRgb, "rgb(51 102 204)"}),
    CaseName{});

TEST(WriteCssColor, FewerDecimalsWouldNotReadBack) {
    // #994D80 in hsl(): whole numbers give a neighbour, one decimal the colour.
    EXPECT_EQ(WrittenDecimals(Hex(0x994D80), Notation::kHsl), 1);
    // Blue is the channel that goes wrong: hue 320, 33% and 45% give it 0.4995 * 255, about 127.4,
    // which rounds to 127 instead of 128.
    const ReadResult whole = Read("hsl(320 33% 45%)");
    // Without this check a failed read could satisfy the inequality below, and the test would pass
    // without having compared two colours.
    ASSERT_TRUE(whole.ok);
    EXPECT_NE(whole.color, Hex(0x994D80));
    // #3366CC in oklch() needs three: two give another colour.
    EXPECT_EQ(WrittenDecimals(Hex(0x3366CC), Notation::kOklch), 3);
    // These are the numbers of the three-decimal text rounded to two places, the longest candidate
    // that is still too short.
    const ReadResult two = Read("oklch(0.53 0.17 262.29)");
    ASSERT_TRUE(two.ok);
    EXPECT_NE(two.color, Hex(0x3366CC));
}

// The decimals of a written text: those of its first number.
int DecimalsOf(std::string_view text) {
    // The first number ends at the first space because the function name and the parenthesis
    // before it contain none.
    const std::size_t space = text.find(' ');
    // Searching only up to that space keeps a point in a later number from being counted.
    const std::size_t point = text.substr(0, space).find('.');
    // In "oklch(0.532 0.168 262.293)" the point is at 7 and the space at 11, so 11 - 7 - 1 = 3.
    // This relies on the first number having no percent sign, which would be counted as a digit;
    // none of the four notations writes one there.
    return point == std::string_view::npos ? 0 : static_cast<int>(space - point - 1);
}

// Every 24-bit colour, written in every notation, reads back as itself, opaque and unmapped,
// and with fewer decimals it would not: each shorter text reads as another colour or only
// through the gamut mapping. The colours are shared out among threads in blocks; the texts
// are written without allocation, which would make the threads wait for each other on some
// heaps.
TEST(CssRoundTrip, EveryColourInEveryNotationWithTheFewestDecimals) {
    constexpr int kColors = 1 << 24;
    // 16384 colours a block make 1024 blocks. The block size must divide the number of colours, or
    // the last block would run past the 24-bit range.
    constexpr int kBlock = 1 << 14;
    // Collects failures from several threads at once: a total, and one example to print. Reporting
    // each failure through gtest could flood the output with millions of lines.
    struct Failures {
        std::atomic<int> count{0};
        std::atomic<std::uint32_t> color{0};
        std::atomic<int> notation{0};
        std::atomic<int> decimals{0};
        void Note(int c, Notation n, int d) {
            // fetch_add returns the count from before, so exactly one caller sees 0 and stores its
            // example. That is the first to arrive, not necessarily the lowest colour.
            if (count.fetch_add(1) == 0) {
                color = static_cast<std::uint32_t>(c);
                notation = static_cast<int>(n);
                decimals = d;
            }
        }
        // The three values are stored one after another, so they belong together only once the
        // threads have been joined. gtest evaluates the streamed message only when the check
        // fails, so this does not run without an example.
        std::string First() const {
            // The loop counter was stored as a TColor, with red in the low byte. ColorToHTML puts
            // the channels into the usual order for the message.
            const auto c = static_cast<TColor>(color.load());
            const auto n = static_cast<Notation>(notation.load());
            return ColorToHTML(c) + " as " + Write(c, n) + ", with " +
                   std::to_string(decimals.load()) + " decimals " +
                   std::string(WriteText(c, n, decimals.load()).view());
        }
    };
    // The first collects texts that do not give their colour back, the second shorter texts that
    // do and so prove the written one too long.
    Failures notBack, notFewest;
    // The start of the next block to hand out, shared by the threads. It is the only thing they
    // coordinate on while working.
    std::atomic<int> next{0};
    // Captures by reference, so the counter and both collections must outlive the threads; the
    // joins below make sure of it.
    auto work = [&] {
        // Each fetch_add hands out a different block, and a thread that gets a start beyond the
        // last colour stops. Fast threads simply take more blocks, so none has to wait for a fixed
        // share of the work.
        for (int start; (start = next.fetch_add(kBlock)) < kColors;) {
            for (int c = start; c < start + kBlock; ++c) {
                for (Notation n :
                     {Notation::kRgb, Notation::kHsl, Notation::kHwb, Notation::kOklch}) {
                    // Kept in a variable because its view is used twice below and must not outlive
                    // it.
                    const Text text = WriteText(c, n);
                    const ReadResult r = Read(text.view());
                    const int decimals = DecimalsOf(text.view());
                    // The alpha is compared exactly because the text contains none, so the reader
                    // has to supply a plain 1. A mapped result counts as a failure even if the
                    // colour happens to match.
                    if (!r.ok || r.color != c || r.alpha != 1.0 || r.gamutMapped)
                        notBack.Note(c, n, decimals);
                    // Tries each smaller number of decimals, not just the next smaller one,
                    // because a coarse rounding can hit the colour by luck where a finer one
                    // misses. Three decimals mean tries with 0, 1 and 2; a text of whole numbers
                    // needs none.
                    for (int fewer = 0; fewer < decimals; ++fewer) {
                        // The temporary text lives until the end of this statement, so its view is
                        // valid while Read works on it.
                        const ReadResult shorter = Read(WriteText(c, n, fewer).view());
                        if (shorter.ok && shorter.color == c && !shorter.gamutMapped)
                            notFewest.Note(c, n, fewer);
                    }
                }
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, so at least two threads are
    // started. The 2u matches its unsigned type, which std::max requires.
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    // Each thread gets its own copy of the lambda, but the captured references still lead to the
    // same counter and collections.
    for (unsigned i = 0; i < count; ++i)
        threads.emplace_back(work);
    // The joins come before the results are read, and before the vector is destroyed: destroying a
    // thread that is still joinable ends the program.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(notBack.count.load(), 0) << "first: " << notBack.First();
    EXPECT_EQ(notFewest.count.load(), 0) << "reads back with fewer, first: " << notFewest.First();
}

// The decimals asked for, whether or not they read back; a hue rounded to a full turn is 0.
TEST(WriteCssColor, GivenDecimals) {
    // The same text that reads back as a neighbour in the test above. A given number of decimals
    // is obeyed, without a search for one that suffices.
    EXPECT_EQ(WriteText(Hex(0x994D80), Notation::kHsl, 0).view(), "hsl(320 33% 45%)");
    EXPECT_EQ(WriteText(Hex(0x3366CC), Notation::kOklch, 2).view(), "oklch(0.53 0.17 262.29)");
    // The hue of #FF0001 is 360 - 60 / 255, about 359.76. Without decimals it rounds to 360, which
    // is the same angle as 0 and is written that way.
    EXPECT_EQ(WriteText(Hex(0xFF0001), Notation::kHsl, 0).view(), "hsl(0 100% 50%)");
    EXPECT_EQ(WriteText(Hex(0x3366CC), Notation::kRgb, 1).view(), "rgb(51.0 102.0 204.0)");
}

}  // namespace
}  // namespace core::css
