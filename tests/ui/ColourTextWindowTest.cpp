// The window with colours as text and palette files: a CSS colour pasted into the HTML edit,
// the CSS notations shown and copied, colour text dropped from another program, the swatches'
// context menu, and palette files imported by the menu and by a drop.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <fstream>

#include "core/CssColor.h"
#include "tests/ui/WindowTest.h"

namespace {

using core::TColor;

// The helpers play the parts that come from outside the window: a drag from another program, a
// user in a context menu, and the closing of an information box. Each returns what happened, so
// that the tests can check refusals as well as successes.
class ColourTextWindowTest : public WindowTest {
protected:
    // Drops `data` on `target` as a drag from another program does; whether it was taken.
    bool DropOn(QWidget* target, QMimeData* data) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // The drop is sent only if the enter event was accepted, as in a real drag; a target that
        // refuses at the enter yields false without seeing a drop.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        bool taken = false;
        if (enter.isAccepted()) {
            QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &drop);
            taken = drop.isAccepted();
        }
        // Takes ownership of `data`, so callers pass a fresh object and must not use it
        // afterwards. Deleting it here is possible because `sendEvent` returns after the target
        // has handled the event.
        delete data;
        return taken;
    }
    // Opens the context menu of `target` and chooses the item `item`; the items it offered.
    QStringList ChooseInMenu(QWidget* target, const QString& item) {
        QStringList offered;
        // Queued before the menu is asked for, since it has to run while the menu is open. It
        // fills locals by reference and `offered` is returned straight after the emit, so this
        // depends on the menu holding up the emit in its own event loop until it closes.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With no menu open the result is an empty list, which fails the callers' comparison.
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    offered << action->text();
                if (action->text() == item)
                    chosen = action;
            }
            if (chosen)
                chosen->trigger();
            // Triggering an action from code does not close the menu, and an item that was not
            // found triggers nothing, so the menu is closed here in either case.
            menu->close();
        });
        emit target->customContextMenuRequested(QPoint(2, 2));
        return offered;
    }
    // The text of the information box shown, which is closed.
    QString TakeMessage() {
        QString text;
        // Returns an empty text if no box is found and the last one's text if there are several;
        // all of them are closed, so a later call does not read an old message.
        for (auto* box : form->findChildren<QMessageBox*>("Meldung")) {
            text = box->text();
            box->close();
        }
        QCoreApplication::processEvents();
        return text;
    }
};

TEST_F(ColourTextWindowTest, ACSSColourPastedIntoTheHTMLEditBecomesCurrent) {
    QLineEdit* html = edit("AnzeigeHTMLVoll");
    html->setFocus(Qt::MouseFocusReason);
    html->selectAll();
    // 51, 102 and 204 are 0x33, 0x66 and 0xCC, hence #3366CC below.
    QApplication::clipboard()->setText("rgb(51 102 204)");
    QTest::keyClick(html, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#3366CC");
    // The rewritten text is selected as a whole, so the next paste or key replaces it.
    EXPECT_EQ(html->selectedText(), "#3366CC");
    EXPECT_EQ(bar("ScrollBarBlau")->value(), 0xCC);
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::RGB(0x33, 0x66, 0xCC));

    // Not a colour: the text stays, the reason is the edit's tooltip and description.
    html->selectAll();
    // The closing bracket is missing, so the colour of the first paste must survive.
    QApplication::clipboard()->setText("rgb(51 102 204");
    QTest::keyClick(html, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "rgb(51 102 204");
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::RGB(0x33, 0x66, 0xCC));
    // Taken from the parser itself, so its wording may change without breaking the test. The check
    // for a non-empty reason keeps the two comparisons from passing on empty texts.
    const QString reason = QString::fromStdString(core::css::Read("rgb(51 102 204").reason);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(html->toolTip(), reason);
    EXPECT_EQ(html->accessibleDescription(), reason);
    // The next key takes it away; Enter reads the mended text.
    QTest::keyClick(html, Qt::Key_End);
    QTest::keyClicks(html, ")");
    EXPECT_EQ(html->toolTip(), "HTML-Wert der aktuellen Farbe");
    EXPECT_TRUE(html->accessibleDescription().isEmpty());
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "rgb(51 102 204)");
    QTest::keyClick(html, Qt::Key_Return);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#3366CC");
    EXPECT_EQ(html->selectedText(), "#3366CC");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();
}

TEST_F(ColourTextWindowTest, TheFourCSSItemsShowAndCopyTheirText) {
    form->setColorFromOutside(core::RGB(0x33, 0x66, 0xCC));
    auto* choice = get<QComboBox>("ComboBox1");
    const std::pair<const char*, core::css::Notation> cases[] = {
        {"AnzeigeCSSRgb", core::css::Notation::kRgb},
        {"AnzeigeCSSHsl", core::css::Notation::kHsl},
        {"AnzeigeCSSHwb", core::css::Notation::kHwb},
        {"AnzeigeCSSOklch", core::css::Notation::kOklch},
    };
    // The four CSS notations are items 3 to 6 of the combo box, in the order of `cases`.
    for (int i = 0; i < 4; ++i) {
        const auto& [name, notation] = cases[i];
        SCOPED_TRACE(name);
        choice->setCurrentIndex(3 + i);
        // `setCurrentIndex` does not emit `activated`, which Qt keeps for a choice by the user, so
        // the test emits it.
        emit choice->activated(3 + i);
        EXPECT_TRUE(edit(name)->isVisible());
        EXPECT_TRUE(edit(name)->isReadOnly());
        EXPECT_FALSE(edit("AnzeigeHTMLVoll")->isVisible());
        // The edits share one place, which is why the others have to be hidden when one is shown.
        EXPECT_EQ(edit(name)->geometry(), edit("AnzeigeRGBVoll")->geometry());
        const std::string written = core::css::Write(core::RGB(0x33, 0x66, 0xCC), notation);
        EXPECT_EQ(text(name), written);
        // A known other text, so that a button that copies nothing cannot pass on what an earlier
        // round left behind.
        QApplication::clipboard()->setText("vorher");
        QTest::mouseClick(get<QPushButton>("Zwischenablage"), Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), written);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();
}

TEST_F(ColourTextWindowTest, ColourTextDroppedFromAnotherProgramLandsAsASwatchWould) {
    // Hides the fixture's `text` within this test. `DropOn` deletes the object made here.
    auto text = [](const char* t) {
        auto* data = new QMimeData;
        data->setText(t);
        return data;
    };
    const TColor purple = core::RGB(0x66, 0x33, 0x99);
    EXPECT_TRUE(DropOn(get("Shape3"), text("rebeccapurple")));
    EXPECT_EQ(shape("Shape3")->brushColor(), purple);
    // Shape5 shows the mix of Shape4 and Shape3, so a drop on Shape3 has to recompute it as well.
    EXPECT_EQ(shape("Shape5")->brushColor(),
              core::MixColors(shape("Shape4")->brushColor(), purple,
                              get<QScrollBar>("AuswahlMischung")->value()));
    // Two different refusals: "lila" is no CSS colour name, while the next line drops a valid
    // colour on the mix, which takes none.
    EXPECT_FALSE(DropOn(get("Shape3"), text("lila")));
    EXPECT_FALSE(DropOn(get("Shape5"), text("rebeccapurple")));
    EXPECT_EQ(shape("Shape3")->brushColor(), purple);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();
}

TEST_F(ColourTextWindowTest, TheSwatchMenuCopiesAndPastesColours) {
    QApplication::clipboard()->setText("hsl(120 100% 25%)");
    const QStringList offered = ChooseInMenu(get("Shape4"), "Farbe einfügen");
    EXPECT_EQ(offered, (QStringList{"Farbwert kopieren", "Farbe einfügen"}));
    // A lightness of 25% at full saturation gives green 0.5, and 127.5 of 255 rounds to 128, which
    // is 0x80.
    EXPECT_EQ(shape("Shape4")->brushColor(), core::RGB(0, 0x80, 0));
    // Emptied so that the text found afterwards can only come from the menu's copy.
    QApplication::clipboard()->clear();
    ChooseInMenu(get("Shape4"), "Farbwert kopieren");
    EXPECT_EQ(QApplication::clipboard()->text(), "#008000");
    // A null item name chooses nothing here; the call just lists the items and closes the menu.
    EXPECT_EQ(ChooseInMenu(get("Shape5"), QString()), QStringList{"Farbwert kopieren"});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();
}

TEST_F(ColourTextWindowTest, PaletteFilesAreImportedByTheMenuAndByADrop) {
    const std::filesystem::path file =
        std::filesystem::path(settingsDir.path().toStdString()) / "drei.gpl";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the import reads it.
    std::ofstream(file) << "GIMP Palette\nName: drei\n255 0 0\tRot\n0 255 0\tGruen\n0 0 255\n";
    std::vector<form::FileDialog> asked;
    // Stands in for the file dialog: it records what was asked and answers with the file at once.
    // It holds `asked` and `file` by reference, so both must outlive its use.
    form->UseFileChooser([&](const form::FileDialog& dialog) {
        asked.push_back(dialog);
        return std::optional<form::FileChoice>(form::FileChoice{file.string(), -1});
    });
    const QStringList offered = ChooseInMenu(get("CFarbe2"), "Palette importieren…");
    EXPECT_EQ(offered, (QStringList{"Farbwert kopieren", "Farbe einfügen", "Palette importieren…",
                                    "Palette exportieren…", "Alle Paletten exportieren…"}));
    // An assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].save);
    EXPECT_EQ(TakeMessage(), "3 Farben übernommen, 0 ausgelassen");
    // The import starts at the page's first swatch although the menu was opened on CFarbe2, and
    // successive colours go to every second number: 1, 3, 5.
    EXPECT_EQ(shape("CFarbe1")->brushColor(), core::RGB(0xFF, 0, 0));
    EXPECT_EQ(shape("CFarbe3")->brushColor(), core::RGB(0, 0xFF, 0));
    EXPECT_EQ(shape("CFarbe5")->brushColor(), core::RGB(0, 0, 0xFF));
    // An import alone does not write the settings file.
    EXPECT_FALSE(std::filesystem::exists(settingsFile));

    // Dropped from a file manager on page 2, between its swatches.
    get<QComboBox>("PalAuswahl")->setCurrentIndex(1);
    // Switches to the second page, whose twelve swatches begin at CFarbe13, so the same file now
    // lands on 13 and 15.
    emit get<QComboBox>("PalAuswahl")->activated(1);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    // The target is the container of the pages, not a swatch, so the page shown decides where the
    // colours go.
    EXPECT_TRUE(DropOn(get("Farbpaletten"), data));
    EXPECT_EQ(TakeMessage(), "3 Farben übernommen, 0 ausgelassen");
    EXPECT_EQ(shape("CFarbe13")->brushColor(), core::RGB(0xFF, 0, 0));
    EXPECT_EQ(shape("CFarbe15")->brushColor(), core::RGB(0, 0xFF, 0));
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();

    // Export of all pages, read back by another window's import.
    const std::filesystem::path out =
        std::filesystem::path(settingsDir.path().toStdString()) / "alle.gpl";
    // Replaces the first chooser, so the export is sent to the new file.
    form->UseFileChooser([&](const form::FileDialog& dialog) {
        asked.push_back(dialog);
        return std::optional<form::FileChoice>(form::FileChoice{out.string(), 0});
    });
    ChooseInMenu(get("Farbpaletten"), "Alle Paletten exportieren…");
    // Had the export asked for no file, the last entry would still be the import's, with `save`
    // false, and this would fail.
    EXPECT_TRUE(asked.back().save);
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();
}

}  // namespace
