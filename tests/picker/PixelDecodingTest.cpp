// Pixels as the X server sends them, in either byte order and at each depth, decoded into
// the colours they show.
#include <gtest/gtest.h>

#include <vector>

#include "platform/XcbScreen.h"
#include "tests/core/CaseName.h"
#include "tests/picker/PrintName.h"

namespace {

using platform::PixelLayout;

constexpr PixelLayout kRgb32{32, 32, false, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr PixelLayout kRgb24{24, 32, false, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr PixelLayout kRgb565{16, 32, false, 0xF800, 0x07E0, 0x001F};
constexpr PixelLayout kBgr32{32, 32, false, 0x0000FF, 0x00FF00, 0xFF0000};

PixelLayout BigEndian(PixelLayout layout) {
    layout.bigEndian = true;
    return layout;
}

struct DecodeCase {
    const char* name;
    PixelLayout layout;
    std::vector<std::uint8_t> bytes;  // one pixel, padded to its row
    QRgb expected;
};
void PrintTo(const DecodeCase& row, std::ostream* os) {
    picker_test::PrintRowName(row, os);
}

class PixelDecodingTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(PixelDecodingTest, GivesTheColourThePixelShows) {
    const DecodeCase& row = GetParam();
    const QImage image =
        platform::DecodeZPixmap(row.bytes.data(), int(row.bytes.size()), QSize(1, 1), row.layout);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0),
              qRgb(qRed(row.expected), qGreen(row.expected), qBlue(row.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelDecodingTest,
    testing::Values(
        DecodeCase{
            "Depth24In32BitsLeastSignificantFirst", kRgb32, {0x33, 0x22, 0x11, 0x00}, 0x112233},
        DecodeCase{"Depth24In32BitsMostSignificantFirst",
                   BigEndian(kRgb32),
                   {0x00, 0x11, 0x22, 0x33},
                   0x112233},
        DecodeCase{"Packed24BitsLeastSignificantFirst", kRgb24, {0x33, 0x22, 0x11, 0}, 0x112233},
        DecodeCase{
            "Packed24BitsMostSignificantFirst", BigEndian(kRgb24), {0x11, 0x22, 0x33, 0}, 0x112233},
        // 5-6-5 bits widen so that each maximum is 255.
        DecodeCase{"Depth16RedLeastSignificantFirst", kRgb565, {0x00, 0xF8, 0, 0}, 0xFF0000},
        DecodeCase{
            "Depth16RedMostSignificantFirst", BigEndian(kRgb565), {0xF8, 0x00, 0, 0}, 0xFF0000},
        DecodeCase{"Depth16GreenLeastSignificantFirst", kRgb565, {0xE0, 0x07, 0, 0}, 0x00FF00},
        DecodeCase{"Depth16MidBlue", kRgb565, {0x10, 0x00, 0, 0}, 0x000083},
        DecodeCase{"BlueInTheHighBitsByTheMasks", kBgr32, {0x33, 0x22, 0x11, 0x00}, 0x332211}),
    CaseName());

// Rows are padded to the scanline pad: the second row starts after the padding.
TEST(PixelRowsTest, RowsStartAtTheirPadding) {
    const std::vector<std::uint8_t> bytes = {
        0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0xAA, 0xAA,  // row 0: two pixels and padding
        0x09, 0x08, 0x07, 0x0C, 0x0B, 0x0A, 0xAA, 0xAA,  // row 1
    };
    const QImage image =
        platform::DecodeZPixmap(bytes.data(), int(bytes.size()), QSize(2, 2), kRgb24);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(1, 0), qRgb(4, 5, 6));
    EXPECT_EQ(image.pixel(0, 1), qRgb(7, 8, 9));
    EXPECT_EQ(image.pixel(1, 1), qRgb(10, 11, 12));

    // Too little data, or a depth that is not decoded, gives no image rather than a made-up one.
    EXPECT_TRUE(platform::DecodeZPixmap(bytes.data(), 12, QSize(2, 2), kRgb24).isNull());
    PixelLayout eight = kRgb24;
    eight.bitsPerPixel = 8;
    EXPECT_TRUE(
        platform::DecodeZPixmap(bytes.data(), int(bytes.size()), QSize(2, 2), eight).isNull());
}

}  // namespace

namespace {

// Which X servers are XWayland: the root window of one shows none of the Wayland windows.
struct XWaylandCase {
    const char* name;
    bool extension;
    QStringList outputs;
    bool waylandSession;
    bool expected;
};
void PrintTo(const XWaylandCase& row, std::ostream* os) {
    picker_test::PrintRowName(row, os);
}

class XWaylandTest : public testing::TestWithParam<XWaylandCase> {};

TEST_P(XWaylandTest, IsToldByExtensionOutputNamesOrTheSession) {
    const XWaylandCase& row = GetParam();
    EXPECT_EQ(platform::IsXWayland(row.extension, row.outputs, row.waylandSession), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XWaylandTest,
    testing::Values(
        XWaylandCase{"Extension", true, {QStringLiteral("XWAYLAND0")}, false, true},
        // Older versions: no extension, but their outputs give them away, with or without a
        // Wayland session in the environment (a program started from another terminal).
        XWaylandCase{"OutputNames", false, {QStringLiteral("XWAYLAND0")}, false, true},
        XWaylandCase{"SecondOutput",
                     false,
                     {QStringLiteral("XWAYLAND1"), QStringLiteral("XWAYLAND0")},
                     true,
                     true},
        XWaylandCase{"SessionWithoutNames", false, {}, true, true},
        XWaylandCase{"SessionWithEmptyName", false, {QString()}, true, true},
        // An X server of its own inside a Wayland session (nested, a remote desktop's).
        XWaylandCase{"NestedServer", false, {QStringLiteral("screen")}, true, false},
        XWaylandCase{"PlainX", false, {QStringLiteral("HDMI-1")}, false, false},
        XWaylandCase{"NothingKnown", false, {}, false, false}),
    CaseName());

}  // namespace
