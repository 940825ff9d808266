// What a screen reader reads of the window: a German name for every control, the role of our
// own controls and the colour of every swatch as its value, told when it changes.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>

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
        {"AnzeigeFarbe", QAccessible::ColorChooser}, {"CFarbe1", QAccessible::ColorChooser},
        {"Shape13", QAccessible::ColorChooser},      {"FeldRot", QAccessible::Graphic},
        {"AnzeigeHell", QAccessible::Button},        {"WebButton", QAccessible::Button},
        {"Image1", QAccessible::StaticText},         {"JvZoom1", QAccessible::Graphic},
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

// A swatch's keys are actions a screen reader offers, done as the keys do them, and its
// description tells them; the magnifier's description tells its keys.
TEST_F(AccessibilityTest, SwatchesOfferTheirKeysAsActions) {
    const QString current = QString::fromUtf8("Zur aktuellen Farbe machen");
    const QString copy = QString::fromUtf8("Farbwert kopieren");
    const QString paste = QString::fromUtf8("Farbe einfügen");
    const struct {
        const char* swatch;
        QStringList actions;
    } cases[] = {
        {"CFarbe5", {current, copy, paste}},
        {"Shape24", {current, copy, paste}},
        {"Shape5", {current, copy}},  // the mix takes no paste
        {"AnzeigeFarbePal1", {current, copy}},
        {"AnzeigeFarbe", {copy, paste}},  // already the current colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swatch);
        QAccessibleInterface* swatch = Accessible(get(c.swatch));
        QAccessibleActionInterface* actions = swatch->actionInterface();
        ASSERT_NE(actions, nullptr);
        QStringList offered = actions->actionNames();
        offered.removeAll(QAccessibleActionInterface::setFocusAction());
        EXPECT_EQ(offered, c.actions);
        const QString description = swatch->text(QAccessible::Description);
        EXPECT_TRUE(description.contains(QString::fromUtf8("Strg+C: Farbwert kopieren")))
            << description.toStdString();
        EXPECT_EQ(description.contains(QString::fromUtf8("Strg+V")), c.actions.contains(paste));
    }
    QAccessibleActionInterface* fifth = Accessible(get("CFarbe5"))->actionInterface();
    EXPECT_EQ(fifth->keyBindingsForAction(copy), QStringList{"Ctrl+C"});
    EXPECT_EQ(fifth->keyBindingsForAction(current), QStringList{"Return"});
    // The contrast ratio stays first in a contrast colour's description.
    EXPECT_TRUE(Accessible(get("AnzeigeFarbePal1"))
                    ->text(QAccessible::Description)
                    .startsWith(QString::fromUtf8("Kontrast zur aktuellen Farbe: 21:1")));

    // The actions do what the keys do, without the focus on the swatch.
    QGuiApplication::clipboard()->setText(QStringLiteral("#8833aa"));
    fifth->doAction(paste);
    EXPECT_EQ(Value("CFarbe5"), "#8833AA");
    fifth->doAction(current);
    EXPECT_EQ(Value("AnzeigeFarbe"), "#8833AA");
    Accessible(get("Shape13"))->actionInterface()->doAction(copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Value("Shape13"));

    const QString zoom = Accessible(get("JvZoom1"))->text(QAccessible::Description);
    for (const char* key : {"Leertaste", "Eingabetaste", "Pfeiltasten", "Escape"})
        EXPECT_TRUE(zoom.contains(QString::fromUtf8(key))) << key << ": " << zoom.toStdString();
}

}  // namespace
