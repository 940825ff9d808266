// The window's pictures (the twelve area titles, the web button and the program icon at the
// sizes handed to window managers) look exactly like the reference images in
// tests/ui/fixtures/pictures, at device pixel ratio 1 and 2.
//
// The references are kept as they are; after a deliberate change of a picture, write new ones:
//   TINTALO_WRITE_PICTURES=tests/ui/fixtures/pictures build/test/tests/ui/ui_tests
//       --gtest_filter='*PicturesTest*'
#include <QDir>
#include <QImage>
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

QString Suffix(qreal ratio) {
    return QStringLiteral("@%1x.png").arg(ratio);
}

class PicturesTest : public WindowTest, public testing::WithParamInterface<RatioCase> {
protected:
    // The window painted at the ratio, cut into its pictures where they stand.
    std::vector<Picture> WindowPictures(qreal ratio) const {
        QImage shot(form->size() * ratio, QImage::Format_RGB32);
        shot.setDevicePixelRatio(ratio);
        form->render(&shot);
        std::vector<Picture> pictures;
        for (const TImage* image : form->findChildren<TImage*>()) {
            const QRect device(image->mapTo(form.get(), QPoint()) * ratio, image->size() * ratio);
            pictures.push_back({image->objectName() + Suffix(ratio), shot.copy(device)});
        }
        return pictures;
    }

    static std::vector<Picture> IconPictures(qreal ratio) {
        std::vector<Picture> pictures;
        const QIcon icon = platform::AppIcon();
        for (const QSize& size : icon.availableSizes()) {
            pictures.push_back({QStringLiteral("AppIcon%1").arg(size.width()) + Suffix(ratio),
                                icon.pixmap(size, ratio).toImage()});
        }
        return pictures;
    }

    static const QDir& Fixtures() {
        static const QDir dir(QStringLiteral(TINTALO_SOURCE_DIR "/tests/ui/fixtures/pictures"));
        return dir;
    }
};

// Pixels compared in the format the pictures are shown in: premultiplied alpha.
QImage Comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_P(PicturesTest, MatchTheReferenceImages) {
    const qreal ratio = GetParam().ratio;
    std::vector<Picture> pictures = WindowPictures(ratio);
    ASSERT_EQ(pictures.size(), 13u) << "twelve titles and the web button";
    for (Picture& icon : IconPictures(ratio))
        pictures.push_back(std::move(icon));

    if (const QString out = qEnvironmentVariable("TINTALO_WRITE_PICTURES"); !out.isEmpty()) {
        QDir().mkpath(out);
        for (const Picture& picture : pictures)
            ASSERT_TRUE(picture.image.save(QDir(out).filePath(picture.file)));
        GTEST_SKIP() << "reference images written to " << out.toStdString();
    }

    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.file.toStdString());
        const QImage expected = Comparable(QImage(Fixtures().filePath(picture.file)));
        ASSERT_FALSE(expected.isNull()) << "no reference image";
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

INSTANTIATE_TEST_SUITE_P(Ratios, PicturesTest,
                         testing::Values(RatioCase{"One", 1.0}, RatioCase{"Two", 2.0}), CaseName{});

}  // namespace
