// Brightness, contrast colours, mixing and the gradient strip.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

#include "core/Color.h"
#include "tests/core/CaseName.h"

namespace core {
namespace {

// Colours are written as TColor values, 0xBBGGRR, so 0x000080 is a dark red and not a dark blue.
struct BrightnessCase {
    const char* name;
    TColor color;
    // Positive values go toward white, negative ones toward black, and 0 changes nothing. Beyond
    // 100 either way the result stays at the end: 250 gives white just as 100 does.
    int percent;
    TColor expected;
};

class AdjustBrightnessTest : public testing::TestWithParam<BrightnessCase> {};

TEST_P(AdjustBrightnessTest, MovesEachChannelTowardWhiteOrBlack) {
    const BrightnessCase& row = GetParam();
    EXPECT_EQ(AdjustBrightness(row.color, row.percent), row.expected);
}

// Lighter adds (255 - channel) * percent / 100 and darker takes away channel * percent / 100, both
// truncated. The INT_MAX and INT_MIN rows need the percentage limited before it is multiplied,
// since the product would not fit in an int.
INSTANTIATE_TEST_SUITE_P(Cases, AdjustBrightnessTest,
                         testing::Values(
                             // R 128 + 127*50/100 = 191; G and B 255*50/100 = 127.
                             BrightnessCase{"HalfLighterRed", 0x000080, 50, 0x7F7FBF},
                             // 255 - 76.5 truncates to 179, not 178.
                             BrightnessCase{"DarkerTruncatesTowardZero", 0xFFFFFF, -30, 0xB3B3B3},
                             // R 153-76, G 102-51, B 51-25: each channel its own amount.
                             BrightnessCase{"DarkerPerChannel", 0x336699, -50, 0x1A334D},
                             // R 153+1, G 102+1, B 51+2 (204/100).
                             BrightnessCase{"LighterPerChannel", 0x336699, 1, 0x35679A},
                             BrightnessCase{"ZeroKeeps", 0x336699, 0, 0x336699},
                             BrightnessCase{"FullLighter", 0x336699, 100, 0xFFFFFF},
                             BrightnessCase{"BeyondFullLighter", 0x336699, 250, 0xFFFFFF},
                             BrightnessCase{"IntMaxLighter", 0x336699, INT_MAX, 0xFFFFFF},
                             BrightnessCase{"FullDarker", 0x336699, -100, 0},
                             BrightnessCase{"BeyondFullDarker", 0x336699, -250, 0},
                             BrightnessCase{"IntMinDarker", 0x336699, INT_MIN, 0},
                             BrightnessCase{"WhiteStaysWhite", 0xFFFFFF, 1, 0xFFFFFF},
                             BrightnessCase{"BlackStaysBlack", 0x000000, -1, 0x000000},
                             BrightnessCase{"OnePercentOfBlack", 0x000000, 1, 0x020202},
                             // Not a system reference, so byte 3 is carried through untouched.
                             BrightnessCase{"NoneKeepsHighByte", clNone, -100, 0x1F000000},
                             // Button face 240,240,240 from the default table, then 240 - 120.
                             BrightnessCase{"SystemReferenceResolved",
                                            static_cast<TColor>(0xFF00000F), -50, 0x787878}),
                         CaseName{});

// Each result is the colour XORed with one mask, for example 0x336699 ^ 0xFFFFFF = 0xCC9966. The
// arrays are compared whole, so the order of the masks counts too.
TEST(KomplimentaerFarbenTest, SixMasksInOrder) {
    const std::array<TColor, 6> expected = {0xCC9966, 0xCC6666, 0x339966,
                                            0x339999, 0xCC6699, 0x336666};
    EXPECT_EQ(KomplimentaerFarben(0x336699), expected);
}

// XOR with black leaves the masks themselves, so this checks the table directly. The texts look
// reversed beside the values because HTML puts red first: the mask 0x00FFFF is #FFFF00.
TEST(KomplimentaerFarbenTest, OfBlackAndTheirHTMLTexts) {
    const std::array<TColor, 6> colors = KomplimentaerFarben(0);
    const std::array<const char*, 6> texts = {"#FFFFFF", "#FF00FF", "#FFFF00",
                                              "#00FF00", "#0000FF", "#FF0000"};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        EXPECT_EQ(colors[i], kComplementMasks[i]) << "target " << i + 1;
        EXPECT_EQ(ColorToHTML(colors[i]), texts[i]) << "target " << i + 1;
    }
}

TEST(KomplimentaerFarbenTest, ResolvesSystemReference) {
    // Highlight 0,120,215 is 0xD77800.
    const std::array<TColor, 6> expected = {0x2887FF, 0x2878FF, 0xD787FF,
                                            0xD78700, 0x287800, 0xD778FF};
    // The reference has to be resolved before the XOR; otherwise the masks would be applied to the
    // index 0x0D instead of the highlight colour.
    EXPECT_EQ(KomplimentaerFarben(static_cast<TColor>(0xFF00000D)), expected);
}

// Weight w applies to a, and the remaining 255 - w to b.
struct ChannelMixCase {
    const char* name;
    std::uint8_t a, b, w;
    std::uint8_t expected;
};

class MixChannelTest : public testing::TestWithParam<ChannelMixCase> {};

TEST_P(MixChannelTest, WeighsAndDividesBy256) {
    const ChannelMixCase& row = GetParam();
    // The results follow (a * w + b * (255 - w)) / 256, truncated: 255 and 0 at weight 127 give
    // 32385 / 256, so 126.
    EXPECT_EQ(MixChannel(row.a, row.b, row.w), row.expected);
}

// The weights add up to 255 but the division is by 256, so two equal channels come out one lower,
// except for 0, which stays. The largest sum, 255 * 255, gives 254, so pure white is not reached.
INSTANTIATE_TEST_SUITE_P(Cases, MixChannelTest,
                         testing::Values(ChannelMixCase{"EqualFullLosesOne", 255, 255, 200, 254},
                                         ChannelMixCase{"EqualZeroStaysZero", 0, 0, 77, 0},
                                         ChannelMixCase{"EqualOneDropsToZero", 1, 1, 128, 0},
                                         ChannelMixCase{"EqualMidLosesOne", 128, 128, 128, 127},
                                         ChannelMixCase{"WeightOnFirst", 255, 0, 127, 126},
                                         ChannelMixCase{"RestOnSecond", 0, 255, 127, 127},
                                         ChannelMixCase{"ZeroWeightTakesSecond", 10, 200, 0, 199},
                                         ChannelMixCase{"FullWeightTakesFirst", 200, 10, 255, 199},
                                         ChannelMixCase{"LargestSum", 255, 255, 0, 254}),
                         CaseName{});

// The weight is an int here, unlike in the channel rows, so that values outside 0 to 255 can be
// passed.
struct ColorMixCase {
    const char* name;
    TColor first, second;
    int w;
    TColor expected;
};

class MixColorsTest : public testing::TestWithParam<ColorMixCase> {};

TEST_P(MixColorsTest, MixesEachChannel) {
    const ColorMixCase& row = GetParam();
    EXPECT_EQ(MixColors(row.first, row.second, row.w), row.expected);
}

// Only the low byte of the weight counts: 256 + 127 and -129 both end in 0x7F and act as 127. Red
// and blue then give 126 for red and 127 for blue, 0x7F007E.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixColorsTest,
    testing::Values(ColorMixCase{"RedAndBlue", 0x0000FF, 0xFF0000, 127, 0x7F007E},
                    ColorMixCase{"WhiteWithItselfLight", 0xFFFFFF, 0xFFFFFF, 0, 0xFEFEFE},
                    ColorMixCase{"WhiteWithItselfHalf", 0xFFFFFF, 0xFFFFFF, 128, 0xFEFEFE},
                    ColorMixCase{"WhiteWithItselfHeavy", 0xFFFFFF, 0xFFFFFF, 255, 0xFEFEFE},
                    // 0x12, 0x34, 0x56 each lose one at full weight on the first colour.
                    ColorMixCase{"ChannelsKeepTheirPlace", 0x123456, 0x000000, 255, 0x113355},
                    ColorMixCase{"ZeroWeightOnFirst", 0x123456, 0xFFFFFF, 0, 0xFEFEFE},
                    ColorMixCase{"SmallWeightOnFirst", 0x0000FF, 0x000000, 16, 0x00000F},
                    ColorMixCase{"SmallWeightOnSecondSide", 0x000000, 0x0000FF, 16, 0x0000EE},
                    ColorMixCase{"WeightUsesLowByte", 0x0000FF, 0xFF0000, 256 + 127, 0x7F007E},
                    ColorMixCase{"NegativeWeightUsesLowByte", 0x0000FF, 0xFF0000, -129, 0x7F007E},
                    // Raw bytes: a system reference is not resolved and byte 3 is dropped.
                    ColorMixCase{"SystemReferenceRawBytes", static_cast<TColor>(0xFF0000FF),
                                 static_cast<TColor>(0xFF0000FF), 255, 0x0000FE},
                    ColorMixCase{"NoneAsRawBytes", clNone, clNone, 100, 0xFEFEFE}),
    CaseName{});

// The fifteen steps lie between the two ends and do not include them, so the strip begins at 15
// and ends at 239 here, not at 0 and 255.
TEST(GradientTest, BlackToWhiteRisesInSixteenths) {
    const std::array<TColor, 15> strip = Gradient(0x000000, 0xFFFFFF);
    for (int k = 1; k <= 15; ++k) {
        // 16k * 255 / 256 is 16k minus a fraction below one, which truncation turns into 16k - 1
        // for k from 1 to 15.
        const int channel = 16 * k - 1;  // (16k * 255) / 256
        EXPECT_EQ(strip[static_cast<std::size_t>(k - 1)],
                  RGB(static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(channel),
                      static_cast<std::uint8_t>(channel)))
            << "step " << k;
    }
}

TEST(GradientTest, FirstStepIsNearestTheLeftEnd) {
    // Red on the left, blue on the right: 239 and 16 parts of 256 at the first step.
    const std::array<TColor, 15> strip = Gradient(0x0000FF, 0xFF0000);
    // Red is 255 * 239 / 256 = 238, or 0xEE, and blue 255 * 16 / 256 = 15, or 0x0F.
    EXPECT_EQ(strip.front(), 0x0F00EE);
    // At the last step the parts are 15 and 240, giving red 14 and blue 239. The ends are not
    // mirror images, because the parts add up to 255 and not to 256.
    EXPECT_EQ(strip.back(), 0xEF000E);
    const std::array<TColor, 15> reversed = Gradient(0xFFFFFF, 0x000000);
    EXPECT_EQ(reversed.front(), 0xEEEEEE);
    EXPECT_EQ(reversed.back(), 0x0E0E0E);
}

// Follows from the channel mixing: 128 * 255 / 256 truncates to 127 whatever the weight, so the
// strip is even but one darker than its ends.
TEST(GradientTest, EqualEndsDarkenByOne) {
    std::array<TColor, 15> expected{};
    expected.fill(0x7F7F7F);
    EXPECT_EQ(Gradient(0x808080, 0x808080), expected);
}

}  // namespace
}  // namespace core
