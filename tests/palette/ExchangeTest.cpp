// Palette exchange files: every format written and read back, hand-made files of each reader's
// edge cases, the pages of the palette store and the files they travel in.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/CssColor.h"
#include "palette/Exchange.h"
#include "palette/Pages.h"
#include "tests/core/CaseName.h"
#include "tests/palette/Support.h"

namespace palette::exchange {
namespace {

using namespace std::string_literals;

// TColor holds blue in its high byte and red in its low one, while the text begins with red:
// 0xCC6633 becomes "#3366CC". Keep this in mind when comparing the colour constants in this file
// with the expected texts.
std::string Hex(core::TColor color) {
    return core::ColorToHTML(color);
}

// The texts keep the order of the swatches, so comparing two such lists checks number, order and
// colour at once, and a failure prints readable colours.
std::vector<std::string> Hexes(const std::vector<Swatch>& swatches) {
    std::vector<std::string> hexes;
    for (const Swatch& swatch : swatches)
        hexes.push_back(Hex(swatch.color));
    return hexes;
}

// The names in file order, for comparing like Hexes(). A swatch without a name gives an empty text
// and still takes its position in the list.
std::vector<std::string> Names(const std::vector<Swatch>& swatches) {
    std::vector<std::string> names;
    for (const Swatch& swatch : swatches)
        names.push_back(swatch.name);
    return names;
}

// ---- The places of the pages -------------------------------------------------------------

TEST(PagesTest, EverySwatchHasOnePlace) {
    std::vector<int> seen(kColorCount, 0);
    for (int page = 0; page < kPageCount; ++page) {
        for (int place = 0; place < kPageSize; ++place) {
            const int swatch = SwatchAt(page, place);
            // These two are ASSERTs because the swatch is used as an index into `seen` right
            // after: a number outside its page has to end the test before that. Page 1, for
            // example, may only give 12 to 23.
            ASSERT_GE(swatch, page * kPageSize);
            ASSERT_LT(swatch, (page + 1) * kPageSize);
            ++seen[swatch];
            // PlaceOf() has to undo SwatchAt() for all places, since one direction alone could be
            // consistent and still disagree with the other.
            EXPECT_EQ(PlaceOf(swatch), (palette::Place{page, place}));
        }
    }
    // A swatch given twice would leave another one at 0, so both faults lower the number of ones
    // below kColorCount.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), kColorCount);
}

TEST(PagesTest, PagesOfTakeTheRowsInTheOrderShownAndResolveSystemColours) {
    const Colors colors = test::NumberedPalette();  // CFarbe<N> = N * 1000, CFarbe7 a system colour
    const std::vector<Page> pages = PagesOf(colors);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].name, "Palette 1");
    EXPECT_EQ(pages[3].name, "Palette 4");
    // Page 1: the top row holds the odd swatch numbers, the bottom row the even ones.
    const int page1[] = {1, 3, 5, 7, 9, 11, 2, 4, 6, 8, 10, 12};
    // The other pages: the first column, then the top row, then the bottom row.
    const int page2[] = {13, 15, 16, 17, 18, 19, 14, 20, 21, 22, 23, 24};
    for (int place = 0; place < kPageSize; ++place) {
        // The tables hold swatch numbers counted from 1, while `colors` counts from 0: CFarbe7 is
        // colors[6] and stands at place 3. It is the one entry that is not its number times 1000,
        // so it is compared with what ColorToRGB() makes of it.
        const core::TColor expected1 =
            page1[place] == 7 ? core::ColorToRGB(colors[6]) : page1[place] * 1000;
        EXPECT_EQ(pages[0].swatches[place].color, expected1) << place;
        EXPECT_EQ(pages[1].swatches[place].color, page2[place] * 1000) << place;
    }
    // The names count page and place from 1, with two digits for the place: page index 3 and place
    // index 11 give "palette-4-12".
    EXPECT_EQ(pages[0].swatches[0].name, "palette-1-01");
    EXPECT_EQ(pages[3].swatches[11].name, "palette-4-12");
    EXPECT_GE(pages[0].swatches[3].color, 0);  // the system colour as it shows, no reference
}

TEST(PagesTest, PlaceFillsThePlacesInOrderAndLeavesOutWhatDoesNotFit) {
    std::vector<Swatch> swatches;
    // Each grey carries its own number in all three channels, so a colour found later tells which
    // swatch landed there: 0x181818 is the 24th. Fifty are two more than all pages together hold.
    for (int i = 0; i < 50; ++i)
        swatches.push_back({0x010101 * (i + 1), ""});
    Colors colors{};
    // The 7 marks swatches that Place() has not touched, and it equals none of the greys.
    colors.fill(7);
    Colors fromPage3 = colors;

    // Placed holds the number of colours taken and the number left out. Three swatches from page
    // index 0 fill places 0 to 2, which SwatchAt() spreads over the odd swatch numbers of the top
    // row.
    EXPECT_EQ(Place({swatches.begin(), swatches.begin() + 3}, 0, colors), (Placed{3, 0}));
    EXPECT_EQ(colors[0], 0x010101);  // page 1, place 0
    EXPECT_EQ(colors[2], 0x020202);  // place 1 is CFarbe3
    EXPECT_EQ(colors[4], 0x030303);  // place 2 is CFarbe5
    EXPECT_EQ(colors[1], 7);         // the bottom row keeps its colours
    EXPECT_EQ(colors[47], 7);

    // Filling starts at the given page and runs on to the last one without wrapping round: from
    // page index 2 there are 2 * 12 = 24 places, so 26 of the 50 are left out.
    EXPECT_EQ(Place(swatches, 2, fromPage3), (Placed{24, 26}));
    EXPECT_EQ(fromPage3[11], 7);  // pages 1 and 2 stay
    EXPECT_EQ(fromPage3[24], 0x010101);
    // The last place of the last page gets the 24th swatch, 0x18 being 24, so the filling ran over
    // the page boundary without a gap.
    EXPECT_EQ(fromPage3[SwatchAt(3, 11)], 0x181818);

    // The two rows cover the singular and the plural, and the part about converted colours, which
    // is missing when their number is 0.
    EXPECT_EQ(PlacedMessage({30, 18}, 0), "30 Farben übernommen, 18 ausgelassen");
    EXPECT_EQ(PlacedMessage({1, 0}, 1), "1 Farbe übernommen, 0 ausgelassen; 1 davon umgerechnet");
}

// ---- Formats by name -------------------------------------------------------------------------

TEST(FormatTest, FromFileNameAndWord) {
    // The ending decides, in capital or small letters, and a folder in front does not matter. A
    // name without a dot has no ending, even when it reads "gpl", and "a.gpl.txt" is judged by its
    // last ending.
    EXPECT_EQ(FormatFromFileName("a.gpl"), Format::kGpl);
    EXPECT_EQ(FormatFromFileName("/x/Farben.GPL"), Format::kGpl);
    EXPECT_EQ(FormatFromFileName("a.ase"), Format::kAse);
    EXPECT_EQ(FormatFromFileName("site.css"), Format::kCss);
    EXPECT_EQ(FormatFromFileName("a.tokens.json"), Format::kTokens);
    EXPECT_EQ(FormatFromFileName("a.Tokens.JSON"), Format::kTokens);
    EXPECT_EQ(FormatFromFileName("a.json"), Format::kTokens);
    EXPECT_EQ(FormatFromFileName("gpl"), std::nullopt);
    EXPECT_EQ(FormatFromFileName("a.gpl.txt"), std::nullopt);
    EXPECT_EQ(FormatFromFileName(""), std::nullopt);
    // Words are stricter than file endings: they must be in small letters, and "json" is an ending
    // of the tokens format but no word for it.
    EXPECT_EQ(FormatFromWord("tokens"), Format::kTokens);
    EXPECT_EQ(FormatFromWord("ase"), Format::kAse);
    EXPECT_EQ(FormatFromWord("GPL"), std::nullopt);
    EXPECT_EQ(FormatFromWord("json"), std::nullopt);
}

// ---- Round trips -----------------------------------------------------------------------------

struct FormatRow {
    // This field is not used by the test bodies; it is there to label the case in the test output.
    const char* name;
    Format format;
};
// The tests of this suite run once for each FormatRow, so a new format needs only a row in the
// instantiation below, unless it changes names as CSS does.
class RoundTripTest : public testing::TestWithParam<FormatRow> {};

TEST_P(RoundTripTest, FortyEightColoursAndTheirNamesComeBack) {
    Colors colors{};
    // Red rises by 5 from swatch to swatch, which alone keeps the colours apart, while green falls
    // and blue jumps about. A reader that swaps channels or swatches is therefore noticed: swatch
    // 47 is RGB(238, 20, 103).
    for (int i = 0; i < kColorCount; ++i)  // every channel value used, each colour different
        colors[i] = core::RGB(i * 5 + 3, 255 - i * 5, (i * 73) % 256);
    // Black and white are the ends of the range, where a rounding or clamping fault in a format
    // with fractions would show.
    colors[0] = 0x000000;
    colors[1] = 0xFFFFFF;
    const std::vector<Page> pages = PagesOf(colors);
    const ReadResult read = Read(GetParam().format, Write(GetParam().format, pages));
    ASSERT_TRUE(read.ok) << read.error;
    // What this program writes has to come back without conversion, also from formats that store
    // the channels as fractions.
    EXPECT_EQ(read.converted, 0u);
    // Files do not give back pages but one flat list, so the expected swatches are strung together
    // in page order.
    std::vector<Swatch> expected;
    for (const Page& page : pages)
        expected.insert(expected.end(), page.swatches.begin(), page.swatches.end());
    EXPECT_EQ(Hexes(read.swatches), Hexes(expected));
    EXPECT_EQ(Names(read.swatches), Names(expected));
}

TEST_P(RoundTripTest, NamesOutsideAsciiComeBackWhereTheFormatAllowsThem) {
    // The page name holds an umlaut and an ampersand, and two of the swatch names hold blanks.
    // None of this may disturb the structure of a file, and the colours must come back in all
    // formats.
    const std::vector<Page> pages = {
        {"Grün & Blau",
         {{0x3366CC, "Himmel über Köln"}, {0x010203, "雪"}, {0x000000, "😀 Lachen"}}}};
    const ReadResult read = Read(GetParam().format, Write(GetParam().format, pages));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Hexes(read.swatches), (std::vector<std::string>{"#CC6633", "#030201", "#000000"}));
    // Blanks make the first and third name unusable as CSS identifiers, so they become page 1,
    // places 01 and 03. "雪" is a valid identifier and stays. The replacement keeps the number of
    // the place, so the third swatch is 03 and not 02.
    if (GetParam().format == Format::kCss) {
        // A custom property is named by its place where the name is no CSS identifier.
        EXPECT_EQ(Names(read.swatches),
                  (std::vector<std::string>{"palette-1-01", "雪", "palette-1-03"}));
    } else {
        EXPECT_EQ(Names(read.swatches),
                  (std::vector<std::string>{"Himmel über Köln", "雪", "😀 Lachen"}));
    }
}

// gtest builds the full test names from the last argument's result. They must be unique within the
// suite and consist of ASCII letters, digits and underscores, which limits what may stand in
// FormatRow::name.
INSTANTIATE_TEST_SUITE_P(Formats, RoundTripTest,
                         testing::Values(FormatRow{"gpl", Format::kGpl},
                                         FormatRow{"ase", Format::kAse},
                                         FormatRow{"css", Format::kCss},
                                         FormatRow{"tokens", Format::kTokens}),
                         CaseName());

TEST(WriteTest, FilesLookAsTheirToolsExpect) {
    // One colour whose channels make short fractions: 51, 102 and 204 of 255 are 0.2, 0.4 and 0.8.
    // The texts below are compared byte for byte, so a change of blanks or line ends in a writer
    // has to be made here as well.
    const std::vector<Page> page = {{"Palette 1", {{0xCC6633, "palette-1-01"}}}};
    EXPECT_EQ(Write(Format::kGpl, page),
              "GIMP Palette\nName: Palette 1\nColumns: 6\n#\n 51 102 204\tpalette-1-01\n");
    EXPECT_EQ(Write(Format::kCss, page),
              ":root {\n    /* Palette 1 */\n    --palette-1-01: #3366cc;\n}\n");
    EXPECT_EQ(Write(Format::kTokens, page),
              "{\n  \"Palette 1\": {\n    \"palette-1-01\": {\n      \"$type\": \"color\",\n"
              "      \"$value\": {\"colorSpace\": \"srgb\", \"components\": [0.2, 0.4, 0.8], "
              "\"hex\": \"#3366cc\"}\n    }\n  }\n}\n");
    const std::string ase = Write(Format::kAse, page);
    // The header takes 12 bytes: signature, two version numbers of two bytes, and a block count of
    // four. The three blocks are group start, colour and group end. The suffix s keeps the zero
    // bytes, at which a plain literal would end.
    EXPECT_EQ(ase.substr(0, 12), "ASEF\0\x01\0\0\0\0\0\x03"s);   // version 1.0, three blocks
    EXPECT_EQ(ase.substr(12, 2), "\xC0\x01"s);                   // a group first
    EXPECT_EQ(ase.substr(ase.size() - 6), "\xC0\x02\0\0\0\0"s);  // its end last
}

// ---- Hand-made files -------------------------------------------------------------------------

// An ASE file of blocks; blocks are type, then body.
struct AseBlock {
    // Only type and body are given here; Ase() puts the length between them, so a row cannot state
    // a wrong length but has to cut the finished file instead.
    std::uint16_t type;
    std::string body;
};
// Writes the lowest `size` bytes of the value, highest byte first, as ASE stores its numbers:
// Be(1, 2) is 00 01. Bits above that size are dropped without notice.
std::string Be(std::uint32_t value, int size) {
    std::string out;
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}
// A name is its length, its UTF-16 units and a closing zero unit, and the length counts that zero:
// u"a" is 00 02 00 61 00 00. A character outside the basic plane counts as two units.
std::string AseName(std::u16string_view name) {
    std::string out = Be(static_cast<std::uint32_t>(name.size() + 1), 2);
    for (const char16_t unit : name)
        out += Be(unit, 2);
    return out + Be(0, 2);
}
std::string AseColor(std::u16string_view name, std::string_view model,
                     std::initializer_list<float> values) {
    // The model must be exactly four characters, blank included, as in "RGB ", or the values after
    // it shift. The number of values is not checked against the model, which lets rows build
    // faulty entries.
    std::string body = AseName(name) + std::string(model);
    // The bit pattern of the float is written, not its value: 1.0f becomes 3F 80 00 00.
    for (const float value : values)
        body += Be(std::bit_cast<std::uint32_t>(value), 4);
    return body + Be(2, 2);
}
// The default count stands for "as many as there are blocks". Another value is written as given,
// so that a row can claim 9 blocks and hold one.
std::string Ase(const std::vector<AseBlock>& blocks, std::uint32_t count = 0xFFFFFFFF) {
    // The header ends at byte 12 and a block head takes 6 bytes, so the body of the first block
    // starts at byte 18. The byte numbers in the expected messages of the ASE rows follow from
    // this.
    std::string out =
        "ASEF"s + Be(1, 2) + Be(0, 2) +
        Be(count == 0xFFFFFFFF ? static_cast<std::uint32_t>(blocks.size()) : count, 4);
    for (const AseBlock& block : blocks)
        out +=
            Be(block.type, 2) + Be(static_cast<std::uint32_t>(block.body.size()), 4) + block.body;
    return out;
}

// Rows are filled by position, so a refused file has to spell out the names and the 0 before its
// error. Left-out fields take their defaults: no names means that names are not compared, while
// converted is compared even when it is left out.
struct FileRow {
    const char* name;
    Format format;
    std::string bytes;
    std::vector<std::string> colors;      // "#RRGGBB"; empty with error
    std::vector<std::string> names = {};  // checked when given
    std::size_t converted = 0;
    std::string error = {};  // the whole message of a file that is refused
};
class ReaderTest : public testing::TestWithParam<FileRow> {};

TEST_P(ReaderTest, ReadsAsExpected) {
    const FileRow& row = GetParam();
    const ReadResult read = Read(row.format, row.bytes);
    // A filled error turns the row into one that must fail. The swatches read before the fault
    // must not be handed out either, so a caller cannot take half a file.
    if (!row.error.empty()) {
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, row.error);
        EXPECT_TRUE(read.swatches.empty());
        return;
    }
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Hexes(read.swatches), row.colors);
    if (!row.names.empty()) {
        EXPECT_EQ(Names(read.swatches), row.names);
    }
    // With the default of 0 this also checks that plain sRGB files do not report conversions.
    EXPECT_EQ(read.converted, row.converted);
}

// Stands before the tables because objects of one source file are initialised in the order of
// their definition, and the rows copy it.
const std::vector<std::string> kNone = {};

const FileRow kGplFiles[] = {
    {"gimp_style",
     Format::kGpl,
     "GIMP Palette\nName: Bears\nColumns: 16\n#\n  8   8   8\tgrey3\n 68  44  44\n",
     {"#080808", "#442C2C"},
     {"grey3", ""}},
    {"without_header_fields", Format::kGpl, "GIMP Palette\n255 0 0 Rot\n", {"#FF0000"}, {"Rot"}},
    {"extra_header_field_and_comments",
     Format::kGpl,
     "GIMP Palette\nName: x\nComment: von Hand\n# 1 2 3 kein Eintrag\n\n  # eingerückt\n1 2 3 a\n",
     {"#010203"},
     {"a"}},
    {"crlf_and_byte_order_mark",
     Format::kGpl,
     "\xEF\xBB\xBFGIMP Palette\r\nName: y\r\n10 20 30\tZehn Zwanzig\r\n",
     {"#0A141E"},
     {"Zehn Zwanzig"}},
    {"names_with_blanks_and_utf8",
     Format::kGpl,
     "GIMP Palette\n0 0 255    Tiefes  Blau  \n1 1 1\tGrün\n",
     {"#0000FF", "#010101"},
     {"Tiefes  Blau", "Grün"}},
    {"latin1_name_as_utf8", Format::kGpl, "GIMP Palette\n0 0 0 Gr\xFCn\n", {"#000000"}, {"Grün"}},
    {"values_clamped_as_gimp_does", Format::kGpl, "GIMP Palette\n300 -5 +7\n", {"#FF0007"}},
    {"no_final_line_end", Format::kGpl, "GIMP Palette\n1 2 3", {"#010203"}},
    {"header_only", Format::kGpl, "GIMP Palette\nName: leer\n", kNone},
    {"not_a_gimp_palette",
     Format::kGpl,
     "JASC-PAL\n0100\n",
     kNone,
     {},
     0,
     "Zeile 1: Das ist keine GIMP-Palette (es fehlt „GIMP Palette“)."},
    {"empty", Format::kGpl, "", kNone, {}, 0, "Zeile 1: Die Datei ist leer."},
    {"missing_blue",
     Format::kGpl,
     "GIMP Palette\n#\n1 2 3\n4 5\n",
     kNone,
     {},
     0,
     "Zeile 4: Erwartet sind Rot, Grün und Blau als Zahlen und ein Name."},
    {"letters_for_a_number",
     Format::kGpl,
     "GIMP Palette\n1 2x 3\n",
     kNone,
     {},
     0,
     "Zeile 2: Erwartet sind Rot, Grün und Blau als Zahlen und ein Name."},
};
// ReaderTest is instantiated once per format with its own prefix, so equal row names in two
// tables, such as those for an empty file, would not collide.
INSTANTIATE_TEST_SUITE_P(Gpl, ReaderTest, testing::ValuesIn(kGplFiles), CaseName());

// Defined before the table for the same reason as kNone. It is the body of a group start block: a
// name and nothing else.
const std::string kAseGroup = AseName(u"Gruppe");
// CMYK, Gray and LAB count as converted: black at 0.5 leaves 127.5, rounded to 0x80. Half a
// surrogate pair becomes U+FFFD. A file that ends cleanly between blocks is accepted despite a
// larger count, but three stray bytes of a block head are not. Offsets for u"a": the body starts
// at 18, the name takes 6 bytes, so the model is at 24, the values start at 28 and the second
// value, the NaN, is at 32.
const FileRow kAseFiles[] = {
    {"rgb_in_groups_exactly",
     Format::kAse,
     Ase({{0xC001, kAseGroup},
          {1, AseColor(u"Rot", "RGB ", {1.0f, 0.0f, 0.0f})},
          {1, AseColor(u"", "RGB ", {0.2f, 0.4f, 0.8f})},
          {0xC002, ""},
          {1, AseColor(u"ohne Gruppe", "RGB ", {51 / 255.0f, 1.0f, 0.0f})}}),
     {"#FF0000", "#3366CC", "#33FF00"},
     {"Rot", "", "ohne Gruppe"}},
    {"cmyk_gray_and_lab_converted",
     Format::kAse,
     Ase({{1, AseColor(u"c", "CMYK", {0.0f, 1.0f, 1.0f, 0.0f})},
          {1, AseColor(u"k", "CMYK", {0.0f, 0.0f, 0.0f, 0.5f})},
          {1, AseColor(u"g", "Gray", {0.2f})},
          {1, AseColor(u"weiß", "LAB ", {1.0f, 0.0f, 0.0f})},
          {1, AseColor(u"schwarz", "LAB ", {0.0f, 0.0f, 0.0f})}}),
     {"#FF0000", "#808080", "#333333", "#FFFFFF", "#000000"},
     {},
     5},
    {"utf16_names_with_surrogates",
     Format::kAse,
     Ase({{1, AseColor(u"Grün \U0001F600", "RGB ", {0, 0, 0})},
          {1, AseColor(u"allein \xD800", "RGB ", {0, 0, 0})}}),
     {"#000000", "#000000"},
     {"Grün 😀", "allein \xEF\xBF\xBD"}},
    {"later_block_types_passed_over",
     Format::kAse,
     Ase({{0x7777, "beliebig"}, {1, AseColor(u"a", "RGB ", {0, 0, 1})}}),
     {"#0000FF"}},
    {"values_outside_0_to_1_clamped",
     Format::kAse,
     Ase({{1, AseColor(u"", "RGB ", {2, -1, 0.5f})}}),
     {"#FF0080"}},
    {"ends_before_its_block_count",
     Format::kAse,
     Ase({{1, AseColor(u"", "RGB ", {0, 0, 0})}}, 9),
     {"#000000"}},
    {"empty_file_of_blocks", Format::kAse, Ase({}), kNone},
    {"no_signature",
     Format::kAse,
     "GIMP Palette\n",
     kNone,
     {},
     0,
     "Byte 0: Das ist keine ASE-Datei (es fehlt „ASEF“)."},
    {"version_2",
     Format::kAse,
     "ASEF"s + Be(2, 2) + Be(0, 2) + Be(0, 4),
     kNone,
     {},
     0,
     "Byte 4: Die ASE-Version 2.0 wird nicht gelesen."},
    {"block_longer_than_the_file",
     Format::kAse,
     Ase({{1, AseColor(u"a", "RGB ", {0, 0, 0})}}).substr(0, 30),
     kNone,
     {},
     0,
     "Byte 12: Der Block reicht über das Ende der Datei hinaus."},
    {"block_head_cut_off",
     Format::kAse,
     Ase({}, 1) + "\0\x01\0"s,
     kNone,
     {},
     0,
     "Byte 12: Der Block ist abgeschnitten."},
    {"name_longer_than_its_entry",
     Format::kAse,
     Ase({{1, Be(40, 2) + "ab"}}),
     kNone,
     {},
     0,
     "Byte 20: Der Name ist länger als der Farbeintrag."},
    {"unknown_model",
     Format::kAse,
     Ase({{1, AseColor(u"a", "HSB ", {0, 0, 0})}}),
     kNone,
     {},
     0,
     "Byte 24: Unbekanntes Farbmodell „HSB “."},
    {"values_missing",
     Format::kAse,
     Ase({{1, AseName(u"a") + "CMYK" + Be(0, 4)}}),
     kNone,
     {},
     0,
     "Byte 28: Dem Farbeintrag fehlen Farbwerte."},
    {"not_a_number",
     Format::kAse,
     Ase({{1, AseColor(u"a", "RGB ", {0, std::bit_cast<float>(0x7FC00000u), 0})}}),
     kNone,
     {},
     0,
     "Byte 32: Der Farbwert ist keine Zahl."},
};
INSTANTIATE_TEST_SUITE_P(Ase, ReaderTest, testing::ValuesIn(kAseFiles), CaseName());

const FileRow kCssFiles[] = {
    {"every_notation_in_order",
     Format::kCss,
     ":root {\n  --a: #3366cc;\n  --b: #fff;\n  --c: rgb(255 0 0);\n  --d: hsl(120 100% 25%);\n"
     "  --e: rebeccapurple;\n  --f: color(srgb 0 0 1);\n}\n",
     {"#3366CC", "#FFFFFF", "#FF0000", "#008000", "#663399", "#0000FF"},
     {"a", "b", "c", "d", "e", "f"}},
    {"other_properties_and_values_passed_over",
     Format::kCss,
     "body { color: red; --space: 4px; --ref: var(--a); --grad: linear-gradient(red, blue); }\n"
     ".x { --ok: blue !important }",
     {"#0000FF"},
     {"ok"}},
    {"comments_strings_and_nesting",
     Format::kCss,
     "/* --kommentar: red; */\n@media (prefers-color-scheme: dark) {\n"
     "  :root { --dunkel: /* innen */ #000 ; content: \"--text: red\"; --hell:#eee}\n}\n"
     "--top: lime;",
     {"#000000", "#EEEEEE", "#00FF00"},
     {"dunkel", "hell", "top"}},
    {"style_attribute_text", Format::kCss, "--a:red;--b:blue", {"#FF0000", "#0000FF"}},
    {"selector_looking_like_a_property", Format::kCss, "a--b:hover { --c: red }", {"#FF0000"}},
    {"no_custom_properties", Format::kCss, "p { margin: 0 }", kNone},
    {"comment_not_closed",
     Format::kCss,
     ":root {\n  --a: red;\n  /* offen\n",
     kNone,
     {},
     0,
     "Zeile 3: Der Kommentar wird nicht geschlossen."},
    {"comment_not_closed_in_a_value",
     Format::kCss,
     ":root {\n--a: red /* offen",
     kNone,
     {},
     0,
     "Zeile 2: Der Kommentar wird nicht geschlossen."},
    {"nul_character",
     Format::kCss,
     ":root {\n--a: red;\n\0"s,
     kNone,
     {},
     0,
     "Zeile 3: Die Datei enthält ein NUL-Zeichen."},
};
INSTANTIATE_TEST_SUITE_P(Css, ReaderTest, testing::ValuesIn(kCssFiles), CaseName());

// The delimiter j is needed because a value such as "hsl(240 100% 50%)" holds the characters that
// would end a plain raw string. A token takes the type of its group, wherever that stands in it,
// unless it has its own; without a colour type it is skipped. Alpha is dropped and "none" is 0. An
// unknown colour space falls back on its hex. Columns count from 1: the brace after the stray
// comma is 26, and a cut-off text is reported one past its end, 7.
const FileRow kTokenFiles[] = {
    {"object_values_in_nested_groups",
     Format::kTokens,
     R"j({"marke": {"$type": "color", "primär": {"$value": {"colorSpace": "srgb",
        "components": [0.2, 0.4, 0.8], "hex": "#3366cc"}},
        "tiefer": {"akzent": {"$value": {"colorSpace": "srgb", "components": [1, 0, "none"],
        "alpha": 0.5}}}}})j",
     {"#3366CC", "#FF0000"},
     {"primär", "akzent"}},
    {"string_values_and_own_types",
     Format::kTokens,
     R"j({"a": {"$type": "color", "$value": "#ff0000"}, "b": {"$value": "#00ff00"},
        "c": {"$type": "dimension", "$value": "4px"}, "d": {"$type": "color", "$value": "hsl(240 100% 50%)"}})j",
     {"#FF0000", "#0000FF"},
     {"a", "d"}},
    {"type_of_the_group_given_after_its_tokens",
     Format::kTokens,
     R"j({"g": {"x": {"$value": "#000"}, "$type": "color", "$description": "Farben"}})j",
     {"#000000"}},
    {"token_type_overrides_the_group",
     Format::kTokens,
     R"j({"g": {"$type": "color", "größe": {"$type": "dimension", "$value": {"value": 4, "unit": "px"}},
        "farbe": {"$value": "#fff"}}})j",
     {"#FFFFFF"}},
    {"references_resolved",
     Format::kTokens,
     R"j({"basis": {"$type": "color", "rot": {"$value": "#ff0000"}},
        "rolle": {"warnung": {"$value": "{basis.rot}"}, "fehler": {"$value": "{rolle.warnung}"}}})j",
     {"#FF0000", "#FF0000", "#FF0000"},
     {"rot", "warnung", "fehler"}},
    {"other_colour_spaces_converted",
     Format::kTokens,
     R"j({"$type": "color", "a": {"$value": {"colorSpace": "hsl", "components": [120, 100, 25]}},
        "b": {"$value": {"colorSpace": "display-p3", "components": [0, 0, 0]}},
        "c": {"$value": {"colorSpace": "cmyk-neu", "components": [1, 2, 3, 4], "hex": "#abcdef"}}})j",
     {"#008000", "#000000", "#ABCDEF"},
     {},
     3},
    {"byte_order_mark_and_no_tokens", Format::kTokens, "\xEF\xBB\xBF{\"a\": {\"b\": {}}}", kNone},
    {"syntax_error",
     Format::kTokens,
     "{\n  \"a\": {\"$value\": \"#fff\",}\n}",
     kNone,
     {},
     0,
     "Zeile 2, Spalte 26: Hier ist die Datei kein gültiges JSON."},
    {"cut_off",
     Format::kTokens,
     "{\"a\": ",
     kNone,
     {},
     0,
     "Zeile 1, Spalte 7: Hier ist die Datei kein gültiges JSON."},
    {"not_an_object",
     Format::kTokens,
     "[1, 2]",
     kNone,
     {},
     0,
     "Zeile 1: Die Datei ist kein JSON-Objekt von Gruppen und Token."},
    {"unreadable_colour",
     Format::kTokens,
     R"j({"g": {"$type": "color", "x": {"$value": "kein Rot"}}})j",
     kNone,
     {},
     0,
     "Token „g.x“: Der Farbwert „kein Rot“ ist nicht lesbar."},
    {"reference_to_nothing",
     Format::kTokens,
     R"j({"g": {"$type": "color", "x": {"$value": "{g.y}"}}})j",
     kNone,
     {},
     0,
     "Token „g.x“: Der Verweis „{g.y}“ führt zu keinem Token."},
    {"references_in_a_circle",
     Format::kTokens,
     R"j({"$type": "color", "x": {"$value": "{y}"}, "y": {"$value": "{x}"}})j",
     kNone,
     {},
     0,
     "Token „x“: Die Verweise bilden einen Kreis oder eine zu lange Kette."},
    {"unknown_colour_space_without_hex",
     Format::kTokens,
     R"j({"$type": "color", "x": {"$value": {"colorSpace": "neu", "components": [1, 2, 3]}}})j",
     kNone,
     {},
     0,
     "Token „x“: Der Farbraum „neu“ mit 3 Werten ist nicht lesbar."},
};
INSTANTIATE_TEST_SUITE_P(Tokens, ReaderTest, testing::ValuesIn(kTokenFiles), CaseName());

// Lab in a swatch exchange file is CIE Lab under D50, as CSS's lab(): sRGB red is about
// L 54.29, a 80.80, b 69.89 there.
TEST(AseTest, LabIsD50) {
    // Lightness is stored as a fraction, so L 54.29 is written as 0.5429, while a and b are stored
    // as they are.
    const ReadResult read =
        Read(Format::kAse, Ase({{1, AseColor(u"rot", "LAB ", {0.5429f, 80.80f, 69.89f})}}));
    ASSERT_TRUE(read.ok) << read.error;
    // ASSERT, because the lines below use the first swatch.
    ASSERT_EQ(read.swatches.size(), 1u);
    // One step of tolerance per channel, since the Lab values are themselves rounded to two
    // decimals.
    EXPECT_NEAR(core::GetRValue(read.swatches[0].color), 255, 1);
    EXPECT_NEAR(core::GetGValue(read.swatches[0].color), 0, 1);
    EXPECT_NEAR(core::GetBValue(read.swatches[0].color), 0, 1);
}

TEST(LimitTest, FilesOverSixteenMebibytesAreRefusedByEveryReader) {
    // The text is a GIMP palette, yet the other readers must name the size too and not a missing
    // signature or bad JSON: the limit comes before any look at the content.
    std::string large = "GIMP Palette\n";
    large.resize(kMaxFileSize + 1, '#');
    for (const Format format : {Format::kGpl, Format::kAse, Format::kCss, Format::kTokens}) {
        const ReadResult read = Read(format, large);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, "Die Datei ist größer als 16 MiB.");
    }
    // At exactly kMaxFileSize the text is allowed. It reads well as a palette because the rest is
    // one long comment line of '#'.
    large.resize(kMaxFileSize);  // just within the limit
    EXPECT_TRUE(Read(Format::kGpl, large).ok);
}

// ---- The palettes that GIMP ships -----------------------------------------------------------

// Colour lines counted the simple way: a line whose first non-blank character is a digit.
std::size_t ColourLines(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a line end runs to the end of the text, as find() then gives npos
        // and the smaller value wins.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        // The search may run past this line. On an empty line it stops at the line end itself, and
        // on blanks at the end of the text it gives npos; the test against `end` rejects both
        // before the character is read.
        const std::size_t first = text.find_first_not_of(" \t", at);
        if (first < end && text[first] >= '0' && text[first] <= '9')
            ++count;
        at = end + 1;
    }
    return count;
}

TEST(GimpPalettesTest, EveryShippedPaletteReadsWithAllItsColours) {
    const std::filesystem::path folder = TINTALO_GIMP_PALETTES;
    // With an error code a missing folder gives false instead of an exception, so the message
    // below can name the package that is needed.
    std::error_code error;
    ASSERT_TRUE(std::filesystem::is_directory(folder, error))
        << folder << " is missing: the test needs Debian's gimp-data";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".gpl")
            continue;
        ++files;
        const FileBytes bytes = ReadFile(entry.path());
        ASSERT_TRUE(bytes.ok) << entry.path() << ": " << bytes.error;
        const ReadResult read = Read(Format::kGpl, bytes.bytes);
        EXPECT_TRUE(read.ok) << entry.path() << ": " << read.error;
        // Compared with a count made without the reader: a line that it dropped or misread as a
        // comment would show as a difference.
        EXPECT_EQ(read.swatches.size(), ColourLines(bytes.bytes)) << entry.path();
        EXPECT_GT(read.swatches.size(), 0u) << entry.path();
    }
    // Without this the test would pass on a folder with no palettes, as the loop would have
    // checked nothing.
    EXPECT_GT(files, 10u);
}

// ---- Files ---------------------------------------------------------------------------------

TEST(FileTest, WrittenFilesReadBackAndFaultsAreNamed) {
    test::TempDir dir;
    // ASE bytes hold zeros and line end characters at arbitrary places, so the comparison also
    // covers that reading and writing change nothing.
    const std::string bytes = Write(Format::kAse, PagesOf(test::OtherPalette()));
    // WriteFile() returns the message of the fault, and an empty text means success.
    EXPECT_EQ(WriteFile(dir / "a.ase", bytes), "");
    const FileBytes read = ReadFile(dir / "a.ase");
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.bytes, bytes);

    // A second write replaces the file whole and leaves nothing beside it.
    EXPECT_EQ(WriteFile(dir / "a.ase", "zweite"), "");
    // The new text is shorter than the old, so a remainder of the first write would be seen. The
    // test's own ReadFile() checks the result independently of the one under test.
    EXPECT_EQ(test::ReadFile(dir / "a.ase"), "zweite");
    EXPECT_EQ(test::Names(dir.path()), (std::set<std::string>{"a.ase"}));
    if (!test::kWindows) {
        // The replaced file keeps its permission bits; a link is written through, not replaced.
        const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
        // Read and write for the owner alone differ from the usual bits of a new file, so a
        // replacement that did not take them over would be noticed.
        std::filesystem::permissions(dir / "a.ase", mode);
        EXPECT_EQ(WriteFile(dir / "a.ase", "dritte"), "");
        EXPECT_EQ(std::filesystem::status(dir / "a.ase").permissions(), mode);
        // Renaming a new file onto the link would destroy the link and leave a.ase as it was, so
        // both are checked: the link is still one, and its target has the new text.
        std::filesystem::create_symlink(dir / "a.ase", dir / "link.ase");
        EXPECT_EQ(WriteFile(dir / "link.ase", "vierte"), "");
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ase"));
        EXPECT_EQ(test::ReadFile(dir / "a.ase"), "vierte");
    }

    // Faults come back as a message for the user, not as an exception. A missing folder on the way
    // is reported and not created.
    EXPECT_EQ(ReadFile(dir / "fehlt.gpl").error, "Die Datei existiert nicht.");
    EXPECT_EQ(ReadFile(dir.path()).error, "An dieser Stelle steht ein Ordner.");
    EXPECT_EQ(WriteFile(dir.path(), bytes), "An dieser Stelle steht ein Ordner.");
    EXPECT_EQ(WriteFile(dir / "fehlt" / "a.gpl", bytes), "Der Ordner existiert nicht.");

    // ReadFile() applies the same limit and gives the same message as Read(), and it does so for a
    // file one byte too large.
    test::WriteFile(dir / "gross.css", std::string(kMaxFileSize + 1, ' '));
    const FileBytes large = ReadFile(dir / "gross.css");
    EXPECT_FALSE(large.ok);
    EXPECT_EQ(large.error, "Die Datei ist größer als 16 MiB.");
}

}  // namespace
}  // namespace palette::exchange
