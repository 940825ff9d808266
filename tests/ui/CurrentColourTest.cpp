// The update cascade and every other way of choosing the current colour.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "tests/ui/WindowTest.h"
#include "ui/TColorBox.h"

namespace {

using core::TColor;

// Everything the cascade writes, read back from the controls.
struct Displays {
    std::string red, green, blue, html, rgb, tcolor;
    TColor current, preview, none;
    std::array<TColor, 6> contrast;
    std::array<std::string, 6> contrastText;
    bool operator==(const Displays&) const = default;
};

void PrintTo(const Displays& d, std::ostream* os) {
    *os << d.red << "," << d.green << "," << d.blue << " " << d.html << " " << d.rgb << " "
        << d.tcolor << std::hex << " current " << d.current << " preview " << d.preview << " none "
        << d.none << " contrast";
    for (int i = 0; i < 6; ++i)
        *os << " " << d.contrast[i] << "=" << d.contrastText[i];
}

// What every display shows for the colour r, g, b after a cascade.
Displays ExpectedFor(int r, int g, int b) {
    const TColor c = core::RGB(r, g, b);
    Displays d{std::to_string(r),
               std::to_string(g),
               std::to_string(b),
               core::ColorToHTML(c),
               core::RGBNotation(std::to_string(r), std::to_string(g), std::to_string(b)),
               core::ColorToString(c),
               c,
               c,
               c,
               {},
               {}};
    for (int i = 0; i < 6; ++i) {
        d.contrast[i] = c ^ core::kComplementMasks[i];
        d.contrastText[i] = core::ColorToHTML(d.contrast[i]);
    }
    return d;
}

class CurrentColourTest : public WindowTest {
protected:
    Displays Read() const {
        Displays d{text("AnzeigeRGBRot"),
                   text("AnzeigeRGBGruen"),
                   text("AnzeigeRGBBlau"),
                   text("AnzeigeHTMLVoll"),
                   text("AnzeigeRGBVoll"),
                   text("AnzeigeTColor"),
                   shape("AnzeigeFarbe")->brushColor(),
                   shape("AnzeigeHell")->brushColor(),
                   get<TColorBox>("ColorBox1")->noneColorColor(),
                   {},
                   {}};
        for (int i = 0; i < 6; ++i) {
            d.contrast[i] = shape("AnzeigeFarbePal" + QString::number(i + 1))->brushColor();
            d.contrastText[i] = text("FarbePal" + QString::number(i + 1));
        }
        return d;
    }
    std::array<int, 3> Bars() const {
        return {bar("ScrollBarRot")->value(), bar("ScrollBarGruen")->value(),
                bar("ScrollBarBlau")->value()};
    }
    // Lets a modal dialog opened by `open` be answered by `answer`.
    static void AnswerDialog(const std::function<void(QColorDialog*)>& answer) {
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
        });
    }
};

TEST_F(CurrentColourTest, StartsBlackWithItsContrastColours) {
    EXPECT_EQ(Read(), ExpectedFor(0, 0, 0));
}

TEST_F(CurrentColourTest, EachScrollBarRunsTheWholeCascade) {
    struct Case {
        const char* bar;
        int value;
        int r, g, b;
    };
    const Case cases[] = {{"ScrollBarRot", 0x99, 0x99, 0, 0},
                          {"ScrollBarGruen", 0x66, 0, 0x66, 0},
                          {"ScrollBarBlau", 0x33, 0, 0, 0x33},
                          {"ScrollBarRot", 255, 255, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        SetUp();
        bar(c.bar)->setValue(c.value);
        EXPECT_EQ(Read(), ExpectedFor(c.r, c.g, c.b));
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CurrentColourTest, AThreeChannelChangeRunsThreeCascadesInOrder) {
    QSignalSpy rgb(edit("AnzeigeRGBVoll"), &QLineEdit::textChanged);
    form->setColorFromOutside(core::RGB(0x99, 0x66, 0x33));
    ASSERT_EQ(rgb.size(), 3);
    EXPECT_EQ(rgb[0][0].toString(), "RGB(153,0,0)");
    EXPECT_EQ(rgb[1][0].toString(), "RGB(153,102,0)");
    EXPECT_EQ(rgb[2][0].toString(), "RGB(153,102,51)");
    EXPECT_EQ(Read(), ExpectedFor(0x99, 0x66, 0x33));
    EXPECT_EQ(Read().contrastText[0], "#6699CC");

    // The colour that is already current changes no position and runs nothing.
    rgb.clear();
    form->setColorFromOutside(core::RGB(0x99, 0x66, 0x33));
    EXPECT_EQ(rgb.size(), 0);
}

TEST_F(CurrentColourTest, TypedHtmlCodes) {
    struct Case {
        const char* typed;
        std::array<int, 3> bars;
        const char* shown;
        bool selected;
        bool pasted = false;
    };
    const Case cases[] = {
        {"ff8800", {255, 136, 0}, "#FF8800", true},
        {"#ff8800", {255, 136, 0}, "#FF8800", true},
        {"#12ab", {0, 0, 0}, "#12ab", false},    // four digits: nothing happens
        {"12345g", {0, 0, 0}, "12345g", false},  // six characters, but no code: not selected
        // A complete code is selected, so the next key starts a new one.
        {"#ABCDEF1", {0xAB, 0xCD, 0xEF}, "1", false},
        {"#AB#CDEF", {0, 0, 0}, "#AB#CDEF", false, true},  // two '#': the colour stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetUp();
        QLineEdit* html = edit("AnzeigeHTMLVoll");
        if (c.pasted) {
            html->selectAll();
            html->insert(c.typed);
        } else {
            Type(html, c.typed);
        }
        EXPECT_EQ(Bars(), c.bars);
        EXPECT_EQ(text("AnzeigeHTMLVoll"), c.shown);
        EXPECT_EQ(edit("AnzeigeHTMLVoll")->selectedText() == c.shown, c.selected);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CurrentColourTest, LeavingAChannelEditClampsAndSetsTheBars) {
    Type(edit("AnzeigeRGBRot"), "300");
    EXPECT_EQ(text("AnzeigeRGBRot"), "300");  // stays until the edit is left
    Leave();
    EXPECT_EQ(Bars(), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Read(), ExpectedFor(255, 0, 0));

    // With the bar already at 255 no cascade runs; the edit still shows the clamped value,
    // and the next cascade does not take 300's low eight bits for red.
    Type(edit("AnzeigeRGBRot"), "300");
    Leave();
    EXPECT_EQ(text("AnzeigeRGBRot"), "255");
    bar("ScrollBarGruen")->setValue(1);
    EXPECT_EQ(Read(), ExpectedFor(255, 1, 0));

    Type(edit("AnzeigeRGBBlau"), "-7x");  // the mask takes digits only
    EXPECT_EQ(text("AnzeigeRGBBlau"), "7");
    EXPECT_TRUE(messages.isEmpty());
}

// A cascade that runs while a channel edit still holds what was typed shows that text; when
// leaving the edit rewrites it without moving its bar, every display follows the bars again.
TEST_F(CurrentColourTest, LeavingAMendedChannelEditBringsTheDisplaysToTheBars) {
    struct Case {
        const char* name;
        int red;            // red bar before typing
        const char* typed;  // into the red edit
        int shownRed;       // red bar and edit after leaving
    };
    const Case cases[] = {
        {"AboveTheRangeBesideABarAtTheTop", 255, "300", 255},
        {"LeadingZerosBesideABarAtTheValue", 7, "007", 7},
        {"LeadingZerosBesideABarAtZero", 0, "000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        bar("ScrollBarRot")->setValue(c.red);
        Type(edit("AnzeigeRGBRot"), c.typed);
        bar("ScrollBarGruen")->setValue(1);  // a cascade with the typed text
        Leave();
        EXPECT_EQ(Bars(), (std::array<int, 3>{c.shownRed, 1, 0}));
        EXPECT_EQ(Read(), ExpectedFor(c.shownRed, 1, 0));
        QTest::mouseClick(get<QPushButton>("Zwischenablage"), Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
                  core::ColorToHTML(core::RGB(c.shownRed, 1, 0)));
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CurrentColourTest, AnEmptiedChannelEditStopsTheHandlerWithTheMessage) {
    bar("ScrollBarBlau")->setValue(9);
    Type(edit("AnzeigeRGBGruen"), "");
    Leave();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(), "'' ist kein gültiger Integerwert");
    EXPECT_EQ(Bars(), (std::array<int, 3>{0, 0, 9}));
    EXPECT_EQ(text("AnzeigeRGBGruen"), "");

    // A cascade stops at the conversion: its own channel edit was written, the rest not.
    bar("ScrollBarRot")->setValue(5);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(text("AnzeigeRGBRot"), "5");
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#000009");
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::RGB(0, 0, 9));

    // A typed code stops where its first cascade failed: green and blue are not set.
    Type(edit("AnzeigeHTMLVoll"), "102030");
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(Bars(), (std::array<int, 3>{16, 0, 9}));

    // Setting the green bar writes its edit again, and everything follows.
    bar("ScrollBarGruen")->setValue(1);
    EXPECT_EQ(messages.size(), 3);
    EXPECT_EQ(Read(), ExpectedFor(16, 1, 9));
}

TEST_F(CurrentColourTest, AfterAnEmptiedChannelTheBarsAndDisplaysAgreeAgain) {
    // A value typed beside the emptied edit is taken by its bar, though the handler fails:
    // the next cascade must not make it the current colour's channel behind the bar's back.
    Type(edit("AnzeigeRGBGruen"), "");
    Leave();
    Type(edit("AnzeigeRGBRot"), "4");
    Leave();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(Bars(), (std::array<int, 3>{4, 0, 0}));
    bar("ScrollBarGruen")->setValue(7);
    EXPECT_EQ(Read(), ExpectedFor(4, 7, 0));

    // A typed code stops at its first cascade; mending the channel without moving its bar
    // still brings every display to the bars.
    Type(edit("AnzeigeRGBBlau"), "");
    Leave();
    Type(edit("AnzeigeHTMLVoll"), "ff0000");
    EXPECT_EQ(Bars(), (std::array<int, 3>{255, 7, 0}));
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), core::RGB(4, 7, 0));
    Type(edit("AnzeigeRGBBlau"), "0");
    Leave();
    EXPECT_EQ(messages.size(), 4);
    EXPECT_EQ(Read(), ExpectedFor(255, 7, 0));
}

TEST_F(CurrentColourTest, BrightnessPreviewAndTakingIt) {
    form->setColorFromOutside(0x000080);  // red 128
    bar("ScrollBarHell")->setValue(50);
    EXPECT_EQ(shape("AnzeigeHell")->brushColor(), 0x007F7FBF);
    EXPECT_EQ(shape("AnzeigeFarbe")->brushColor(), 0x000080);

    bar("ScrollBarGruen")->setValue(1);
    EXPECT_EQ(shape("AnzeigeHell")->brushColor(), 0x000180);
    EXPECT_EQ(bar("ScrollBarHell")->value(), 50);

    bar("ScrollBarHell")->setValue(-30);
    const TColor darker = core::AdjustBrightness(0x000180, -30);
    QTest::mouseClick(shape("AnzeigeHell"), Qt::LeftButton);
    EXPECT_EQ(bar("ScrollBarHell")->value(), 0);
    EXPECT_EQ(Read(), ExpectedFor(core::GetRValue(darker), core::GetGValue(darker),
                                  core::GetBValue(darker)));
}

TEST_F(CurrentColourTest, ColourDialogCancelKeepsAndConfirmTakes) {
    form->setColorFromOutside(core::RGB(10, 20, 30));
    auto* open = get<QPushButton>("OeffnenWindowsDialog");
    AnswerDialog([](QColorDialog* d) {
        EXPECT_EQ(d->currentColor(), QColor(10, 20, 30));
        d->setCurrentColor(QColor(200, 100, 50));
        d->reject();
    });
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(Read(), ExpectedFor(10, 20, 30));

    AnswerDialog([](QColorDialog* d) {
        d->setCurrentColor(QColor(200, 100, 50));
        d->accept();
    });
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(Read(), ExpectedFor(200, 100, 50));
}

// The open list stays on the screen: below the box, above it where there is more room, and
// cut to the room where it fits on neither side (its entries then scroll).
TEST(SystemColourListPlaceTest, TheOpenListStaysOnTheScreen) {
    const QRect screen(0, 0, 800, 600);
    const struct {
        const char* what;
        QRect box;
        QSize list;
        QRect screen;
        QRect placed;
    } cases[] = {
        {"room below", {100, 100, 85, 22}, {200, 260}, screen, {100, 122, 200, 260}},
        {"room above only", {100, 500, 85, 22}, {200, 260}, screen, {100, 240, 200, 260}},
        {"more room below", {100, 200, 85, 22}, {200, 418}, screen, {100, 222, 200, 378}},
        // 26 entries on a 1920x1080 screen at scale 2, the window in the screen's middle.
        {"more room above", {397, 315, 85, 22}, {200, 418}, {0, 0, 960, 540}, {397, 0, 200, 315}},
        {"past the right edge", {700, 100, 85, 22}, {200, 260}, screen, {600, 122, 200, 260}},
        {"past the left edge", {-50, 100, 85, 22}, {200, 260}, screen, {0, 122, 200, 260}},
        {"second screen", {900, 100, 85, 22}, {200, 260}, {800, 0, 800, 600}, {900, 122, 200, 260}},
    };
    for (const auto& c : cases) {
        const QRect placed = TColorBox::PlaceList(c.box, c.list, c.screen);
        EXPECT_EQ(placed, c.placed) << c.what;
        EXPECT_TRUE(c.screen.contains(placed)) << c.what;
    }
}

TEST_F(CurrentColourTest, SystemColourList) {
    auto* box = get<TColorBox>("ColorBox1");
    form->setColorFromOutside(core::RGB(1, 2, 3));
    // The list is built when it first opens, not with the window.
    EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr);
    EXPECT_EQ(box->swatchColor(0), QColor(1, 2, 3));  // "Ohne" shows the current colour

    const int face = box->findText("Schalterfläche");
    box->setCurrentIndex(face);
    emit box->activated(face);
    const QColor button = QApplication::palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(Read(), ExpectedFor(button.red(), button.green(), button.blue()));

    box->setCurrentIndex(0);
    emit box->activated(0);
    EXPECT_EQ(Read(), ExpectedFor(255, 255, 255));

    // The list opens below the box, 200 pixels wide in all.
    form->move(0, 0);
    box->showPopup();
    const QWidget* list = box->view()->window();
    EXPECT_EQ(list->width(), 200);
    // Its entries in the names' 10-pixel face, each 16 pixels high with its swatch.
    EXPECT_EQ(box->view()->font().pixelSize(), 10);
    EXPECT_EQ(box->view()->sizeHintForRow(0), 16);
    EXPECT_EQ(list->geometry().topLeft(), box->mapToGlobal(QPoint(0, box->height())));
    box->hidePopup();
    // With the box near the screen's bottom edge the list opens above it, on the screen.
    const QRect screen = box->screen()->availableGeometry();
    form->move(0, screen.bottom() - box->mapTo(form.get(), QPoint(0, box->height())).y() - 10);
    box->showPopup();
    EXPECT_TRUE(screen.contains(list->geometry())) << list->geometry().bottom();
    EXPECT_EQ(list->geometry().bottom(), box->mapToGlobal(QPoint(0, -1)).y());
    box->hidePopup();

    // A long name is cut with "…" in the closed box; a short one is shown whole.
    const struct {
        const char* name;
        const char* shown;
    } names[] = {{"Anwendungsarbeitsbereich", "…"}, {"Ohne", "Ohne"}};
    for (const auto& n : names) {
        box->setCurrentIndex(box->findText(n.name));
        EXPECT_TRUE(box->shownName().endsWith(QString::fromUtf8(n.shown))) << n.name;
        EXPECT_TRUE(QString::fromUtf8(n.name).startsWith(box->shownName().chopped(1)));
    }
}

TEST_F(CurrentColourTest, ClipboardTakesTheVisibleNotation) {
    form->setColorFromOutside(core::RGB(0xFF, 0x88, 0x00));
    auto* choice = get<QComboBox>("ComboBox1");
    const std::pair<const char*, const char*> cases[] = {
        {"AnzeigeHTMLVoll", "#FF8800"},
        {"AnzeigeRGBVoll", "RGB(255,136,0)"},
        {"AnzeigeTColor", "$000088FF"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        choice->setCurrentIndex(i);
        emit choice->activated(i);
        for (const auto& [name, shown] : cases) {
            EXPECT_EQ(edit(name)->isVisible(), name == cases[i].first) << name;
        }
        QApplication::clipboard()->setText("vorher");
        QTest::mouseClick(get<QPushButton>("Zwischenablage"), Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), cases[i].second);
    }
    QApplication::clipboard()->clear();
    QTest::mouseClick(get<QPushButton>("ZwischenablageEnde"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "$000088FF");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CurrentColourTest, AClickSelectsTheWholeTextOfTheDisplayEdits) {
    auto* choice = get<QComboBox>("ComboBox1");
    const char* edits[] = {"AnzeigeHTMLVoll", "FarbePal1",    "FarbePal2", "FarbePal3",
                           "FarbePal4",       "FarbePal5",    "FarbePal6", "FarbeGradient",
                           "AnzeigeRGBVoll",  "AnzeigeTColor"};
    edit("FarbeGradient")->setText("#123456");
    for (const char* name : edits) {
        SCOPED_TRACE(name);
        QLineEdit* e = edit(name);
        if (!e->isVisible()) {
            const int item = e->objectName() == "AnzeigeRGBVoll" ? 1 : 2;
            choice->setCurrentIndex(item);
            emit choice->activated(item);
        }
        e->deselect();
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(e->selectedText(), e->text());
    }
    // The channel edits are not display edits.
    QLineEdit* red = edit("AnzeigeRGBRot");
    QTest::mouseClick(red, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_TRUE(red->selectedText().isEmpty());
}

}  // namespace
