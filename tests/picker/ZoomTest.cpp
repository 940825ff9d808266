// The magnifier against a fake screen: which pixels it shows, how it stretches them, where the
// cross goes, when it reads, and what it shows once inactive.
#include <gtest/gtest.h>

#include <QSet>
#include <QTest>

#include "tests/core/CaseName.h"
#include "tests/picker/FakeScreen.h"
#include "tests/picker/PrintName.h"
#include "ui/TJvZoom.h"

namespace {

using picker_test::FakeScreen;
using picker_test::PixelColor;

QRgb Rgb(core::TColor c) {
    return qRgb(core::GetRValue(c), core::GetGValue(c), core::GetBValue(c));
}

// The magnifier painted into an image of dpr device pixels per logical pixel.
QImage Render(TJvZoom& zoom, qreal dpr = 1.0) {
    QImage image(zoom.size() * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::magenta);
    zoom.render(&image);
    return image;
}

// Device pixels that differ between two renderings of the same size.
QRect ChangedPixels(const QImage& a, const QImage& b) {
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

// The pixel where the two arms of the cross meet: the row and the column with most changes.
QPoint CrossCentre(const QImage& a, const QImage& b) {
    QPoint best;
    int bestRow = -1, bestColumn = -1;
    for (int y = 0; y < a.height(); ++y) {
        int n = 0;
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
        if (n > bestRow) {
            bestRow = n;
            best.setY(y);
        }
    }
    for (int x = 0; x < a.width(); ++x) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            n += a.pixel(x, y) != b.pixel(x, y);
        if (n > bestColumn) {
            bestColumn = n;
            best.setX(x);
        }
    }
    return best;
}

class ZoomTest : public testing::Test {
protected:
    ZoomTest() {
        zoom.resize(49, 44);
        zoom.setPixelSource(&screen);
    }
    // Activates the magnifier with the cursor at `cursor` and deactivates it again.
    void ShowOnce(QPoint cursor) {
        screen.cursor = cursor;
        zoom.setActive(true);
        zoom.setActive(false);
    }

    FakeScreen screen;  // 200 x 150 pixels
    TJvZoom zoom;
};

TEST_F(ZoomTest, StartsWithTheSettingsOfTheEyedropper) {
    TJvZoom fresh;
    EXPECT_FALSE(fresh.active());
    EXPECT_FALSE(fresh.cacheOnDeactivate());
    EXPECT_EQ(fresh.zoomLevel(), 50);
    EXPECT_EQ(fresh.delay(), 50);
    EXPECT_TRUE(fresh.crosshair());
    EXPECT_EQ(fresh.crosshairSize(), 20);
    EXPECT_EQ(fresh.crosshairColor(), QColor(Qt::black));
    EXPECT_EQ(fresh.cursor().shape(), Qt::CrossCursor);
}

TEST_F(ZoomTest, AreaSizeFollowsControlSizeAndZoomLevel) {
    EXPECT_EQ(zoom.areaSize(), QSize(24, 22));
    zoom.setZoomLevel(100);
    EXPECT_EQ(zoom.areaSize(), QSize(48, 44));
    zoom.setZoomLevel(25);
    zoom.resize(100, 100);
    EXPECT_EQ(zoom.areaSize(), QSize(24, 24));
}

struct EdgeCase {
    const char* name;
    QPoint cursor;
    QPoint areaTopLeft;
    QPoint cursorInArea;
};
void PrintTo(const EdgeCase& row, std::ostream* os) {
    picker_test::PrintRowName(row, os);
}

class ZoomEdgeTest : public ZoomTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(ZoomEdgeTest, ShowsTheAreaAroundTheCursorShiftedInsideTheScreen) {
    const EdgeCase& row = GetParam();
    screen.cursor = row.cursor;
    zoom.setActive(true);
    const platform::ScreenArea& area = zoom.lastArea();
    ASSERT_EQ(area.image.size(), QSize(24, 22));
    EXPECT_EQ(area.cursor, row.cursorInArea);
    EXPECT_EQ(area.image.pixel(0, 0), Rgb(PixelColor(row.areaTopLeft)));
    EXPECT_EQ(area.image.pixel(area.cursor), Rgb(PixelColor(row.cursor)));

    // Every screen pixel fills its block of the control.
    zoom.setCrosshair(false);
    const QImage plain = Render(zoom);
    for (int j = 0; j < 22; ++j) {
        for (int i = 0; i < 24; ++i) {
            const QPoint blockCentre(int((i + 0.5) * 49 / 24), int((j + 0.5) * 44 / 22));
            ASSERT_EQ(plain.pixel(blockCentre), Rgb(PixelColor(row.areaTopLeft + QPoint(i, j))))
                << "block " << i << "," << j;
        }
    }

    // The cross is centred in the block of the cursor's pixel, 20 pixels long each way where
    // the control does not cut it.
    zoom.setCrosshair(true);
    const QImage crossed = Render(zoom);
    const QPoint centre = CrossCentre(plain, crossed);
    const QRectF cursorBlock(row.cursorInArea.x() * 49.0 / 24, row.cursorInArea.y() * 44.0 / 22,
                             49.0 / 24, 44.0 / 22);
    EXPECT_TRUE(cursorBlock.contains(QPointF(centre) + QPointF(0.5, 0.5)))
        << "cross centre " << centre.x() << "," << centre.y() << " off the cursor's block";
    EXPECT_EQ(crossed.pixel(centre), qRgb(0, 0, 0));
    const QRect cross = ChangedPixels(plain, crossed);
    const QRect reach(centre - QPoint(10, 10), QSize(21, 21));
    EXPECT_TRUE(reach.contains(cross));
    if (zoom.rect().contains(reach)) {
        EXPECT_EQ(cross.size(), QSize(20, 20));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomEdgeTest,
                         testing::Values(EdgeCase{"Centre", {100, 75}, {88, 64}, {12, 11}},
                                         EdgeCase{"LeftEdge", {2, 75}, {0, 64}, {2, 11}},
                                         EdgeCase{"RightEdge", {199, 75}, {176, 64}, {23, 11}},
                                         EdgeCase{"TopEdge", {100, 0}, {88, 0}, {12, 0}},
                                         EdgeCase{"BottomEdge", {100, 149}, {88, 128}, {12, 21}},
                                         EdgeCase{"Corner", {199, 149}, {176, 128}, {23, 21}}),
                         CaseName());

TEST_F(ZoomTest, StretchesWithoutSmoothingAlsoOnAScaledScreen) {
    // A checkerboard: any blend of neighbours is a grey that the screen does not have.
    screen.colorAt = [](QPoint p) { return (p.x() + p.y()) % 2 ? core::clWhite : core::clBlack; };
    zoom.setCrosshair(false);
    zoom.setCacheOnDeactivate(true);
    ShowOnce({100, 75});
    QSet<QRgb> source;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 24; ++x)
            source.insert(zoom.lastArea().image.pixel(x, y));
    }
    for (const qreal dpr : {1.0, 2.0}) {
        const QImage image = Render(zoom, dpr);
        ASSERT_EQ(image.size(), QSize(49, 44) * dpr);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ASSERT_TRUE(source.contains(image.pixel(x, y)))
                    << "blended pixel at " << x << "," << y << " (dpr " << dpr << ")";
            }
        }
    }
}

TEST_F(ZoomTest, ReadsOnlyWhileActiveAndOnlyWhenTheCursorMoved) {
    zoom.setDelay(10);
    Render(zoom);
    EXPECT_EQ(screen.areaReads, 0) << "inactive magnifier read the screen";

    zoom.setActive(true);
    EXPECT_EQ(screen.areaReads, 1) << "activation shows the area at once";
    QTest::qWait(60);
    EXPECT_EQ(screen.areaReads, 1) << "read again although the cursor stood still";

    screen.cursor = {50, 40};
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.areaReads == 2; }, 2000));
    EXPECT_EQ(zoom.lastArea().image.pixel(zoom.lastArea().cursor), Rgb(PixelColor({50, 40})));

    zoom.setActive(false);
    screen.cursor = {60, 40};
    QTest::qWait(60);
    EXPECT_EQ(screen.areaReads, 2) << "timer still running after deactivation";
}

// Told where the pointer is, the magnifier asks the screen no more for the cursor, shows a frame
// at once only when the delay has passed since the last one (or when asked to), and shows the
// position the pointer stopped at by its timer.
TEST_F(ZoomTest, FollowingThePointerReadsAtMostOncePerDelay) {
    zoom.setDelay(200);
    zoom.follow({10, 10}, true);
    EXPECT_EQ(screen.areaReads, 0) << "an inactive magnifier read the screen";
    zoom.setActive(true);
    ASSERT_EQ(screen.areaReads, 1);
    const int queries = screen.cursorQueries;

    zoom.follow({50, 40});
    zoom.follow({60, 40});
    EXPECT_EQ(screen.areaReads, 1) << "a frame before the delay had passed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.areaReads == 2; }, 2000))
        << "the position the pointer stopped at was never shown";
    EXPECT_EQ(zoom.colorAt({60, 40}), PixelColor({60, 40}));
    QTest::qWait(250);
    EXPECT_EQ(screen.areaReads, 2) << "read again although the pointer stood still";

    zoom.follow({70, 40}, true);
    EXPECT_EQ(screen.areaReads, 3);
    EXPECT_EQ(zoom.colorAt({70, 40}), PixelColor({70, 40}));
    EXPECT_EQ(screen.cursorQueries, queries) << "asked for the cursor while following it";

    // The next activation asks where the cursor is again.
    zoom.setActive(false);
    screen.cursor = {20, 30};
    zoom.setActive(true);
    EXPECT_EQ(zoom.colorAt({20, 30}), PixelColor({20, 30}));
}

// Once the delay has passed, a move asks for the area around the pointer without waiting for
// it; the next move, or the timer when none comes, shows it, centred where it was asked for.
TEST_F(ZoomTest, AFrameIsAskedForByOneMoveAndShownByTheNext) {
    zoom.setDelay(1);
    zoom.setActive(true);
    int frames = 0;
    QObject::connect(&zoom, &TJvZoom::areaRead, [&] { ++frames; });
    const auto centreColour = [this] {
        return zoom.lastArea().image.pixel(zoom.lastArea().cursor);
    };

    QTest::qWait(5);
    zoom.follow({50, 40});
    EXPECT_EQ(screen.areaRequests, 1);
    EXPECT_EQ(screen.areaReads, 1) << "the move waited for its frame";
    EXPECT_EQ(frames, 0);
    zoom.follow({52, 40});
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(centreColour(), Rgb(PixelColor({50, 40})));

    // No move after the request: the timer shows the frame, and then the position the
    // pointer stopped at.
    QTest::qWait(5);
    zoom.follow({54, 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames == 2; }, 2000));
    EXPECT_EQ(centreColour(), Rgb(PixelColor({54, 40})));
    zoom.follow({56, 40});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return zoom.colorAt({56, 40}) && centreColour() == Rgb(PixelColor({56, 40}));
        },
        2000));

    // Deactivating takes a frame still on its way.
    QTest::qWait(5);
    zoom.follow({70, 40});
    zoom.setActive(false);
    EXPECT_EQ(centreColour(), Rgb(PixelColor({70, 40})));
}

TEST_F(ZoomTest, ColorAtGivesThePixelsOfTheLastAreaOnly) {
    EXPECT_EQ(zoom.colorAt({100, 75}), std::nullopt) << "a colour before any read";
    screen.cursor = {100, 75};
    zoom.setActive(true);  // reads 88..111 x 64..85
    const struct {
        QPoint device;
        bool inside;
    } cases[] = {{{100, 75}, true}, {{88, 64}, true},   {{111, 85}, true},
                 {{87, 64}, false}, {{112, 75}, false}, {{100, 86}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device.x() << "," << c.device.y());
        EXPECT_EQ(zoom.colorAt(c.device),
                  c.inside ? std::optional(PixelColor(c.device)) : std::nullopt);
    }
    // Near an edge the area is shifted, and so are its pixels.
    zoom.follow({199, 149}, true);
    EXPECT_EQ(zoom.colorAt({176, 128}), PixelColor({176, 128}));
    EXPECT_EQ(zoom.colorAt({175, 128}), std::nullopt);
}

// Over a plain area every frame reads the same picture: the magnifier does not repaint then.
TEST_F(ZoomTest, AnUnchangedPictureIsNotRepainted) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    screen.colorAt = [](QPoint p) {
        return p.x() < 150 ? core::RGB(0, 0, 255) : core::RGB(255, 0, 0);
    };
    zoom.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zoom));
    zoom.setActive(true);
    QTest::qWait(20);
    zoom.installEventFilter(&counter);
    const struct {
        QPoint pointer;
        int paints;
    } steps[] = {{{40, 40}, 0}, {{60, 90}, 0}, {{150, 90}, 1}, {{150, 90}, 1}, {{40, 40}, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.pointer.x() << "," << step.pointer.y());
        zoom.follow(step.pointer, true);
        QTest::qWait(20);
        EXPECT_EQ(counter.paints, step.paints);
    }
}

TEST_F(ZoomTest, AFailedReadKeepsThePreviousImage) {
    zoom.setDelay(10);
    zoom.setActive(true);
    const QImage before = zoom.lastArea().image;
    screen.failing = true;
    screen.cursor = {20, 20};
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.areaReads >= 3; }, 2000));
    EXPECT_EQ(zoom.shownImage(), before);

    screen.failing = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return zoom.shownImage() != before; }, 2000))
        << "no new read once reading works again";
    EXPECT_EQ(zoom.lastArea().image.pixel(zoom.lastArea().cursor), Rgb(PixelColor({20, 20})));
}

TEST_F(ZoomTest, InactiveShowsBackgroundUntilCachingKeepsTheLastImage) {
    const QRgb background = zoom.palette().color(QPalette::Window).rgb();
    const auto showsOnly = [&](QRgb colour) {
        const QImage image = Render(zoom);
        return image.pixel(0, 0) == colour && image.pixel(48, 43) == colour &&
               image.pixel(24, 22) == colour;
    };
    EXPECT_TRUE(zoom.shownImage().isNull());
    EXPECT_TRUE(showsOnly(background)) << "before the first pick";

    ShowOnce({100, 75});
    EXPECT_TRUE(zoom.shownImage().isNull());
    EXPECT_TRUE(showsOnly(background)) << "without CacheOnDeactivate";

    zoom.setCacheOnDeactivate(true);
    ShowOnce({30, 30});
    screen.cursor = {150, 100};
    ASSERT_FALSE(zoom.shownImage().isNull());
    EXPECT_EQ(zoom.shownImage().pixel(zoom.lastArea().cursor), Rgb(PixelColor({30, 30})));
    EXPECT_EQ(Render(zoom).pixel(0, 0), Rgb(PixelColor({18, 19})));
}

// Where the screen cannot be read the magnifier reads nothing and says what to do instead of
// staying blank: the cross of the cursor and a word below it; after a pick, the picked colour.
TEST_F(ZoomTest, WhereTheScreenCannotBeReadShowsAHintThenThePickedColour) {
    screen.readable = false;
    zoom.setActive(true);
    EXPECT_EQ(screen.areaReads, 0);
    EXPECT_TRUE(zoom.shownImage().isNull());

    const QImage hint = Render(zoom);
    const QRgb background = zoom.palette().window().color().rgb();
    const QRgb ink = zoom.palette().windowText().color().rgb();
    const int centreX = 24, crossY = 13;  // 49 / 2, 44 * 3 / 10
    EXPECT_EQ(hint.pixel(centreX, crossY), background) << "the arms meet in a gap";
    for (QPoint arm : {QPoint(-5, 0), QPoint(5, 0), QPoint(0, -5), QPoint(0, 5)})
        EXPECT_EQ(hint.pixel(QPoint(centreX, crossY) + arm), ink) << arm.x() << "," << arm.y();
    int written = 0;
    for (int y = 22; y < hint.height(); ++y) {
        for (int x = 0; x < hint.width(); ++x)
            written += hint.pixel(x, y) != background;
    }
    EXPECT_GT(written, 30) << "no word under the cross";

    zoom.showPicked(core::RGB(0x12, 0x34, 0x56));
    const QImage picked = Render(zoom);
    int others = 0;
    for (int y = 0; y < picked.height(); ++y) {
        for (int x = 0; x < picked.width(); ++x)
            others += picked.pixel(x, y) != qRgb(0x12, 0x34, 0x56);
    }
    EXPECT_EQ(others, 0) << "the picked colour does not fill the magnifier";
    EXPECT_EQ(screen.areaReads, 0);
}

}  // namespace
