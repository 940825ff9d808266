// Contrast ratios of known pairs, their German wording and the verdicts at the thresholds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <string>

#include "core/Contrast.h"
#include "tests/core/CaseName.h"

namespace core {
namespace {

using Level = ContrastLevel;

// One row holds two colours and what is expected of them, so a single computed ratio is checked
// for its value, its wording and both verdicts.
struct PairCase {
    // gtest makes this text part of the test's name, so it must be unique within the suite and use
    // only letters, digits and underscores.
    const char* name;
    const char* foreground;  // HTML codes
    const char* background;
    double ratio;  // to two decimals
    // The German wording has a decimal comma and drops a zero decimal: 21.0 gives "21:1" and 3.03
    // gives "3:1".
    const char* shown;
    Level normal;
    // Large text has the lower thresholds, 3.0 for AA and 4.5 for AAA, where normal text needs 4.5
    // and 7.0.
    Level large;
};

class ContrastPairTest : public testing::TestWithParam<PairCase> {};

TColor Code(const char* html) {
    return HTMLToColor(html, clNone);
}

TEST_P(ContrastPairTest, RatioWordingAndVerdicts) {
    const PairCase& row = GetParam();
    const TColor fg = Code(row.foreground);
    const TColor bg = Code(row.background);
    const double ratio = ContrastRatio(fg, bg);
    // The tolerance is half a unit of the second decimal, so a row with 4.48 accepts about 4.475
    // to 4.485.
    EXPECT_NEAR(ratio, row.ratio, 0.005);
    EXPECT_DOUBLE_EQ(ContrastRatio(bg, fg), ratio) << "not symmetric";
    // Wording and verdicts get the computed ratio, not the row's rounded one. For #777777 on white
    // that is about 4.48, which must appear as "4,4:1" because "4,5:1" would contradict the failed
    // AA verdict.
    EXPECT_EQ(FormatContrastRatio(ratio), row.shown);
    EXPECT_EQ(LevelOf(ratio, TextSize::Normal), row.normal);
    EXPECT_EQ(LevelOf(ratio, TextSize::Large), row.large);
}

// Pairs beside a threshold are chosen so that plain rounding would show a passing figure.
INSTANTIATE_TEST_SUITE_P(
    KnownPairs, ContrastPairTest,
    testing::Values(
        PairCase{"BlackOnWhite", "#000000", "#FFFFFF", 21.0, "21:1", Level::AAA, Level::AAA},
        PairCase{"SameColour", "#336699", "#336699", 1.0, "1:1", Level::Insufficient,
                 Level::Insufficient},
        PairCase{"GreyJustBelowAA", "#777777", "#FFFFFF", 4.48, "4,4:1", Level::Insufficient,
                 Level::AA},
        PairCase{"GreyJustAboveAA", "#767676", "#FFFFFF", 4.54, "4,5:1", Level::AA, Level::AAA},
        PairCase{"GreyJustAboveAAA", "#595959", "#FFFFFF", 7.00, "7:1", Level::AAA, Level::AAA},
        PairCase{"GreyJustBelowAAA", "#5A5A5A", "#FFFFFF", 6.90, "6,9:1", Level::AA, Level::AAA},
        PairCase{"GreyJustAboveLargeAA", "#949494", "#FFFFFF", 3.03, "3:1", Level::Insufficient,
                 Level::AA},
        PairCase{"GreyJustBelowLargeAA", "#959595", "#FFFFFF", 2.995, "2,9:1", Level::Insufficient,
                 Level::Insufficient},
        PairCase{"RedOnWhiteRoundsUp", "#FF0000", "#FFFFFF", 4.00, "4:1", Level::Insufficient,
                 Level::AA},
        PairCase{"BlueOnWhite", "#0000FF", "#FFFFFF", 8.59, "8,6:1", Level::AAA, Level::AAA},
        PairCase{"SteelBlueOnWhite", "#336699", "#FFFFFF", 6.00, "6:1", Level::AA, Level::AAA},
        PairCase{"SteelBlueOnBlack", "#336699", "#000000", 3.50, "3,5:1", Level::Insufficient,
                 Level::AA},
        PairCase{"YellowOnBlack", "#FFFF00", "#000000", 19.56, "19,6:1", Level::AAA, Level::AAA},
        // Green weighs most, blue least in the luminance.
        PairCase{"GreenOnBlack", "#00FF00", "#000000", 15.30, "15,3:1", Level::AAA, Level::AAA},
        PairCase{"PureBlueOnBlack", "#0000FF", "#000000", 2.44, "2,4:1", Level::Insufficient,
                 Level::Insufficient}),
    CaseName{});

// A ratio exactly at a threshold meets it; the nearest ratio below it does not, and is not
// shown as the threshold's figure.
TEST(LevelOfTest, ExactlyAtAndJustBelowEachThreshold) {
    // Here the ratios are given directly, since colour pairs would not land exactly on a threshold
    // or on the double next to it.
    const struct {
        double ratio;
        Level normal;
        Level large;
        const char* shown;
    } cases[] = {
        {3.0, Level::Insufficient, Level::AA, "3:1"},
        {std::nextafter(3.0, 0.0), Level::Insufficient, Level::Insufficient, "2,9:1"},
        {4.5, Level::AA, Level::AAA, "4,5:1"},
        {std::nextafter(4.5, 0.0), Level::Insufficient, Level::AA, "4,4:1"},
        {7.0, Level::AAA, Level::AAA, "7:1"},
        {std::nextafter(7.0, 0.0), Level::AA, Level::AAA, "6,9:1"},
    };
    for (const auto& c : cases) {
        // Seventeen significant digits tell a double from its neighbour. With six, 3.0 and the
        // value just below it would both be printed as 3.
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.ratio);
        EXPECT_EQ(LevelOf(c.ratio, TextSize::Normal), c.normal);
        EXPECT_EQ(LevelOf(c.ratio, TextSize::Large), c.large);
        EXPECT_EQ(FormatContrastRatio(c.ratio), c.shown);
    }
}

TEST(RelativeLuminanceTest, EndsAndChannelOrder) {
    EXPECT_DOUBLE_EQ(RelativeLuminance(clBlack), 0.0);
    // White reaches 1 because the three channel weights add up to it: 0.2126 + 0.7152 + 0.0722.
    EXPECT_DOUBLE_EQ(RelativeLuminance(clWhite), 1.0);
    // The colour value is 0x00BBGGRR: red in the low byte.
    EXPECT_NEAR(RelativeLuminance(RGB(255, 0, 0)), 0.2126, 1e-9);
    EXPECT_NEAR(RelativeLuminance(RGB(0, 0, 255)), 0.0722, 1e-9);
    // Dark channels lie on the straight part of the sRGB curve.
    EXPECT_NEAR(RelativeLuminance(RGB(10, 10, 10)), 10 / 255.0 / 12.92, 1e-12);
}

// Every value of every channel against the sRGB formula, computed here with std::pow.
TEST(RelativeLuminanceTest, EveryChannelValueOnTheSrgbCurve) {
    // Each function sets one channel and leaves the other two at zero, so the luminance is that
    // channel's weight times its linear value.
    const struct {
        const char* channel;
        double weight;
        TColor (*colour)(std::uint8_t value);
    } channels[] = {
        {"red", 0.2126, [](std::uint8_t v) { return RGB(v, 0, 0); }},
        {"green", 0.7152, [](std::uint8_t v) { return RGB(0, v, 0); }},
        {"blue", 0.0722, [](std::uint8_t v) { return RGB(0, 0, v); }},
    };
    for (const auto& ch : channels) {
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
        // not end.
        for (int value = 0; value <= 255; ++value) {
            const double c = value / 255.0;
            // The curve changes between 10 and 11: 10 / 255 is about 0.0392 and is divided by
            // 12.92, while 11 / 255 is about 0.0431 and takes the power.
            const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            // EXPECT_DOUBLE_EQ allows four units in the last place, which leaves room for a
            // different order of the floating-point steps but not for a coarser approximation.
            EXPECT_DOUBLE_EQ(RelativeLuminance(ch.colour(std::uint8_t(value))), ch.weight * linear)
                << ch.channel << " " << value;
        }
    }
}

TEST(VerdictTextTest, GermanWording) {
    EXPECT_EQ(VerdictText(Level::AAA), "AAA erfüllt");
    EXPECT_EQ(VerdictText(Level::AA), "AA erfüllt");
    EXPECT_EQ(VerdictText(Level::Insufficient), "nicht ausreichend");
}

TEST(ContrastHintTest, RatioThenNormalThenLargeText) {
    // The hint joins three lines with no line break after the last. This grey fails for normal
    // text and passes AA for large text, so swapped verdict lines would show.
    EXPECT_EQ(ContrastHint(Code("#777777"), clWhite),
              "Kontrast zur aktuellen Farbe: 4,4:1\n"
              "Normaler Text: nicht ausreichend\n"
              "Großer Text: AA erfüllt");
}

}  // namespace
}  // namespace core
