// Every control of the window stands where the window description puts it.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusFrame>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <map>
#include <stdexcept>

#include "core/Contrast.h"
#include "core/Version.h"
#include "tests/ui/WindowTest.h"

namespace {

// The hint of a swatch that shows its contrast to the current colour, black at start.
QString ContrastToBlack(core::TColor c) {
    return QString::fromStdString(core::ContrastHint(c, core::clBlack));
}

// One row per control. EveryControlStandsAsDescribed compares the fields one by one with the built
// widget.
struct Expected {
    QString name;
    // Compared with the exact name from the meta object, so a subclass of the expected class does
    // not pass.
    const char* kind;  // class name
    // Relative to the parent widget: for the palette swatches that is their page, not the window.
    QRect geometry;
    QString tooltip;
    QString detail;  // the initial state in the words of Describe()
};

QString Cursor(const QWidget* w) {
    // Without a cursor of its own, a widget reports the one it inherits from its parent, which
    // says nothing about the control itself.
    if (!w->testAttribute(Qt::WA_SetCursor))
        return {};
    switch (w->cursor().shape()) {
        case Qt::PointingHandCursor:
            return " hand";
        case Qt::CrossCursor:
            return " cross";
        default:
            // Other cursors stay out of the description, such as the text cursor that QLineEdit
            // sets for itself.
            return {};
    }
}

// The kind-specific initial state of a control, in a few words.
QString Describe(const QWidget* w, const QWidget* form) {
    QString d;
    if (auto* shape = qobject_cast<const TShape*>(w)) {
        // A colour that has a name appears by it, as in "clBlack", others as hex with blue first,
        // as in "$00C15222". The default pen is left unsaid.
        d = QString::fromStdString(core::ColorToString(shape->brushColor()));
        if (shape->pen() == TShape::Pen::None)
            d += " no pen";
        if (shape->pen() == TShape::Pen::InsideFrame)
            d += " inside";
    } else if (auto* bar = qobject_cast<const QScrollBar*>(w)) {
        // For example "0..255=0 step 1/20": range, value, then the small and the large step.
        d = QString("%1..%2=%3 step %4/%5")
                .arg(bar->minimum())
                .arg(bar->maximum())
                .arg(bar->value())
                .arg(bar->singleStep())
                .arg(bar->pageStep());
        if (bar->orientation() != Qt::Horizontal)
            d += " vertical";
    } else if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        d = edit->text();
        if (edit->isReadOnly())
            d += " read-only";
        if (!edit->inputMask().isEmpty())
            d += " mask " + edit->inputMask();
        // Measured against a fresh QLineEdit, so that Qt's own default limit need not be written
        // down here.
        if (edit->maxLength() != QLineEdit().maxLength())
            d += QString(" max %1").arg(edit->maxLength());
        // isVisibleTo() tells whether the edit would show together with the form, so the answer
        // does not depend on the form being on screen. The notation edits share one place, and all
        // but the HTML one start hidden.
        if (!edit->isVisibleTo(form))
            d += " hidden";
    } else if (auto* box = qobject_cast<const QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        // The items joined with "|", then the current one in brackets.
        d = items.join('|') + " [" + box->currentText() + "]";
    } else if (auto* button = qobject_cast<const QPushButton*>(w)) {
        d = button->text() + (button->icon().isNull() ? " no icon" : "");
    } else if (auto* label = qobject_cast<const QLabel*>(w)) {
        d = label->text() + (label->font().bold() ? " bold" : "");
    } else if (auto* pages = qobject_cast<const QStackedWidget*>(w)) {
        d = QString("%1 pages, shows %2")
                .arg(pages->count())
                .arg(pages->currentWidget()->objectName());
    } else if (auto* frame = qobject_cast<const QFrame*>(w);
               frame && frame->metaObject() == &QFrame::staticMetaObject) {
        // QLabel and QStackedWidget derive from QFrame too but are caught above. The test for the
        // exact class keeps further subclasses from being described by their shadow.
        d = frame->frameShadow() == QFrame::Raised ? "raised" : "sunken";
    }
    if (auto* shape = qobject_cast<const TShape*>(w); shape && shape->isDragSource()) {
        d += " drags";
    }
    // QLineEdit accepts drops by default, so a row for an edit without these words also demands
    // that this has been switched off.
    if (w->acceptDrops())
        d += " takes drops";
    return d + Cursor(w);
}

QString N(const char* prefix, int n) {
    return prefix + QString::number(n);
}

// Builds the whole expected window: single controls as a table, numbered families by loops that
// compute their places. The order of the rows does not matter, as the test looks controls up by
// name.
std::vector<Expected> ExpectedControls() {
    // The detail of ColorBox1 in the form that Describe() gives a combo box, with "Ohne" as first
    // and current item.
    const QString ohne =
        "Ohne|Bildlaufleiste|Hintergrund|Aktive Titelleiste|Inaktiver Titel|"
        "Menühintergrund|Fensterhintergrund|Fensterrahmen|Menütext|Fenstertext|"
        "Titeltext|Aktiver Rahmen|Inaktiver Rahmen|Anwendungsarbeitsbereich|"
        "Hervorgehobener Hintergrund|Hervorgehobener Text|Schalterfläche|"
        "Schalterschatten|Grauer Text|Schaltertext|Inaktiver Titeltext|"
        "Schalterhervorhebung|3D Dunkler Schatten|3D Hell|Info-Text|"
        "Info-Hintergrund [Ohne]";
    // clang-format off
    std::vector<Expected> rows = {
        {"AnzeigeFarbe", "TShape", {8, 25, 146, 46}, "Aktuelle Farbe", "clBlack drags takes drops"},
        {"FeldRot", "TShape", {8, 105, 26, 20}, "", "clRed no pen"},
        {"FeldGruen", "TShape", {8, 129, 26, 20}, "", "clGreen no pen"},
        {"FeldBlau", "TShape", {8, 153, 26, 20}, "", "clBlue no pen"},
        {"ScrollBarRot", "QScrollBar", {38, 106, 155, 19}, "Farbintensität Kanal Rot", "0..255=0 step 1/20 hand"},
        {"ScrollBarGruen", "QScrollBar", {38, 130, 155, 19}, "Farbintensität Kanal Grün", "0..255=0 step 1/20 hand"},
        {"ScrollBarBlau", "QScrollBar", {38, 154, 155, 19}, "Farbintensität Kanal Blau", "0..255=0 step 1/20 hand"},
        {"AnzeigeRGBRot", "QLineEdit", {196, 105, 26, 21}, "Wert Kanal Rot", "0 max 3"},
        {"AnzeigeRGBGruen", "QLineEdit", {196, 129, 26, 21}, "Wert Kanal Grün", "0 max 3"},
        {"AnzeigeRGBBlau", "QLineEdit", {196, 153, 26, 21}, "Wert Kanal Blau", "0 max 3"},
        {"Shape1", "TShape", {8, 177, 26, 20}, "", "clBlack no pen"},
        {"ScrollBarHell", "QScrollBar", {38, 178, 126, 19}, "Helligkeit", "-100..100=0 step 1/5 hand"},
        {"Shape2", "TShape", {168, 178, 24, 18}, "", "clWhite no pen"},
        {"AnzeigeHell", "TShape", {197, 178, 24, 18}, "Vorschau (Anklicken, um Farbe zu übernehmen)", "clBlack no pen hand"},
        {"JvZoom1", "TJvZoom", {171, 26, 49, 44}, "Klicken Sie hier und ziehen Sie den Mauszeiger bei gedrückter Maustaste auf den Zielpunkt", " cross"},
        {"ComboBox1", "QComboBox", {8, 232, 209, 21}, "Anzeigeoptionen", "HTML-Farbwerte anzeigen|RGB-Farbwerte anzeigen|TColor-Farbwerte anzeigen|CSS-rgb()-Werte anzeigen|CSS-hsl()-Werte anzeigen|CSS-hwb()-Werte anzeigen|CSS-oklch()-Werte anzeigen [HTML-Farbwerte anzeigen]"},
        {"AnzeigeHTMLVoll", "QLineEdit", {8, 257, 152, 21}, "HTML-Wert der aktuellen Farbe", "#000000"},
        {"AnzeigeRGBVoll", "QLineEdit", {8, 257, 152, 21}, "RGB-Wert der aktuellen Farbe", "RGB(0,0,0) read-only hidden"},
        {"AnzeigeTColor", "QLineEdit", {8, 257, 152, 21}, "TColor-Wert der aktuellen Farbe", "clBlack read-only hidden"},
        {"AnzeigeCSSRgb", "QLineEdit", {8, 257, 152, 21}, "CSS-rgb()-Wert der aktuellen Farbe", "rgb(0 0 0) read-only hidden"},
        {"AnzeigeCSSHsl", "QLineEdit", {8, 257, 152, 21}, "CSS-hsl()-Wert der aktuellen Farbe", "hsl(0 0% 0%) read-only hidden"},
        {"AnzeigeCSSHwb", "QLineEdit", {8, 257, 152, 21}, "CSS-hwb()-Wert der aktuellen Farbe", "hwb(0 0% 100%) read-only hidden"},
        {"AnzeigeCSSOklch", "QLineEdit", {8, 257, 152, 21}, "CSS-oklch()-Wert der aktuellen Farbe", "oklch(0 0 0) read-only hidden"},
        {"Zwischenablage", "QPushButton", {164, 257, 25, 21}, "In die Zwischenablage kopieren", ""},
        {"ZwischenablageEnde", "QPushButton", {191, 257, 25, 21}, "In die Zwischenablage kopieren und Tintalo beenden", ""},
        {"Shape3", "TShape", {237, 152, 50, 25}, "Mischungsfarbe 1", "clBlack drags takes drops"},
        {"Label2", "QLabel", {292, 142, 13, 13}, "", "-> bold"},
        {"Shape4", "TShape", {308, 152, 50, 25}, "Mischungsfarbe 2", "clWhite drags takes drops"},
        {"Shape5", "TShape", {366, 152, 57, 46}, "Mischfarbe", "$007E7E7E drags"},
        {"AuswahlMischung", "QScrollBar", {237, 184, 121, 14}, "Wählen Sie hier die Mischungsintensität", "0..255=127 step 1/1"},
        {"Shape6", "TShape", {8, 308, 56, 25}, "Mischungsfarbe 1", "clBlack drags takes drops"},
        {"Shape22", "TShape", {366, 308, 56, 25}, "Mischungsfarbe 2", "clWhite drags takes drops"},
        {"Shape23", "TShape", {237, 232, 86, 21}, ContrastToBlack(0xC15222), "$00C15222 inside takes drops"},
        {"FarbeGradient", "QLineEdit", {237, 257, 86, 21}, "Ziehen Sie eine Farbe in dieses Feld, um ihren HTML-Farbwert zu ermitteln", " read-only takes drops"},
        {"OeffnenWindowsDialog", "QPushButton", {338, 232, 84, 21}, "Standarddialog öffnen", "Windows"},
        {"ColorBox1", "TColorBox", {338, 256, 85, 22}, "Systemfarben abrufen", ohne},
        {"Farbpaletten", "QStackedWidget", {7, 359, 215, 61}, "Farbpalette", "4 pages, shows Pal1 takes drops"},
        {"PalAuswahl", "QComboBox", {236, 367, 85, 21}, "Palettenauswahl", "Palette 1|Palette 2|Palette 3|Palette 4 [Palette 1]"},
        {"Button1", "QPushButton", {236, 393, 85, 21}, "Farbpaletten speichern", "Speichern"},
        {"WebButton", "TImage", {337, 367, 131, 46}, "Besuchen Sie uns im Internet und finden Sie viele weitere Werkzeuge und Informationen für Webdesigner", " hand"},
    };
    // clang-format on
    // Raised area frames, then the lowered marks over the channel swatches.
    const QRect areas[] = {{0, 0, 162, 80},     {162, 0, 67, 80},    {229, 0, 202, 128},
                           {0, 80, 229, 125},   {229, 128, 202, 77}, {0, 205, 229, 80},
                           {229, 205, 101, 80}, {330, 205, 101, 80}, {0, 285, 431, 56},
                           {0, 341, 330, 81},   {330, 341, 146, 81}, {431, 0, 45, 341}};
    // Bevel1 to Bevel12. The last one, the column at the right edge that holds Shape24 to Shape36,
    // is the only area with a tooltip.
    for (int i = 0; i < 12; ++i) {
        rows.push_back(
            {N("Bevel", i + 1), "QFrame", areas[i],
             i == 11 ? "Zwischenablage (wird gelöscht, wenn das Programm beendet wird)" : "",
             "raised"});
    }
    // Bevel13 to Bevel19. Some cover their swatch exactly, like Bevel14 over FeldRot; others stand
    // one pixel outside it, like Bevel13 around JvZoom1. The channel names are tooltips of these
    // marks, while the rows of the swatches below them expect none.
    const std::pair<QRect, QString> marks[] = {{{170, 25, 51, 46}, ""},
                                               {{8, 105, 26, 20}, "Kanal Rot"},
                                               {{8, 129, 26, 20}, "Kanal Grün"},
                                               {{8, 153, 26, 20}, "Kanal Blau"},
                                               {{8, 177, 26, 20}, "Farbe abdunkeln"},
                                               {{167, 177, 26, 20}, "Farbe aufhellen"},
                                               {{196, 177, 26, 20}, ""}};
    for (int i = 0; i < 7; ++i) {
        rows.push_back({N("Bevel", 13 + i), "QFrame", marks[i].first, marks[i].second, "sunken"});
    }
    // Area titles: the given places, height 10, as wide as their area allows.
    const QRect titles[] = {{237, 211, 85, 10},  {8, 211, 213, 10},  {237, 134, 186, 10},
                            {237, 6, 186, 10},   {8, 86, 213, 10},   {170, 6, 51, 10},
                            {8, 291, 415, 10},   {8, 6, 146, 10},    {8, 347, 314, 10},
                            {338, 347, 130, 10}, {338, 211, 85, 10}, {437, 6, 33, 10}};
    // Describe() has no words for a TImage, so the detail stays empty.
    for (int i = 0; i < 12; ++i)
        rows.push_back({N("Image", i + 1), "TImage", titles[i], "", ""});
    // This array and the next two run in parallel: entry i of each is the same colour as a name,
    // as HTML and as a TColor.
    const QString contrast[] = {"clWhite", "clFuchsia", "clYellow", "clLime", "clBlue", "clRed"};
    const QString contrastText[] = {"#FFFFFF", "#FF00FF", "#FFFF00",
                                    "#00FF00", "#0000FF", "#FF0000"};
    // With blue in the high byte, yellow is 0x00FFFF here but "#FFFF00" above.
    const core::TColor contrastValue[] = {0xFFFFFF, 0xFF00FF, 0x00FFFF,
                                          0x00FF00, 0xFF0000, 0x0000FF};
    for (int i = 0; i < 6; ++i) {
        // Two rows of three, 64 pixels apart. For i = 4 the swatch stands at x = 237 + 64 = 301, y
        // = 73, and its edit 25 pixels lower, at y = 98.
        const int left = 237 + 64 * (i % 3), top = i < 3 ? 26 : 73;
        rows.push_back({N("AnzeigeFarbePal", i + 1),
                        "TShape",
                        {left, top, 59, 22},
                        ContrastToBlack(contrastValue[i]),
                        contrast[i] + " drags takes drops"});
        rows.push_back({N("FarbePal", i + 1),
                        "QLineEdit",
                        {left, top + 25, 59, 21},
                        "",
                        contrastText[i] + " read-only"});
    }
    // The strip runs from black to white: channel (16 k * 255) / 256 at step k.
    for (int n = 7; n <= 21; ++n) {
        // The integer division rounds down: Shape7 gets 16 * 255 / 256 = 15 and Shape21 gets 240 *
        // 255 / 256 = 239.
        const int v = 16 * (n - 6) * 255 / 256;
        const QString step = QString::fromStdString(core::ColorToString(core::RGB(v, v, v)));
        // Steps 18 wide and 20 apart leave gaps of two pixels. The last one ends at x = 364, two
        // pixels before Shape22 at 366, just as the first starts two pixels after Shape6.
        rows.push_back(
            {N("Shape", n), "TShape", {66 + 20 * (n - 7), 310, 18, 21}, "", step + " drags"});
    }
    // Thirteen swatches, 24 pixels apart: Shape36 stands at y = 26 + 24 * 12 = 314 and ends at
    // 335, inside Bevel12.
    for (int n = 24; n <= 36; ++n) {
        rows.push_back({N("Shape", n),
                        "TShape",
                        {437, 26 + 24 * (n - 24), 32, 21},
                        "",
                        "clWhite drags takes drops"});
    }
    // The palette pages: top row and bottom row of each page, left to right.
    const int pageRows[4][2][6] = {{{1, 3, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12}},
                                   {{13, 15, 16, 17, 18, 19}, {14, 20, 21, 22, 23, 24}},
                                   {{25, 27, 28, 29, 30, 31}, {26, 32, 33, 34, 35, 36}},
                                   {{37, 39, 40, 41, 42, 43}, {38, 44, 45, 46, 47, 48}}};
    const int columns[] = {1, 36, 71, 106, 141, 176};
    // The swatch numbers come from the table because they follow no single rule: page 1 counts
    // down each column, while the other pages do so only in the first column and then go along the
    // rows.
    for (int page = 0; page < 4; ++page) {
        // One pixel in from each edge of Farbpaletten, which measures 215 by 61.
        rows.push_back({N("Pal", page + 1), "QWidget", {1, 1, 213, 59}, "", ""});
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 6; ++column) {
                rows.push_back({N("CFarbe", pageRows[page][row][column]),
                                "TShape",
                                {columns[column], row == 0 ? 2 : 27, 30, 21},
                                "",
                                "clBlack drags takes drops"});
            }
        }
    }
    return rows;
}

// The controls of the window: its own children and the contents of the palette pages.
std::map<QString, QWidget*> NamedControls(QWidget* form) {
    // Keyed by object name. A control without a name lands under "" and is then reported as
    // unexpected, as no row has that name.
    std::map<QString, QWidget*> found;
    // The search is recursive, so it also finds the parts that Qt puts inside its own widgets; the
    // test of the parent leaves those out.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QWidget* p = w->parentWidget();
        // The prefix fits PalAuswahl as well as the pages, so children of that combo box pass here
        // too. Its popup is a window of its own and drops out below.
        const bool ours =
            p == form || p->objectName() == "Farbpaletten" || p->objectName().startsWith("Pal");
        // Qt's helpers and the ring that marks the keyboard focus are no controls.
        if (ours && !w->isWindow() && !w->objectName().startsWith("qt_") &&
            !qobject_cast<QFocusFrame*>(w))
            found[w->objectName()] = w;
    }
    return found;
}

}  // namespace

TEST_F(WindowTest, WindowHasItsCaptionFixedSizeAndButtons) {
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Korvanet Tintalo ") + QLatin1String(core::kVersion));
    EXPECT_EQ(form->size(), QSize(476, 422));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), QSize(476, 422));
    EXPECT_EQ(form->maximumSize(), QSize(476, 422));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

// Qt's own texts are German; the layout runs left to right.
TEST_F(WindowTest, QtTextsSpeakGerman) {
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Two samples from different translation contexts: a standard button's label as a widget shows
    // it, and an entry from the context menu of edits. An untranslated text would come back in
    // English.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Kopieren"));
}

TEST_F(WindowTest, EveryControlStandsAsDescribed) {
    // Serves as a checklist: a control that a row has found is erased, so what is left at the end
    // has no row.
    std::map<QString, QWidget*> controls = NamedControls(form.get());
    for (const Expected& e : ExpectedControls()) {
        SCOPED_TRACE(e.name.toStdString());
        auto it = controls.find(e.name);
        if (it == controls.end()) {
            ADD_FAILURE() << "missing";
            // Goes on with the next row, so that one run reports all the differences.
            continue;
        }
        QWidget* w = it->second;
        EXPECT_STREQ(w->metaObject()->className(), e.kind);
        EXPECT_EQ(w->geometry(), e.geometry);
        // Compared as std::string, which the test framework prints as readable text when the check
        // fails.
        EXPECT_EQ(w->toolTip().toStdString(), e.tooltip.toStdString());
        EXPECT_EQ(Describe(w, form.get()).toStdString(), e.detail.toStdString());
        controls.erase(it);
    }
    for (const auto& [name, w] : controls)
        ADD_FAILURE() << "unexpected control " << name.toStdString();
}

namespace {

// What FindMainWindowControls says about a window built from `rows`; "" when it finds all.
std::string FindFailure(std::span<const ControlRow> rows) {
    // A bare widget stands in for the main window, so the lookup is tested on exactly the given
    // rows. It is never shown, and its children go with it when it leaves the scope.
    QWidget form;
    BuildControls(form, rows, core::DefaultSystemColors());
    try {
        // The result is dropped: here it matters only whether the lookup throws.
        FindMainWindowControls(form);
        return "";
    } catch (const std::logic_error& e) {
        // Only std::logic_error counts as a report of the lookup. Another exception leaves the
        // function and fails the test.
        return e.what();
    }
}

}  // namespace

// The Tab stops that the table names are those that the built widgets take.
TEST(MainWindowControlsTest, TheTableKnowsWhichControlsTakeTheFocus) {
    QWidget form;
    BuildControls(form, MainWindowLayout(), core::DefaultSystemColors());
    for (const ControlRow& row : MainWindowLayout()) {
        const QWidget* w = form.findChild<QWidget*>(QtText(row.name));
        // Stops the test, because the next line dereferences the pointer.
        ASSERT_NE(w, nullptr) << row.name;
        // Qt's stronger focus policies contain the TabFocus bit, so they count as well. The local
        // variable `form` does not hide the namespace here, since a name before :: is looked up
        // only among namespaces and types.
        EXPECT_EQ((w->focusPolicy() & Qt::TabFocus) != 0, form::TakesFocus(row)) << row.name;
    }
}

TEST(MainWindowControlsTest, AMissingOrMistypedControlFailsLoudlyByItsName) {
    // The full table has to pass first; otherwise the failures below would not prove that the
    // removed row caused them.
    EXPECT_EQ(FindFailure(MainWindowLayout()), "");
    for (const char* name : {"ScrollBarGruen", "WebButton", "Shape21", "CFarbe48"}) {
        SCOPED_TRACE(name);
        // A copy, so that the shared table stays whole for the next name. The two calls must
        // return a view of the same rows, as the iterators have to belong to one range.
        std::vector<ControlRow> rows(MainWindowLayout().begin(), MainWindowLayout().end());
        std::erase_if(rows, [name](const ControlRow& r) { return r.name == name; });
        // Fails for an empty result too, that is, when the missing control goes unnoticed.
        EXPECT_NE(FindFailure(rows).find(name), std::string::npos) << FindFailure(rows);
    }
    std::vector<ControlRow> rows(MainWindowLayout().begin(), MainWindowLayout().end());
    // Here the name exists but belongs to a widget of another class, so finding it by name alone
    // is not enough. The message has to give the kind that was wanted, not the one that was built.
    for (ControlRow& r : rows) {
        if (r.name == "Shape23")
            r.kind = Kind::Edit;
    }
    EXPECT_EQ(FindFailure(rows), "the main window has no control Shape23 of kind TShape");
}
