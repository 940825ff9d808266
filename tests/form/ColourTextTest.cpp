// Colours as text in the window: the CSS notations shown and copied, CSS colours pasted or
// typed into the HTML edit with the reason shown for a text that is none, colour texts pasted
// or dropped on swatches, and the swatches' context menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CssColor.h"
#include "form/Behaviour.h"
#include "tests/form/FakeSurface.h"
#include "tests/palette/Support.h"

namespace {

using core::TColor;
using form::Command;
using form::MenuItem;

// The control name under which the fake surface keeps the edit's text, selection and note, so the
// helpers and tests below all address the same entry.
constexpr std::string_view kHTML = "AnzeigeHTMLVoll";

// Each test starts with its own directory, surface and behaviour. A test plays the user on
// `surface`, runs the matching handler through Act, then reads the result from `surface` or from
// behaviour.currentColor(). The surface runs no handler by itself, so a change made there has no
// effect on the behaviour until the test calls the handler.
class ColourTextTest : public testing::Test {
protected:
    // Handlers go through Run instead of being called directly; the tests then look into
    // surface.errors for what was reported on the way.
    void Act(const std::function<void()>& handler) { behaviour.Run(handler); }
    // The user pastes `text` over the whole edit (the click selected it).
    void Paste(const std::string& text) {
        // The whole text arrives in one step and the old selection is gone, with a single
        // TextChanged for it. The tests expect such a text to be read at once, unlike one that
        // grows key by key in Type.
        surface.UserTypes(kHTML, text);
        Act([&] { behaviour.TextChanged(kHTML); });
    }
    // The user types `text` key by key after clearing the edit, then presses Enter when asked.
    void Type(const std::string& text, bool enter) {
        // Emptying the edit gets its own TextChanged, so that the next change is from nothing to
        // one character and not a replacement of the old text.
        surface.UserTypes(kHTML, "");
        Act([&] { behaviour.TextChanged(kHTML); });
        // "rgb(1 2)" makes eight changes, "r", "rg" and so on up to the whole text. The loop
        // starts at 1 because the empty text was already reported; an empty `text` runs no round.
        for (std::size_t n = 1; n <= text.size(); ++n) {
            surface.UserTypes(kHTML, text.substr(0, n));
            Act([&] { behaviour.TextChanged(kHTML); });
        }
        // Enter is optional so that a test can look at the state between the last key and Enter.
        if (enter)
            Act([&] { behaviour.AnzeigeHTMLVollEnter(); });
    }
    // SetNote erases the entry when the note is empty, so a missing entry means that no note is
    // shown and is returned as the empty string.
    std::string Note() const {
        const auto found = surface.notes.find(kHTML);
        return found == surface.notes.end() ? std::string() : found->second;
    }

    // The order of these three matters: the behaviour refers to the surface and gets a path inside
    // the directory, so both must be built before it and destroyed after it.
    palette::test::TempDir dir;
    FakeSurface surface;
    form::Behaviour behaviour{surface, dir / "tintalo.ini"};
};

TEST_F(ColourTextTest, TheCSSNotationsAreShownAndCopied) {
    // The three channels differ (51, 102, 204), so a display that swaps two of them fails.
    const TColor c = core::RGB(0x33, 0x66, 0xCC);
    Act([&] { behaviour.setColorFromOutside(c); });
    struct Case {
        int index;
        const char* shown;
        core::css::Notation notation;
    };
    // Each row ties an index of ComboBox1 to the one display it must show and the notation
    // expected there.
    const Case cases[] = {
        {3, "AnzeigeCSSRgb", core::css::Notation::kRgb},
        {4, "AnzeigeCSSHsl", core::css::Notation::kHsl},
        {5, "AnzeigeCSSHwb", core::css::Notation::kHwb},
        {6, "AnzeigeCSSOklch", core::css::Notation::kOklch},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown);
        // SetIndex only stores the index, so the change handler has to be run by hand before the
        // displays can follow.
        surface.SetIndex("ComboBox1", k.index);
        Act([&] { behaviour.ComboBox1Change(); });
        // Exactly one of the seven displays may be visible, so the hidden ones are checked as
        // well. The name is turned into a std::string because comparing two char pointers would
        // compare addresses.
        for (const char* other :
             {"AnzeigeHTMLVoll", "AnzeigeRGBVoll", "AnzeigeTColor", "AnzeigeCSSRgb",
              "AnzeigeCSSHsl", "AnzeigeCSSHwb", "AnzeigeCSSOklch"})
            EXPECT_EQ(surface.Visible(other), std::string(other) == k.shown) << other;
        // The expected text comes from the writer itself: what is tested is that the right
        // notation reaches the right field, not how the notation is spelled.
        const std::string written = core::css::Write(c, k.notation);
        EXPECT_EQ(surface.Text(k.shown), written);
        Act([&] { behaviour.ZwischenablageClick(); });
        EXPECT_EQ(surface.clipboard, written);
        // A swatch copies its colour in the notation shown, too.
        Act([&] { behaviour.DragDrop("Shape24", "AnzeigeFarbe", core::RGB(1, 2, 3)); });
        // The dropped colour differs from the current one, so the clipboard cannot pass with what
        // the copy before left in it. The next round expects `c` in the display again, so the drop
        // must not touch the current colour.
        Act([&] { behaviour.CopySwatch("Shape24"); });
        EXPECT_EQ(surface.clipboard, core::css::Write(core::RGB(1, 2, 3), k.notation));
    }
    // Another colour: the cascade rewrites the CSS displays.
    Act([&] { behaviour.setColorFromOutside(core::RGB(0, 0, 0xFF)); });
    // The last round left index 6 chosen, so this display is hidden now: hidden displays have to
    // follow the colour too.
    EXPECT_EQ(surface.Text("AnzeigeCSSRgb"),
              core::css::Write(core::RGB(0, 0, 0xFF), core::css::Notation::kRgb));
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(ColourTextTest, APastedCSSColourSetsTheColourAndTheFieldShowsItsHTMLCode) {
    // A default TColor in `colour` means that the expected value is taken from core::css::Read, as
    // for the display-p3 row, whose result depends on the conversion.
    struct Case {
        const char* pasted;
        TColor colour;
        const char* note;
    };
    const Case cases[] = {
        {"rgb(51 102 204)", core::RGB(0x33, 0x66, 0xCC), ""},
        {"rebeccapurple", core::RGB(0x66, 0x33, 0x99), ""},
        {"  hsl(0 100% 50%);  ", core::RGB(0xFF, 0, 0), ""},
        // As copied from a stylesheet: the HTML rules take it, blanks and ';' do not matter.
        {" #336699;", core::RGB(0x33, 0x66, 0x99), ""},
        {"#36c", core::RGB(0x33, 0x66, 0xCC), ""},
        {"rgb(51 102 204 / 50%)", core::RGB(0x33, 0x66, 0xCC), "Deckkraft wird nicht übernommen"},
        {"color(display-p3 0 1 0)", core::TColor(), "An sRGB angepasst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        // Starting from black makes each paste a real change; "#36c" and the rgb text with 50%
        // after it give the same colour and would otherwise not differ.
        Act([&] { behaviour.setColorFromOutside(core::clBlack); });
        Paste(c.pasted);
        const TColor expected =
            c.colour == core::TColor() ? core::css::Read(c.pasted).color : c.colour;
        EXPECT_EQ(behaviour.currentColor(), expected);
        EXPECT_EQ(surface.Text(kHTML), core::ColorToHTML(expected));
        // SetText drops the selection, so the field must be selected after its code is written;
        // the next paste then replaces the whole text.
        EXPECT_TRUE(surface.Selected(kHTML));
        EXPECT_EQ(Note(), c.note);
        // The blue bar stands for the rest of the cascade: for the first row it must be at 0xCC,
        // that is 204.
        EXPECT_EQ(surface.Position("ScrollBarBlau"), core::GetBValue(expected));
    }
    // The current colour pasted again as CSS: the field still shows its HTML code.
    Paste("rgb(0 0 0)");
    // Black is already current here, so no colour change would rewrite the field; the pasted word
    // must be replaced by the code all the same.
    Paste("black");
    EXPECT_EQ(surface.Text(kHTML), "#000000");
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(ColourTextTest, ATextThatIsNoColourStaysWithTheReasonUntilTheNextChange) {
    Act([&] { behaviour.setColorFromOutside(core::RGB(0x12, 0x34, 0x56)); });
    // Three kinds of failure: a bracket left open, an unknown word, and a CSS keyword that names
    // no fixed colour.
    for (const char* bad : {"rgb(51 102 204", "nichtsda", "currentColor"}) {
        SCOPED_TRACE(bad);
        Paste(bad);
        EXPECT_EQ(surface.Text(kHTML), bad);
        EXPECT_EQ(behaviour.currentColor(), core::RGB(0x12, 0x34, 0x56));
        EXPECT_EQ(Note(), core::css::Read(bad).reason);
        // If both the note and the reader's reason were empty, the comparison above would pass;
        // this line rules that out.
        EXPECT_FALSE(Note().empty());
    }
    // The next change takes the note away, whatever it is.
    surface.UserTypes(kHTML, "currentColo");
    // One character less than the text before, and still no colour: the note goes because the text
    // changed, not because it became valid.
    Act([&] { behaviour.TextChanged(kHTML); });
    EXPECT_EQ(Note(), "");
    Paste("nichtsda");
    // A colour set from elsewhere takes away the note and also overwrites the refused text.
    Act([&] { behaviour.setColorFromOutside(core::clWhite); });
    EXPECT_EQ(Note(), "");
    EXPECT_EQ(surface.Text(kHTML), "#FFFFFF");
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(ColourTextTest, TypedCSSIsReadAtEnterAndNoPartOfItIsSelected) {
    struct Case {
        const char* typed;
        TColor colour;
    };
    for (const Case c : {Case{"rgb(51 102 204)", core::RGB(0x33, 0x66, 0xCC)},
                         Case{"rebeccapurple", core::RGB(0x66, 0x33, 0x99)}}) {
        SCOPED_TRACE(c.typed);
        Act([&] { behaviour.setColorFromOutside(core::clBlack); });
        // The last key completes a valid colour, yet nothing may be taken over before Enter.
        Type(c.typed, false);
        // Before Enter: the text as typed, nothing selected, no note while typing.
        EXPECT_EQ(surface.Text(kHTML), c.typed);
        // A selection here would let the next key overwrite what was typed so far.
        EXPECT_FALSE(surface.Selected(kHTML));
        EXPECT_EQ(behaviour.currentColor(), core::clBlack);
        EXPECT_EQ(Note(), "");
        Act([&] { behaviour.AnzeigeHTMLVollEnter(); });
        EXPECT_EQ(behaviour.currentColor(), c.colour);
        EXPECT_EQ(surface.Text(kHTML), core::ColorToHTML(c.colour));
        EXPECT_TRUE(surface.Selected(kHTML));
    }
    // Enter on a typed text that is no colour: the reason.
    Type("rgb(1 2)", true);
    // Two channels are too few for rgb(), so the text stays for the user to correct.
    EXPECT_EQ(surface.Text(kHTML), "rgb(1 2)");
    EXPECT_FALSE(Note().empty());
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(ColourTextTest, ColourTextsLandOnSwatchesAsDroppedSwatchesWould) {
    // The accepted texts are all this colour, 102 51 153. For hsl(270 50% 40%) the largest channel
    // is 60% (153), the smallest 20% (51) and red lies halfway at 40% (102); "#639" doubles each
    // digit.
    const TColor purple = core::RGB(0x66, 0x33, 0x99);
    struct Case {
        const char* target;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"Shape3", "rebeccapurple", true},   {"AnzeigeFarbe", "rgb(102 51 153)", true},
        {"Shape22", " #663399; ", true},     {"CFarbe7", "hsl(270 50% 40%)", true},
        {"Shape24", "#639", true},           {"Shape23", "rebeccapurple", true},
        {"Shape5", "rebeccapurple", false},  {"Shape13", "rebeccapurple", false},
        {"CFarbe8", "kein Farbwert", false}, {"FeldRot", "rebeccapurple", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.text);
        // The question asked before a drop and the paste itself must give the same answer for each
        // row.
        EXPECT_EQ(behaviour.TakesText(c.target, c.text), c.taken);
        bool taken = false;
        Act([&] { taken = behaviour.PasteText(c.target, c.text); });
        EXPECT_EQ(taken, c.taken);
        if (c.taken) {
            // Read only for accepted rows, because the surface throws for a control that has no
            // colour. ColorToRGB turns a system colour into the one shown before comparing.
            EXPECT_EQ(core::ColorToRGB(surface.Color(c.target), surface.Sys()), purple);
        }
    }
    // What a drop of a swatch does follows: the mixer mixed, the gradient and the current
    // colour's displays followed, the probe's code written.
    EXPECT_EQ(surface.Color("Shape5"), core::MixColors(surface.Color("Shape4"), purple,
                                                       surface.Position("AuswahlMischung")));
    // Shape22 took the purple as the far end of the gradient, and index 14 is the step next to it.
    EXPECT_EQ(surface.Color("Shape21"), core::Gradient(surface.Color("Shape6"), purple)[14]);
    EXPECT_EQ(surface.Text("AnzeigeHTMLVoll"), "#663399");
    EXPECT_EQ(surface.Text("FarbeGradient"), "#663399");
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(ColourTextTest, EverySwatchHasAMenuToCopyAndTheDropTargetsToPaste) {
    const MenuItem copy{"Farbwert kopieren", Command::CopyColor};
    const MenuItem paste{"Farbe einfügen", Command::PasteColor};
    const std::vector<MenuItem> palette = {
        {"Palette importieren…", Command::ImportPalette},
        {"Palette exportieren…", Command::ExportPalette},
        {"Alle Paletten exportieren…", Command::ExportAllPalettes}};
    // The empty item is an element of its own between the swatch's two commands and the three
    // palette commands, so the expected list has six entries in this order.
    std::vector<MenuItem> swatchOfPage = {copy, paste, {}};
    swatchOfPage.insert(swatchOfPage.end(), palette.begin(), palette.end());
    struct Case {
        const char* control;
        std::vector<MenuItem> items;
    };
    // AnzeigeFarbePal2 offers only copying although form::PasteText accepts a text for it. An
    // empty list means no menu of ours, as for the scroll bar and the edit.
    const Case cases[] = {
        {"AnzeigeFarbe", {copy, paste}},
        {"Shape3", {copy, paste}},
        {"Shape5", {copy}},
        {"Shape13", {copy}},
        {"Shape23", {copy, paste}},
        {"AnzeigeFarbePal2", {copy}},
        {"Shape30", {copy, paste}},
        {"CFarbe1", swatchOfPage},
        {"CFarbe48", swatchOfPage},
        {"Farbpaletten", palette},
        {"PalAuswahl", palette},
        {"Pal3", palette},
        {"ScrollBarRot", {}},
        {"AnzeigeHTMLVoll", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(behaviour.ContextMenu(c.control), c.items) << c.control;

    // The menu's paste takes the clipboard's text; one that is no colour says why.
    surface.clipboard = "rgb(255 0 0)";
    Act([&] { behaviour.MenuChosen("Shape4", Command::PasteColor); });
    EXPECT_EQ(surface.Color("Shape4"), core::RGB(0xFF, 0, 0));
    // The German word is no CSS colour name, so the paste must fail and leave the red from before.
    surface.clipboard = "rot";
    Act([&] { behaviour.MenuChosen("Shape4", Command::PasteColor); });
    EXPECT_EQ(surface.Color("Shape4"), core::RGB(0xFF, 0, 0));
    // An assertion that stops the test, because the next line reads errors[0].
    ASSERT_EQ(surface.errors.size(), 1u);
    EXPECT_TRUE(surface.errors[0].starts_with("Die Zwischenablage enthält keinen Farbwert"))
        << surface.errors[0];
    // The clipboard still holds the refused word, so the code can only come from this copy.
    Act([&] { behaviour.MenuChosen("Shape4", Command::CopyColor); });
    EXPECT_EQ(surface.clipboard, "#FF0000");
}

}  // namespace
