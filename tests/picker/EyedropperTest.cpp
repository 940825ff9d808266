// The eyedropper against a fake screen and a small stand-in for the window: three channel
// scroll bars whose change handler (the cascade) rebuilds the current colour, the swatch and
// the HTML notation, as the main window does.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/CaseName.h"
#include "tests/picker/FakeScreen.h"
#include "tests/picker/PrintName.h"
#include "ui/Eyedropper.h"
#include "ui/Guard.h"

namespace {

using picker_test::FakeScreen;
using picker_test::PixelColor;

const core::TColor kStart = core::RGB(10, 20, 30);

class EyedropperTest : public testing::Test {
protected:
    EyedropperTest() {
        for (QScrollBar* bar : {&red, &green, &blue}) {
            bar->setRange(0, 255);
            QObject::connect(bar, &QScrollBar::valueChanged, [this] { Cascade(); });
        }
        SetColor(kStart);
        cascades = 0;
    }

    void SetColor(core::TColor c) {
        red.setValue(core::GetRValue(c));
        green.setValue(core::GetGValue(c));
        blue.setValue(core::GetBValue(c));
    }
    void Cascade() {
        ++cascades;
        current = core::RGB(red.value(), green.value(), blue.value());
        swatch = current;
        notation = core::ColorToHTML(current);
    }
    // A move, then the magnifier's next frame, which the swatch follows.
    void MoveAndShow(QPointF position) {
        eyedropper.move(position);
        zoom->refresh();
    }
    void ExpectIdle() {
        EXPECT_FALSE(eyedropper.picking());
        EXPECT_FALSE(zoom->active());
    }

    QWidget window;
    TJvZoom* zoom = new TJvZoom(&window);
    QScrollBar red{Qt::Horizontal}, green{Qt::Horizontal}, blue{Qt::Horizontal};
    FakeScreen screen;  // pixel (x, y) is RGB(x, y, 0x80)
    core::TColor current = 0, swatch = 0;
    std::string notation;
    int cascades = 0;
    int swatchPaints = 0;
    std::vector<bool> captures;
    std::vector<QString> messages;
    Eyedropper eyedropper{zoom,
                          {.setSwatch =
                               [this](core::TColor c) {
                                   swatch = c;
                                   ++swatchPaints;
                               },
                           .setColor = [this](core::TColor c) { SetColor(c); },
                           .showMessage = [this](const QString& m) { messages.push_back(m); },
                           .capture = [this](bool on) { captures.push_back(on); },
                           .currentColor = [this] { return current; }},
                          &screen};
};

TEST_F(EyedropperTest, SwatchFollowsThePointerAndTheReleaseMakesItCurrent) {
    zoom->resize(49, 44);
    eyedropper.press(Qt::LeftButton);
    EXPECT_TRUE(eyedropper.picking());
    EXPECT_TRUE(zoom->active());
    EXPECT_TRUE(zoom->cacheOnDeactivate());
    EXPECT_EQ(captures, std::vector<bool>{true});

    MoveAndShow({40, 50});
    EXPECT_EQ(swatch, PixelColor({40, 50}));
    MoveAndShow({60, 70});
    EXPECT_EQ(swatch, PixelColor({60, 70}));
    MoveAndShow({60.4, 70.2});
    EXPECT_EQ(swatchPaints, 2) << "swatch repainted for an unchanged colour";
    EXPECT_EQ(screen.pixelReads, 0) << "a move read the screen outside the magnifier's frame";
    EXPECT_EQ(notation, "#0A141E") << "notations changed during the drag";
    EXPECT_EQ(current, kStart);
    EXPECT_EQ(cascades, 0);

    eyedropper.release();
    ExpectIdle();
    EXPECT_EQ(screen.pixelReads, 1) << "the release reads the pixel under the pointer";
    EXPECT_EQ(captures, (std::vector<bool>{true, false}));
    EXPECT_EQ(cascades, 3) << "one cascade for each changed channel";
    EXPECT_EQ(current, PixelColor({60, 70}));
    EXPECT_EQ(notation, "#3C4680");
    EXPECT_FALSE(zoom->shownImage().isNull()) << "magnifier lost its last image";
}

TEST_F(EyedropperTest, ReadsTheDevicePixelUnderTheEventPosition) {
    screen.scale = 2.0;
    eyedropper.press(Qt::LeftButton);
    MoveAndShow({40.5, 50.5});
    EXPECT_EQ(swatch, PixelColor({81, 101}));
    eyedropper.release();
    EXPECT_EQ(screen.lastPixel, QPoint(81, 101));
    EXPECT_EQ(current, PixelColor({81, 101}));
}

// The swatch shows the magnifier's last frame; the colour taken is the pixel under the pointer
// when the pick ends, however the screen or the pointer changed since that frame.
TEST_F(EyedropperTest, TheColourTakenIsReadAfreshWhenThePickEnds) {
    const auto inverted = [](QPoint p) -> core::TColor { return PixelColor(p) ^ 0xFFFFFF; };
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"Release", [this] { eyedropper.release(); }},
        {"LostGrab", [this] { eyedropper.captureLost(); }},
        {"EnterInAKeyboardPick", [this] { eyedropper.key(Qt::Key_Return, {}); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        SetColor(kStart);
        screen.colorAt = PixelColor;
        if (std::string(name) == "EnterInAKeyboardPick")
            eyedropper.pressKey();
        else
            eyedropper.press(Qt::LeftButton);
        MoveAndShow({40, 50});
        ASSERT_EQ(swatch, PixelColor({40, 50}));

        // The screen changed under a standing pointer, and the pointer moved on out of the
        // frame's area before the next frame.
        screen.colorAt = inverted;
        eyedropper.move({40, 50});
        EXPECT_EQ(swatch, PixelColor({40, 50})) << "a move read the screen";
        eyedropper.move({90, 20});
        end();
        ExpectIdle();
        EXPECT_EQ(current, inverted({90, 20}));
        EXPECT_EQ(swatch, inverted({90, 20}));
    }
}

// Taking a colour that equals the current one runs no cascade, so the release itself puts it
// back on the swatch, which showed a frame of another colour.
TEST_F(EyedropperTest, TheSwatchShowsTheColourTakenAlsoWhenItIsTheCurrentOne) {
    SetColor(PixelColor({90, 20}));
    cascades = 0;
    eyedropper.press(Qt::LeftButton);
    MoveAndShow({40, 50});
    ASSERT_EQ(swatch, PixelColor({40, 50}));
    eyedropper.move({90, 20});
    eyedropper.release();
    EXPECT_EQ(cascades, 0);
    EXPECT_EQ(swatch, PixelColor({90, 20}));
}

TEST_F(EyedropperTest, ArrowKeysMoveThePointerByOneDevicePixelTenWithShift) {
    EXPECT_FALSE(eyedropper.key(Qt::Key_Right, {})) << "a key taken without a pick";
    EXPECT_EQ(screen.cursor, QPoint(100, 75));

    eyedropper.press(Qt::LeftButton);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint cursor;
    } steps[] = {
        {Qt::Key_Right, {}, {101, 75}},
        {Qt::Key_Down, Qt::ShiftModifier, {101, 85}},
        {Qt::Key_Left, Qt::ShiftModifier, {91, 85}},
        {Qt::Key_Up, {}, {91, 84}},
        {Qt::Key_Space, {}, {91, 84}},  // taken, and nothing else happens
        {Qt::Key_Tab, {}, {91, 84}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        EXPECT_TRUE(eyedropper.key(step.key, step.modifiers));
        EXPECT_EQ(screen.cursor, step.cursor);
        EXPECT_EQ(swatch, PixelColor(step.cursor)) << "the swatch waits for no move event";
    }
    EXPECT_EQ(cascades, 0);
    eyedropper.release();
    EXPECT_EQ(current, PixelColor({91, 84}));
}

TEST_F(EyedropperTest, EscapeEndsThePickWithTheColourCurrentBeforeIt) {
    eyedropper.press(Qt::LeftButton);
    MoveAndShow({40, 50});
    ASSERT_EQ(swatch, PixelColor({40, 50}));
    EXPECT_TRUE(eyedropper.key(Qt::Key_Escape, {}));
    ExpectIdle();
    EXPECT_EQ(captures, (std::vector<bool>{true, false}));
    EXPECT_EQ(swatch, kStart);
    eyedropper.move({60, 70});
    eyedropper.release();  // the button comes up later
    EXPECT_EQ(swatch, kStart);
    EXPECT_EQ(cascades, 0);
    EXPECT_EQ(current, kStart);
}

struct ButtonCase {
    const char* name;
    Qt::MouseButton button;
};
void PrintTo(const ButtonCase& row, std::ostream* os) {
    picker_test::PrintRowName(row, os);
}

class EyedropperButtonTest : public EyedropperTest,
                             public testing::WithParamInterface<ButtonCase> {};

TEST_P(EyedropperButtonTest, OtherButtonsStartNothing) {
    eyedropper.press(GetParam().button);
    ExpectIdle();
    EXPECT_TRUE(captures.empty());
    eyedropper.move({40, 50});
    EXPECT_EQ(screen.pixelReads + screen.areaReads, 0);
    EXPECT_EQ(swatch, kStart);
    eyedropper.release();
    EXPECT_EQ(cascades, 0);
    EXPECT_EQ(current, kStart);
}

INSTANTIATE_TEST_SUITE_P(Cases, EyedropperButtonTest,
                         testing::Values(ButtonCase{"Right", Qt::RightButton},
                                         ButtonCase{"Middle", Qt::MiddleButton}),
                         CaseName());

TEST_F(EyedropperTest, MovesWithoutAPickAndAReleaseWithoutAPickChangeNothing) {
    eyedropper.move({40, 50});
    eyedropper.move({60, 70});
    EXPECT_EQ(screen.pixelReads + screen.areaReads, 0);
    EXPECT_EQ(swatchPaints, 0);

    eyedropper.release();
    ExpectIdle();
    EXPECT_EQ(cascades, 0);
    EXPECT_EQ(current, kStart);
    EXPECT_EQ(swatch, kStart);
}

TEST_F(EyedropperTest, ReleaseOnTheCurrentColourRunsNoCascade) {
    SetColor(PixelColor({40, 50}));
    cascades = 0;
    eyedropper.press(Qt::LeftButton);
    MoveAndShow({40, 50});
    eyedropper.release();
    EXPECT_EQ(cascades, 0);
    EXPECT_EQ(current, PixelColor({40, 50}));

    eyedropper.press(Qt::LeftButton);
    MoveAndShow({41, 50});
    eyedropper.release();
    EXPECT_EQ(cascades, 1) << "only the red channel changed";
}

TEST_F(EyedropperTest, FailedReadsLeaveSwatchAndCurrentColourAsTheyWere) {
    // A pick in which no read succeeds: nothing changes, no made-up colour.
    eyedropper.press(Qt::LeftButton);
    screen.failing = true;
    MoveAndShow({40, 50});
    MoveAndShow({60, 70});
    EXPECT_EQ(swatch, kStart);
    eyedropper.release();
    EXPECT_EQ(cascades, 0);
    EXPECT_EQ(current, kStart);

    // A failure after a good read keeps the good one, also outside the screen.
    screen.failing = false;
    eyedropper.press(Qt::LeftButton);
    MoveAndShow({40, 50});
    screen.failing = true;
    MoveAndShow({60, 70});
    screen.failing = false;
    MoveAndShow({5000, 70});
    EXPECT_EQ(swatch, PixelColor({40, 50}));
    eyedropper.release();
    EXPECT_EQ(current, PixelColor({40, 50}));

    // The release's own read fails: the swatch's colour is taken.
    eyedropper.press(Qt::LeftButton);
    MoveAndShow({60, 70});
    screen.failing = true;
    eyedropper.release();
    EXPECT_EQ(current, PixelColor({60, 70}));
    screen.failing = false;

    // The next pick starts afresh: its failed reads do not bring the old colour back.
    SetColor(kStart);
    eyedropper.press(Qt::LeftButton);
    screen.failing = true;
    MoveAndShow({60, 70});
    eyedropper.release();
    EXPECT_EQ(current, kStart);
    EXPECT_TRUE(messages.empty());
}

// The portal's answer and its failure come from the event loop; they run at the same boundary
// as the mouse's path: a failing cascade stops the colour there after the first channel, and
// the message is shown the one way failures are shown.
TEST(EyedropperBoundaryTest, ThePortalsAnswerRunsAtTheSlotBoundary) {
    QStringList reported;
    ui::SetErrorReporter([&](const QString& m) { reported << m; });
    QScrollBar red{Qt::Horizontal}, green{Qt::Horizontal}, blue{Qt::Horizontal};
    for (QScrollBar* bar : {&red, &green, &blue}) {
        bar->setRange(0, 255);
        QObject::connect(bar, &QScrollBar::valueChanged, [] {
            ui::Guard([] { throw std::runtime_error("Kaskade gescheitert"); });
        });
    }
    const auto setColor = [&](core::TColor c) {
        ui::Forward([&] { red.setValue(core::GetRValue(c)); });
        ui::Forward([&] { green.setValue(core::GetGValue(c)); });
        ui::Forward([&] { blue.setValue(core::GetBValue(c)); });
    };
    TJvZoom zoom;
    FakeScreen screen;
    screen.readable = false;
    platform::PortalColorPicker portal{QDBusConnection(QStringLiteral("kein Bus"))};
    Eyedropper eyedropper(&zoom, {.setSwatch = [](core::TColor) {}, .setColor = setColor}, &screen,
                          &portal);
    eyedropper.press(Qt::LeftButton);  // asks the portal
    emit portal.picked(core::RGB(1, 2, 3));
    EXPECT_EQ(red.value(), 1);
    EXPECT_EQ(green.value(), 0) << "the colour went on after the failing cascade";
    EXPECT_EQ(blue.value(), 0);
    emit portal.failed(QStringLiteral("Kein Portal"));
    EXPECT_EQ(reported, (QStringList{"Kaskade gescheitert", "Kein Portal"}));
    ui::SetErrorReporter({});
}

// Without a capture hook the press grabs the mouse for the main window, and the release
// lets it go; the press comes through the magnifier's own mouse-down signal.
TEST(EyedropperCaptureTest, GrabsTheMouseForTheMainWindowUntilTheRelease) {
    QWidget window;
    window.resize(200, 100);
    auto* zoom = new TJvZoom(&window);
    zoom->setGeometry(10, 10, 49, 44);
    FakeScreen screen;
    core::TColor swatch = 0;
    Eyedropper eyedropper(
        zoom, {.setSwatch = [&](core::TColor c) { swatch = c; }, .setColor = [](core::TColor) {}},
        &screen);
    QObject::connect(
        zoom, &TJvZoom::mouseDown,
        [&](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { eyedropper.press(button); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(zoom, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(eyedropper.picking());
    EXPECT_EQ(QWidget::mouseGrabber(), &window);
    eyedropper.release();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QTest::mouseRelease(zoom, Qt::LeftButton, {}, QPoint(20, 20));
}

}  // namespace
