// The window's behaviour on a surface without a window: the cascade and its order, the
// channel edits, the HTML edit, the drop rules, mixer and gradient, the clipboard buttons,
// the palettes and how failures stop handlers.
#include "form/Behaviour.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/WebSite.h"
#include "tests/form/FakeSurface.h"
#include "tests/palette/Support.h"

namespace {

using core::TColor;
using Changes = std::vector<std::string>;

constexpr const char* kNoInteger = "'' ist kein gültiger Integerwert";

class BehaviourTest : public testing::Test {
protected:
    // A handler run as a user action: failures go to the error box.
    void Act(const std::function<void()>& handler) { behaviour.Run(handler); }
    // The user drags a scroll bar to `position`.
    void Drag(std::string_view bar, int position) {
        surface.UserSets(bar, position);
        Act([&] { behaviour.PositionChanged(bar); });
    }
    // The user types `text` into an edit, key by key.
    void Type(std::string_view edit, const std::string& text) {
        for (std::size_t n = 0; n <= text.size(); ++n) {
            if (n == 0 && !surface.Text(edit).empty()) {
                surface.UserTypes(edit, "");
            } else if (n == 0) {
                continue;
            } else {
                surface.UserTypes(edit, text.substr(0, n));
            }
            Act([&] { behaviour.TextChanged(edit); });
        }
    }
    // The user types `text` into a channel edit and leaves it.
    void Enter(std::string_view edit, const std::string& text) {
        surface.UserTypes(edit, text);
        Act([&] { behaviour.RGBWertumwandlung(); });
    }
    // Every display of the current colour agrees with `c`.
    void ExpectDisplays(TColor c) {
        const int r = core::GetRValue(c), g = core::GetGValue(c), b = core::GetBValue(c);
        EXPECT_EQ(surface.Position("ScrollBarRot"), r);
        EXPECT_EQ(surface.Position("ScrollBarGruen"), g);
        EXPECT_EQ(surface.Position("ScrollBarBlau"), b);
        EXPECT_EQ(surface.Text("AnzeigeRGBRot"), std::to_string(r));
        EXPECT_EQ(surface.Text("AnzeigeRGBGruen"), std::to_string(g));
        EXPECT_EQ(surface.Text("AnzeigeRGBBlau"), std::to_string(b));
        EXPECT_EQ(surface.Text("AnzeigeHTMLVoll"), core::ColorToHTML(c));
        EXPECT_EQ(surface.Text("AnzeigeRGBVoll"),
                  core::RGBNotation(std::to_string(r), std::to_string(g), std::to_string(b)));
        EXPECT_EQ(surface.Text("AnzeigeTColor"), core::ColorToString(c));
        EXPECT_EQ(surface.Color("AnzeigeFarbe"), c);
        EXPECT_EQ(surface.noneColor, c);
        EXPECT_EQ(surface.Text("FarbePal1"),
                  core::ColorToHTML(core::KomplimentaerFarben(c, surface.Sys())[0]));
    }
    int Cascades() const {
        const Changes all = surface.Changes();
        return static_cast<int>(std::count(all.begin(), all.end(), "colour AnzeigeFarbe"));
    }

    palette::test::TempDir dir;
    FakeSurface surface;
    form::Behaviour behaviour{surface, dir / "tintalo.ini"};
};

TEST_F(BehaviourTest, TheCascadeWritesTheDisplaysInItsOrder) {
    Drag("ScrollBarGruen", 0x12);
    // What changed, without the values.
    Changes order;
    for (const std::string& change : surface.Changes()) {
        const std::string what = change.substr(0, change.find(' ', change.find(' ') + 1));
        // The HTML edit's handler sets the bars where they are.
        if (what.starts_with("position"))
            continue;
        if (order.empty() || order.back() != what)
            order.push_back(what);
    }
    const Changes contrast = {
        "colour AnzeigeFarbePal1", "colour AnzeigeFarbePal2", "colour AnzeigeFarbePal3",
        "colour AnzeigeFarbePal4", "colour AnzeigeFarbePal5", "colour AnzeigeFarbePal6",
        "text FarbePal1",          "text FarbePal2",          "text FarbePal3",
        "text FarbePal4",          "text FarbePal5",          "text FarbePal6"};
    Changes expected = {"text AnzeigeRGBGruen", "text AnzeigeHTMLVoll", "text AnzeigeRGBVoll",
                        "colour AnzeigeFarbe",  "colour AnzeigeHell",   "none colour",
                        "text AnzeigeTColor",   "text AnzeigeCSSRgb",   "text AnzeigeCSSHsl",
                        "text AnzeigeCSSHwb",   "text AnzeigeCSSOklch"};
    expected.insert(expected.end(), contrast.begin(), contrast.end());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(surface.Text("AnzeigeHTMLVoll"), "#001200");
    ExpectDisplays(core::RGB(0, 0x12, 0));
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(BehaviourTest, OnlyARealChangeOfPositionRunsTheCascade) {
    struct Case {
        TColor from;
        TColor to;
        int cascades;
    };
    const Case cases[] = {
        {core::RGB(1, 2, 3), core::RGB(1, 2, 3), 0},
        {core::RGB(1, 2, 3), core::RGB(1, 9, 3), 1},
        {core::RGB(1, 2, 3), core::RGB(4, 5, 6), 3},
    };
    for (const Case& c : cases) {
        Act([&] { behaviour.setColorFromOutside(c.from); });
        surface.Forget();
        Act([&] { behaviour.setColorFromOutside(c.to); });
        EXPECT_EQ(Cascades(), c.cascades);
        ExpectDisplays(c.to);
    }
    // A position beyond the range is clamped; clamped to where the bar is, it changes nothing.
    Act([&] { behaviour.ChangePosition("ScrollBarRot", 300); });
    EXPECT_EQ(surface.Position("ScrollBarRot"), 255);
    surface.Forget();
    Act([&] { behaviour.ChangePosition("ScrollBarRot", 400); });
    EXPECT_EQ(Cascades(), 0);
}

TEST_F(BehaviourTest, ATypedHTMLCodeSetsTheColourAndIsSelectedWhenComplete) {
    struct Case {
        const char* typed;
        TColor colour;
        bool selected;
    };
    const TColor orange = core::RGB(0xFF, 0x88, 0x00);
    const Case cases[] = {
        {"ff8800", orange, true},
        {"#ff8800", orange, true},
        {"#ff88", core::clBlack, false},
        {"#FF880", core::clBlack, false},
        {"ff88zz", core::clBlack, false},
        {"#abcd", core::clBlack, false},
        // Six characters of a CSS colour being typed are not selected: the next key adds to them.
        {"rgb(51", core::clBlack, false},
        {"#ff8800;", orange, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Act([&] { behaviour.setColorFromOutside(core::clBlack); });
        Type("AnzeigeHTMLVoll", c.typed);
        EXPECT_EQ(behaviour.currentColor(), c.colour);
        EXPECT_EQ(surface.Selected("AnzeigeHTMLVoll"), c.selected);
        if (c.colour != core::clBlack) {
            // The channels, the RGB and TColor texts follow; the code is rewritten as the
            // cascade writes it.
            ExpectDisplays(c.colour);
        } else {
            EXPECT_EQ(surface.Text("AnzeigeHTMLVoll"), c.typed);
        }
    }
}

// A reader that swaps green and blue: a code no longer reads back as the colour written.
TColor SwappedReader(std::string_view text, TColor fallback) {
    const TColor c = core::HTMLToColor(text, fallback);
    return core::RGB(core::GetRValue(c), core::GetBValue(c), core::GetGValue(c));
}

TEST_F(BehaviourTest, ACodeThatDoesNotReadBackShowsAConsistentWindow) {
    form::Behaviour swapping{surface, dir / "tintalo.ini", SwappedReader};
    // Typed: the bars take what the reader made of it, and every display follows the bars.
    surface.UserTypes("AnzeigeHTMLVoll", "#102030");
    swapping.Run([&] { swapping.TextChanged("AnzeigeHTMLVoll"); });
    ExpectDisplays(core::RGB(0x10, 0x30, 0x20));
    // A moved bar writes the code, which is read once more, and the window settles.
    surface.UserSets("ScrollBarRot", 0x40);
    swapping.Run([&] { swapping.PositionChanged("ScrollBarRot"); });
    ExpectDisplays(core::RGB(0x40, 0x20, 0x30));
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(BehaviourTest, LeavingAChannelEditMendsWhatWasTyped) {
    struct Case {
        const char* typed;
        TColor before;
        TColor after;
    };
    const Case cases[] = {
        {"300", core::clBlack, core::RGB(255, 0, 0)},
        {"300", core::RGB(255, 0, 0), core::RGB(255, 0, 0)},  // the bar is there already
        {"007", core::RGB(7, 0, 0), core::RGB(7, 0, 0)},
        {"42", core::clBlack, core::RGB(42, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Act([&] { behaviour.setColorFromOutside(c.before); });
        // A cascade before the edit is left takes the low eight bits of the typed number.
        surface.UserTypes("AnzeigeRGBRot", c.typed);
        Drag("ScrollBarBlau", 1);
        Drag("ScrollBarBlau", 0);
        Enter("AnzeigeRGBRot", c.typed);
        ExpectDisplays(c.after);
        EXPECT_TRUE(surface.errors.empty());
    }
}

// A channel text that is no number stops the handler at the conversion and every handler
// that called it; the user sees one box per action, and a later complete cascade mends the
// displays.
TEST_F(BehaviourTest, AChannelTextThatIsNoNumberStopsTheHandlersThatReadIt) {
    Act([&] { behaviour.setColorFromOutside(core::RGB(10, 20, 30)); });
    surface.UserTypes("AnzeigeRGBRot", "");

    // The green bar's cascade writes its own edit, then stops at the red one.
    Drag("ScrollBarGruen", 21);
    EXPECT_EQ(surface.errors, Changes{kNoInteger});
    EXPECT_EQ(surface.Text("AnzeigeRGBGruen"), "21");
    EXPECT_EQ(surface.Text("AnzeigeHTMLVoll"), "#0A141E");

    // A dropped colour stops in its red channel's cascade: green and blue are not set.
    surface.errors.clear();
    surface.UserTypes("AnzeigeRGBGruen", "");
    Act([&] { behaviour.DragDrop("AnzeigeFarbe", "CFarbe1", core::RGB(1, 2, 3)); });
    EXPECT_EQ(surface.errors, Changes{kNoInteger});
    EXPECT_EQ(surface.Position("ScrollBarRot"), 1);
    EXPECT_EQ(surface.Position("ScrollBarGruen"), 21);
    EXPECT_EQ(surface.Position("ScrollBarBlau"), 30);

    // The brightness preview reads the channel edits too.
    surface.errors.clear();
    Drag("ScrollBarHell", 50);
    EXPECT_EQ(surface.errors, Changes{kNoInteger});

    // Leaving the empty edit: the failure shows once. Once it holds the bar's number again,
    // leaving it mends the displays that lag, though no bar moves.
    surface.errors.clear();
    Enter("AnzeigeRGBGruen", "");
    EXPECT_EQ(surface.errors, Changes{kNoInteger});
    EXPECT_EQ(surface.Text("AnzeigeHTMLVoll"), "#0A141E");
    surface.errors.clear();
    surface.Forget();
    Enter("AnzeigeRGBGruen", "21");
    EXPECT_TRUE(surface.errors.empty());
    EXPECT_EQ(Cascades(), 1);
    ExpectDisplays(core::RGB(1, 21, 30));
}

// Two edits without a number: every channel that holds one is taken, the first failure shows.
TEST_F(BehaviourTest, LeavingTakesTheChannelsThatHoldANumber) {
    surface.UserTypes("AnzeigeRGBRot", "");
    surface.UserTypes("AnzeigeRGBGruen", "77");
    surface.UserTypes("AnzeigeRGBBlau", "");
    Act([&] { behaviour.RGBWertumwandlung(); });
    EXPECT_EQ(surface.errors, Changes{kNoInteger});
    EXPECT_EQ(surface.Position("ScrollBarGruen"), 77);
}

TEST_F(BehaviourTest, DragOverAcceptsSwatchesOnDropTargets) {
    struct Case {
        const char* target;
        const char* source;
        bool accepted;
    };
    const Case cases[] = {
        {"AnzeigeFarbe", "CFarbe1", true}, {"CFarbe48", "Shape7", true},
        {"FarbeGradient", "Shape5", true}, {"AnzeigeFarbePal1", "Shape24", true},
        {"Shape23", "AnzeigeFarbe", true}, {"Shape5", "CFarbe1", false},
        {"Shape7", "CFarbe1", false},      {"AnzeigeFarbe", "FarbeGradient", false},
        {"AnzeigeFarbe", "", false},       {"ScrollBarRot", "CFarbe1", false},
        {"AnzeigeFarbe", "Fremd", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(behaviour.DragOver(c.target, c.source), c.accepted)
            << c.source << " on " << c.target;
    }
}

TEST_F(BehaviourTest, DropsFollowTheRulesOfTheirTarget) {
    const TColor steel = core::RGB(0x46, 0x82, 0xB4);
    const std::string code = "#4682B4";

    behaviour.DragDrop("AnzeigeFarbe", "CFarbe1", steel);
    ExpectDisplays(steel);

    behaviour.DragDrop("Shape23", "CFarbe1", steel);
    EXPECT_EQ(surface.Color("Shape23"), steel);
    EXPECT_EQ(surface.Text("FarbeGradient"), code);

    behaviour.DragDrop("FarbeGradient", "CFarbe1", core::clWhite);
    EXPECT_EQ(surface.Text("FarbeGradient"), "#FFFFFF");
    EXPECT_EQ(surface.Color("Shape23"), core::clWhite);

    // The contrast swatches take drops that change nothing; a source that is no swatch
    // drops nothing.
    const TColor contrast = surface.Color("AnzeigeFarbePal1");
    behaviour.DragDrop("AnzeigeFarbePal1", "CFarbe1", core::clWhite);
    EXPECT_EQ(surface.Color("AnzeigeFarbePal1"), contrast);
    behaviour.DragDrop("CFarbe2", "FarbeGradient", core::clWhite);
    behaviour.DragDrop("CFarbe2", "", core::clWhite);
    EXPECT_EQ(surface.Color("CFarbe2"), core::clBlack);

    // A system colour lands as the reference on a swatch, as the colour it shows on the
    // current colour and in codes.
    const TColor buttonFace = core::clSystemColor | 15;
    const TColor shown = core::ColorToRGB(buttonFace, surface.Sys());
    behaviour.DragDrop("Shape30", "CFarbe1", buttonFace);
    EXPECT_EQ(surface.Color("Shape30"), buttonFace);
    behaviour.DragDrop("AnzeigeFarbe", "Shape30", buttonFace);
    ExpectDisplays(shown);
    behaviour.DragDrop("Shape23", "Shape30", buttonFace);
    EXPECT_EQ(surface.Text("FarbeGradient"), core::ColorToHTML(shown));

    // A paste lands as a drop, where drops are taken.
    EXPECT_TRUE(behaviour.PasteColor("CFarbe3", steel));
    EXPECT_EQ(surface.Color("CFarbe3"), steel);
    EXPECT_FALSE(behaviour.PasteColor("Shape5", steel));
    EXPECT_FALSE(behaviour.PasteColor("Shape7", steel));
    EXPECT_TRUE(behaviour.PasteColor("AnzeigeFarbePal2", steel));
    EXPECT_NE(surface.Color("AnzeigeFarbePal2"), steel);
}

TEST_F(BehaviourTest, TheMixerAndTheGradientFollowTheirEnds) {
    Act([&] { behaviour.CFarbenLaden(); });
    // At start: the strip from black to white, brightening step by step; the mix mid grey.
    int last = -1;
    for (int k = 7; k <= 21; ++k) {
        const TColor step = surface.Color("Shape" + std::to_string(k));
        EXPECT_EQ(core::GetRValue(step), core::GetGValue(step));
        EXPECT_GT(core::GetRValue(step), last) << "Shape" << k;
        last = core::GetRValue(step);
    }
    EXPECT_LT(core::GetRValue(surface.Color("Shape7")), 0x20);
    EXPECT_GT(core::GetRValue(surface.Color("Shape21")), 0xE0);
    EXPECT_NEAR(core::GetRValue(surface.Color("Shape5")), 0x80, 2);

    // The ends carry dropped colours into the strip; the mixer's bar weighs its two colours.
    const TColor red = core::RGB(255, 0, 0);
    behaviour.DragDrop("Shape22", "CFarbe1", red);
    EXPECT_EQ(core::GetGValue(surface.Color("Shape21")), 0);
    EXPECT_GT(core::GetRValue(surface.Color("Shape21")), 0xE0);
    behaviour.DragDrop("Shape4", "CFarbe1", red);
    Drag("AuswahlMischung", 255);
    EXPECT_GT(core::GetRValue(surface.Color("Shape5")), 0xF0);
    Drag("AuswahlMischung", 0);
    EXPECT_LT(core::GetRValue(surface.Color("Shape5")), 0x10);
    behaviour.DragDrop("Shape3", "CFarbe1", core::clWhite);
    EXPECT_GT(core::GetGValue(surface.Color("Shape5")), 0xF0);
}

// A drop on an end of the mixer or of the strip shows its result at once, with no other
// event to come.
TEST_F(BehaviourTest, ADropOnAnEndRecomputesAtOnce) {
    Act([&] { behaviour.CFarbenLaden(); });
    Drag("AuswahlMischung", 64);
    const auto mix = [&] {
        return core::MixColors(surface.Color("Shape4"), surface.Color("Shape3"), 64);
    };
    const auto strip = [&] {
        return core::Gradient(surface.Color("Shape6"), surface.Color("Shape22"));
    };
    const struct {
        const char* end;
        TColor colour;
    } drops[] = {
        {"Shape4", core::RGB(255, 0, 0)},
        {"Shape3", core::RGB(0, 0, 255)},
        {"Shape6", core::RGB(0, 255, 0)},
        {"Shape22", core::RGB(255, 255, 0)},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.end);
        const TColor mixed = surface.Color("Shape5");
        const TColor middle = surface.Color("Shape14");
        behaviour.DragDrop(d.end, "CFarbe1", d.colour);
        EXPECT_EQ(surface.Color(d.end), d.colour);
        EXPECT_EQ(surface.Color("Shape5"), mix());
        EXPECT_EQ(surface.Color("Shape14"), strip()[7]);
        const bool mixerEnd =
            std::string_view(d.end) == "Shape3" || std::string_view(d.end) == "Shape4";
        EXPECT_EQ(surface.Color("Shape5") != mixed, mixerEnd);
        EXPECT_EQ(surface.Color("Shape14") != middle, !mixerEnd);
    }
}

TEST_F(BehaviourTest, TheNotationListChoosesWhatIsShownAndCopied) {
    Act([&] { behaviour.setColorFromOutside(core::RGB(0xFF, 0x88, 0x00)); });
    struct Case {
        int index;
        const char* shown;
        const char* copied;
    };
    const Case cases[] = {
        {0, "AnzeigeHTMLVoll", "#FF8800"},
        {1, "AnzeigeRGBVoll", "RGB(255,136,0)"},
        {2, "AnzeigeTColor", "$000088FF"},
    };
    for (const Case& c : cases) {
        surface.SetIndex("ComboBox1", c.index);
        Act([&] { behaviour.ComboBox1Change(); });
        for (const char* notation : {"AnzeigeHTMLVoll", "AnzeigeRGBVoll", "AnzeigeTColor"})
            EXPECT_EQ(surface.Visible(notation), std::string(notation) == c.shown) << notation;
        Act([&] { behaviour.ZwischenablageClick(); });
        EXPECT_EQ(surface.clipboard, c.copied);
    }
    // Copy and close: the text is on the clipboard before the window closes.
    surface.Forget();
    Act([&] { behaviour.ZwischenablageEndeClick(); });
    EXPECT_EQ(surface.Changes(), (Changes{"clipboard $000088FF", "close"}));
}

TEST_F(BehaviourTest, TheDialogTheColourListAndTheBrightnessPreview) {
    const TColor olive = core::RGB(0x80, 0x80, 0x00);
    Act([&] { behaviour.setColorFromOutside(olive); });

    // A cancelled dialog changes nothing; a confirmed one makes its colour current.
    surface.Forget();
    Act([&] { behaviour.OeffnenWindowsDialogClick(); });
    EXPECT_EQ(surface.dialogPreset, olive);
    EXPECT_EQ(Cascades(), 0);
    surface.dialogAnswer = core::RGB(1, 2, 3);
    Act([&] { behaviour.OeffnenWindowsDialogClick(); });
    ExpectDisplays(core::RGB(1, 2, 3));

    // "Ohne" gives white; a system colour its value here.
    Act([&] { behaviour.ColorBox1Change(); });
    ExpectDisplays(core::clWhite);
    surface.selectedColor = core::clSystemColor | 8;
    Act([&] { behaviour.ColorBox1Change(); });
    ExpectDisplays(core::ColorToRGB(surface.selectedColor, surface.Sys()));
    Act([&] { behaviour.ColorBox1DropDown(); });
    EXPECT_EQ(surface.droppedWidth, 200);

    // The preview brightens; a channel change shows the plain colour while the bar stays.
    Act([&] { behaviour.setColorFromOutside(olive); });
    Drag("ScrollBarHell", 50);
    const TColor lighter = surface.Color("AnzeigeHell");
    EXPECT_EQ(lighter, core::AdjustBrightness(olive, 50, surface.Sys()));
    EXPECT_NE(lighter, olive);
    Drag("ScrollBarRot", 0x81);
    EXPECT_EQ(surface.Color("AnzeigeHell"), core::RGB(0x81, 0x80, 0x00));
    EXPECT_EQ(surface.Position("ScrollBarHell"), 50);
    // A click on the preview takes it and puts the bar back.
    Drag("ScrollBarRot", 0x80);
    Drag("ScrollBarHell", 49);
    Drag("ScrollBarHell", 50);
    Act([&] { behaviour.AnzeigeHellMouseDown(); });
    EXPECT_EQ(surface.Position("ScrollBarHell"), 0);
    ExpectDisplays(lighter);
    EXPECT_EQ(surface.Color("AnzeigeHell"), lighter);
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(BehaviourTest, PagesWebSiteAndDisplayEdits) {
    struct Case {
        int chosen;
        int page;
    };
    for (const Case c : {Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-1, 3}, Case{0, 0}}) {
        surface.SetIndex("PalAuswahl", c.chosen);
        Act([&] { behaviour.PalAuswahlChange(); });
        EXPECT_EQ(surface.Index("Farbpaletten"), c.page) << c.chosen;
    }
    surface.Forget();
    Act([&] { behaviour.WebButtonClick(); });
    EXPECT_EQ(surface.Changes(), Changes{"web site"});
    EXPECT_TRUE(surface.errors.empty());
    // Without a browser the window says so, with the address to type in.
    surface.browser = false;
    Act([&] { behaviour.WebButtonClick(); });
    ASSERT_EQ(surface.errors.size(), 1u);
    EXPECT_NE(surface.errors.front().find(core::kWebSiteAddress), std::string::npos);
    EXPECT_NE(surface.errors.front().find("nicht geöffnet"), std::string::npos);
    surface.browser = true;
    Act([&] { behaviour.Auswahl("FarbePal3"); });
    EXPECT_TRUE(surface.Selected("FarbePal3"));
}

TEST_F(BehaviourTest, ThePalettesAreLoadedAndSaved) {
    {
        std::ofstream file(dir / "tintalo.ini", std::ios::binary);
        file << "[CFarben]\nCFarbe5=255\nCFarbe48=-16777201\n";
    }
    Act([&] { behaviour.CFarbenLaden(); });
    EXPECT_EQ(surface.Color("CFarbe5"), core::RGB(255, 0, 0));
    EXPECT_EQ(surface.Color("CFarbe48"), core::clSystemColor | 15);
    EXPECT_EQ(surface.Color("CFarbe1"), core::clBlack);

    behaviour.DragDrop("CFarbe1", "Shape24", core::RGB(0x12, 0x34, 0x56));
    Act([&] { behaviour.CFarbenSpeichern(); });
    ASSERT_TRUE(surface.errors.empty()) << surface.errors.front();
    std::ifstream saved(dir / "tintalo.ini", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_NE(text.find("CFarbe1=5649426"), std::string::npos) << text;
    int keys = 0;
    for (std::size_t at = text.find("\nCFarbe"); at != std::string::npos;
         at = text.find("\nCFarbe", at + 1))
        ++keys;
    EXPECT_EQ(keys, 48);

    // A new start shows them again.
    FakeSurface again;
    form::Behaviour restarted(again, dir / "tintalo.ini");
    restarted.CFarbenLaden();
    for (int n = 1; n <= palette::kColorCount; ++n) {
        const std::string name = "CFarbe" + std::to_string(n);
        EXPECT_EQ(again.Color(name), surface.Color(name)) << name;
    }
}

TEST_F(BehaviourTest, AFailedSaveShowsOneGermanMessageAndKeepsTheColours) {
    std::filesystem::create_directories(dir / "tintalo.ini");
    behaviour.DragDrop("CFarbe1", "Shape24", core::clWhite);
    Act([&] { behaviour.CFarbenSpeichern(); });
    ASSERT_EQ(surface.errors.size(), 1u);
    EXPECT_NE(surface.errors.front().find("konnten nicht in"), std::string::npos)
        << surface.errors.front();
    EXPECT_EQ(surface.Color("CFarbe1"), core::clWhite);
}

}  // namespace
