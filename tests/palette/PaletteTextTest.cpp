// Reading the 48 colours from settings-file text and writing them back into it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "palette/Palette.h"
#include "tests/core/CaseName.h"
#include "tests/palette/Support.h"

namespace palette {
namespace {

using namespace std::string_literals;

// text (UTF-8 or ASCII) as UTF-16 with a byte order mark, little or big endian.
std::string Utf16(std::u16string_view text, bool little = true) {
    // The mark passes through the same loop as the text, so it takes the chosen byte order too: FF
    // FE when little, FE FF when big. Empty text therefore still gives two bytes, which the case
    // EmptyUtf16GetsFreshUtf16 relies on.
    std::string out;
    for (const char16_t unit : u"\uFEFF"s + std::u16string(text)) {
        // Each 16-bit unit is split by value, not by memory layout, so the result does not depend
        // on the machine. The character [ (0x005B) becomes 5B 00 when little and 00 5B when big.
        // Surrogates are written unit by unit without pairing, which lets a case contain a lone
        // one.
        const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
        out += little ? lo : hi;
        out += little ? hi : lo;
    }
    return out;
}

// Widens each char to one unit of its own, so this overload is right for ASCII alone: the bytes of
// a UTF-8 umlaut would become two wrong units. It exists for text built at run time as
// std::string, such as the result of KeyLines.
std::string Utf16(std::string_view ascii, bool little = true) {
    return Utf16(std::u16string(ascii.begin(), ascii.end()), little);
}

// The 48 colours with the given key numbers set and every other swatch 0.
Colors With(const std::map<int, core::TColor>& keys) {
    // The braces set every swatch to 0, the same value ParseColors is expected to give for a
    // missing or invalid key.
    Colors colors{};
    // Key numbers start at 1 and indexes at 0, so CFarbe48 lands in the last swatch, colors[47].
    // Nothing checks the range: a case must use numbers from 1 to 48.
    for (const auto& [number, color] : keys)
        colors[number - 1] = color;
    return colors;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::map<int, core::TColor> expected;  // by key number; the rest are 0
};

class ParseColorsTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseColorsTest, ReadsEachSwatchOnItsOwn) {
    // Compares the whole palette, so a colour read into a swatch the case does not list fails the
    // test as well.
    EXPECT_EQ(ParseColors(GetParam().text), With(GetParam().expected));
}

// Writing the colours into any of these texts and reading them back gives the colours;
// writing them a second time changes no byte.
TEST_P(ParseColorsTest, UpdatedTextReadsBackAndIsStable) {
    // The all-zero palette matters here: its zeros must replace old values in the text, since a
    // key left at its old number would read back as that number. Texts that cannot be parsed take
    // part too, because UpdateText starts afresh from them.
    for (const Colors& colors : {test::NumberedPalette(), test::OtherPalette(), Colors{}}) {
        const std::string saved = UpdateText(GetParam().text, colors);
        EXPECT_EQ(ParseColors(saved), colors);
        // The second write finds all the keys in place, so it must neither append lines nor touch
        // blanks, quotes or line ends.
        EXPECT_EQ(UpdateText(saved, colors), saved);
    }
}

// Both tests above run on each of these texts. Literals with an embedded NUL need the s suffix, as
// a conversion from a plain char pointer would stop at the first NUL and lose what the case is
// about. For duplicates the first line decides even if its value is invalid: CFarbe2=x followed by
// CFarbe2=2 gives 0, not 2.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseColorsTest,
    testing::Values(
        ParseCase{"Empty", "", {}}, ParseCase{"OnlyOtherSections", "[Allgemein]\nCFarbe1=5\n", {}},
        ParseCase{"KeysBeforeAnySection", "CFarbe1=5\n[CFarben]\nCFarbe2=6\n", {{2, 6}}},
        ParseCase{"LowerCaseNames", "[cfarben]\ncfarbe1=255\nCFARBE48=1\n", {{1, 255}, {48, 1}}},
        ParseCase{
            "BlanksAroundNamesAndValue", "  [ CFarben ]  \n\t CFarbe3 \t=\t 77 \t\n", {{3, 77}}},
        ParseCase{"LettersAndEmptyForKey7",
                  "[CFarben]\nCFarbe6=6\nCFarbe7=blau\nCFarbe8=8\n",
                  {{6, 6}, {8, 8}}},
        ParseCase{
            "EmptyValueForKey7", "[CFarben]\nCFarbe6=6\nCFarbe7=\nCFarbe8=8\n", {{6, 6}, {8, 8}}},
        ParseCase{"SystemColourAsNegative",
                  "[CFarben]\nCFarbe1=-16777211\n",
                  {{1, static_cast<core::TColor>(0xFF000005u)}}},
        ParseCase{"DuplicateKeyFirstWins", "[CFarben]\nCFarbe2=1\ncfarbe2=2\n", {{2, 1}}},
        ParseCase{"DuplicateKeyFirstWinsEvenWhenInvalid", "[CFarben]\nCFarbe2=x\nCFarbe2=2\n", {}},
        ParseCase{"SecondSectionOfSameNameCounts",
                  "[CFarben]\nCFarbe1=1\n[Andere]\nCFarbe2=9\n[CFARBEN]\nCFarbe1=7\nCFarbe2=2\n",
                  {{1, 1}, {2, 2}}},
        ParseCase{"CommentsAreNoKeys", "[CFarben]\n;CFarbe1=1\n# CFarbe2=2\nCFarbe3=3\n", {{3, 3}}},
        ParseCase{"KeyNamesMustMatchExactly",
                  "[CFarben]\nCFarbe07=7\nCFarbe49=49\nCFarbe0=1\nCFarbe=2\nCFarbe1x=3\n"
                  "Farbe1=4\n",
                  {}},
        ParseCase{"SectionHeaderWithComment", "[CFarben] ; Paletten\nCFarbe1=1\n", {{1, 1}}},
        ParseCase{"CrlfLineEnds", "[CFarben]\r\nCFarbe1=1\r\nCFarbe2=-2\r\n", {{1, 1}, {2, -2}}},
        ParseCase{"NoFinalLineEnd", "[CFarben]\nCFarbe1=12", {{1, 12}}},
        ParseCase{"ByteOrderMark", "\xEF\xBB\xBF[CFarben]\nCFarbe1=1\n", {{1, 1}}},
        ParseCase{"BinaryGarbage", "[CFarben]\nCFarbe1=1\n\0\x01\xFF"s, {}},
        ParseCase{"Utf16LittleEndianCrlf",
                  Utf16(u"[Andere]\r\nName=Meine Farben\r\n[CFarben]\r\nCFarbe1=255\r\n"),
                  {{1, 255}}},
        ParseCase{"Utf16BigEndian",
                  Utf16(u"[cfarben]\nCFarbe2=-2\nCFarbe3=$FF\n", false),
                  {{2, -2}, {3, 255}}},
        ParseCase{"Utf16BeyondAsciiAndLoneSurrogate",
                  Utf16(u"; Grün \U0001F3A8 \xD800 \xDC00\n[CFarben]\nCFarbe1=1\n"),
                  {{1, 1}}},
        ParseCase{"Utf16NulCharacter", Utf16(u"[CFarben]\nCFarbe1=1\n\0"s), {}},
        ParseCase{"Utf16OddByteCount", Utf16(u"[CFarben]\nCFarbe1=1\n") + "\n", {}},
        ParseCase{
            "Utf16WithoutByteOrderMarkHasNulBytes", Utf16(u"[CFarben]\nCFarbe1=1\n").substr(2), {}},
        ParseCase{"QuotedValues",
                  "[CFarben]\nCFarbe1=\"255\"\nCFarbe2='65280'\n",
                  {{1, 255}, {2, 65280}}},
        ParseCase{"LineWithoutBreaksIsOneLine", "[CFarben]\rCFarbe1=1\r", {}}),
    CaseName{});

struct ValueCase {
    const char* name;
    std::string_view value;
    core::TColor expected;
};

class ValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueTest, GivesSignedThirtyTwoBitsOrZero) {
    // Key 5 is read back from index 4. The value is inserted as it stands, so blanks and quotes in
    // a case reach the parser unchanged.
    const std::string text = "[CFarben]\nCFarbe5=" + std::string(GetParam().value) + "\n";
    EXPECT_EQ(ParseColors(text)[4], GetParam().expected);
}

// Decimal values must fit a signed 32-bit number, while hex gives the 32 bits themselves:
// 2147483648 is refused, but 0xFFFFFFFF is -1. Hex is limited by value and not by digit count, so
// $000000000012 is 0x12 and 0x100000000 is refused. One matching pair of quotes is removed and
// blanks inside it are ignored. Refused values give 0, which looks the same as a stored 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueTest,
    testing::Values(
        ValueCase{"Decimal", "16744448", 0xFF8000}, ValueCase{"PlusSign", "+12", 12},
        ValueCase{"LeadingZeros", "0007", 7}, ValueCase{"Int32Max", "2147483647", INT32_MAX},
        ValueCase{"Int32Min", "-2147483648", INT32_MIN},
        ValueCase{"AboveInt32Max", "2147483648", 0}, ValueCase{"BelowInt32Min", "-2147483649", 0},
        ValueCase{"FarOutOfRange", "99999999999999999999999", 0},
        ValueCase{"DollarHex", "$FF8000", 0xFF8000}, ValueCase{"ZeroXHex", "0x00ff8000", 0xFF8000},
        ValueCase{"UpperZeroXHex", "0XAbC", 0xABC},
        ValueCase{"HexSystemColour", "$FF000005", static_cast<core::TColor>(0xFF000005u)},
        ValueCase{"HexAllOnesIsMinusOne", "0xFFFFFFFF", -1},
        ValueCase{"HexLeadingZerosBeyondEightDigits", "$000000000012", 0x12},
        ValueCase{"HexBeyondThirtyTwoBits", "0x100000000", 0}, ValueCase{"SignedHex", "-$10", 0},
        ValueCase{"DollarOnly", "$", 0}, ValueCase{"ZeroXOnly", "0x", 0},
        ValueCase{"BadHexDigit", "$12G4", 0}, ValueCase{"Letters", "rot", 0},
        ValueCase{"SignOnly", "-", 0}, ValueCase{"BlankInside", "12 34", 0},
        ValueCase{"Fraction", "1.5", 0}, ValueCase{"InlineComment", "255 ; rot", 0},
        ValueCase{"DoubleQuoted", "\"255\"", 255}, ValueCase{"SingleQuoted", "'255'", 255},
        ValueCase{"QuotedHex", "\"$FF8000\"", 0xFF8000},
        ValueCase{"BlanksInsideQuotes", "\" -7 \"", -7}, ValueCase{"QuotesDoNotMatch", "\"255'", 0},
        ValueCase{"OnlyOpeningQuote", "\"255", 0}, ValueCase{"TwoPairsOfQuotes", "\"\"255\"\"", 0},
        ValueCase{"EmptyQuotes", "\"\"", 0}, ValueCase{"LoneQuote", "\"", 0}),
    CaseName{});

// The lines CFarbe<N>=N*1000 (CFarbe7 the system colour of NumberedPalette) of the given
// key numbers in ascending order, each followed by eol, or each preceded by it.
std::string KeyLines(int from, int to, std::initializer_list<int> except = {},
                     std::string_view eol = "\n", bool eolFirst = false) {
    // KeyLines(6, 8, {7}) gives CFarbe6=6000 and CFarbe8=8000, each with its line end. The colours
    // come from the palette that UpdateTextTest writes, so the expected texts follow it if it
    // changes.
    const Colors colors = test::NumberedPalette();
    std::string out;
    for (int n = from; n <= to; ++n) {
        // The exceptions are keys the old text already has: they are changed where they stand and
        // must not appear again among the added lines.
        if (std::find(except.begin(), except.end(), n) != except.end())
            continue;
        const std::string line = "CFarbe" + std::to_string(n) + "=" + std::to_string(colors[n - 1]);
        // With eolFirst the break comes before each line, for old text whose last line has none:
        // the first added key then starts on a new line, and the result again ends without a
        // break.
        out += eolFirst ? std::string(eol) + line : line + std::string(eol);
    }
    return out;
}

struct UpdateCase {
    const char* name;
    std::string oldText;
    std::string expected;  // after writing NumberedPalette()
};

class UpdateTextTest : public testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateTextTest, ChangesOnlyValuesAndAddsMissingKeys) {
    EXPECT_EQ(UpdateText(GetParam().oldText, test::NumberedPalette()), GetParam().expected);
}

// The expected texts fix where new keys go: to the end of the first [CFarben] section, even when a
// later one holds other keys. MissingKeysGoToFirstSection shows it: CFarbe2 is changed in the
// second section, and 3 to 48 are added to the first. New lines take the more frequent line end,
// CRLF with two against one in NewLinesTakeDominantLineEnd, while existing lines keep their own.
// Broken UTF-16 is replaced by a fresh file in plain bytes, without a mark.
INSTANTIATE_TEST_SUITE_P(
    Texts, UpdateTextTest,
    testing::Values(
        UpdateCase{"FreshFileListsKeysInOrder", "", "[CFarben]\n" + KeyLines(1, 48)},
        UpdateCase{"BinaryGarbageGivesFreshFile", "CFarbe1=1\0\x02"s,
                   "[CFarben]\n" + KeyLines(1, 48)},
        UpdateCase{"SectionAppendedAfterBlankLine", "[Allgemein]\nSprache=de\n",
                   "[Allgemein]\nSprache=de\n\n[CFarben]\n" + KeyLines(1, 48)},
        UpdateCase{"SectionAppendedAfterExistingBlankLine", "; leer\n\n",
                   "; leer\n\n[CFarben]\n" + KeyLines(1, 48)},
        UpdateCase{
            "AppendedSectionKeepsMissingFinalLineEnd", "[Allgemein]\r\nSprache=de",
            "[Allgemein]\r\nSprache=de\r\n\r\n[CFarben]" + KeyLines(1, 48, {}, "\r\n", true)},
        UpdateCase{"EmptySectionGetsAllKeys", "[CFarben]\n[Andere]\n",
                   "[CFarben]\n" + KeyLines(1, 48) + "[Andere]\n"},
        UpdateCase{"LastKeyWithoutLineEnd", "[CFarben]\nCFarbe2=5",
                   "[CFarben]\nCFarbe2=2000" + KeyLines(1, 48, {2}, "\n", true)},
        UpdateCase{"KeySpellingAndBlanksKept", "[cfarben]\n  cfarbe1 =  5  \n",
                   "[cfarben]\n  cfarbe1 =  1000  \n" + KeyLines(2, 48)},
        UpdateCase{"EmptyValueFilledAfterItsBlanks", "[CFarben]\nCFarbe7=  \n",
                   "[CFarben]\nCFarbe7=  -16777211\n" + KeyLines(1, 48, {7})},
        UpdateCase{"InlineCommentIsPartOfTheValue", "[CFarben]\nCFarbe1=5 ; rot\n",
                   "[CFarben]\nCFarbe1=1000\n" + KeyLines(2, 48)},
        UpdateCase{"OnlyFirstDuplicateReplaced", "[CFarben]\nCFarbe1=1\ncfarbe1=2\n",
                   "[CFarben]\nCFarbe1=1000\ncfarbe1=2\n" + KeyLines(2, 48)},
        UpdateCase{
            "MissingKeysGoToFirstSection", "[CFarben]\nCFarbe1=1\n[Andere]\n[CFarben]\nCFarbe2=2\n",
            "[CFarben]\nCFarbe1=1000\n" + KeyLines(3, 48) + "[Andere]\n[CFarben]\nCFarbe2=2000\n"},
        UpdateCase{"NewLinesTakeDominantLineEnd", "[CFarben]\r\nCFarbe1=1\nCFarbe2=2\r\n",
                   "[CFarben]\r\nCFarbe1=1000\nCFarbe2=2000\r\n" + KeyLines(3, 48, {}, "\r\n")},
        UpdateCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[CFarben]\nCFarbe1=1\n",
                   "\xEF\xBB\xBF[CFarben]\nCFarbe1=1000\n" + KeyLines(2, 48)},
        UpdateCase{
            "QuotesKept", "[CFarben]\nCFarbe1=\"255\"\nCFarbe2=' 1 '\nCFarbe3=\"\"\n",
            "[CFarben]\nCFarbe1=\"1000\"\nCFarbe2=' 2000 '\nCFarbe3=\"3000\"\n" + KeyLines(4, 48)},
        UpdateCase{"Utf16BigEndianStaysSo", Utf16(u"[CFarben]\nCFarbe1=1\n", false),
                   Utf16("[CFarben]\nCFarbe1=1000\n" + KeyLines(2, 48), false)},
        UpdateCase{"EmptyUtf16GetsFreshUtf16", Utf16(u""), Utf16("[CFarben]\n" + KeyLines(1, 48))},
        UpdateCase{"BrokenUtf16GivesFreshFile", Utf16(u"[CFarben]\n") + "x",
                   "[CFarben]\n" + KeyLines(1, 48)}),
    CaseName{});

// Hand-edited files and the exact bytes saving NumberedPalette() into them gives.
class FixtureTest : public testing::TestWithParam<const char*> {};

TEST_P(FixtureTest, SaveKeepsEveryOtherByte) {
    const std::filesystem::path dir = TINTALO_PALETTE_FIXTURES;
    // The s suffix makes the literal a std::string; a const char* parameter and a plain literal
    // could not be added.
    const std::string before = test::ReadFile(dir / (GetParam() + ".ini"s));
    const std::string after = test::ReadFile(dir / (GetParam() + ".saved.ini"s));
    // An empty text would make UpdateText build a fresh file, and the comparison would say nothing
    // about kept bytes.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(UpdateText(before, test::NumberedPalette()), after);
}

// No name generator is given, so gtest numbers these cases from 0. The file names contain hyphens,
// which gtest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureTest,
                         testing::Values("hand-edited", "crlf-lower-case", "utf16le-crlf"));

TEST(CheckTextTest, NamesWhyTextIsNoSettingsFile) {
    EXPECT_EQ(CheckText(""), TextFault::kNone);
    // Plain ASCII in UTF-16 has a zero in every second byte, so the search for NUL has to look at
    // whole units and not at bytes.
    EXPECT_EQ(CheckText(Utf16(u"[CFarben]\r\n")), TextFault::kNone);
    EXPECT_EQ(
        CheckText(test::ReadFile(std::filesystem::path(TINTALO_PALETTE_FIXTURES) / "nul-byte.ini")),
        TextFault::kNulCharacter);
    // Here the middle unit itself is 0, which counts as a NUL character.
    EXPECT_EQ(CheckText(Utf16(u"a\0b"s)), TextFault::kNulCharacter);
    // The mark and nine characters take 20 bytes; the added line feed makes 21, leaving half a
    // unit at the end.
    EXPECT_EQ(CheckText(Utf16(u"[CFarben]") + "\n"), TextFault::kOddUtf16);
}

struct PaletteTextCase {
    const char* name;
    std::string text;
    bool isPalette;
};

class IsPaletteTextTest : public testing::TestWithParam<PaletteTextCase> {};

TEST_P(IsPaletteTextTest, OnlyEmptyTextOrACFarbenSection) {
    EXPECT_EQ(IsPaletteText(GetParam().text), GetParam().isPalette);
}

// Text with nothing but blanks after its byte order mark counts as empty and is accepted. A
// [CFarben] header is not enough if the text also holds a NUL, and a CFarbe1 key under another
// section does not count.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsPaletteTextTest,
    testing::Values(PaletteTextCase{"Empty", "", true},
                    PaletteTextCase{"OnlyBlankLines", "\xEF\xBB\xBF \r\n\n", true},
                    PaletteTextCase{"SectionInOtherCase", "; x\n[cfarben]\n", true},
                    PaletteTextCase{"Utf16Section", Utf16(u"[CFarben]\r\n"), true},
                    PaletteTextCase{"PasswordFile", "root:x:0:0:root:/root:/bin/bash\n", false},
                    PaletteTextCase{"OtherSectionsOnly", "[Andere]\nCFarbe1=1\n", false},
                    PaletteTextCase{"NulByte", "[CFarben]\n\0"s, false}),
    CaseName{});

TEST(FixtureValuesTest, HandEditedFileReadsItsOwnSectionOnly) {
    const std::string text =
        test::ReadFile(std::filesystem::path(TINTALO_PALETTE_FIXTURES) / "hand-edited.ini");
    // The five listed keys are the ones with a colour; the other 43 swatches must be 0. The last
    // value, -16777201, is the signed form of 0xFF00000F.
    EXPECT_EQ(ParseColors(text),
              With({{1, 255}, {2, 65280}, {3, 16711680}, {5, 0xFF8000}, {9, -16777201}}));
}

}  // namespace
}  // namespace palette
