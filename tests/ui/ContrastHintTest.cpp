// The hints of the contrast swatches and the probe: the contrast ratio against the current
// colour, following every change of either colour.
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

}  // namespace
