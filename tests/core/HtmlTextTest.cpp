// Typed HTML text: the validity test, the parser and the character-code helper.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "core/Color.h"
#include "tests/core/CaseName.h"

namespace core {
namespace {

// No parsing row expects this colour, so a returned fallback can't be mistaken for a parsed
// result, nor for the 0 that non-hex digits give.
constexpr TColor kFallback = 0x00654321;

// The views point at string literals, which live as long as the program, so rows can be copied
// freely. The fallback belongs to the row because some cases check that special values come back
// unchanged.
struct ParseCase {
    const char* name;
    std::string_view text;
    TColor fallback;
    TColor expected;
};

class HTMLToColorTest : public testing::TestWithParam<ParseCase> {};

// HTMLToColor has three outcomes and the instantiations split along them: the parsed colour, the
// fallback for a wrong length or a surplus '#', and 0 for six characters that aren't all hex
// digits.
TEST_P(HTMLToColorTest, ParsesOrFallsBack) {
    const ParseCase& row = GetParam();
    EXPECT_EQ(HTMLToColor(row.text, row.fallback), row.expected);
}

// A TColor holds red in its lowest byte and blue in its third, the reverse of the text. So
// "#0080FF" (red 00, green 80, blue FF) becomes 0xFF8000.
INSTANTIATE_TEST_SUITE_P(
    Parsed, HTMLToColorTest,
    testing::Values(ParseCase{"Black", "#000000", kFallback, 0x000000},
                    ParseCase{"WhiteWithoutHash", "FFFFFF", kFallback, 0xFFFFFF},
                    ParseCase{"ChannelOrder", "#0080FF", kFallback, 0xFF8000},
                    ParseCase{"ChannelOrderWithoutHash", "0080FF", kFallback, 0xFF8000},
                    ParseCase{"Lowercase", "#0080ff", kFallback, 0xFF8000},
                    ParseCase{"MixedCase", "#aBcDeF", kFallback, 0xEFCDAB},
                    ParseCase{"DistinctChannels", "#123456", kFallback, 0x563412}),
    CaseName{});

// Length is judged before digits: "#GGGGG" has five characters after the hash and gives the
// fallback, not the 0 of bad digits. Seven characters count only when the first is '#', so
// "1234567" fails. The fallback comes back bit for bit, so the system reference 0xFF00000F isn't
// resolved to a real colour.
INSTANTIATE_TEST_SUITE_P(
    WrongLength, HTMLToColorTest,
    testing::Values(ParseCase{"Empty", "", kFallback, kFallback},
                    ParseCase{"LoneHash", "#", kFallback, kFallback},
                    ParseCase{"ThreeDigits", "ABC", kFallback, kFallback},
                    ParseCase{"FiveDigits", "#12345", kFallback, kFallback},
                    ParseCase{"SevenDigits", "#1234567", kFallback, kFallback},
                    ParseCase{"SevenDigitsWithoutHash", "1234567", kFallback, kFallback},
                    ParseCase{"TrailingBlank", "#123456 ", kFallback, kFallback},
                    ParseCase{"InvalidDigitsButWrongLength", "#GGGGG", kFallback, kFallback},
                    ParseCase{"SystemFallbackUnresolved", "#12345", static_cast<TColor>(0xFF00000F),
                              static_cast<TColor>(0xFF00000F)},
                    ParseCase{"NoneFallbackKept", "#12345", clNone, clNone}),
    CaseName{});

// One bad digit turns the whole colour to 0, not just its channel. The blank and sign rows matter
// because a parser such as strtol would accept " 4", "+1" or "-5" as a number. "$12345" and
// "0x1234" are exactly six characters long, so they pass the length test and fail on '$' and 'x'.
INSTANTIATE_TEST_SUITE_P(NonHexGivesBlack, HTMLToColorTest,
                         testing::Values(ParseCase{"InGreen", "#12G456", kFallback, 0},
                                         ParseCase{"InRed", "G23456", kFallback, 0},
                                         ParseCase{"InBlue", "#12345G", kFallback, 0},
                                         ParseCase{"Blank", "#12 456", kFallback, 0},
                                         ParseCase{"PlusSign", "#+12345", kFallback, 0},
                                         ParseCase{"MinusInBlue", "#1234-5", kFallback, 0},
                                         ParseCase{"Dollar", "$12345", kFallback, 0},
                                         ParseCase{"CStylePrefix", "0x1234", kFallback, 0}),
                         CaseName{});

// More than one '#' always gives the fallback, including fallbacks whose constant name has
// seven letters.
INSTANTIATE_TEST_SUITE_P(
    SecondHash, HTMLToColorTest,
    testing::Values(ParseCase{"WhiteFallback", "#AB#CDEF", clWhite, clWhite},
                    ParseCase{"GreenFallback", "#AB#CDEF", 0x008000, 0x008000},
                    ParseCase{"CreamFallback", "#AB#CDEF", 0xF0FBFF, 0xF0FBFF},
                    ParseCase{"HexNotationFallback", "#AB#CDEF", 0x123456, 0x123456},
                    ParseCase{"FirstHashLater", "AB#CDEF", 0x008080, 0x008080},
                    ParseCase{"DoubleLeadingHash", "##123456", clWhite, clWhite},
                    ParseCase{"TrailingHash", "#123456#", clWhite, clWhite},
                    ParseCase{"OnlyTrailingHash", "123456#", clWhite, clWhite},
                    // Seven characters in all, which would otherwise be read as digits.
                    ParseCase{"SevenCharacters", "#12#456", 0x123456, 0x123456},
                    ParseCase{"SevenCharactersFirstHashLater", "12#456", clWhite, clWhite},
                    ParseCase{"SystemFallback", "#AB#CDEF", static_cast<TColor>(0xFF00000F),
                              static_cast<TColor>(0xFF00000F)}),
    CaseName{});

struct ValidCase {
    const char* name;
    std::string_view text;
    bool expected;
};

class IsValidHTMLTextTest : public testing::TestWithParam<ValidCase> {};

TEST_P(IsValidHTMLTextTest, AcceptsExactlySixHexDigitsBesidesHashes) {
    const ValidCase& row = GetParam();
    EXPECT_EQ(IsValidHTMLText(row.text), row.expected);
}

// Hashes are skipped wherever they stand, so "#AB#CDEF" is valid with its six digits, although
// HTMLToColor answers the same text with the fallback. The non-ASCII row is six bytes long, four
// digits and the two UTF-8 bytes of one letter, so it fails on its byte values and not on its
// length.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsValidHTMLTextTest,
    testing::Values(
        ValidCase{"LowercaseWithHash", "#00ff00", true},
        ValidCase{"UppercaseWithoutHash", "00FF00", true}, ValidCase{"AllLetters", "abcdef", true},
        ValidCase{"TwoLeadingHashes", "##00FF00", true}, ValidCase{"InnerHash", "#AB#CDEF", true},
        ValidCase{"TrailingHash", "00FF00#", true}, ValidCase{"FiveDigits", "#00FF0", false},
        ValidCase{"SevenDigits", "00FF00A", false}, ValidCase{"NonHexLetter", "00FF0G", false},
        ValidCase{"Blank", "0 FF00", false}, ValidCase{"TrailingBlank", "#00FF00 ", false},
        ValidCase{"CStylePrefix", "0x00FF", false},
        ValidCase{"NonAsciiBytes", "00FF\xC3\xBC", false}, ValidCase{"Empty", "", false},
        ValidCase{"OnlyHashes", "######", false}),
    CaseName{});

// The expected code is an int so that bytes 128 to 255 can be written as positive numbers even
// where char is signed.
struct CharCase {
    const char* name;
    std::string_view text;
    int expected;
};

class LastCharCodeTest : public testing::TestWithParam<CharCase> {};

TEST_P(LastCharCodeTest, GivesUnsignedCodeOfLastCharacter) {
    const CharCase& row = GetParam();
    EXPECT_EQ(LastCharCode(row.text), row.expected);
}

// Where char is signed, the byte E9 widened directly would give -23 instead of 233. Empty text has
// no last character and gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, LastCharCodeTest,
                         testing::Values(CharCase{"Digit", "7", '7'}, CharCase{"Hash", "#", 35},
                                         CharCase{"Letter", "A", 65},
                                         CharCase{"LongerTextLastWins", "ab", 'b'},
                                         CharCase{"HighByteUnsigned", "\xE9", 0xE9},
                                         CharCase{"ByteFF", "\xFF", 255}, CharCase{"Empty", "", 0}),
                         CaseName{});

// Two hex digits of one channel, each digit in a random case.
std::string HexPair(int value, std::mt19937& rng) {
    // Room for two digits and the terminator. The value must be 0 to 255: 256 would print as "100"
    // and be cut to "10".
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", value);
    for (int i = 0; i < 2; ++i) {
        // The draw comes first in the condition, so each digit uses up one random number even when
        // it is decimal. Adding 32 turns an ASCII capital into its small letter.
        if (rng() % 2 != 0 && digits[i] >= 'A')
            digits[i] = static_cast<char>(digits[i] + 32);
    }
    return std::string(digits, 2);
}

TEST(HTMLTextPropertyTest, HTMLNotationOfAnyColourParsesBack) {
    std::mt19937 rng(20240611);
    for (int i = 0; i < 20000; ++i) {
        // The generator yields full 32-bit values, so system references and other negative colours
        // occur too. Their top byte is lost in the HTML text, hence the mask in the comparison
        // below.
        const auto c = static_cast<TColor>(rng());
        const std::string html = ColorToHTML(c);
        // ASSERT ends the test at the first bad colour, which keeps one fault from printing
        // thousands of messages.
        ASSERT_TRUE(IsValidHTMLText(html)) << html;
        ASSERT_EQ(HTMLToColor(html, kFallback), c & 0xFFFFFF) << html;
    }
}

TEST(HTMLTextPropertyTest, SixDigitTextIsValidAndParsesToItsDigits) {
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // The channels are drawn in separate statements to fix their order. The HexPair calls
        // joined by + below may run in an order the compiler chooses, which affects only the
        // letter case.
        const int r = static_cast<int>(rng() % 256);
        const int g = static_cast<int>(rng() % 256);
        const int b = static_cast<int>(rng() % 256);
        const std::string digits = HexPair(r, rng) + HexPair(g, rng) + HexPair(b, rng);
        std::string text = rng() % 2 != 0 ? "#" : "";
        text += digits;
        ASSERT_TRUE(IsValidHTMLText(text)) << text;
        ASSERT_EQ(HTMLToColor(text, kFallback),
                  RGB(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                      static_cast<std::uint8_t>(b)))
            << text;

        // A further '#' anywhere keeps the text valid but makes it yield the fallback.
        std::string withHash = text;
        // Position 0 is left out on purpose: a '#' put before "00FF00" would give a text that
        // parses. From position 1 to the end, the result has either two hashes or seven characters
        // without a leading one, and both yield the fallback.
        withHash.insert(1 + rng() % withHash.size(), 1, '#');
        ASSERT_TRUE(IsValidHTMLText(withHash)) << withHash;
        ASSERT_EQ(HTMLToColor(withHash, kFallback), kFallback) << withHash;
    }
}

}  // namespace
}  // namespace core
