// Dropping colours on swatches: the rules, the mixer, the gradient strip, the probe.
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <map>
#include <set>

#include "tests/ui/WindowTest.h"

namespace {

using core::TColor;

// A TColor keeps red in its lowest byte, so this one is the number 0x563412 and reads "#123456" as
// HTML.
constexpr TColor kColour = core::RGB(0x12, 0x34, 0x56);
// A reference to a system colour, not a set of channels: core::ColorToRGB has to resolve it
// against the window's system colours before it can be shown or mixed.
constexpr TColor kButtonFace = core::clSystemColor | 15;

// The rule tests take a Snapshot() before and after a drop and compare the two with Changed(), so
// a control that changes without being expected to is caught as well as one that fails to change.
class DragDropTest : public WindowTest {
protected:
    // Every swatch colour, edit text and bar position, by control name.
    std::map<QString, QString> Snapshot() const {
        std::map<QString, QString> state;
        // The search is recursive and so reaches the swatches on the palette pages. The raw TColor
        // is kept, so a system colour reference differs from the plain colour it shows.
        for (const TShape* s : form->findChildren<TShape*>()) {
            state[s->objectName()] = QString::number(s->brushColor(), 16);
        }
        for (const QLineEdit* e : form->findChildren<QLineEdit*>()) {
            // Unnamed edits would all share the key "" and overwrite one another.
            if (!e->objectName().isEmpty())
                state[e->objectName()] = e->text();
        }
        for (const QScrollBar* b : form->findChildren<QScrollBar*>()) {
            if (!b->objectName().isEmpty())
                state[b->objectName()] = QString::number(b->value());
        }
        return state;
    }
    static std::set<QString> Changed(const std::map<QString, QString>& before,
                                     const std::map<QString, QString>& after) {
        std::set<QString> changed;
        for (const auto& [name, value] : after) {
            // Both maps must hold the same controls: at() throws for a name that is missing from
            // `before`, and a control that is missing from `after` goes unnoticed.
            if (before.at(name) != value)
                changed.insert(name);
        }
        return changed;
    }
    // Calls the window's handler directly, without Qt events and without asking DragOver first.
    // The colour is passed apart from the source, so it need not match the source's brush.
    void Drop(const QString& target, const QString& source, TColor colour) {
        form->DragDrop(get(target), get(source), colour);
    }
    TColor Brush(const QString& name) const { return shape(name)->brushColor(); }
};

TEST_F(DragDropTest, DropRulesByTargetAndSource) {
    // What the current colour drives when it goes from black to kColour. None of kColour's
    // channels is 0, so all three bars and channel edits move. ScrollBarHell is not in the set: it
    // keeps its value.
    const std::set<QString> cascade = {
        "AnzeigeFarbe",     "AnzeigeHell",      "AnzeigeRGBRot",    "AnzeigeRGBGruen",
        "AnzeigeRGBBlau",   "ScrollBarRot",     "ScrollBarGruen",   "ScrollBarBlau",
        "AnzeigeHTMLVoll",  "AnzeigeRGBVoll",   "AnzeigeTColor",    "AnzeigeCSSRgb",
        "AnzeigeCSSHsl",    "AnzeigeCSSHwb",    "AnzeigeCSSOklch",  "AnzeigeFarbePal1",
        "AnzeigeFarbePal2", "AnzeigeFarbePal3", "AnzeigeFarbePal4", "AnzeigeFarbePal5",
        "AnzeigeFarbePal6", "FarbePal1",        "FarbePal2",        "FarbePal3",
        "FarbePal4",        "FarbePal5",        "FarbePal6"};
    // A new end colour must reach all fifteen steps, even the one farthest from it: with kColour
    // in Shape6, the red of Shape21 goes only from 0xEF to 0xF0.
    std::set<QString> strip;
    for (int n = 7; n <= 21; ++n)
        strip.insert("Shape" + QString::number(n));
    struct Case {
        const char* target;
        bool takes;                 // DragOver from a swatch
        std::set<QString> changes;  // what a drop from a swatch changes
    };
    // The ranges are tested at their first and last swatch. Shape23 and FarbeGradient act as a
    // pair, whichever of them is the target. AnzeigeFarbePal1 accepts the drag, yet the drop
    // leaves all values as they were.
    const Case cases[] = {
        {"AnzeigeFarbe", true, cascade},
        {"Shape3", true, {"Shape3", "Shape5"}},
        {"Shape4", true, {"Shape4", "Shape5"}},
        {"Shape6", true,
         [&] {
             auto s = strip;
             s.insert("Shape6");
             return s;
         }()},
        {"Shape22", true,
         [&] {
             auto s = strip;
             s.insert("Shape22");
             return s;
         }()},
        {"Shape23", true, {"Shape23", "FarbeGradient"}},
        {"FarbeGradient", true, {"Shape23", "FarbeGradient"}},
        {"Shape24", true, {"Shape24"}},
        {"Shape36", true, {"Shape36"}},
        {"CFarbe1", true, {"CFarbe1"}},
        {"CFarbe48", true, {"CFarbe48"}},
        {"AnzeigeFarbePal1", true, {}},
        {"Shape5", false, {}},
        {"Shape7", false, {}},
        {"Shape21", false, {}},
        {"AnzeigeHTMLVoll", false, {}},
        {"Image1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Starts each case afresh, since the expected sets hold only from the initial colours: a
        // second drop of kColour on the same target would change nothing.
        SetUp();
        // Painted before the snapshot, so that the source itself does not count as a change.
        shape("Shape30")->setBrushColor(kColour);
        QWidget* target = get(c.target);
        EXPECT_EQ(form->DragOver(target, get("Shape30")), c.takes);
        // Only swatches are dragged: an edit or a drag from another program is refused.
        EXPECT_FALSE(form->DragOver(target, get("FarbeGradient")));
        EXPECT_FALSE(form->DragOver(target, nullptr));

        const auto before = Snapshot();
        // DragDrop has to turn these sources away by itself, because nothing here stops the call
        // after DragOver has refused.
        form->DragDrop(target, get("FarbeGradient"), kColour);
        form->DragDrop(target, nullptr, kColour);
        EXPECT_EQ(Changed(before, Snapshot()), std::set<QString>{});
        // A target that refuses gets no drop from the swatch, so for it the comparison below
        // expects the same empty set as the one above.
        if (c.takes)
            Drop(c.target, "Shape30", kColour);
        EXPECT_EQ(Changed(before, Snapshot()), c.changes);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DragDropTest, WhatTheDropsShow) {
    Drop("AnzeigeFarbe", "Shape30", kColour);
    EXPECT_EQ(Brush("AnzeigeFarbe"), kColour);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#123456");
    // Blue is the high byte: 0x336699 has red 0x99, green 0x66 and blue 0x33, hence "#996633".
    Drop("Shape23", "Shape30", 0x336699);
    EXPECT_EQ(Brush("Shape23"), 0x336699);
    EXPECT_EQ(text("FarbeGradient"), "#996633");
    Drop("FarbeGradient", "Shape30", kColour);
    EXPECT_EQ(Brush("Shape23"), kColour);
    EXPECT_EQ(text("FarbeGradient"), "#123456");
}

TEST_F(DragDropTest, MixerFollowsItsIntensity) {
    Drop("Shape4", "Shape30", 0x0000FF);  // first colour: red
    Drop("Shape3", "Shape30", 0xFF0000);  // second colour: blue
    // The bar value w weighs Shape4 and 255 - w weighs Shape3, each channel divided by 256. At
    // 127, red is 127 * 255 / 256 = 126 (0x7E) and blue 128 * 255 / 256 = 127 (0x7F). At either
    // end the full colour reaches only 0xFE.
    const std::pair<int, TColor> cases[] = {{127, 0x7F007E}, {0, 0xFE0000}, {255, 0x0000FE}};
    for (const auto& [weight, mix] : cases) {
        SCOPED_TRACE(weight);
        bar("AuswahlMischung")->setValue(weight);
        EXPECT_EQ(Brush("Shape5"), mix);
    }
}

TEST_F(DragDropTest, GradientStripBetweenItsEnds) {
    // From black to white at start; the ends swapped by drops reverse it.
    EXPECT_EQ(Brush("Shape7"), 0x0F0F0F);
    // Step 15 has weight 240 on white: 240 * 255 / 256 = 239, which is 0xEF.
    EXPECT_EQ(Brush("Shape21"), 0xEFEFEF);
    Drop("Shape6", "Shape30", core::clWhite);
    Drop("Shape22", "Shape30", core::clBlack);
    for (int k = 1; k <= 15; ++k) {
        // The weights add up to 255, not 256, so the reversed strip is no exact mirror: Shape7
        // becomes 239 * 255 / 256 = 238, and Shape21 becomes 15 * 255 / 256 = 14.
        const int v = (255 - 16 * k) * 255 / 256;  // weight 16 k on black, the rest on white
        EXPECT_EQ(Brush("Shape" + QString::number(6 + k)), core::RGB(v, v, v)) << k;
    }
}

TEST_F(DragDropTest, DroppingTheSameColourChangesNothing) {
    form->setColorFromOutside(kColour);
    shape("Shape24")->setBrushColor(0xABCDEF);
    // Created after the colour is set, so that this first change is not counted. It also catches a
    // text that changes and comes back, which two snapshots would miss.
    QSignalSpy cascades(edit("AnzeigeRGBVoll"), &QLineEdit::textChanged);
    const auto before = Snapshot();
    Drop("Shape24", "Shape24", 0xABCDEF);
    Drop("AnzeigeFarbe", "AnzeigeFarbe", kColour);
    // Repainted after the snapshot, which is why Shape25 is taken out of the changes below.
    shape("Shape25")->setBrushColor(kColour);
    Drop("AnzeigeFarbe", "Shape25", kColour);
    auto changed = Changed(before, Snapshot());
    changed.erase("Shape25");
    EXPECT_EQ(changed, std::set<QString>{});
    EXPECT_EQ(cascades.size(), 0);
}

TEST_F(DragDropTest, SystemColoursDropAsTheColourTheyShow) {
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    const TColor shown = core::RGB(face.red(), face.green(), face.blue());
    // The expectations below are built on `shown`, so the test stops here if the window resolves
    // the reference to another colour.
    ASSERT_EQ(core::ColorToRGB(kButtonFace, form->systemColors()), shown);
    shape("CFarbe1")->setBrushColor(kButtonFace);

    // The current colour takes the resolved channels, as the bars need numbers, and its swatch
    // does not keep the reference.
    Drop("AnzeigeFarbe", "CFarbe1", kButtonFace);
    EXPECT_EQ(bar("ScrollBarRot")->value(), face.red());
    EXPECT_EQ(bar("ScrollBarGruen")->value(), face.green());
    EXPECT_EQ(bar("ScrollBarBlau")->value(), face.blue());
    EXPECT_EQ(Brush("AnzeigeFarbe"), shown);

    Drop("Shape23", "CFarbe1", kButtonFace);
    EXPECT_EQ(Brush("Shape23"), kButtonFace);  // the swatch keeps the reference
    EXPECT_EQ(text("FarbeGradient"), core::ColorToHTML(shown));

    Drop("Shape3", "CFarbe1", kButtonFace);
    // Shape4 is still white and the bar still at 127, so `shown` enters with weight 128.
    EXPECT_EQ(Brush("Shape5"), core::MixColors(core::clWhite, shown, 127));
    Drop("Shape6", "CFarbe1", kButtonFace);
    EXPECT_EQ(Brush("Shape7"), core::Gradient(shown, core::clWhite)[0]);
}

TEST_F(DragDropTest, DragEventsAcceptSwatchesOnTargetsOnly) {
    shape("Shape30")->setBrushColor(kColour);
    // Sends one event to the middle of the target and returns whether it was accepted. It takes
    // over `data`.
    auto send = [](QWidget* target, QMimeData* data, QEvent::Type type) {
        const QPoint at = target->rect().center();
        bool accepted = false;
        if (type == QEvent::Drop) {
            QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &drop);
            accepted = drop.isAccepted();
        } else {
            QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &enter);
            accepted = enter.isAccepted();
        }
        // The event only points to the data, so it is freed here, after the handler has run.
        delete data;
        return accepted;
    };
    // Makes new data for each call, because send() deletes what it gets.
    auto swatch = [&] { return SwatchMimeData(kColour, "Shape30", form->systemColors()); };
    auto plainText = [](const char* text) {
        auto* data = new QMimeData;
        data->setText(text);
        return data;
    };
    EXPECT_TRUE(send(get("AnzeigeFarbe"), swatch(), QEvent::DragEnter));
    EXPECT_TRUE(send(get("FarbeGradient"), swatch(), QEvent::DragEnter));
    EXPECT_FALSE(send(get("Shape5"), swatch(), QEvent::DragEnter));
    // Text from another program: taken where a swatch would be when it names a colour.
    EXPECT_TRUE(send(get("AnzeigeFarbe"), plainText("#FF0000"), QEvent::DragEnter));
    EXPECT_TRUE(send(get("FarbeGradient"), plainText("#FF0000"), QEvent::DragEnter));
    EXPECT_FALSE(send(get("Shape5"), plainText("#FF0000"), QEvent::DragEnter));
    EXPECT_FALSE(send(get("AnzeigeFarbe"), plainText("kein Farbwert"), QEvent::DragEnter));
    EXPECT_FALSE(send(get("FarbeGradient"), plainText("kein Farbwert"), QEvent::DragEnter));

    // As in a real drag, the drop follows the target's accepted enter.
    EXPECT_TRUE(send(get("AnzeigeFarbe"), swatch(), QEvent::DragEnter));
    EXPECT_TRUE(send(get("AnzeigeFarbe"), swatch(), QEvent::Drop));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();
    EXPECT_EQ(Brush("AnzeigeFarbe"), kColour);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#123456");
}

}  // namespace
