// The eyedropper in the real window: a press on JvZoom1, moves of the window's captured mouse,
// a release on the window, against a fake screen whose pixel (x, y) is RGB(x, y, 0x80).
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>

#include "tests/picker/FakeScreen.h"
#include "tests/ui/WindowTest.h"
#include "ui/TJvZoom.h"

namespace {

class EyedropperWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form->UseScreen(&screen);
        zoom = get<TJvZoom>("JvZoom1");
    }
    void TearDown() override {
        form->UseScreen(nullptr);
        WindowTest::TearDown();
    }
    void Press(Qt::MouseButton button) { QTest::mousePress(zoom, button, {}, QPoint(20, 20)); }
    // A release that the window receives through its mouse grab, wherever the pointer is.
    void ReleaseOnWindow() {
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    picker_test::FakeScreen screen;
    TJvZoom* zoom = nullptr;
};

TEST_F(EyedropperWindowTest, SwatchFollowsThePointerAndTheReleaseMakesTheColourCurrent) {
    Press(Qt::LeftButton);
    EXPECT_TRUE(zoom->active());
    EXPECT_EQ(QWidget::mouseGrabber(), form.get());

    form->FormMouseMove(QPointF(0x12, 0x34));
    zoom->refresh();  // the magnifier's next frame, which the swatch follows
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::RGB(0x12, 0x34, 0x80));
    // The notations lag until the release.
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#000000");

    ReleaseOnWindow();
    EXPECT_FALSE(zoom->active());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(bar("ScrollBarRot")->value(), 0x12);
    EXPECT_EQ(bar("ScrollBarGruen")->value(), 0x34);
    EXPECT_EQ(bar("ScrollBarBlau")->value(), 0x80);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#123480");
    EXPECT_EQ(text("FarbePal1"), "#EDCB7F");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EyedropperWindowTest, WithoutItsScreenTheMagnifierReadsTheDesktopAgain) {
    EXPECT_EQ(zoom->pixelSource(), &screen);
    form->UseScreen(nullptr);
    EXPECT_EQ(zoom->pixelSource(), nullptr);
    zoom->refresh(true);
    EXPECT_EQ(screen.areaReads, 0);
}

TEST_F(EyedropperWindowTest, OtherButtonsAndMovesWithoutAPickChangeNothing) {
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        Press(button);
        EXPECT_FALSE(zoom->active());
        // QTest remembers held buttons across tests; a later click would come with this one.
        QTest::mouseRelease(zoom, button, {}, QPoint(20, 20));
    }
    form->FormMouseMove(QPointF(40, 50));
    ReleaseOnWindow();
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::clBlack);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#000000");
    EXPECT_EQ(screen.pixelReads, 0);
}

TEST_F(EyedropperWindowTest, APickWhoseReadsFailKeepsTheCurrentColour) {
    Press(Qt::LeftButton);
    form->FormMouseMove(QPointF(10, 10));
    zoom->refresh();
    screen.failing = true;
    form->FormMouseMove(QPointF(60, 70));
    zoom->refresh();
    ReleaseOnWindow();
    // The last good read wins; a failed one invents nothing.
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#0A0A80");

    Press(Qt::LeftButton);
    form->FormMouseMove(QPointF(90, 20));
    ReleaseOnWindow();
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::RGB(10, 10, 0x80));
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#0A0A80");
}

// During a pick the keys go to the eyedropper, not to the control that has the focus.
TEST_F(EyedropperWindowTest, KeysDuringAPickReachNoControl) {
    QApplication::clipboard()->setText("vorher");
    QLineEdit* html = edit("AnzeigeHTMLVoll");
    html->setFocus(Qt::MouseFocusReason);
    html->setCursorPosition(3);
    Press(Qt::LeftButton);
    EXPECT_EQ(QWidget::keyboardGrabber(), form.get());
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_A, Qt::Key_Tab})
        QTest::keyClick(form->windowHandle(), key);
    EXPECT_EQ(html->cursorPosition(), 3);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#000000");
    EXPECT_EQ(QApplication::focusWidget(), html);
    EXPECT_EQ(screen.cursor, QPoint(99, 75)) << "Left moves the pointer";
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), picker_test::PixelColor({99, 75}));

    // Space on the focused copy-and-close button neither copies nor closes.
    get<QPushButton>("ZwischenablageEnde")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher");

    // Escape: the swatch shows the colour from before the pick, and no cascade ran.
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(zoom->active());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::clBlack);
    ReleaseOnWindow();
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::clBlack);
    EXPECT_EQ(text("FarbePal1"), "#FFFFFF");

    // After the pick the keys work on the controls again.
    QTest::keyClick(form->windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QApplication::clipboard()->text(), "#000000");
}

// A window manager that hides, minimises or deactivates the window during a pick takes its
// grab, and the release never comes: the pick ends at once with the last colour read.
TEST_F(EyedropperWindowTest, APickThatLosesItsGrabEndsWithTheLastColourRead) {
    QWidget other;
    const std::pair<const char*, std::function<void()>> losses[] = {
        {"AnotherWindowActive",
         [&other] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
        {"Minimised", [this] { form->showMinimized(); }},
        {"Hidden", [this] { form->hide(); }},
        {"MoveWithoutAButton",
         [this] {
             QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(form.get(), &move);
         }},
    };
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        SetUp();
        Press(Qt::LeftButton);
        form->FormMouseMove(QPointF(0x12, 0x34));
        lose();
        EXPECT_FALSE(zoom->active());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        EXPECT_EQ(text("AnzeigeHTMLVoll"), "#123480");
        EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::RGB(0x12, 0x34, 0x80));
        // Later moves and a release change nothing.
        form->FormMouseMove(QPointF(0x56, 0x78));
        ReleaseOnWindow();
        EXPECT_EQ(text("AnzeigeHTMLVoll"), "#123480");
        EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::RGB(0x12, 0x34, 0x80));
        form->UseScreen(nullptr);
    }
}

// Tab reaches the magnifier, and Space starts a pick led by the keyboard: the pointer moves
// with the arrow keys or the mouse, no button held, and Enter takes the colour under it.
TEST_F(EyedropperWindowTest, APickLedByTheKeyboard) {
    zoom->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(zoom->active());
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), picker_test::PixelColor({100, 75}));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(40, 50), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &move);
    zoom->refresh();
    EXPECT_TRUE(zoom->active()) << "a move without a button ended a pick led by the keyboard";
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), picker_test::PixelColor({40, 50}));
    screen.cursor = QPoint(40, 50);
    QTest::keyClick(form->windowHandle(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(zoom->active());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), core::ColorToHTML(picker_test::PixelColor({40, 60})));
    EXPECT_EQ(QApplication::focusWidget(), zoom);
}

}  // namespace
