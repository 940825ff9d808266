// The window's pictures (the twelve area titles, the arrow label, the web button, the button
// icons and the program icon at the sizes handed to window managers) look exactly like the
// reference images in tests/ui/fixtures/pictures, at device pixel ratio 1 and 2: as the window
// shows them (from the pictures drawn ahead in data/pictures) and as their drawing functions draw
// them (what other ratios and other colours get).
//
// The references are kept as they are. After a deliberate change of a picture, write the
// drawings anew, into data/pictures and, once checked by eye, into the references:
//   TINTALO_WRITE_PICTURES=data/pictures build/test/tests/ui/ui_tests
//       --gtest_filter='*PicturesTest*'
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <functional>
#include <vector>

#include "platform/AppIcon.h"
#include "platform/DrawnAhead.h"
#include "tests/core/CaseName.h"
#include "tests/ui/WindowTest.h"
#include "ui/Pictures.h"
#include "ui/TColorBox.h"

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

void ExpectLikeTheReferences(const Pictures& pictures) {
    static const QDir fixtures(QStringLiteral(TINTALO_SOURCE_DIR "/tests/ui/fixtures/pictures"));
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.file.toStdString());
        const QImage expected = Comparable(QImage(fixtures.filePath(picture.file)));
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

class PicturesTest : public WindowTest, public testing::WithParamInterface<RatioCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        images = form->findChildren<TImage*>();
        ASSERT_EQ(images.size(), 13) << "twelve titles and the web button";
        label = dynamic_cast<TLabel*>(get<QLabel>("Label2"));
        ASSERT_TRUE(label);
        box = get<TColorBox>(QStringLiteral("ColorBox1"));
    }

    // The window painted at the ratio, cut into its pictures where they stand, and the
    // program icon at the sizes window managers get.
    Pictures Shown(qreal ratio) const {
        QImage shot(form->size() * ratio, QImage::Format_RGB32);
        shot.setDevicePixelRatio(ratio);
        form->render(&shot);
        Pictures pictures;
        QList<const QWidget*> controls(images.begin(), images.end());
        controls.append(label);
        controls.append(box);
        for (const QWidget* control : controls) {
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
        pictures.push_back({ImageFile(label->objectName(), ratio), label->drawn(ratio)});
        pictures.push_back({ImageFile(box->objectName(), ratio), box->drawn(ratio)});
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
    TLabel* label = nullptr;
    TColorBox* box = nullptr;
};

// Whether a control showed its picture drawn ahead when last painted, and how it draws itself.
struct Ahead {
    bool shown;
    QImage drawn;
};

Ahead AheadOf(QWidget& control, qreal ratio) {
    if (auto* image = dynamic_cast<TImage*>(&control))
        return {image->showsDrawnAhead(), image->drawn(ratio)};
    if (auto* label = dynamic_cast<TLabel*>(&control))
        return {label->showsDrawnAhead(), label->drawn(ratio)};
    auto& box = dynamic_cast<TColorBox&>(control);
    return {box.showsDrawnAhead(), box.drawn(ratio)};
}

TEST_P(PicturesTest, ShownLikeTheReferences) {
    ExpectLikeTheReferences(Shown(GetParam().ratio));
    // Drawing instead gives the same pixels, only slower.
    for (const TImage* image : images)
        EXPECT_TRUE(image->showsDrawnAhead()) << image->objectName().toStdString();
    EXPECT_TRUE(label->showsDrawnAhead());
    EXPECT_TRUE(box->showsDrawnAhead());
    for (const ButtonPicture picture : kButtonPictures) {
        const QString name = ButtonIconName(picture) + QStringLiteral("@%1x").arg(GetParam().ratio);
        EXPECT_FALSE(platform::LoadDrawnAhead(name).image.isNull()) << name.toStdString();
    }
}

TEST_P(PicturesTest, DrawnLikeTheReferences) {
    const Pictures drawn = Drawn(GetParam().ratio);
    if (const QString out = qEnvironmentVariable("TINTALO_WRITE_PICTURES"); !out.isEmpty()) {
        QDir().mkpath(out);
        for (const Picture& picture : drawn)
            ASSERT_TRUE(picture.image.save(QDir(out).filePath(picture.file)));
        GTEST_SKIP() << "pictures written to " << out.toStdString();
    }
    ExpectLikeTheReferences(drawn);
}

// A control that no longer looks as its picture drawn ahead was made draws itself.
TEST_P(PicturesTest, ChangedControlsDrawThemselves) {
    const qreal ratio = GetParam().ratio;
    struct Change {
        const char* what;
        const char* control;
        std::function<void(QWidget&)> apply;
    };
    const Change changes[] = {
        {"other colours", "Image5",
         [](QWidget& w) {
             QPalette pal = w.palette();
             pal.setColor(QPalette::WindowText, Qt::red);
             pal.setColor(QPalette::Mid, Qt::blue);
             w.setPalette(pal);
         }},
        {"disabled", "Label2", [](QWidget& w) { w.setEnabled(false); }},
        {"another drawing", "Image7",
         [](QWidget& w) {
             dynamic_cast<TImage&>(w).setDrawing(TitleDrawing(QStringLiteral("Kanäle")));
         }},
        {"another entry", "ColorBox1",
         [](QWidget& w) { dynamic_cast<TColorBox&>(w).setCurrentIndex(3); }},
        {"another swatch", "ColorBox1",
         [](QWidget& w) { dynamic_cast<TColorBox&>(w).setNoneColorColor(core::clWhite); }},
        {"focused", "ColorBox1", [](QWidget& w) { w.setFocus(Qt::TabFocusReason); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        QWidget* control = get(change.control);
        change.apply(*control);
        QImage shown(control->size() * ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        shown.fill(control->palette().color(QPalette::Window));
        control->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        const Ahead ahead = AheadOf(*control, ratio);
        EXPECT_FALSE(ahead.shown);
        EXPECT_EQ(Comparable(shown), Comparable(ahead.drawn));
    }
}

// The colour box's picture serves a window not yet activated (at start) as well as an active
// one: in the same colours, the style draws the box alike in both.
TEST_P(PicturesTest, TheColourBoxLooksAlikeInActiveAndInactiveWindows) {
    const auto draw = [this](bool active) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.state.setFlag(QStyle::State_Active, active);
        QImage image(box->size() * GetParam().ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(GetParam().ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        box->style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, box);
        return image;
    };
    EXPECT_EQ(draw(true), draw(false));
}

INSTANTIATE_TEST_SUITE_P(Ratios, PicturesTest,
                         testing::Values(RatioCase{"One", 1.0}, RatioCase{"Two", 2.0}), CaseName{});

// Every picture drawn ahead is shown from the program's own bytes: not decompressed or copied
// onto the heap first.
TEST(DrawnAheadTest, ShownInPlace) {
    const QStringList files = QDir(QStringLiteral(":/pictures")).entryList();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        const QResource resource(QStringLiteral(":/pictures/") + file);
        ASSERT_TRUE(resource.isValid()) << file.toStdString();
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << file.toStdString();
        const QImage image = platform::LoadDrawnAhead(QFileInfo(file).completeBaseName()).image;
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        const auto* begin = resource.data();
        const auto* bits = image.constBits();
        EXPECT_TRUE(bits > begin && bits + image.sizeInBytes() <= begin + resource.size())
            << file.toStdString();
    }
}

}  // namespace
