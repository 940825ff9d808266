// The window's pictures (the twelve area titles, the web button, the button icons and the
// program icon at the sizes handed to window managers) at device pixel ratio 1 and 2: the
// window shows exactly the pictures in data/pictures, and the drawing functions (what other
// ratios get) still draw exactly those pictures.
//
// After a change of a drawing, of a title's text or of the font, this test fails; write the
// pictures anew, look at them, and commit them:
//   TINTALO_WRITE_PICTURES=data/pictures build/test/tests/ui/ui_tests
//       --gtest_filter='*PicturesTest*'
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <vector>

#include "platform/AppIcon.h"
#include "tests/core/CaseName.h"
#include "tests/ui/WindowTest.h"
#include "ui/Pictures.h"

namespace {

struct RatioCase {
    const char* name;
    qreal ratio;
};

struct Picture {
    QString file;
    QImage image;
};

using Pictures = std::vector<Picture>;

QString ImageFile(const QString& name, qreal ratio) {
    return name + QStringLiteral("@%1x.png").arg(ratio);
}

// Named by device pixels: 16 at ratio 2 is the same picture as 32 at ratio 1.
QString IconFile(int side) {
    return QStringLiteral("AppIcon%1.png").arg(side);
}

// Pixels compared in the format the pictures are shown in: premultiplied alpha.
QImage Comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void ExpectLikeTheStoredPictures(const Pictures& pictures) {
    static const QDir stored(QStringLiteral(TINTALO_SOURCE_DIR "/data/pictures"));
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.file.toStdString());
        const QImage expected = Comparable(QImage(stored.filePath(picture.file)));
        ASSERT_FALSE(expected.isNull()) << "no such picture";
        const QImage actual = Comparable(picture.image);
        ASSERT_EQ(actual.size(), expected.size());
        int differing = 0;
        QPoint first;
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                if (actual.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y() << ": " << std::hex
                                << actual.pixel(first) << " instead of " << expected.pixel(first);
    }
}

class PicturesTest : public WindowTest, public testing::WithParamInterface<RatioCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        images = form->findChildren<TImage*>();
        ASSERT_EQ(images.size(), 13) << "twelve titles and the web button";
    }

    // The window painted at the ratio, cut into its pictures where they stand, and the
    // program icon at the sizes window managers get.
    Pictures Shown(qreal ratio) const {
        QImage shot(form->size() * ratio, QImage::Format_RGB32);
        shot.setDevicePixelRatio(ratio);
        form->render(&shot);
        Pictures pictures;
        for (const TImage* control : images) {
            const QRect device(control->mapTo(form.get(), QPoint()) * ratio,
                               control->size() * ratio);
            pictures.push_back({ImageFile(control->objectName(), ratio), shot.copy(device)});
        }
        for (const ButtonPicture picture : kButtonPictures) {
            pictures.push_back({ImageFile(ButtonIconName(picture), ratio),
                                ButtonIcon(picture).pixmap(QSize(16, 16), ratio).toImage()});
        }
        const QIcon icon = platform::AppIcon();
        for (const QSize& size : icon.availableSizes()) {
            pictures.push_back(
                {IconFile(qRound(size.width() * ratio)), icon.pixmap(size, ratio).toImage()});
        }
        return pictures;
    }

    // The same pictures from their drawing functions.
    Pictures Drawn(qreal ratio) const {
        Pictures pictures;
        for (TImage* image : images)
            pictures.push_back({ImageFile(image->objectName(), ratio), image->drawn(ratio)});
        for (const ButtonPicture picture : kButtonPictures) {
            pictures.push_back({ImageFile(ButtonIconName(picture), ratio),
                                DrawButtonIcon(picture, qRound(16 * ratio))});
        }
        for (const QSize& size : platform::AppIcon().availableSizes()) {
            const int side = qRound(size.width() * ratio);
            pictures.push_back({IconFile(side), platform::DrawAppIcon(side)});
        }
        return pictures;
    }

    QList<TImage*> images;
};

TEST_P(PicturesTest, ShownAsStored) {
    ExpectLikeTheStoredPictures(Shown(GetParam().ratio));
}

TEST_P(PicturesTest, DrawnAsStored) {
    const Pictures drawn = Drawn(GetParam().ratio);
    if (const QString out = qEnvironmentVariable("TINTALO_WRITE_PICTURES"); !out.isEmpty()) {
        QDir().mkpath(out);
        for (const Picture& picture : drawn)
            ASSERT_TRUE(picture.image.save(QDir(out).filePath(picture.file)));
        GTEST_SKIP() << "pictures written to " << out.toStdString();
    }
    ExpectLikeTheStoredPictures(drawn);
}

// At another ratio the window draws its pictures with their drawing functions instead of
// scaling the stored ones.
TEST_F(WindowTest, PicturesAtOtherRatiosAreDrawn) {
    constexpr qreal kRatio = 3;
    QImage shot(form->size() * kRatio, QImage::Format_RGB32);
    shot.setDevicePixelRatio(kRatio);
    form->render(&shot);
    for (TImage* image : form->findChildren<TImage*>()) {
        SCOPED_TRACE(image->objectName().toStdString());
        const QImage drawn = image->drawn(kRatio);
        const QPoint at = image->mapTo(form.get(), QPoint()) * kRatio;
        EXPECT_EQ(Comparable(shot.copy(QRect(at, drawn.size()))), Comparable(drawn));
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, PicturesTest,
                         testing::Values(RatioCase{"One", 1.0}, RatioCase{"Two", 2.0}), CaseName{});

}  // namespace
