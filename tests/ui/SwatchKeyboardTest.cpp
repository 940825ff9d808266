// The window from the keyboard: swatch groups reached by Tab and walked with the arrow keys,
// copying and pasting HTML codes on swatches, Enter to make a colour current, the buttons
// that are pictures, and the ring that marks the focus.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFocusFrame>
#include <QUrl>
#include <map>

#include "tests/ui/WindowTest.h"

namespace {

using core::TColor;

// Three different channel values, so that a mix-up of red and blue shows. In a test the colour is
// pasted as "#336699".
constexpr TColor kSteelBlue = core::RGB(0x33, 0x66, 0x99);

// Every swatch colour, edit text and bar position of a window, by control name.
std::map<QString, QString> Snapshot(const TForm1& form) {
    // Two windows count as equal when these maps are equal, so a difference in a single control is
    // enough to fail. Swatch colours go in as the raw TColor: a system-colour reference differs
    // from the plain colour it shows.
    std::map<QString, QString> state;
    for (const TShape* s : form.findChildren<TShape*>())
        state[s->objectName()] = QString::number(s->brushColor(), 16);
    for (const QLineEdit* e : form.findChildren<QLineEdit*>()) {
        // An edit without a name would land under the empty key, where several would overwrite
        // each other.
        if (!e->objectName().isEmpty())
            state[e->objectName()] = e->text();
    }
    for (const QScrollBar* b : form.findChildren<QScrollBar*>())
        state[b->objectName()] = QString::number(b->value());
    return state;
}

// Stands in for the browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds the handler by the name "open", so this must stay a slot that takes
    // one QUrl. The moc file included at the end of the source supplies the meta-object, because
    // the class is declared in a .cpp.
    void open(const QUrl& url) { urls.append(url); }
};

// The keys go to whatever widget has the focus, not to a named one. A test therefore sets the
// focus first and then checks by name where it went.
class SwatchKeyboardTest : public WindowTest {
protected:
    static QString Focused() {
        QWidget* w = QApplication::focusWidget();
        // No focus at all gives the empty string, which no expected name matches.
        return w ? w->objectName() : QString();
    }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Needs a focused widget. FocusOn comes first in the tests, and later keys rely on where
        // the earlier ones left the focus.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    void FocusOn(const QString& name) {
        get(name)->setFocus(Qt::TabFocusReason);
        // The focus moves at once only while the window is active and the widget visible, so this
        // catches a wrong page or an inactive window. A failure here leaves FocusOn alone; the
        // calling test runs on.
        ASSERT_EQ(Focused().toStdString(), name.toStdString());
    }
    void ShowPage(int index) {
        auto* box = get<QComboBox>("PalAuswahl");
        box->setCurrentIndex(index);
        // Qt sends activated for a choice by the user, not for setCurrentIndex, so the signal is
        // emitted by hand after the index is set.
        emit box->activated(index);
    }
    // The names focused by Tab, from the current focus round the window once.
    std::vector<QString> TabRound() {
        // The starting widget is the first entry and is not repeated at the end. After a full
        // round the focus is back on it.
        std::vector<QString> seen{Focused()};
        // The bound turns a Tab that is caught in some control, or a start that Tab never reaches,
        // into a failure instead of an endless loop.
        for (int i = 0; i < 300; ++i) {
            Press(Qt::Key_Tab);
            if (Focused() == seen.front())
                return seen;
            seen.push_back(Focused());
        }
        ADD_FAILURE() << "Tab never came back to " << seen.front().toStdString();
        return seen;
    }
    void Paste(const QString& target, const QString& clipboard) {
        // The clipboard is filled before the key press, since Ctrl+V reads it at that moment. The
        // focus stays on the target for the caller to check.
        QGuiApplication::clipboard()->setText(clipboard);
        FocusOn(target);
        Press(Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(SwatchKeyboardTest, TabEntersEachSwatchGroupOnce) {
    FocusOn("AnzeigeFarbe");
    const std::vector<QString> round = TabRound();
    // Counting by prefix finds a second stop in a group whichever swatch it is, while the exact
    // names below tell that the first swatch is the one entered.
    auto count = [&](const QString& prefix) {
        return std::count_if(round.begin(), round.end(),
                             [&](const QString& n) { return n.startsWith(prefix); });
    };
    // The first swatch of each group, the web button; no other swatch of a group.
    for (const char* entry : {"AnzeigeFarbe", "AnzeigeHell", "AnzeigeFarbePal1", "Shape3", "Shape6",
                              "Shape23", "Shape24", "CFarbe1", "WebButton"}) {
        EXPECT_EQ(std::count(round.begin(), round.end(), QString(entry)), 1) << entry;
    }
    EXPECT_EQ(count("AnzeigeFarbePal"), 1);
    EXPECT_EQ(count("CFarbe"), 1);
    // Shape3 (mixer), Shape6 (strip), Shape23 (probe), Shape24 (scratch column).
    EXPECT_EQ(count("Shape"), 4);
    // The contrast colours are one stop, before their six codes.
    const auto contrast = std::find(round.begin(), round.end(), QString("AnzeigeFarbePal1"));
    // Both checks come before the dereference: the name may be missing, or be the last entry with
    // nothing after it.
    ASSERT_NE(contrast, round.end());
    ASSERT_LT(contrast + 1, round.end());
    EXPECT_EQ(*(contrast + 1), "FarbePal1");
    // Tab comes to the page that is shown.
    ShowPage(2);
    // Page index 2 holds the third dozen of swatches, so its first one is 2 * 12 + 1 = CFarbe25.
    // CFarbe1 is then on a hidden page and must be no stop.
    FocusOn("AnzeigeFarbe");
    const std::vector<QString> second = TabRound();
    EXPECT_EQ(std::count(second.begin(), second.end(), QString("CFarbe25")), 1);
    EXPECT_EQ(std::count(second.begin(), second.end(), QString("CFarbe1")), 0);
}

TEST_F(SwatchKeyboardTest, TabComesBackToTheSwatchLastFocusedInItsGroup) {
    FocusOn("CFarbe1");
    // The top row of the first page holds the odd numbers, so two steps to the right go from 1
    // over 3 to 5.
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    ASSERT_EQ(Focused(), "CFarbe5");
    Press(Qt::Key_Tab);
    // Without this check, a Tab and a Backtab that both did nothing would pass as a return to
    // CFarbe5.
    EXPECT_NE(Focused(), "CFarbe5");
    Press(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), "CFarbe5");
}

struct Walk {
    const char* name;
    int page;  // PalAuswahl index
    const char* start;
    // Each step starts where the one before ended. A name that repeats means that the key must not
    // move the focus: Down on CFarbe6, already in the bottom row, expects CFarbe6 again.
    std::vector<std::pair<int, const char*>> steps;  // key, then the swatch focused
};

// The fixture already derives from testing::Test through WindowTest, so the parameter comes in by
// WithParamInterface; TestWithParam would add a second testing::Test base.
class KeyboardWalkTest : public SwatchKeyboardTest, public testing::WithParamInterface<Walk> {};

TEST_P(KeyboardWalkTest, ArrowsMoveWithinTheGroup) {
    const Walk& walk = GetParam();
    // The page comes first, because a swatch on a hidden page cannot take the focus.
    ShowPage(walk.page);
    FocusOn(walk.start);
    for (const auto& [key, expected] : walk.steps) {
        Press(key);
        // The key is printed in hex as Qt's header lists it: Right appears as 1000014. After one
        // wrong step the later ones usually fail too, so the first failure is the one to read.
        EXPECT_EQ(Focused().toStdString(), expected) << "key " << std::hex << key;
    }
}

// Page 1 holds CFarbe1, 3, .. 11 in its top row and 2, 4, .. 12 in its bottom row; the other
// pages hold their first two in the first column, then five along each row.
INSTANTIATE_TEST_SUITE_P(Groups, KeyboardWalkTest,
                         testing::Values(Walk{"PaletteOne",
                                              0,
                                              "CFarbe1",
                                              {{Qt::Key_Right, "CFarbe3"},
                                               {Qt::Key_Right, "CFarbe5"},
                                               {Qt::Key_Down, "CFarbe6"},
                                               {Qt::Key_Down, "CFarbe6"},
                                               {Qt::Key_Left, "CFarbe4"},
                                               {Qt::Key_Up, "CFarbe3"},
                                               {Qt::Key_End, "CFarbe12"},
                                               {Qt::Key_Right, "CFarbe12"},
                                               {Qt::Key_Home, "CFarbe1"},
                                               {Qt::Key_Left, "CFarbe1"},
                                               {Qt::Key_Up, "CFarbe1"}}},
                                         Walk{"PaletteTwo",
                                              1,
                                              "CFarbe13",
                                              {{Qt::Key_Right, "CFarbe15"},
                                               {Qt::Key_Down, "CFarbe20"},
                                               {Qt::Key_Left, "CFarbe14"},
                                               {Qt::Key_Up, "CFarbe13"},
                                               {Qt::Key_End, "CFarbe24"}}},
                                         Walk{"Gradient",
                                              0,
                                              "Shape6",
                                              {{Qt::Key_Right, "Shape7"},
                                               {Qt::Key_Right, "Shape8"},
                                               {Qt::Key_Down, "Shape8"},
                                               {Qt::Key_End, "Shape22"},
                                               {Qt::Key_Left, "Shape21"}}},
                                         Walk{"Mixer",
                                              0,
                                              "Shape3",
                                              {{Qt::Key_Down, "Shape3"},
                                               {Qt::Key_Right, "Shape4"},
                                               {Qt::Key_Right, "Shape5"}}},
                                         Walk{"ContrastColours",
                                              0,
                                              "AnzeigeFarbePal1",
                                              {{Qt::Key_Down, "AnzeigeFarbePal4"},
                                               {Qt::Key_Right, "AnzeigeFarbePal5"},
                                               {Qt::Key_Up, "AnzeigeFarbePal2"}}},
                                         Walk{"ScratchColumn",
                                              0,
                                              "Shape24",
                                              {{Qt::Key_Down, "Shape25"},
                                               {Qt::Key_Right, "Shape25"},
                                               {Qt::Key_End, "Shape36"},
                                               {Qt::Key_Up, "Shape35"}}}),
                         [](const testing::TestParamInfo<Walk>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the list and hold nothing but letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// A pasted code lands exactly as a dragged swatch of that colour: compared with a second
// window that gets the drag.
TEST_F(SwatchKeyboardTest, PasteDropsAsADragWould) {
    // Shape5 and Shape13 refuse a paste. For them the comparison demands that the drop, too,
    // leaves the window as it was loaded.
    const char* targets[] = {"CFarbe5", "AnzeigeFarbe", "Shape3",  "Shape22",         "Shape23",
                             "Shape30", "Shape5",       "Shape13", "AnzeigeFarbePal1"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        // A new window for each target, or the pastes on earlier targets would still be in it and
        // the comparison with the freshly loaded second window would fail.
        form = std::make_unique<TForm1>(settingsFile);
        form->show();
        form->activateWindow();
        // Keys reach the swatch through the focus, which needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        TForm1 dragged(settingsFile);
        Paste(target, "#336699");
        // The colour is passed as an argument; CFarbe48 is not painted with it. It serves as the
        // source because it is none of the targets.
        dragged.DragDrop(dragged.findChild<QWidget*>(target),
                         dragged.findChild<QWidget*>("CFarbe48"), kSteelBlue);
        // Compares the whole window, so side effects such as moved bars or a new strip count as
        // well as the target's own colour.
        EXPECT_EQ(Snapshot(*form), Snapshot(dragged));
    }
    EXPECT_TRUE(messages.isEmpty());
}

struct PasteCase {
    const char* name;
    const char* target;
    const char* clipboard;
    // True means that the target becomes kSteelBlue, so each accepted clipboard text has to spell
    // that very colour.
    bool taken;
};

class KeyboardPasteTest : public SwatchKeyboardTest,
                          public testing::WithParamInterface<PasteCase> {};

TEST_P(KeyboardPasteTest, OnlyAColourOnASwatchThatTakesDrops) {
    const PasteCase& row = GetParam();
    const std::map<QString, QString> before = Snapshot(*form);
    Paste(row.target, QString::fromUtf8(row.clipboard));
    // Compares two truth values: an accepted text must give the colour and a refused one must not.
    EXPECT_EQ(shape(row.target)->brushColor() == kSteelBlue, row.taken);
    // A refused paste may change nothing anywhere. An accepted one may also move other displays,
    // so there the target alone is checked.
    if (!row.taken) {
        EXPECT_EQ(Snapshot(*form), before);
    }
    EXPECT_EQ(Focused(), row.target);
}

// The CSS rows name the same colour in other ways: "#369" doubles each digit to "#336699", and 51,
// 102, 153 are 0x33, 0x66, 0x99.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardPasteTest,
    testing::Values(PasteCase{"CodeOnPalette", "CFarbe5", "#336699", true},
                    PasteCase{"CodeOnCurrentColour", "AnzeigeFarbe", "#336699", true},
                    PasteCase{"WithoutHash", "Shape24", "336699", true},
                    PasteCase{"BlanksAround", "CFarbe1", "  #336699\n", true},
                    PasteCase{"MixResultRefuses", "Shape5", "#336699", false},
                    PasteCase{"GradientStepRefuses", "Shape13", "#336699", false},
                    PasteCase{"ContrastColourChangesNothing", "AnzeigeFarbePal2", "#336699", false},
                    PasteCase{"CSSShortCode", "CFarbe5", "#369", true},
                    PasteCase{"CSSRgbFromAStylesheet", "Shape3", " rgb(51 102 153); ", true},
                    PasteCase{"CSSUnfinished", "CFarbe5", "rgb(51 102", false},
                    PasteCase{"Words", "CFarbe5", "blau", false},
                    PasteCase{"TwoHashes", "CFarbe5", "##336699", false},
                    PasteCase{"HashInside", "CFarbe5", "336#699", false},
                    PasteCase{"NotHex", "CFarbe5", "#33669G", false},
                    PasteCase{"Empty", "CFarbe5", "", false}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST_F(SwatchKeyboardTest, PasteOnTheCurrentColourRunsTheCascade) {
    Paste("AnzeigeFarbe", "#336699");
    EXPECT_EQ(bar("ScrollBarRot")->value(), 0x33);
    EXPECT_EQ(bar("ScrollBarGruen")->value(), 0x66);
    EXPECT_EQ(bar("ScrollBarBlau")->value(), 0x99);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#336699");
    // The first contrast colour is the inverse, channel by channel: 0xFF - 0x33 = 0xCC, 0xFF -
    // 0x66 = 0x99, 0xFF - 0x99 = 0x66.
    EXPECT_EQ(text("FarbePal1"), "#CC9966");
}

TEST_F(SwatchKeyboardTest, CopyPutsTheHtmlCodeOnTheClipboard) {
    form->DragDrop(get("CFarbe7"), get("CFarbe1"), kSteelBlue);
    form->DragDrop(get("Shape25"), get("CFarbe1"), core::clSystemColor | 15);
    const std::pair<const char*, QString> swatches[] = {
        {"CFarbe7", "#336699"},
        {"Shape13", "#6F6F6F"},
        // A system colour is copied as the colour it shows.
        {"Shape25", QString::fromStdString(core::ColorToHTML(
                        core::ColorToRGB(core::clSystemColor | 15, form->systemColors())))},
    };
    for (const auto& [swatch, code] : swatches) {
        // Cleared for each swatch, so that a copy that does nothing cannot pass with the code left
        // by the one before.
        QGuiApplication::clipboard()->clear();
        FocusOn(swatch);
        Press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), code) << swatch;
    }
}

TEST_F(SwatchKeyboardTest, EnterMakesTheColourCurrent) {
    // Gradient step 7 of the strip from black to white.
    FocusOn("Shape13");
    Press(Qt::Key_Return);
    // Shape6 to Shape22 are 16 steps apart and Shape13 is the seventh: 255 * 7 / 16 is 111 without
    // its fraction, which is 0x6F.
    EXPECT_EQ(form->currentColor(), core::RGB(0x6F, 0x6F, 0x6F));
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#6F6F6F");
    EXPECT_EQ(Focused(), "Shape13");
    FocusOn("Shape23");
    // The Enter key of the number pad is a key code of its own in Qt, apart from Return, so both
    // are tried.
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#2252C1");
    // Space is no Enter on a swatch.
    FocusOn("CFarbe1");
    Press(Qt::Key_Space);
    // Still the code taken from Shape23, not the colour of CFarbe1.
    EXPECT_EQ(text("AnzeigeHTMLVoll"), "#2252C1");
}

TEST_F(SwatchKeyboardTest, ButtonPicturesArePressedWithEnterOrSpace) {
    // The brightened preview is taken as a click takes it.
    Type(edit("AnzeigeHTMLVoll"), "336699");
    // The preview is derived from the current colour and this bar, so the colour is typed first.
    bar("ScrollBarHell")->setValue(50);
    // Read before the key press, which sets the bar back to 0 and with it changes what the preview
    // is made from.
    const TColor preview = shape("AnzeigeHell")->brushColor();
    FocusOn("AnzeigeHell");
    Press(Qt::Key_Space);
    EXPECT_EQ(form->currentColor(), preview);
    EXPECT_EQ(bar("ScrollBarHell")->value(), 0);

    UrlRecorder browser;
    // The handler keeps the real browser closed and holds for the whole process. It is removed
    // below while the recorder still exists, so that no later test meets it.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    FocusOn("WebButton");
    Press(Qt::Key_Return);
    Press(Qt::Key_Space);
    Press(Qt::Key_A);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // One address each for Return and Space; the letter A must open nothing.
    EXPECT_EQ(browser.urls.size(), 2);
}

TEST_F(SwatchKeyboardTest, RingAroundTheFocusedSwatchLeavesItsColour) {
    form->DragDrop(get("CFarbe1"), get("CFarbe2"), kSteelBlue);
    FocusOn("CFarbe1");
    auto* ring = form->findChild<QFocusFrame*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    TShape* swatch = shape("CFarbe1");
    // The picture shows the window with its children, ring included. The points below are logical
    // pixels used as image pixels, which agree at a device pixel ratio of 1.
    const QImage picture = form->grab().toImage();
    const QPoint topLeft = swatch->mapTo(form.get(), QPoint(0, 0));
    const QPoint middle = swatch->mapTo(form.get(), swatch->rect().center());
    EXPECT_EQ(picture.pixelColor(middle), QColor(0x33, 0x66, 0x99));
    // The swatch's own frame, then the ring: white, black, outside the swatch.
    EXPECT_EQ(picture.pixelColor(topLeft + QPoint(1, 5)), QColor(0x33, 0x66, 0x99));
    // The ring is two pixels wide: x = -1 is the column next to the swatch, x = -2 the outer one.
    // Five pixels down keeps clear of the corner.
    EXPECT_EQ(picture.pixelColor(topLeft + QPoint(-1, 5)), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(topLeft + QPoint(-2, 5)), QColor(Qt::black));
    // It follows the focus to a control of any kind.
    FocusOn("AnzeigeHTMLVoll");
    EXPECT_TRUE(ring->isVisible());
    const QWidget* edit = get("AnzeigeHTMLVoll");
    // Two pixels are added on each side, so an edit of 100 by 20 would get a ring of 104 by 24.
    // The same frame object is expected to move, in the window's coordinates.
    EXPECT_EQ(ring->geometry(),
              QRect(edit->mapTo(form.get(), QPoint(0, 0)), edit->size()).adjusted(-2, -2, 2, 2));
}

TEST_F(SwatchKeyboardTest, AClickGivesASwatchNoFocus) {
    FocusOn("AnzeigeHTMLVoll");
    for (const char* swatch : {"CFarbe1", "AnzeigeFarbe", "Shape13", "WebButton"}) {
        // The focus is set once before the loop, so each click must leave it in the edit for the
        // next one to pass.
        QTest::mouseClick(get(swatch), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(Focused(), "AnzeigeHTMLVoll") << swatch;
    }
}

}  // namespace

#include "SwatchKeyboardTest.moc"
