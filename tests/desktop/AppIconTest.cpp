// The program icon is drawn for each size and screen scale, and it is the same picture
// as the desktop icon file.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <cmath>
#include <string>

#include "platform/AppIcon.h"
#include "tests/core/CaseName.h"

namespace platform {
namespace {

QImage Draw(int side, qreal scale) {
    return AppIcon()
        .pixmap(QSize(side, side), scale)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// A point of the 64-unit drawing grid, in the pixels of an image of that side.
QRgb At(const QImage& image, qreal x, qreal y) {
    const qreal unit = image.width() / 64.0;
    return image.pixel(int(x * unit), int(y * unit));
}

struct ScaleCase {
    const char* name;
    int side;
    qreal scale;
};

class AppIconScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(AppIconScaleTest, IsDrawnInDevicePixelsOfTheScale) {
    const ScaleCase& row = GetParam();
    const QPixmap pixmap = AppIcon().pixmap(QSize(row.side, row.side), row.scale);
    const int device = int(std::lround(row.side * row.scale));
    EXPECT_EQ(pixmap.size(), QSize(device, device));
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), row.scale);

    const QImage image = Draw(row.side, row.scale);
    EXPECT_EQ(qAlpha(At(image, 1, 1)), 0) << "corner outside the wheel";
    EXPECT_EQ(qRed(At(image, 32, 10)), 0xF2) << "red at the top of the wheel";
    EXPECT_LT(qGreen(At(image, 32, 10)), 0x50);
    EXPECT_EQ(At(image, 25, 25), qRgb(0xFF, 0xFF, 0xFF)) << "white centre beside the eyedropper";
    EXPECT_EQ(At(image, 47, 17), qRgb(0x30, 0x30, 0x30)) << "dark bulb at the upper right";
}

INSTANTIATE_TEST_SUITE_P(Cases, AppIconScaleTest,
                         testing::Values(ScaleCase{"Small", 16, 1.0},
                                         ScaleCase{"SmallAtOneAndAHalf", 16, 1.5},
                                         ScaleCase{"SmallAtTwo", 16, 2.0},
                                         ScaleCase{"MediumAtOneAndAHalf", 32, 1.5},
                                         ScaleCase{"LargeAtTwo", 64, 2.0}),
                         CaseName{});

TEST(AppIconTest, OffersBitmapSizesForWindowManagers) {
    EXPECT_TRUE(AppIcon().availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(AppIcon().availableSizes().contains(QSize(128, 128)));
}

// Needs Qt's SVG image plug-in (package libqt6svg6) to read the desktop icon file.
TEST(AppIconTest, MatchesTheDesktopIconFile) {
    if (!QImageReader::supportedImageFormats().contains("svg")) {
        GTEST_SKIP() << "no SVG image plug-in";
    }
    QImageReader reader(QStringLiteral(TINTALO_SOURCE_DIR "/data/de.korvanet.Tintalo.svg"));
    reader.setScaledSize(QSize(128, 128));
    const QImage file = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(file.isNull()) << reader.errorString().toStdString();
    const QImage drawn = Draw(128, 1.0);

    // Edges are smoothed a little differently; the pictures themselves must agree.
    double total = 0;
    int far = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const QRgb a = file.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            total += d;
            far += d > 128 ? 1 : 0;
        }
    }
    EXPECT_LT(total / (128 * 128), 2.0);
    EXPECT_LT(far, 32) << "pixels that differ clearly";
}

}  // namespace
}  // namespace platform
