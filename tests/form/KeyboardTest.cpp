// The keyboard on the swatches without a window: the groups and their Tab stops, where the
// arrow keys lead, what each key does, and the codes copied and pasted.
#include "form/Keyboard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Contrast.h"
#include "tests/form/FakeSurface.h"
#include "tests/palette/Support.h"

namespace {

using form::Key;
using form::KeyAction;
using form::KeyStep;
using form::MainWindowLayout;

TEST(SwatchKeysTest, GroupsHoldTheGroupedSwatchesEnteredAtTheirFirst) {
    const form::SwatchKeys keys(MainWindowLayout());
    std::set<std::string_view> grouped;
    for (const auto& [group, swatches] : keys.Groups()) {
        // Stops the test here, because front() on an empty group would be undefined.
        ASSERT_FALSE(swatches.empty());
        // Nothing has been focused yet, so the Tab stop must be the group's first swatch.
        EXPECT_EQ(keys.TabStop(group), swatches.front()->name);
        for (const form::ControlRow* swatch : swatches) {
            EXPECT_EQ(swatch->kind, form::Kind::Shape);
            // Groups() and GroupOf() must agree in both directions: a swatch listed in a group
            // names that same group.
            EXPECT_EQ(keys.GroupOf(swatch->name), group);
            // The set keeps views of the names, not copies; they refer to the rows of the layout.
            grouped.insert(swatch->name);
        }
    }
    // Without these samples the loop above would pass even if there were no groups at all.
    for (const char* name : {"AnzeigeFarbe", "AnzeigeHell", "AnzeigeFarbePal6", "Shape5", "Shape22",
                             "Shape23", "Shape36", "CFarbe1", "CFarbe48"})
        EXPECT_TRUE(grouped.contains(name)) << name;
    // Controls of no group: an edit, the web button, a frame, an unknown name.
    for (const char* name : {"AnzeigeHTMLVoll", "WebButton", "Shape1", "Nichts"})
        EXPECT_EQ(keys.GroupOf(name), "") << name;
}

TEST(SwatchKeysTest, TheSwatchLastFocusedIsItsGroupsTabStop) {
    // Not constant, unlike in the other tests, because Focused changes which swatch the group
    // remembers.
    form::SwatchKeys keys(MainWindowLayout());
    const std::string palette(keys.GroupOf("CFarbe1"));
    const std::string mixer(keys.GroupOf("Shape3"));
    // Two groups are focused one after the other, so that the second must not reset the stop of
    // the first.
    keys.Focused("CFarbe5");
    keys.Focused("Shape4");
    EXPECT_EQ(keys.TabStop(palette), "CFarbe5");
    EXPECT_EQ(keys.TabStop(mixer), "Shape4");
    // A control of no group changes no stop.
    keys.Focused("AnzeigeHTMLVoll");
    // The edit belongs to no group, so focusing it must leave the remembered swatch alone.
    EXPECT_EQ(keys.TabStop(palette), "CFarbe5");
    // Going back to the first swatch shows that the stop follows the latest focus, not the
    // furthest one reached.
    keys.Focused("CFarbe1");
    EXPECT_EQ(keys.TabStop(palette), "CFarbe1");
}

// One walk through a group. The steps build on each other: each key is pressed on the swatch that
// the step before reached, so inserting or removing a step changes what the later ones must
// expect.
struct Walk {
    const char* name;
    const char* start;
    // From CFarbe1, Right gives CFarbe3 and then CFarbe5, Down gives CFarbe6, and Down again stays
    // there. A key that leads nowhere is therefore written with the swatch it started from.
    std::vector<std::pair<Key, const char*>> steps;  // key, then the swatch focused
};

class SwatchWalkTest : public testing::TestWithParam<Walk> {};

TEST_P(SwatchWalkTest, ArrowsHomeAndEndMoveWithinTheGroup) {
    const form::SwatchKeys keys(MainWindowLayout());
    std::string at = GetParam().start;
    for (const auto& [key, expected] : GetParam().steps) {
        // Step only answers where the key leads; it moves no focus, which is why `keys` can be
        // constant and the test keeps the position in `at`.
        const KeyStep step = keys.Step(at, key);
        // At an edge the action is still Focus, with the same swatch as target. Any other action
        // ends the walk, since `focus` would then be no place to go on from.
        ASSERT_EQ(step.action, KeyAction::Focus) << at;
        EXPECT_EQ(step.focus, expected) << "from " << at << ", key " << static_cast<int>(key);
        // The walk goes on from the swatch really reached. On the second page, Left from CFarbe20
        // gives CFarbe14, the bottom of the first column, not CFarbe19 before it in number.
        at = step.focus;
    }
}

// Page 1 holds CFarbe1, 3, .. 11 in its top row and 2, 4, .. 12 in its bottom row; the other
// pages hold their first two in the first column, then five along each row.
INSTANTIATE_TEST_SUITE_P(
    Groups, SwatchWalkTest,
    testing::Values(Walk{"PaletteOne",
                         "CFarbe1",
                         {{Key::Right, "CFarbe3"},
                          {Key::Right, "CFarbe5"},
                          {Key::Down, "CFarbe6"},
                          {Key::Down, "CFarbe6"},
                          {Key::Left, "CFarbe4"},
                          {Key::Up, "CFarbe3"},
                          {Key::End, "CFarbe12"},
                          {Key::Right, "CFarbe12"},
                          {Key::Home, "CFarbe1"},
                          {Key::Left, "CFarbe1"},
                          {Key::Up, "CFarbe1"}}},
                    Walk{"PaletteTwo",
                         "CFarbe13",
                         {{Key::Right, "CFarbe15"},
                          {Key::Down, "CFarbe20"},
                          {Key::Left, "CFarbe14"},
                          {Key::Up, "CFarbe13"},
                          {Key::End, "CFarbe24"}}},
                    Walk{"Gradient",
                         "Shape6",
                         {{Key::Right, "Shape7"},
                          {Key::Right, "Shape8"},
                          {Key::Down, "Shape8"},
                          {Key::End, "Shape22"},
                          {Key::Left, "Shape21"}}},
                    Walk{"Mixer",
                         "Shape3",
                         {{Key::Down, "Shape3"}, {Key::Right, "Shape4"}, {Key::Right, "Shape5"}}},
                    Walk{"ContrastColours",
                         "AnzeigeFarbePal1",
                         {{Key::Down, "AnzeigeFarbePal4"},
                          {Key::Right, "AnzeigeFarbePal5"},
                          {Key::Up, "AnzeigeFarbePal2"}}},
                    Walk{"ScratchColumn",
                         "Shape24",
                         {{Key::Down, "Shape25"},
                          {Key::Right, "Shape25"},
                          {Key::End, "Shape36"},
                          {Key::Up, "Shape35"}}},
                    Walk{"CurrentColourAlone", "AnzeigeFarbe", {{Key::Right, "AnzeigeFarbe"}}}),
    [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

// One key pressed on one control, and the action expected for it.
struct ActionCase {
    const char* control;
    Key key;
    KeyAction action;
};

TEST(SwatchKeysTest, WhatEachKeyDoes) {
    const form::SwatchKeys keys(MainWindowLayout());
    // The rows cover three sorts of control: swatches that copy, paste and make current; buttons
    // that are pressed; and the rest, which must get None so that an edit keeps its own Home and
    // paste.
    const ActionCase cases[] = {
        {"CFarbe7", Key::Copy, KeyAction::Copy},
        {"CFarbe7", Key::Paste, KeyAction::Paste},
        {"CFarbe7", Key::Enter, KeyAction::MakeCurrent},
        {"Shape13", Key::Enter, KeyAction::MakeCurrent},
        // Space is no Enter on a swatch.
        {"CFarbe7", Key::Space, KeyAction::None},
        // The preview is a button: Enter and Space press it; it copies like any swatch.
        {"AnzeigeHell", Key::Enter, KeyAction::Press},
        {"AnzeigeHell", Key::Space, KeyAction::Press},
        {"AnzeigeHell", Key::Copy, KeyAction::Copy},
        {"WebButton", Key::Enter, KeyAction::Press},
        {"WebButton", Key::Space, KeyAction::Press},
        {"WebButton", Key::Copy, KeyAction::None},
        {"WebButton", Key::Right, KeyAction::None},
        // Other controls keep their keys.
        {"AnzeigeHTMLVoll", Key::Paste, KeyAction::None},
        {"AnzeigeHTMLVoll", Key::Home, KeyAction::None},
        {"ScrollBarRot", Key::Right, KeyAction::None},
        {"JvZoom1", Key::Enter, KeyAction::None},
    };
    for (const ActionCase& c : cases) {
        // Only the action is compared; the target swatch matters for Focus alone, which the walks
        // cover.
        EXPECT_EQ(keys.Step(c.control, c.key).action, c.action)
            << c.control << ", key " << static_cast<int>(c.key);
    }
}

TEST(PastedColorTest, OnlyAnHtmlCodeIsAColour) {
    // A code is six hex digits with at most one '#' directly before them, and blanks, tabs or line
    // ends around it. So "# 336699" fails for the blank inside and "#3366990" for a seventh digit.
    // The short form "#336" is refused here, though behaviour.PasteText takes "#639".
    const std::pair<const char*, std::optional<core::TColor>> cases[] = {
        {"#336699", core::RGB(0x33, 0x66, 0x99)},
        {"336699", core::RGB(0x33, 0x66, 0x99)},
        {"  #33669a\n", core::RGB(0x33, 0x66, 0x9A)},
        {"\t#ABCDEF ", core::RGB(0xAB, 0xCD, 0xEF)},
        {"#336", std::nullopt},
        {"blau", std::nullopt},
        {"##336699", std::nullopt},
        {"336#699", std::nullopt},
        {"#33669G", std::nullopt},
        {"#3366990", std::nullopt},
        {"# 336699", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    // The text is quoted in the message so that the rows made of blanks can be told apart.
    for (const auto& [text, colour] : cases)
        EXPECT_EQ(form::PastedColor(text), colour) << '"' << text << '"';
}

TEST(CopiedCodeTest, ASystemColourIsCopiedAsTheColourItShows) {
    const core::SystemColors& sys = core::DefaultSystemColors();
    EXPECT_EQ(form::CopiedCode(core::RGB(0x33, 0x66, 0x99), sys), "#336699");
    // A system colour is the flag combined with an index into the table, here 15, and holds no
    // channel values of its own.
    const core::TColor buttonFace = core::clSystemColor | 15;
    // It has to be looked up in the table before it is written as a code; writing the raw value
    // would not give the colour on screen.
    EXPECT_EQ(form::CopiedCode(buttonFace, sys),
              core::ColorToHTML(core::ColorToRGB(buttonFace, sys)));
}

// Runs the keyboard's free functions against a real behaviour on the fake surface, so their effect
// shows in the controls. The members depend on each other in this order: the behaviour uses the
// surface and a path in the directory.
class SwatchKeysBehaviourTest : public testing::Test {
protected:
    palette::test::TempDir dir;
    FakeSurface surface;
    form::Behaviour behaviour{surface, dir / "tintalo.ini"};
};

TEST_F(SwatchKeysBehaviourTest, PasteDropsAsADragWould) {
    const core::TColor steel = core::RGB(0x33, 0x66, 0x99);
    // The blank and the line end around the code are ignored, as a copied line may bring them
    // along.
    EXPECT_TRUE(form::PasteText(behaviour, "AnzeigeFarbe", " #336699\n"));
    EXPECT_EQ(surface.Position("ScrollBarRot"), 0x33);
    EXPECT_EQ(surface.Text("AnzeigeHTMLVoll"), "#336699");
    // The first contrast colour is the complement: 255 minus each channel turns 33 66 99 into CC
    // 99 66. It shows that the paste ran the full cascade.
    EXPECT_EQ(surface.Text("FarbePal1"), "#CC9966");
    EXPECT_TRUE(form::PasteText(behaviour, "CFarbe5", "336699"));
    // A palette swatch takes the code without the '#' too.
    EXPECT_EQ(surface.Color("CFarbe5"), steel);

    // Refused: no code, or a swatch that takes no drop.
    surface.Forget();
    // The log was emptied just before, so the check at the end sees only the refused pastes and
    // the one that changes nothing.
    EXPECT_FALSE(form::PasteText(behaviour, "CFarbe6", "blau"));
    // The code itself is valid; Shape5 and Shape13 refuse because they show results, the mix and a
    // gradient step.
    EXPECT_FALSE(form::PasteText(behaviour, "Shape5", "#336699"));
    EXPECT_FALSE(form::PasteText(behaviour, "Shape13", "#336699"));
    // A contrast colour takes it, as it takes a drop, and changes nothing.
    EXPECT_TRUE(form::PasteText(behaviour, "AnzeigeFarbePal2", "#000000"));
    // An empty log means that no text, colour or position was written, not even with its old
    // value, since the surface logs those as well.
    EXPECT_EQ(surface.Changes(), std::vector<std::string>{});
    // A refused paste is silent here; the caller learns of it from the returned false.
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(SwatchKeysBehaviourTest, EnterMakesTheSwatchsColourCurrent) {
    behaviour.CFarbenLaden();
    // Gradient step 7 of the strip from black to white.
    form::MakeCurrent(behaviour, "Shape13", surface.Color("Shape13"));
    // Step 7 of 16 from 0 to 255 is 111.6, shown as 111, which is 0x6F in all three channels.
    EXPECT_EQ(behaviour.currentColor(), core::RGB(0x6F, 0x6F, 0x6F));
    EXPECT_EQ(surface.Text("AnzeigeHTMLVoll"), "#6F6F6F");
    // The green bar follows as well, so the colour was really made current and not just written
    // into the edit.
    EXPECT_EQ(surface.Position("ScrollBarGruen"), 0x6F);
}

// The hint a control shows for the keyboard: the contrast colours and the probe measure their
// colour against the current one (a system colour as shown); the others have their row's.
TEST(HintOfTest, ContrastWhereMeasuredElseTheRowsHint) {
    const core::SystemColors& sys = core::DefaultSystemColors();
    // The same system colour as in the copying test, used here to show that a hint measures the
    // colour on screen.
    const core::TColor face = core::clSystemColor | 15;
    // `colour` is the control's own colour and `current` the one it is measured against. The last
    // three rows pass white on black too, yet expect their row's hint, so the colours must not
    // matter there.
    const struct {
        const char* control;
        core::TColor colour;
        core::TColor current;
        std::string hint;
    } cases[] = {
        {"AnzeigeFarbePal1", core::clWhite, core::clBlack,
         "Kontrast zur aktuellen Farbe: 21:1\nNormaler Text: AAA erfüllt\nGroßer Text: AAA "
         "erfüllt"},
        {"Shape23", face, core::clBlack,
         core::ContrastHint(core::ColorToRGB(face, sys), core::clBlack)},
        {"ScrollBarRot", core::clWhite, core::clBlack, "Farbintensität Kanal Rot"},
        {"AnzeigeFarbe", core::clWhite, core::clBlack, "Aktuelle Farbe"},
        {"CFarbe1", core::clWhite, core::clBlack, ""},
    };
    // White on black is the largest contrast there is: (1 + 0.05) / (0 + 0.05) = 21, hence 21:1
    // and AAA for both text sizes.
    for (const auto& c : cases) {
        const form::ControlRow* row = form::FindRow(form::MainWindowLayout(), c.control);
        // Stops the test for a name missing from the layout, because the row is dereferenced next.
        ASSERT_NE(row, nullptr) << c.control;
        EXPECT_EQ(form::HintOf(*row, c.colour, c.current, sys), c.hint) << c.control;
    }
    // Makes sure the system colour is not shown as white, so that the Shape23 row tests another
    // contrast than the 21:1 of the first row.
    EXPECT_NE(core::ColorToRGB(face, sys), core::clWhite);
}

}  // namespace
