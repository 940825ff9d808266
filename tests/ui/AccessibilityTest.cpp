// What a screen reader reads of the window: a German name for every control, the role of our
// own controls and the colour of every swatch as its value, told when it changes.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>

#include "tests/ui/WindowTest.h"
#include "ui/Layout.h"

namespace {

QAccessibleInterface* Accessible(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

class AccessibilityTest : public WindowTest {
protected:
    QString Name(const QString& control) {
        return Accessible(get(control))->text(QAccessible::Name);
    }
    QString Value(const QString& control) {
        return Accessible(get(control))->text(QAccessible::Value);
    }
};

TEST_F(AccessibilityTest, EveryControlHasAGermanName) {
    for (const ControlRow& row : MainWindowLayout()) {
        QWidget* w = get(QtText(row.name));
        ASSERT_NE(w, nullptr);
        // On Linux Qt names a combo box by its current item; the label is its accessible name.
        const QString name = qobject_cast<QComboBox*>(w) ? w->accessibleName()
                                                         : Accessible(w)->text(QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty()) << row.name;
        EXPECT_EQ(name, QtText(form::AccessibleName(row))) << row.name;
    }
}

TEST_F(AccessibilityTest, ControlsWithoutAHintHaveShortNames) {
    const std::pair<const char*, const char*> names[] = {
        {"CFarbe5", "Palette 1, Farbe 5"},
        {"CFarbe17", "Palette 2, Farbe 5"},
        {"CFarbe48", "Palette 4, Farbe 12"},
        {"Shape7", "Farbverlauf, Stufe 1"},
        {"Shape13", "Farbverlauf, Stufe 7"},
        {"Shape21", "Farbverlauf, Stufe 15"},
        {"Shape24", "Ablage 1"},
        {"Shape26", "Ablage 3"},
        {"Shape36", "Ablage 13"},
        {"AnzeigeFarbePal2", "Kontrastfarbe 2"},
        {"FarbePal6", "HTML-Wert Kontrastfarbe 6"},
        {"Shape23", "Farbprobe"},
        {"FeldGruen", "Kanal Grün"},
        {"Image4", "Kontrastfarben"},
        {"Bevel1", "Aktuelle Farbe"},
        {"Bevel13", "Lupe"},
        {"Pal3", "Palette 3"},
        {"Label2", "Pfeil"},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(Name(control), QString::fromUtf8(name)) << control;
}

TEST_F(AccessibilityTest, RolesOfOurOwnControls) {
    const std::pair<const char*, QAccessible::Role> roles[] = {
        {"AnzeigeFarbe", QAccessible::Graphic}, {"CFarbe1", QAccessible::Graphic},
        {"AnzeigeHell", QAccessible::Button},   {"WebButton", QAccessible::Button},
        {"Image1", QAccessible::StaticText},    {"JvZoom1", QAccessible::Graphic},
    };
    for (const auto& [control, role] : roles)
        EXPECT_EQ(Accessible(get(control))->role(), role) << control;
    // Every swatch of a group can be focused by a screen reader, not only the one Tab enters at.
    QAccessibleInterface* fifth = Accessible(get("CFarbe5"));
    EXPECT_TRUE(fifth->state().focusable);
    ASSERT_NE(fifth->actionInterface(), nullptr);
    fifth->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(get("CFarbe5")->hasFocus());
    EXPECT_FALSE(Accessible(get("FeldRot"))->state().focusable);
    QAccessibleActionInterface* web = Accessible(get("WebButton"))->actionInterface();
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(AccessibilityTest, SwatchesReadTheirColour) {
    EXPECT_EQ(Value("AnzeigeFarbe"), "#000000");
    EXPECT_EQ(Value("Shape23"), "#2252C1");
    EXPECT_EQ(Value("Shape13"), "#6F6F6F");
    EXPECT_EQ(Value("Shape5"), "#7E7E7E");
    // A system colour reads as the colour shown.
    const core::TColor buttonFace = core::clSystemColor | 15;
    form->DragDrop(get("CFarbe2"), get("CFarbe1"), buttonFace);
    EXPECT_EQ(Value("CFarbe2"), QString::fromStdString(core::ColorToHTML(
                                    core::ColorToRGB(buttonFace, form->systemColors()))));
    Type(edit("AnzeigeHTMLVoll"), "336699");
    EXPECT_EQ(Value("AnzeigeFarbe"), "#336699");
    EXPECT_EQ(Value("AnzeigeFarbePal1"), "#CC9966");
    // The text interface carries the same code for AT-SPI.
    QAccessibleTextInterface* text = Accessible(get("AnzeigeFarbe"))->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), "#336699");
}

}  // namespace
