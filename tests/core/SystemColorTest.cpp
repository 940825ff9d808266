// System-colour references: the default table and a replaced source.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/Color.h"
#include "tests/core/CaseName.h"

namespace core {
namespace {

// Builds a reference from an index of 0 to 255, which fills the low byte. Sys(5) is 0xFF000005,
// negative as a TColor.
constexpr TColor Sys(int index) {
    return clSystemColor | index;
}

TEST(DefaultSystemColorTest, HoldsTheDesktopDefaults) {
    // Listed by system index. A missing entry would still compile and be filled with 0, which is
    // also a real value in this table, so count the entries after an edit.
    const std::array<TColor, kSystemColorCount> expected = {
        RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
        RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
        RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
        RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
        RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
        RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
        RGB(215, 228, 242), RGB(0, 120, 215),   RGB(240, 240, 240)};
    // The free function and the default source object must agree at each index.
    for (int index = 0; index < kSystemColorCount; ++index) {
        EXPECT_EQ(DefaultSystemColor(index), expected[static_cast<std::size_t>(index)])
            << "index " << index;
        EXPECT_EQ(DefaultSystemColors().Get(index), expected[static_cast<std::size_t>(index)])
            << "index " << index;
    }
}

TEST(DefaultSystemColorTest, OutsideTheTableIsBlack) {
    // Covers both sides of the table: below 0, the first index past the end, the largest low byte
    // and a value beyond a byte.
    for (const int index : {-1, kSystemColorCount, 255, 1000}) {
        EXPECT_EQ(DefaultSystemColor(index), 0) << "index " << index;
        EXPECT_EQ(DefaultSystemColors().Get(index), 0) << "index " << index;
    }
}

struct ResolveCase {
    const char* name;
    TColor color;
    TColor expected;
};

class ColorToRGBTest : public testing::TestWithParam<ResolveCase> {};

// The sign alone decides: 0x7FFFFFFF comes back unchanged, while a negative value is looked up by
// its low byte.
TEST_P(ColorToRGBTest, ResolvesNegativeValuesOnly) {
    const ResolveCase& row = GetParam();
    EXPECT_EQ(ColorToRGB(row.color), row.expected);
}

// 0x80000105 has the low byte 5, so it gives the window colour, white. -1 has the low byte 255,
// which is outside the table and gives black.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorToRGBTest,
    testing::Values(
        ResolveCase{"Black", 0x000000, 0x000000}, ResolveCase{"Plain", 0x123456, 0x123456},
        ResolveCase{"HighBytePositive", 0x7FFFFFFF, 0x7FFFFFFF},
        ResolveCase{"None", clNone, clNone}, ResolveCase{"Default", clDefault, clDefault},
        ResolveCase{"ButtonFace", Sys(15), 0xF0F0F0},
        ResolveCase{"HighlightChannelOrder", Sys(13), 0xD77800},
        ResolveCase{"InfoBackground", Sys(24), 0xE1FFFF}, ResolveCase{"UnnamedIndex25", Sys(25), 0},
        ResolveCase{"MenuBar", Sys(30), 0xF0F0F0}, ResolveCase{"IndexBeyondTable", Sys(31), 0},
        ResolveCase{"OtherNegativeUsesLowByte", static_cast<TColor>(0x80000105), 0xFFFFFF},
        ResolveCase{"MinusOneIsIndex255", -1, 0}),
    CaseName{});

// A desktop palette unlike the defaults, recording the indices it is asked for.
class FakeSystemColors : public SystemColors {
public:
    // Red carries the index plus one, so the result shows which index was asked for.
    TColor Get(int index) const override {
        asked.push_back(index);
        return RGB(static_cast<std::uint8_t>(index + 1), 0x40, 0x80);
    }
    // Mutable because Get is const but must still record its calls.
    mutable std::vector<int> asked;
};

TEST(ReplacedSystemColorsTest, ColorToRGBAsksTheSourceForTheLowByte) {
    const FakeSystemColors fake;
    EXPECT_EQ(ColorToRGB(Sys(5), fake), 0x804006);
    // The low byte of 0x80000107 is 7, so red is 08.
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80000107), fake), 0x804008);
    // Index 7 and not 263 (0x107) shows that the higher bits are removed before the source is
    // asked, and that each call asks once.
    EXPECT_EQ(fake.asked, (std::vector<int>{5, 7}));
}

TEST(ReplacedSystemColorsTest, PlainValuesNeverReachTheSource) {
    const FakeSystemColors fake;
    for (const TColor c : {0x000000, 0x123456, clNone, clDefault}) {
        EXPECT_EQ(ColorToRGB(c, fake), c);
        EXPECT_EQ(AdjustBrightness(c, 0, fake), c);
    }
    // An equal result alone wouldn't prove that no lookup took place; the empty record does.
    EXPECT_TRUE(fake.asked.empty());
}

TEST(ReplacedSystemColorsTest, AdjustBrightnessWorksOnTheSourcesColour) {
    const FakeSystemColors fake;
    // Index 9 resolves to R 10, G 0x40, B 0x80.
    EXPECT_EQ(AdjustBrightness(Sys(9), 0, fake), 0x80400A);
    // -50 halves each channel: 0A to 05, 40 to 20 and 80 to 40.
    EXPECT_EQ(AdjustBrightness(Sys(9), -50, fake), 0x402005);
    EXPECT_EQ(AdjustBrightness(Sys(9), 100, fake), 0xFFFFFF);
}

TEST(ReplacedSystemColorsTest, KomplimentaerFarbenWorksOnTheSourcesColour) {
    const FakeSystemColors fake;
    // The inverted channels are R F5, G BF and B 7F. The entries invert, in this order: all three,
    // red and blue, red and green, green, blue, red.
    const std::array<TColor, 6> expected = {0x7FBFF5, 0x7F40F5, 0x80BFF5,
                                            0x80BF0A, 0x7F400A, 0x8040F5};
    EXPECT_EQ(KomplimentaerFarben(Sys(9), fake), expected);
}

}  // namespace
}  // namespace core
