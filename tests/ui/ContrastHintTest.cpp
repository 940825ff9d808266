// The hints of the contrast swatches and the probe: the contrast ratio against the current
// colour, following every change of either colour; and the hints for the keyboard.
#include <QLabel>
#include <QScreen>
#include <QToolTip>

#include "tests/ui/WindowTest.h"

namespace {

class ContrastHintTest : public WindowTest {
protected:
    QString FirstLine(const QString& swatch) const {
        return shape(swatch)->toolTip().section(QLatin1Char('\n'), 0, 0);
    }
    static QString Line(const char* ratio) {
        return QStringLiteral("Kontrast zur aktuellen Farbe: ") + QString::fromUtf8(ratio);
    }
};

TEST_F(ContrastHintTest, AtStartAgainstBlack) {
    // Black against white, and the probe's #2252C1 against black.
    EXPECT_EQ(shape("AnzeigeFarbePal1")->toolTip(),
              QString::fromUtf8("Kontrast zur aktuellen Farbe: 21:1\n"
                                "Normaler Text: AAA erfüllt\n"
                                "Großer Text: AAA erfüllt"));
    EXPECT_EQ(shape("Shape23")->toolTip(), QString::fromUtf8("Kontrast zur aktuellen Farbe: 3:1\n"
                                                             "Normaler Text: nicht ausreichend\n"
                                                             "Großer Text: AA erfüllt"));
}

TEST_F(ContrastHintTest, SixContrastColoursFollowTheCurrentColour) {
    Type(edit("AnzeigeHTMLVoll"), "336699");
    ASSERT_EQ(form->currentColor(), core::RGB(0x33, 0x66, 0x99));
    // #CC9966, #CC6666, #CC9999, #339999, #336666, #CC6699 against #336699.
    const char* ratios[] = {"2,4:1", "1,6:1", "2,5:1", "1,8:1", "1,1:1", "1,7:1"};
    for (int i = 0; i < 6; ++i) {
        const QString name = "AnzeigeFarbePal" + QString::number(i + 1);
        EXPECT_EQ(FirstLine(name), Line(ratios[i])) << name.toStdString();
    }
}

TEST_F(ContrastHintTest, ProbeFollowsBothColours) {
    form->DragDrop(get("Shape23"), get("AnzeigeFarbe"), core::RGB(0x77, 0x77, 0x77));
    EXPECT_EQ(FirstLine("Shape23"), Line("4,7:1"));
    Type(edit("AnzeigeHTMLVoll"), "FFFFFF");
    EXPECT_EQ(shape("Shape23")->toolTip(), QString::fromUtf8("Kontrast zur aktuellen Farbe: 4,4:1\n"
                                                             "Normaler Text: nicht ausreichend\n"
                                                             "Großer Text: AA erfüllt"));
    // A drop on the probe's edit colours the probe too.
    form->DragDrop(get("FarbeGradient"), get("AnzeigeFarbe"), core::clBlack);
    EXPECT_EQ(FirstLine("Shape23"), Line("21:1"));
}

TEST_F(ContrastHintTest, AHintOnScreenShowsTheNewRatio) {
    TShape* probe = shape("Shape23");
    QTest::mouseMove(probe, QPoint(5, 5));
    ASSERT_TRUE(probe->underMouse());
    QToolTip::showText(probe->mapToGlobal(QPoint(5, 5)), probe->toolTip(), probe);
    ASSERT_TRUE(QToolTip::isVisible());
    // As a drop or a pick changes it (a key would close the hint).
    form->setColorFromOutside(core::clWhite);
    EXPECT_EQ(QToolTip::text(), probe->toolTip());
    EXPECT_TRUE(QToolTip::text().startsWith(Line("6,9:1")));
    QToolTip::hideText();
}

TEST_F(ContrastHintTest, SystemColourOnTheProbeIsMeasuredAsShown) {
    // Button face as the palette resolves it, against the current colour.
    const core::TColor buttonFace = core::clSystemColor | 15;
    form->DragDrop(get("Shape23"), get("CFarbe1"), buttonFace);
    form->setColorFromOutside(core::ColorToRGB(buttonFace, form->systemColors()));
    EXPECT_EQ(FirstLine("Shape23"), Line("1:1"));
}

// The keyboard's way to the hints: Shift+F1 or F1 shows the focused control's hint at the
// control, and it stays while the control keeps the focus, following the colours.
class FocusHintTest : public WindowTest {
protected:
    // The hint window shown for the keyboard; null when none shows.
    const QLabel* Shown() const {
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->windowType() == Qt::ToolTip && label->isVisible())
                return label;
        }
        return nullptr;
    }
    void Ask(const char* control, Qt::KeyboardModifiers modifiers) {
        get(control)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(get(control), Qt::Key_F1, modifiers);
    }
};

TEST_F(FocusHintTest, ShownAtTheFocusedControl) {
    const struct {
        const char* control;
        Qt::KeyboardModifiers modifiers;
        const char* hint;
    } cases[] = {
        {"ScrollBarRot", Qt::ShiftModifier, "Farbintensität Kanal Rot"},
        {"AnzeigeHTMLVoll", Qt::NoModifier, "HTML-Wert der aktuellen Farbe"},
        {"AnzeigeFarbePal1", Qt::ShiftModifier,
         "Kontrast zur aktuellen Farbe: 21:1\nNormaler Text: AAA erfüllt\nGroßer Text: AAA "
         "erfüllt"},
        {"ColorBox1", Qt::ShiftModifier, "Systemfarben abrufen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        Ask(c.control, c.modifiers);
        const QLabel* hint = Shown();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), QString::fromUtf8(c.hint));
        // Just below the control, from its left edge.
        const QWidget* control = get(c.control);
        const QPoint below = control->mapToGlobal(QPoint(0, control->height()));
        EXPECT_EQ(hint->geometry().left(), below.x());
        EXPECT_GE(hint->geometry().top(), below.y());
        EXPECT_LE(hint->geometry().top(), below.y() + 5);
        EXPECT_TRUE(hint->screen()->availableGeometry().contains(hint->geometry()));
    }
}

TEST_F(FocusHintTest, StaysWhileTheFocusStaysAndFollowsTheColours) {
    Ask("AnzeigeFarbePal1", Qt::ShiftModifier);
    ASSERT_NE(Shown(), nullptr);
    // Letting go of the keys, the magnifier's keys elsewhere, a new colour: the hint stays,
    // with the new ratio.
    QTest::keyRelease(get("AnzeigeFarbePal1"), Qt::Key_Shift);
    form->setColorFromOutside(core::RGB(0x33, 0x66, 0x99));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(
        Shown()->text().startsWith(QString::fromUtf8("Kontrast zur aktuellen Farbe: 2,4:1")))
        << Shown()->text().toStdString();
    // Another control takes the focus: the hint goes.
    get("AnzeigeHTMLVoll")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Shown(), nullptr);
    // Escape puts it away too, and a control without a hint shows none.
    Ask("ScrollBarGruen", Qt::NoModifier);
    ASSERT_NE(Shown(), nullptr);
    QTest::keyClick(get("ScrollBarGruen"), Qt::Key_Escape);
    EXPECT_EQ(Shown(), nullptr);
    Ask("CFarbe1", Qt::ShiftModifier);
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
