// The control table holds together: names, parents, places, values and drag roles.
#include "form/Layout.h"

#include "form/ControlTable.h"

#include "core/Color.h"
#include "core/CssColor.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

using form::ControlRow;
using form::Drag;
using form::Kind;
using form::MainWindowLayout;

// A name the table has is found when compiling.
static_assert(form::Control("CFarbe48") == "CFarbe48");

// The numbered names are the rows' names, in order, and each text numbered with them goes
// with its control.
TEST(FormLayoutTest, NumberedNamesBelongToTheirRows) {
    struct Series {
        std::span<const std::string_view> names;
        std::span<const std::string_view> spoken;  // empty: not checked
        std::string_view prefix;
        int first;
    };
    const Series series[] = {
        {form::kStripSwatches, form::kStripSteps, "Shape", 7},
        {form::kScratchSwatches, form::kScratchNames, "Shape", 24},
        {form::kContrastSwatches, form::kContrastNames, "AnzeigeFarbePal", 1},
        {form::kContrastEdits, form::kContrastEditNames, "FarbePal", 1},
        {form::kPalettePages, form::kPalettePageNames, "Pal", 1},
        {form::kPaletteSwatches, form::kPaletteSwatchNames, "CFarbe", 1},
        {form::kBevels, {}, "Bevel", 1},
        {form::kTitles, {}, "Image", 1},
    };
    for (const Series& s : series) {
        for (std::size_t i = 0; i < s.names.size(); ++i) {
            EXPECT_EQ(s.names[i], std::string(s.prefix) + std::to_string(s.first + int(i)));
            const ControlRow* row = form::FindRow(MainWindowLayout(), s.names[i]);
            ASSERT_NE(row, nullptr) << s.names[i];
            if (!s.spoken.empty()) {
                EXPECT_EQ(row->spoken, s.spoken[i]);
            }
        }
    }
    EXPECT_EQ(form::FindRow(MainWindowLayout(), "CFarbe17")->spoken, "Palette 2, Farbe 5");
}

TEST(FormLayoutTest, NamesAreUnique) {
    std::set<std::string_view> names;
    for (const ControlRow& row : MainWindowLayout()) {
        EXPECT_FALSE(row.name.empty());
        EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
    }
}

// A child's place is in its parent's client area: the window, a page of a Pages row, or, for a
// page, the Pages row's frame. The parent comes first, so it exists when the child is made.
TEST(FormLayoutTest, EveryParentComesFirstAndContainsItsChildren) {
    const std::span<const ControlRow> rows = MainWindowLayout();
    const form::Rect window = {0, 0, form::kClientWidth, form::kClientHeight};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlRow& row = rows[i];
        SCOPED_TRACE(row.name);
        if (row.parent.empty()) {
            EXPECT_NE(row.kind, Kind::Page);
            EXPECT_TRUE(window.contains(row.geometry));
            continue;
        }
        const ControlRow* parent = form::FindRow(rows, row.parent);
        ASSERT_NE(parent, nullptr) << "no parent " << row.parent;
        EXPECT_LT(parent - rows.data(), static_cast<std::ptrdiff_t>(i));
        if (row.kind == Kind::Page) {
            EXPECT_EQ(parent->kind, Kind::Pages);
            continue;
        }
        ASSERT_EQ(parent->kind, Kind::Page);
        const ControlRow* pages = form::FindRow(rows, parent->parent);
        ASSERT_NE(pages, nullptr);
        EXPECT_TRUE(form::Rect({0, 0, form::PageArea(*pages).width, form::PageArea(*pages).height})
                        .contains(row.geometry));
    }
}

TEST(FormLayoutTest, PagesLieInsideTheirOnePixelFrame) {
    const ControlRow* pages = form::FindRow(MainWindowLayout(), "Farbpaletten");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(form::PageArea(*pages), form::Rect({1, 1, 213, 59}));
    int count = 0;
    for (const ControlRow& row : MainWindowLayout())
        count += row.parent == "Farbpaletten" ? 1 : 0;
    EXPECT_EQ(count, 4);
}

// The keyboard's reading order goes area by area: every control but the frames and pages
// lies in one of the raised areas.
TEST(FormLayoutTest, EveryControlLiesInAnArea) {
    std::vector<form::Rect> areas;
    for (const ControlRow& row : MainWindowLayout()) {
        if (row.kind == Kind::RaisedFrame)
            areas.push_back(row.geometry);
    }
    EXPECT_EQ(areas.size(), 12u);
    for (const ControlRow& row : MainWindowLayout()) {
        if (!row.parent.empty() || row.kind == Kind::RaisedFrame)
            continue;
        int holding = 0;
        for (const form::Rect& area : areas)
            holding += area.contains(row.geometry.centre()) ? 1 : 0;
        EXPECT_EQ(holding, 1) << row.name;
    }
}

TEST(FormLayoutTest, ValuesLieInTheirRanges) {
    for (const ControlRow& row : MainWindowLayout()) {
        SCOPED_TRACE(row.name);
        if (row.kind == Kind::ScrollBar) {
            EXPECT_LT(row.minimum, row.maximum);
            EXPECT_GE(row.value, row.minimum);
            EXPECT_LE(row.value, row.maximum);
            EXPECT_GE(row.largeStep, 1);
        } else if (row.kind == Kind::ComboBox) {
            EXPECT_GE(row.value, 0);
            EXPECT_LT(row.value, static_cast<int>(form::Items(row).size()));
        }
        EXPECT_FALSE(form::AccessibleName(row).empty()) << "nothing for a screen reader";
    }
}

// A screen reader tells the controls it can reach by their names alone: no two share one,
// and the mixer's and the gradient's ends are named by their place.
TEST(FormLayoutTest, ControlsThatTakeTheFocusHaveDistinctNames) {
    std::map<std::string_view, std::string_view> byName;
    for (const ControlRow& row : MainWindowLayout()) {
        if (!form::TakesFocus(row))
            continue;
        const auto [it, added] = byName.emplace(form::AccessibleName(row), row.name);
        EXPECT_TRUE(added) << row.name << " is called as " << it->second << ": " << it->first;
    }
    const std::pair<std::string_view, std::string_view> places[] = {
        {"Shape3", "Mischer: erste Farbe"},
        {"Shape4", "Mischer: zweite Farbe"},
        {"Shape6", "Farbverlauf: Anfangsfarbe"},
        {"Shape22", "Farbverlauf: Endfarbe"},
    };
    for (const auto& [name, spoken] : places) {
        const ControlRow* row = form::FindRow(MainWindowLayout(), name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(form::AccessibleName(*row), spoken);
    }
}

TEST(FormLayoutTest, ComboBoxItemsAreTheTextSplitAtBars) {
    const ControlRow* box = form::FindRow(MainWindowLayout(), "ComboBox1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(form::Items(*box),
              (std::vector<std::string_view>{
                  "HTML-Farbwerte anzeigen", "RGB-Farbwerte anzeigen", "TColor-Farbwerte anzeigen",
                  "CSS-rgb()-Werte anzeigen", "CSS-hsl()-Werte anzeigen",
                  "CSS-hwb()-Werte anzeigen", "CSS-oklch()-Werte anzeigen"}));
    EXPECT_EQ(form::Items("a||b"), (std::vector<std::string_view>{"a", "", "b"}));
}

TEST(FormLayoutTest, DragRules) {
    struct Case {
        Drag drag;
        bool starts, takes, changes;
    };
    const Case cases[] = {
        {Drag::None, false, false, false},          {Drag::SourceAndTarget, true, true, true},
        {Drag::SourceShowsOnly, true, true, false}, {Drag::SourceOnly, true, false, false},
        {Drag::TargetOnly, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.drag));
        EXPECT_EQ(form::StartsDrags(c.drag), c.starts);
        EXPECT_EQ(form::TakesDrops(c.drag), c.takes);
        EXPECT_EQ(form::ChangesOnDrop(c.drag), c.changes);
    }
}

TEST(FormLayoutTest, DragRolesOfTheControls) {
    const std::pair<const char*, Drag> roles[] = {
        {"AnzeigeFarbe", Drag::SourceAndTarget},
        {"AnzeigeFarbePal1", Drag::SourceShowsOnly},
        {"AnzeigeFarbePal6", Drag::SourceShowsOnly},
        {"Shape3", Drag::SourceAndTarget},
        {"Shape5", Drag::SourceOnly},
        {"Shape7", Drag::SourceOnly},
        {"Shape21", Drag::SourceOnly},
        {"Shape22", Drag::SourceAndTarget},
        {"Shape23", Drag::TargetOnly},
        {"FarbeGradient", Drag::TargetOnly},
        {"CFarbe1", Drag::SourceAndTarget},
        {"CFarbe48", Drag::SourceAndTarget},
        {"Shape36", Drag::SourceAndTarget},
        {"AnzeigeHell", Drag::None},
        {"FeldRot", Drag::None},
        {"AnzeigeHTMLVoll", Drag::None},
    };
    for (const auto& [name, drag] : roles) {
        const ControlRow* row = form::FindRow(MainWindowLayout(), name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->drag, drag) << name;
    }
    // Every swatch that takes part in dragging is reachable by the keyboard, in a group.
    for (const ControlRow& row : MainWindowLayout()) {
        if (row.drag == Drag::None)
            continue;
        EXPECT_TRUE(row.kind == Kind::Shape || row.kind == Kind::ReadOnlyEdit) << row.name;
        if (row.kind == Kind::Shape) {
            EXPECT_FALSE(row.group.empty()) << row.name;
        }
    }
}

// The three notations of the current colour share one place; one shows at a time.
TEST(FormLayoutTest, OneNotationShowsAtStart) {
    const ControlRow* html = form::FindRow(MainWindowLayout(), "AnzeigeHTMLVoll");
    ASSERT_NE(html, nullptr);
    int shown = 0;
    for (const ControlRow& row : MainWindowLayout()) {
        if (row.geometry == html->geometry && row.parent.empty())
            shown += row.visible ? 1 : 0;
        else
            EXPECT_TRUE(row.visible) << row.name;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(html->visible);
}

// The notations start as the texts of the black current colour, so that no notation has to be
// written before the window shows.
TEST(FormLayoutTest, NotationsStartAsTheTextsOfBlack) {
    using core::css::Notation;
    const std::pair<std::string_view, std::string> expected[] = {
        {"AnzeigeHTMLVoll", core::ColorToHTML(core::clBlack)},
        {"AnzeigeRGBVoll", core::RGBNotation("0", "0", "0")},
        {"AnzeigeTColor", core::ColorToString(core::clBlack)},
        {"AnzeigeCSSRgb", core::css::Write(core::clBlack, Notation::kRgb)},
        {"AnzeigeCSSHsl", core::css::Write(core::clBlack, Notation::kHsl)},
        {"AnzeigeCSSHwb", core::css::Write(core::clBlack, Notation::kHwb)},
        {"AnzeigeCSSOklch", core::css::Write(core::clBlack, Notation::kOklch)},
    };
    for (const auto& [name, text] : expected) {
        const ControlRow* row = form::FindRow(MainWindowLayout(), name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->text, text) << name;
    }
}

// Tab goes area by area, line by line, left to right; a group of swatches is one stop, where
// its first swatch comes.
TEST(FormLayoutTest, ReadingOrderGoesAreaByAreaAndLineByLine) {
    std::vector<std::string_view> stops;
    std::set<std::string_view> groups;
    for (const ControlRow* row : form::ReadingOrder(MainWindowLayout(), form::TakesFocus)) {
        // Hidden controls are passed over; of the palette pages the first shows.
        const bool hidden = !row->visible || (!row->parent.empty() && row->parent != "Pal1");
        if (hidden || (!row->group.empty() && !groups.insert(row->group).second))
            continue;
        stops.push_back(row->name);
    }
    const std::vector<std::string_view> expected = {
        "AnzeigeFarbe",    "JvZoom1",         "AnzeigeFarbePal1",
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
    EXPECT_EQ(stops, expected);
}

TEST(FormLayoutTest, PageControlsLieInTheWindowAtTheirPageAndPages) {
    const ControlRow* swatch = form::FindRow(MainWindowLayout(), "CFarbe14");
    ASSERT_NE(swatch, nullptr);
    // Farbpaletten at (7, 359), its pages one pixel inside, the swatch at (1, 27) on its page.
    EXPECT_EQ(form::InWindow(MainWindowLayout(), *swatch), form::Rect({9, 387, 30, 21}));
    const ControlRow* button = form::FindRow(MainWindowLayout(), "Button1");
    EXPECT_EQ(form::InWindow(MainWindowLayout(), *button), button->geometry);
}

TEST(FormLayoutTest, SwatchesStartBlackWhiteOrTheirColour) {
    const std::pair<const char*, core::TColor> colours[] = {
        {"AnzeigeFarbe", core::clBlack}, {"AnzeigeFarbePal1", core::clWhite},
        {"Shape2", core::clWhite},       {"Shape23", 0xC15222},
        {"FeldBlau", 0xFF0000},          {"CFarbe12", core::clBlack},
    };
    for (const auto& [name, colour] : colours) {
        const ControlRow* row = form::FindRow(MainWindowLayout(), name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(form::InitialColor(*row), colour) << name;
    }
}

}  // namespace
