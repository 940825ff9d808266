// The window from the keyboard: every control is a tab stop in reading order, the scroll bars
// step with the keys, and the channel edits take typed digits as a user expects.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

#include "core/Contrast.h"
#include "tests/ui/WindowTest.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"

namespace {

class KeyboardTest : public WindowTest {
protected:
    static QString Focused() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    // The controls that Tab visits from `first` until it comes back to it.
    QStringList TabRound(QWidget* first) {
        first->setFocus(Qt::TabFocusReason);
        QStringList visited{Focused()};
        for (int n = 0; n < 100; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == first)
                return visited;
            visited << Focused();
        }
        ADD_FAILURE() << "Tab never came back";
        return visited;
    }
};

TEST_F(KeyboardTest, TabVisitsEveryControlInReadingOrder) {
    EXPECT_EQ(Focused(), "ScrollBarRot");  // at start

    // Area by area: the current colour, the magnifier, the contrast colours (swatches, then
    // codes), the scratch column, the channels and the brightness with its preview, the mixer,
    // the notation, the probe, the dialog and the system colours, the gradient, the palettes
    // and the web button. A group of swatches is one stop, at its first swatch.
    const QStringList expected = {"AnzeigeFarbe",    "JvZoom1",         "AnzeigeFarbePal1",
                                  "FarbePal1",       "FarbePal2",       "FarbePal3",
                                  "FarbePal4",       "FarbePal5",       "FarbePal6",
                                  "Shape24",         "ScrollBarRot",    "AnzeigeRGBRot",
                                  "ScrollBarGruen",  "AnzeigeRGBGruen", "ScrollBarBlau",
                                  "AnzeigeRGBBlau",  "ScrollBarHell",   "AnzeigeHell",
                                  "Shape3",          "AuswahlMischung", "ComboBox1",
                                  "AnzeigeHTMLVoll", "Zwischenablage",  "ZwischenablageEnde",
                                  "Shape23",         "FarbeGradient",   "OeffnenWindowsDialog",
                                  "ColorBox1",       "Shape6",          "CFarbe1",
                                  "PalAuswahl",      "Button1",         "WebButton"};
    EXPECT_EQ(TabRound(get("AnzeigeFarbe")).join(' ').toStdString(),
              expected.join(' ').toStdString());

    // Shift+Tab goes the same way back.
    get("ScrollBarGruen")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "AnzeigeRGBRot");
}

TEST_F(KeyboardTest, TheNotationShownIsTheTabStop) {
    auto* choice = get<QComboBox>("ComboBox1");
    choice->setCurrentIndex(1);
    emit choice->activated(1);
    const QStringList round = TabRound(get("ComboBox1"));
    EXPECT_EQ(round.mid(0, 2), (QStringList{"ComboBox1", "AnzeigeRGBVoll"}));
    EXPECT_FALSE(round.contains("AnzeigeHTMLVoll"));
}

TEST_F(KeyboardTest, ScrollBarsStepWithTheKeys) {
    struct Case {
        const char* bar;
        int start;
        Qt::Key key;
        int expected;
    };
    const Case cases[] = {
        {"ScrollBarRot", 100, Qt::Key_Left, 99},
        {"ScrollBarRot", 100, Qt::Key_Up, 99},
        {"ScrollBarRot", 100, Qt::Key_Right, 101},
        {"ScrollBarRot", 100, Qt::Key_Down, 101},
        {"ScrollBarGruen", 100, Qt::Key_PageUp, 80},
        {"ScrollBarGruen", 100, Qt::Key_PageDown, 120},
        {"ScrollBarBlau", 100, Qt::Key_Home, 0},
        {"ScrollBarBlau", 100, Qt::Key_End, 255},
        {"ScrollBarBlau", 250, Qt::Key_PageDown, 255},
        {"ScrollBarRot", 0, Qt::Key_Left, 0},
        {"ScrollBarHell", 0, Qt::Key_PageDown, 5},
        {"ScrollBarHell", 0, Qt::Key_Home, -100},
        {"AuswahlMischung", 127, Qt::Key_PageUp, 126},
        {"AuswahlMischung", 127, Qt::Key_Right, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " key " + std::to_string(c.key));
        QScrollBar* b = bar(c.bar);
        b->setValue(c.start);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(b->value(), c.expected);
    }
    // A key step runs the cascade like any other change.
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#0078FF");
    EXPECT_TRUE(messages.isEmpty());
}

// A click on a bar takes the focus from the channel edit, so leaving the edit takes its value
// before the bar steps.
TEST_F(KeyboardTest, AClickOnABarEndsTheEditingOfAChannelEdit) {
    Type(edit("AnzeigeHTMLVoll"), "FF0000");
    Type(edit("AnzeigeRGBRot"), "300");
    QScrollBar* green = bar("ScrollBarGruen");
    // Through the window, as the desktop delivers a click: its right arrow, one small step.
    const QPoint arrow = green->mapTo(form.get(), QPoint(green->width() - 5, green->height() / 2));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, arrow);
    EXPECT_EQ(Focused(), "ScrollBarGruen");
    EXPECT_EQ(text("AnzeigeRGBRot"), "255");
    EXPECT_EQ(green->value(), 1);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#FF0100");
    EXPECT_EQ(text("AnzeigeRGBVoll"), "RGB(255,1,0)");
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::RGB(255, 1, 0));
}

// Digits typed into a channel edit are inserted after those shown, up to three; no blank
// placeholder takes them apart.
TEST_F(KeyboardTest, TypingIntoAChannelEdit) {
    struct Case {
        const char* name;
        const char* shown;
        int clickAt;  // x of a click that brings the focus, -1: Tab
        const char* keys;
        const char* expected;
    };
    const Case cases[] = {
        {"ClickInTheMiddle", "5", 13, "200", "520"},
        {"ClickAtTheLeftEdge", "5", 2, "7", "57"},
        {"ThreeDigitsAtMost", "12", 13, "345", "123"},
        {"TabSelectsTheDigits", "5", -1, "200", "200"},
        {"NoSignsOrLetters", "0", -1, "-a 9", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        QLineEdit* red = edit("AnzeigeRGBRot");
        red->setText(c.shown);
        if (c.clickAt < 0) {
            get("ScrollBarRot")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(Focused(), "AnzeigeRGBRot");
        } else {
            const QPoint at = red->mapTo(form.get(), QPoint(c.clickAt, red->height() / 2));
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
            EXPECT_EQ(red->cursorPosition(), red->text().size()) << "caret after the digits";
        }
        QTest::keyClicks(red, c.keys);
        EXPECT_EQ(text("AnzeigeRGBRot"), c.expected);
    }

    // In an edit that has the focus a click places the caret, so a digit can be mended.
    QLineEdit* green = edit("AnzeigeRGBGruen");
    green->setText("123");
    const QPoint at = green->mapTo(form.get(), QPoint(2, green->height() / 2));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at, 500);
    EXPECT_EQ(green->cursorPosition(), 0);
}

// How many pixels of an edit show the selection colour.
int SelectionPixels(QLineEdit* edit) {
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const QImage image = edit->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == highlight;
    }
    return count;
}

// The cascade selects the HTML code; like every selection it shows only while its edit has the
// focus, also while another window is active.
TEST_F(KeyboardTest, ASelectionShowsOnlyWhileItsEditHasTheFocus) {
    QLineEdit* html = edit("AnzeigeHTMLVoll");
    QLineEdit* contrast = edit("FarbePal1");
    get("ScrollBarRot")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    contrast->selectAll();
    ASSERT_EQ(html->selectedText(), "#FF0000");
    EXPECT_EQ(SelectionPixels(html), 0);
    EXPECT_EQ(SelectionPixels(contrast), 0);

    for (QLineEdit* e : {contrast, html}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->setFocus(Qt::OtherFocusReason);
        EXPECT_GT(SelectionPixels(e), 20);
    }

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(html->selectedText(), "#FF0000");
    EXPECT_EQ(SelectionPixels(html), 0);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_GT(SelectionPixels(html), 20);
}

// The web button is pressed with Space or Enter once Tab has reached it; a click does not
// give it the focus.
TEST_F(KeyboardTest, TheWebButtonIsPressedWithTheKeys) {
    auto* web = get<TImage>("WebButton");
    QSignalSpy pressed(web, &TImage::clicked);
    web->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(pressed.size(), 3);
    EXPECT_EQ(web->focusPolicy(), Qt::TabFocus);
}

// Every control that takes the focus shows it clearly: around it, at least as many pixels as
// its outline has change by a contrast of 3:1 or more between unfocused and focused.
TEST_F(KeyboardTest, TheControlWithTheFocusShowsItWithEnoughContrast) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the keyboard is in use
    const auto rows = MainWindowLayout();
    const auto stops = form::ReadingOrder(rows, form::TakesFocus);
    ASSERT_GT(stops.size(), 20u);
    for (const ControlRow* row : stops) {
        QWidget* control = get(QtText(row->name));
        if (!control->isVisibleTo(form.get()))
            continue;
        SCOPED_TRACE(row->name);
        // The control and a few pixels around it, where a focus ring may stand.
        const QRect around =
            QRect(control->mapTo(form.get(), QPoint()), control->size()).adjusted(-3, -3, 3, 3);
        // The focus meanwhile on a control far from this one, so that its mark lies elsewhere.
        QWidget* away =
            get(around.center().y() < form->height() / 2 ? "WebButton" : "AnzeigeFarbe");
        away->setFocus(Qt::TabFocusReason);
        const QImage without = form->grab(around).toImage();
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        const QImage with = form->grab(around).toImage();
        ASSERT_EQ(with.size(), without.size());
        int clear = 0;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                const QColor a = with.pixelColor(x, y);
                const QColor b = without.pixelColor(x, y);
                const double ratio = core::ContrastRatio(core::RGB(a.red(), a.green(), a.blue()),
                                                         core::RGB(b.red(), b.green(), b.blue()));
                clear += ratio >= 3.0 ? 1 : 0;
            }
        }
        const double ratio = with.devicePixelRatio();
        EXPECT_GE(clear, 2 * (control->width() + control->height()) * ratio * ratio);
    }
}

}  // namespace
