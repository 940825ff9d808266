// The controls of the main window as plain data, built at compile time: one row per control,
// in creation order (later rows lie on top of earlier ones). The row type and the functions on
// rows are in form/Layout.h; code that names a control includes this header, so that a name no
// row has is an error when compiling (Control()).
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "form/Layout.h"

namespace form {

// The names of numbered controls (and the texts numbered with them), for the rows below and
// for the window's behaviour.
inline constexpr std::string_view kBevels[] = {
    "Bevel1",  "Bevel2",  "Bevel3",  "Bevel4",  "Bevel5",  "Bevel6",  "Bevel7",
    "Bevel8",  "Bevel9",  "Bevel10", "Bevel11", "Bevel12", "Bevel13", "Bevel14",
    "Bevel15", "Bevel16", "Bevel17", "Bevel18", "Bevel19"};
// In the order of the titles[] array in AddTitles, which is not the order of the areas in
// AddFrames: Image1 is "Farbprobe", while Bevel1 frames "Aktuelle Farbe". Reordering either list
// puts a title's text and place under another name.
inline constexpr std::string_view kTitles[] = {"Image1", "Image2",  "Image3",  "Image4",
                                               "Image5", "Image6",  "Image7",  "Image8",
                                               "Image9", "Image10", "Image11", "Image12"};
// The computed steps between Shape6 and Shape22. Entry k pairs with kStripSteps[k] and is placed
// at 66 + 20 * k by AddMixerAndStrip, so the order here is the order from left to right.
inline constexpr std::string_view kStripSwatches[] = {
    "Shape7",  "Shape8",  "Shape9",  "Shape10", "Shape11", "Shape12", "Shape13", "Shape14",
    "Shape15", "Shape16", "Shape17", "Shape18", "Shape19", "Shape20", "Shape21"};
// What a screen reader says for the strip, counted from 1: index 0 is Shape7 and reads "Stufe 1",
// index 14 is Shape21 and reads "Stufe 15".
inline constexpr std::string_view kStripSteps[] = {
    "Farbverlauf, Stufe 1",  "Farbverlauf, Stufe 2",  "Farbverlauf, Stufe 3",
    "Farbverlauf, Stufe 4",  "Farbverlauf, Stufe 5",  "Farbverlauf, Stufe 6",
    "Farbverlauf, Stufe 7",  "Farbverlauf, Stufe 8",  "Farbverlauf, Stufe 9",
    "Farbverlauf, Stufe 10", "Farbverlauf, Stufe 11", "Farbverlauf, Stufe 12",
    "Farbverlauf, Stufe 13", "Farbverlauf, Stufe 14", "Farbverlauf, Stufe 15"};
// From top to bottom in the "Ablage" column. The loop in AddClipboardAndWeb runs to 13, the length
// of this array and of kScratchNames; the three have to change together.
inline constexpr std::string_view kScratchSwatches[] = {
    "Shape24", "Shape25", "Shape26", "Shape27", "Shape28", "Shape29", "Shape30",
    "Shape31", "Shape32", "Shape33", "Shape34", "Shape35", "Shape36"};
inline constexpr std::string_view kScratchNames[] = {
    "Ablage 1", "Ablage 2", "Ablage 3",  "Ablage 4",  "Ablage 5",  "Ablage 6", "Ablage 7",
    "Ablage 8", "Ablage 9", "Ablage 10", "Ablage 11", "Ablage 12", "Ablage 13"};
// Shares its index with kContrastNames, kContrastEdits and kContrastEditNames: entry i of the four
// arrays describes one swatch and the edit below it.
inline constexpr std::string_view kContrastSwatches[] = {"AnzeigeFarbePal1", "AnzeigeFarbePal2",
                                                         "AnzeigeFarbePal3", "AnzeigeFarbePal4",
                                                         "AnzeigeFarbePal5", "AnzeigeFarbePal6"};
inline constexpr std::string_view kContrastNames[] = {"Kontrastfarbe 1", "Kontrastfarbe 2",
                                                      "Kontrastfarbe 3", "Kontrastfarbe 4",
                                                      "Kontrastfarbe 5", "Kontrastfarbe 6"};
inline constexpr std::string_view kContrastEdits[] = {"FarbePal1", "FarbePal2", "FarbePal3",
                                                      "FarbePal4", "FarbePal5", "FarbePal6"};
inline constexpr std::string_view kContrastEditNames[] = {
    "HTML-Wert Kontrastfarbe 1", "HTML-Wert Kontrastfarbe 2", "HTML-Wert Kontrastfarbe 3",
    "HTML-Wert Kontrastfarbe 4", "HTML-Wert Kontrastfarbe 5", "HTML-Wert Kontrastfarbe 6"};
// These names serve three times: as the name of a page row, as the text on the page, and as the
// parent and group of the twelve swatches on it.
inline constexpr std::string_view kPalettePages[] = {"Pal1", "Pal2", "Pal3", "Pal4"};
inline constexpr std::string_view kPalettePageNames[] = {"Palette 1", "Palette 2", "Palette 3",
                                                         "Palette 4"};
// Twelve per page, page after page: page k (from 0) owns the entries 12 * k to 12 * k + 11.
// CFarbe32 has index 31 = 12 * 2 + 7 and so is the eighth colour of the third page.
inline constexpr std::string_view kPaletteSwatches[] = {
    "CFarbe1",  "CFarbe2",  "CFarbe3",  "CFarbe4",  "CFarbe5",  "CFarbe6",  "CFarbe7",  "CFarbe8",
    "CFarbe9",  "CFarbe10", "CFarbe11", "CFarbe12", "CFarbe13", "CFarbe14", "CFarbe15", "CFarbe16",
    "CFarbe17", "CFarbe18", "CFarbe19", "CFarbe20", "CFarbe21", "CFarbe22", "CFarbe23", "CFarbe24",
    "CFarbe25", "CFarbe26", "CFarbe27", "CFarbe28", "CFarbe29", "CFarbe30", "CFarbe31", "CFarbe32",
    "CFarbe33", "CFarbe34", "CFarbe35", "CFarbe36", "CFarbe37", "CFarbe38", "CFarbe39", "CFarbe40",
    "CFarbe41", "CFarbe42", "CFarbe43", "CFarbe44", "CFarbe45", "CFarbe46", "CFarbe47", "CFarbe48"};
// Must stay parallel to kPaletteSwatches: index 31 reads "Palette 3, Farbe 8" and belongs to
// CFarbe32. The colour number follows the swatch numbers, not the position on the page, which
// AddPalettes works out.
inline constexpr std::string_view kPaletteSwatchNames[] = {
    "Palette 1, Farbe 1", "Palette 1, Farbe 2",  "Palette 1, Farbe 3",  "Palette 1, Farbe 4",
    "Palette 1, Farbe 5", "Palette 1, Farbe 6",  "Palette 1, Farbe 7",  "Palette 1, Farbe 8",
    "Palette 1, Farbe 9", "Palette 1, Farbe 10", "Palette 1, Farbe 11", "Palette 1, Farbe 12",
    "Palette 2, Farbe 1", "Palette 2, Farbe 2",  "Palette 2, Farbe 3",  "Palette 2, Farbe 4",
    "Palette 2, Farbe 5", "Palette 2, Farbe 6",  "Palette 2, Farbe 7",  "Palette 2, Farbe 8",
    "Palette 2, Farbe 9", "Palette 2, Farbe 10", "Palette 2, Farbe 11", "Palette 2, Farbe 12",
    "Palette 3, Farbe 1", "Palette 3, Farbe 2",  "Palette 3, Farbe 3",  "Palette 3, Farbe 4",
    "Palette 3, Farbe 5", "Palette 3, Farbe 6",  "Palette 3, Farbe 7",  "Palette 3, Farbe 8",
    "Palette 3, Farbe 9", "Palette 3, Farbe 10", "Palette 3, Farbe 11", "Palette 3, Farbe 12",
    "Palette 4, Farbe 1", "Palette 4, Farbe 2",  "Palette 4, Farbe 3",  "Palette 4, Farbe 4",
    "Palette 4, Farbe 5", "Palette 4, Farbe 6",  "Palette 4, Farbe 7",  "Palette 4, Farbe 8",
    "Palette 4, Farbe 9", "Palette 4, Farbe 10", "Palette 4, Farbe 11", "Palette 4, Farbe 12"};

namespace table {

// The argument is the Windows index of a system colour, not a channel value. Marks the edits under
// the contrast swatches as part of the window's face rather than as input fields.
constexpr core::TColor kBtnFace = SystemColor(15);
// Background of the read-only notation displays, which sets them apart from the HTML edit in the
// same place, the one that can be typed in.
constexpr core::TColor kInactiveCaptionText = SystemColor(19);
constexpr core::TColor kWindow = SystemColor(5);

// The rows as the functions below add them, at compile time; room for more rows than the
// window has.
class Rows {
public:
    // The checked at() matters here: a row beyond the capacity would throw, and a throw during
    // constant evaluation stops the compiler, so the table can never lose rows silently. The index
    // is taken before size_ grows, so the first row lands at 0.
    constexpr void push_back(const ControlRow& row) { rows_.at(size_++) = row; }
    // Counts the rows added, not the capacity; kMainWindow takes its length from it.
    constexpr std::size_t size() const { return size_; }
    // Checked against the capacity of 256, not against size_: an index from size_ to 255 yields a
    // default row. Callers have to stop at size().
    constexpr const ControlRow& operator[](std::size_t i) const { return rows_.at(i); }

private:
    // Initialised in full because a constexpr object may not hold indeterminate values. The window
    // uses 163 of the 256 places; the rest are cut off when kMainWindow is made.
    std::array<ControlRow, 256> rows_ = {};
    std::size_t size_ = 0;
};

// Adds one raised frame for each titled area. The twelve rectangles tile the whole window of 476
// by 422 without gaps or overlaps: the top row, for example, is 162 + 67 + 202 + 45 = 476 wide.
// Moving one edge therefore means moving the edge of the neighbour too.
constexpr void AddFrames(Rows& rows) {
    struct Area {
        Rect geometry;
        const char* area;  // the title of the area, for screen readers
        const char* hint;
    };
    // The position in this list decides the Bevel number. The only area with a hint is "Ablage",
    // since its swatches carry no hint of their own and the user must learn that their colours are
    // lost at the end.
    const Area areas[] = {
        {{0, 0, 162, 80}, "Aktuelle Farbe", ""},
        {{162, 0, 67, 80}, "Lupe", ""},
        {{229, 0, 202, 128}, "Kontrastfarben", ""},
        {{0, 80, 229, 125}, "Farbkanäle", ""},
        {{229, 128, 202, 77}, "Farbmischer", ""},
        {{0, 205, 229, 80}, "Farbwert", ""},
        {{229, 205, 101, 80}, "Farbprobe", ""},
        {{330, 205, 101, 80}, "Farbauswahl", ""},
        {{0, 285, 431, 56}, "Farbverlauf", ""},
        {{0, 341, 330, 81}, "Farbpaletten", ""},
        {{330, 341, 146, 81}, "Im Internet", ""},
        {{431, 0, 45, 341},
         "Ablage",
         "Zwischenablage (wird gelöscht, wenn das Programm beendet wird)"},
    };
    // Runs over Bevel1 to Bevel12. AddMarks continues with index 12, so a further area here would
    // take the name Bevel13, which the first mark already has, and the start value there has to
    // move with it.
    int n = 0;
    for (const Area& a : areas) {
        rows.push_back({.name = kBevels[n++],
                        .kind = Kind::RaisedFrame,
                        .geometry = a.geometry,
                        .hint = a.hint,
                        .spoken = a.area});
    }
}

// Lowered frames lie on top of the swatches they mark, so that their hints show.
constexpr void AddMarks(Rows& rows) {
    // Each mark fills just one of the two texts. Where the control beneath has its own hint
    // (JvZoom1, AnzeigeHell) the mark has only a spoken name; over the plain colour fields the
    // mark supplies the hint, and the field itself the spoken name.
    struct Mark {
        Rect geometry;
        const char* hint;
        const char* spoken;
    };
    // The rectangles follow controls set elsewhere and must move with them. Some surround the
    // control by one pixel: {170, 25, 51, 46} goes around JvZoom1 at {171, 26, 49, 44}. Others
    // cover it exactly, such as the one on FeldRot at {8, 105, 26, 20}.
    const Mark marks[] = {
        {{170, 25, 51, 46}, "", "Lupe"},           {{8, 105, 26, 20}, "Kanal Rot", ""},
        {{8, 129, 26, 20}, "Kanal Grün", ""},      {{8, 153, 26, 20}, "Kanal Blau", ""},
        {{8, 177, 26, 20}, "Farbe abdunkeln", ""}, {{167, 177, 26, 20}, "Farbe aufhellen", ""},
        {{196, 177, 26, 20}, "", "Vorschau"},
    };
    // The index of Bevel13, the first name AddFrames leaves over. Seven marks use the indexes 12
    // to 18, up to Bevel19, the end of kBevels; one more mark without one more name would read
    // past the array and fail to compile.
    int n = 12;
    for (const Mark& m : marks) {
        rows.push_back({.name = kBevels[n++],
                        .kind = Kind::LoweredFrame,
                        .geometry = m.geometry,
                        .hint = m.hint,
                        .spoken = m.spoken});
    }
}

// Places a title strip in each area, mostly 8 pixels in from the left and right and 6 down: the
// area "Farbkanäle" at {0, 80, 229, 125} gets {8, 86, 213, 10}. The narrow "Ablage" uses 6 pixels
// at the sides instead.
constexpr void AddTitles(Rows& rows) {
    const std::pair<Rect, const char*> titles[] = {
        {{237, 211, 85, 10}, "Farbprobe"},    {{8, 211, 213, 10}, "Farbwert"},
        {{237, 134, 186, 10}, "Farbmischer"}, {{237, 6, 186, 10}, "Kontrastfarben"},
        {{8, 86, 213, 10}, "Farbkanäle"},     {{170, 6, 51, 10}, "Lupe"},
        {{8, 291, 415, 10}, "Farbverlauf"},   {{8, 6, 146, 10}, "Aktuelle Farbe"},
        {{8, 347, 314, 10}, "Farbpaletten"},  {{338, 347, 130, 10}, "Im Internet"},
        {{338, 211, 85, 10}, "Farbauswahl"},  {{437, 6, 33, 10}, "Ablage"},
    };
    int n = 0;
    for (const auto& [geometry, title] : titles) {
        rows.push_back(
            {.name = kTitles[n++], .kind = Kind::Title, .geometry = geometry, .text = title});
    }
}

// Builds the red, green and blue lines from one description each: swatch, scroll bar and number
// edit side by side, 24 pixels below the line before. The bar and the edit are the pair that the
// window's behaviour keeps equal.
constexpr void AddChannels(Rows& rows) {
    struct Channel {
        const char* swatch;
        const char* bar;
        const char* edit;
        const char* spoken;  // of the swatch
        const char* barHint;
        const char* editHint;
        // A TColor holds red in the lowest byte and blue in the highest of the three, the reverse
        // of an HTML code: 0x0000FF is the red field and 0xFF0000 the blue one.
        core::TColor color;
        int top;
    };
    const Channel channels[] = {
        {"FeldRot", "ScrollBarRot", "AnzeigeRGBRot", "Kanal Rot", "Farbintensität Kanal Rot",
         "Wert Kanal Rot", 0x0000FF, 105},
        {"FeldGruen", "ScrollBarGruen", "AnzeigeRGBGruen", "Kanal Grün",
         "Farbintensität Kanal Grün", "Wert Kanal Grün", 0x008000, 129},
        {"FeldBlau", "ScrollBarBlau", "AnzeigeRGBBlau", "Kanal Blau", "Farbintensität Kanal Blau",
         "Wert Kanal Blau", 0xFF0000, 153},
    };
    // No hint is set on the swatch, because the lowered frame that AddMarks puts on top of it
    // shows one.
    for (const Channel& c : channels) {
        rows.push_back({.name = c.swatch,
                        .kind = Kind::Shape,
                        .geometry = {8, c.top, 26, 20},
                        .color = c.color,
                        .pen = Pen::None,
                        .spoken = c.spoken});
        // The range ends at 255, the largest value of a channel. One pixel lower and one less high
        // than the swatch, so that both end on the same line: for red 105 + 20 = 106 + 19 = 125.
        rows.push_back({.name = c.bar,
                        .kind = Kind::ScrollBar,
                        .geometry = {38, c.top + 1, 155, 19},
                        .hint = c.barHint,
                        .maximum = 255,
                        .largeStep = 20,
                        .cursor = Cursor::Hand});
        // The start text "0" agrees with the black that AnzeigeFarbe starts with; another start
        // colour would need other texts here and in AddNotation.
        rows.push_back({.name = c.edit,
                        .kind = Kind::ChannelEdit,
                        .geometry = {196, c.top, 26, 21},
                        .hint = c.editHint,
                        .text = "0"});
    }
}

// Adds the large swatch of the current colour, the zoom, and the line for brightness with its
// preview. The black set on AnzeigeFarbe is the start state that the channel edits and the
// notation texts repeat.
constexpr void AddCurrentColour(Rows& rows) {
    rows.push_back({.name = "AnzeigeFarbe",
                    .kind = Kind::Shape,
                    .geometry = {8, 25, 146, 46},
                    .hint = "Aktuelle Farbe",
                    .color = core::clBlack,
                    .drag = Drag::SourceAndTarget,
                    .group = "current"});
    rows.push_back({.name = "JvZoom1",
                    .kind = Kind::Zoom,
                    .geometry = {171, 26, 49, 44},
                    .hint = "Klicken Sie hier und ziehen Sie den Mauszeiger bei gedrückter "
                            "Maustaste auf den Zielpunkt",
                    .cursor = Cursor::Cross});
    // Marks the dark end of ScrollBarHell, as the white Shape2 marks the light end. Neither has a
    // drag role or a group, so they are fixed signs rather than swatches to take a colour from.
    rows.push_back({.name = "Shape1",
                    .kind = Kind::Shape,
                    .geometry = {8, 177, 26, 20},
                    .color = core::clBlack,
                    .pen = Pen::None,
                    .spoken = "Farbe abdunkeln"});
    // The range is signed, unlike the channel bars: negative positions lie toward the black field
    // on the left, positive ones toward the white field on the right.
    rows.push_back({.name = "ScrollBarHell",
                    .kind = Kind::ScrollBar,
                    .geometry = {38, 178, 126, 19},
                    .hint = "Helligkeit",
                    .minimum = -100,
                    .maximum = 100,
                    .largeStep = 5,
                    .cursor = Cursor::Hand});
    rows.push_back({.name = "Shape2",
                    .kind = Kind::Shape,
                    .geometry = {168, 178, 24, 18},
                    .color = core::clWhite,
                    .pen = Pen::None,
                    .spoken = "Farbe aufhellen"});
    // Shows the result of the brightness bar without changing the current colour; as its hint
    // says, a click takes it over, which is why it has the hand cursor. It sets no drag role.
    rows.push_back({.name = "AnzeigeHell",
                    .kind = Kind::Shape,
                    .geometry = {197, 178, 24, 18},
                    .hint = "Vorschau (Anklicken, um Farbe zu übernehmen)",
                    .color = core::clBlack,
                    .pen = Pen::None,
                    .cursor = Cursor::Hand,
                    .group = "preview"});
}

// Adds the choice of notation, seven displays stacked in one place, and the two clipboard buttons.
// Just one display is meant to be seen at a time, so all but the HTML edit start hidden, which
// matches the first entry of ComboBox1.
constexpr void AddNotation(Rows& rows) {
    // The entries are separated by '|'. They stand in the same order as the seven displays added
    // below, from AnzeigeHTMLVoll to AnzeigeCSSOklch; a new notation needs an entry and a display.
    rows.push_back({.name = "ComboBox1",
                    .kind = Kind::ComboBox,
                    .geometry = {8, 232, 209, 21},
                    .hint = "Anzeigeoptionen",
                    .text = "HTML-Farbwerte anzeigen|RGB-Farbwerte anzeigen|"
                            "TColor-Farbwerte anzeigen|CSS-rgb()-Werte anzeigen|"
                            "CSS-hsl()-Werte anzeigen|CSS-hwb()-Werte anzeigen|"
                            "CSS-oklch()-Werte anzeigen"});
    // The one display that accepts typing. Its start text is the same "#000000" that Behaviour
    // holds in htmlSeen_ as the text last seen, so the first change is compared with what the edit
    // really showed.
    rows.push_back({.name = "AnzeigeHTMLVoll",
                    .kind = Kind::Edit,
                    .geometry = {8, 257, 152, 21},
                    .hint = "HTML-Wert der aktuellen Farbe",
                    .text = "#000000"});
    rows.push_back({.name = "AnzeigeRGBVoll",
                    .kind = Kind::ReadOnlyEdit,
                    .geometry = {8, 257, 152, 21},
                    .hint = "RGB-Wert der aktuellen Farbe",
                    .text = "RGB(0,0,0)",
                    .color = kInactiveCaptionText,
                    .visible = false});
    rows.push_back({.name = "AnzeigeTColor",
                    .kind = Kind::ReadOnlyEdit,
                    .geometry = {8, 257, 152, 21},
                    .hint = "TColor-Wert der aktuellen Farbe",
                    .text = "clBlack",
                    .color = kInactiveCaptionText,
                    .visible = false});
    // The CSS notations, in the place of the others, with the texts of black at start.
    struct CSSDisplay {
        const char* name;
        const char* hint;
        const char* text;
    };
    // Black in each notation, so that choosing one before any colour has changed shows a correct
    // value. For instance, hwb gives black as no white and 100% black.
    const CSSDisplay css[] = {
        {"AnzeigeCSSRgb", "CSS-rgb()-Wert der aktuellen Farbe", "rgb(0 0 0)"},
        {"AnzeigeCSSHsl", "CSS-hsl()-Wert der aktuellen Farbe", "hsl(0 0% 0%)"},
        {"AnzeigeCSSHwb", "CSS-hwb()-Wert der aktuellen Farbe", "hwb(0 0% 100%)"},
        {"AnzeigeCSSOklch", "CSS-oklch()-Wert der aktuellen Farbe", "oklch(0 0 0)"},
    };
    for (const CSSDisplay& display : css) {
        rows.push_back({.name = display.name,
                        .kind = Kind::ReadOnlyEdit,
                        .geometry = {8, 257, 152, 21},
                        .hint = display.hint,
                        .text = display.text,
                        .color = kInactiveCaptionText,
                        .visible = false});
    }
    rows.push_back({.name = "Zwischenablage",
                    .kind = Kind::Button,
                    .geometry = {164, 257, 25, 21},
                    .hint = "In die Zwischenablage kopieren",
                    .picture = Picture::Copy});
    rows.push_back({.name = "ZwischenablageEnde",
                    .kind = Kind::Button,
                    .geometry = {191, 257, 25, 21},
                    .hint = "In die Zwischenablage kopieren und Tintalo beenden",
                    .picture = Picture::CopyAndClose});
}

// Lays out six swatches in two rows of three, each with a read-only edit 25 pixels below for its
// HTML value. No colour or text is set, since both are computed from the current colour at run
// time.
constexpr void AddContrastColours(Rows& rows) {
    for (int i = 0; i < 6; ++i) {
        // i % 3 is the column and i < 3 picks the upper row. For i = 4 that gives left = 237 + 64
        // * 1 = 301 and top = 73, with the edit at 98. The step of 64 leaves 5 pixels between
        // swatches 59 wide.
        const int left = 237 + 64 * (i % 3);
        const int top = i < 3 ? 26 : 73;
        rows.push_back({.name = kContrastSwatches[i],
                        .kind = Kind::Shape,
                        .geometry = {left, top, 59, 22},
                        .drag = Drag::SourceShowsOnly,
                        .spoken = kContrastNames[i],
                        .group = "contrast"});
        rows.push_back({.name = kContrastEdits[i],
                        .kind = Kind::ReadOnlyEdit,
                        .geometry = {left, top + 25, 59, 21},
                        .color = kBtnFace,
                        .spoken = kContrastEditNames[i]});
    }
}

// Adds the mixer and the gradient, which work alike: the user fills the end swatches by dragging,
// and the ones in between are computed. That is why the ends are source and target, but Shape5 and
// the strip are sources only: the next computation would overwrite a colour dropped there.
constexpr void AddMixerAndStrip(Rows& rows) {
    rows.push_back({.name = "Shape3",
                    .kind = Kind::Shape,
                    .geometry = {237, 152, 50, 25},
                    .hint = "Mischungsfarbe 1",
                    .drag = Drag::SourceAndTarget,
                    .spoken = "Mischer: erste Farbe",
                    .group = "mixer"});
    rows.push_back({.name = "Label2",
                    .kind = Kind::Label,
                    .geometry = {292, 142, 13, 13},
                    .text = "->",
                    .spoken = "Pfeil"});
    rows.push_back({.name = "Shape4",
                    .kind = Kind::Shape,
                    .geometry = {308, 152, 50, 25},
                    .hint = "Mischungsfarbe 2",
                    .drag = Drag::SourceAndTarget,
                    .spoken = "Mischer: zweite Farbe",
                    .group = "mixer"});
    rows.push_back({.name = "Shape5",
                    .kind = Kind::Shape,
                    .geometry = {366, 152, 57, 46},
                    .hint = "Mischfarbe",
                    .drag = Drag::SourceOnly,
                    .group = "mixer"});
    // The position is the share of the mix on the scale of a channel, 0 to 255. It starts at 127,
    // as near to an even mix as a whole number below the middle gets.
    rows.push_back({.name = "AuswahlMischung",
                    .kind = Kind::ScrollBar,
                    .geometry = {237, 184, 121, 14},
                    .hint = "Wählen Sie hier die Mischungsintensität",
                    .maximum = 255,
                    .value = 127});
    rows.push_back({.name = "Shape6",
                    .kind = Kind::Shape,
                    .geometry = {8, 308, 56, 25},
                    .hint = "Mischungsfarbe 1",
                    .drag = Drag::SourceAndTarget,
                    .spoken = "Farbverlauf: Anfangsfarbe",
                    .group = "gradient"});
    // Steps of 20 with a width of 18 leave gaps of 2 pixels. The first swatch starts at 66, 2
    // after Shape6 ends at 64; the last runs from 346 to 364, 2 before Shape22 at 366. A change in
    // number or width has to keep this sum.
    for (int k = 0; k < 15; ++k) {
        rows.push_back({.name = kStripSwatches[k],
                        .kind = Kind::Shape,
                        .geometry = {66 + 20 * k, 310, 18, 21},
                        .drag = Drag::SourceOnly,
                        .spoken = kStripSteps[k],
                        .group = "gradient"});
    }
    rows.push_back({.name = "Shape22",
                    .kind = Kind::Shape,
                    .geometry = {366, 308, 56, 25},
                    .hint = "Mischungsfarbe 2",
                    .drag = Drag::SourceAndTarget,
                    .spoken = "Farbverlauf: Endfarbe",
                    .group = "gradient"});
}

// Adds the field that tells the HTML code of a colour dropped on it, and the two ways to pick a
// colour from the system. Shape23 and the edit below it both take drops, so the user may aim at
// either; neither can be dragged from.
constexpr void AddProbeAndDialog(Rows& rows) {
    rows.push_back({.name = "Shape23",
                    .kind = Kind::Shape,
                    .geometry = {237, 232, 86, 21},
                    .color = 0xC15222,
                    .pen = Pen::InsideFrame,
                    .drag = Drag::TargetOnly,
                    .spoken = "Farbprobe",
                    .group = "probe"});
    // An edit's window colour, as the HTML code's: a read-only edit would be button face on
    // Windows.
    rows.push_back({.name = "FarbeGradient",
                    .kind = Kind::ReadOnlyEdit,
                    .geometry = {237, 257, 86, 21},
                    .hint = "Ziehen Sie eine Farbe in dieses Feld, um ihren HTML-Farbwert zu "
                            "ermitteln",
                    .color = kWindow,
                    .drag = Drag::TargetOnly});
    rows.push_back({.name = "OeffnenWindowsDialog",
                    .kind = Kind::Button,
                    .geometry = {338, 232, 84, 21},
                    .hint = "Standarddialog öffnen",
                    .text = "Windows",
                    .picture = Picture::ColorDialog});
    rows.push_back({.name = "ColorBox1",
                    .kind = Kind::ColorBox,
                    .geometry = {338, 256, 85, 22},
                    .hint = "Systemfarben abrufen"});
}

// Adds the pages, their 48 swatches, the page list and the save button. The container comes before
// its pages and each page before its swatches, so a row named as parent is already in the table
// when a child refers to it.
constexpr void AddPalettes(Rows& rows) {
    rows.push_back({.name = "Farbpaletten",
                    .kind = Kind::Pages,
                    .geometry = {7, 359, 215, 61},
                    .hint = "Farbpalette"});
    // Left edges within a page, not within the window: the rows carry the page as parent, and the
    // coordinates start near 0 although the container lies at {7, 359}. Swatches 30 wide at a step
    // of 35 leave gaps of 5.
    const int columns[] = {1, 36, 71, 106, 141, 176};
    for (int k = 0; k < 4; ++k) {
        const std::string_view page = kPalettePages[k];
        rows.push_back({.name = page,
                        .kind = Kind::Page,
                        .text = page,
                        .parent = "Farbpaletten",
                        .spoken = kPalettePageNames[k]});
        const int first = 12 * k;
        for (int i = 0; i < 12; ++i) {
            // Page 1 alternates top and bottom by column; the others fill the first column,
            // then the rest of the top row, then the rest of the bottom row.
            int column = i / 2;
            // This and the column above are the rule of page 1: i = 3 gives column 1, bottom. They
            // also hold for i = 0 and 1 on the other pages, which is why the branch below starts
            // at 2.
            bool bottom = i % 2 == 1;
            // On pages 2 to 4, i = 2 to 6 go to columns 1 to 5 at the top and i = 7 to 11 to
            // columns 1 to 5 at the bottom. So i = 6 gives column 5, top, and i = 7 gives column 7
            // - 6 = 1, bottom. Changing this moves saved colours to other places on the page,
            // since a colour belongs to a swatch number.
            if (k > 0 && i >= 2) {
                bottom = i >= 7;
                column = bottom ? i - 6 : i - 1;
            }
            // Black is only the colour until CFarbenLaden has read the settings file. The page's
            // name as group ties together the swatches of one page.
            rows.push_back({.name = kPaletteSwatches[first + i],
                            .kind = Kind::Shape,
                            .geometry = {columns[column], bottom ? 27 : 2, 30, 21},
                            .color = core::clBlack,
                            .drag = Drag::SourceAndTarget,
                            .parent = page,
                            .spoken = kPaletteSwatchNames[first + i],
                            .group = page});
        }
    }
    // The entries stand in the order of kPalettePages, so that an index in the list is the index
    // of a page.
    rows.push_back({.name = "PalAuswahl",
                    .kind = Kind::ComboBox,
                    .geometry = {236, 367, 85, 21},
                    .hint = "Palettenauswahl",
                    .text = "Palette 1|Palette 2|Palette 3|Palette 4"});
    rows.push_back({.name = "Button1",
                    .kind = Kind::Button,
                    .geometry = {236, 393, 85, 21},
                    .hint = "Farbpaletten speichern",
                    .text = "Speichern",
                    .picture = Picture::Save});
}

// Fills the column at the right edge and the area below it. The thirteen swatches start at 26 and
// follow every 24 pixels; the last one lies at 26 + 24 * 12 = 314 and ends at 335, inside the
// frame that ends at 341.
constexpr void AddClipboardAndWeb(Rows& rows) {
    for (int k = 0; k < 13; ++k) {
        rows.push_back({.name = kScratchSwatches[k],
                        .kind = Kind::Shape,
                        .geometry = {437, 26 + 24 * k, 32, 21},
                        .drag = Drag::SourceAndTarget,
                        .spoken = kScratchNames[k],
                        .group = "scratch"});
    }
    rows.push_back({.name = "WebButton",
                    .kind = Kind::WebButton,
                    .geometry = {337, 367, 131, 46},
                    .hint = "Besuchen Sie uns im Internet und finden Sie viele weitere Werkzeuge "
                            "und Informationen für Webdesigner",
                    .cursor = Cursor::Hand});
}

// Calls the functions in the order in which the controls are stacked. Frames and titles come
// first, to lie beneath everything else, and AddMarks must stay last: called earlier, the lowered
// frames would be covered by the swatches whose hints they carry.
constexpr Rows MakeLayout() {
    Rows rows;
    AddFrames(rows);
    AddTitles(rows);
    AddCurrentColour(rows);
    AddChannels(rows);
    AddNotation(rows);
    AddContrastColours(rows);
    AddMixerAndStrip(rows);
    AddProbeAndDialog(rows);
    AddPalettes(rows);
    AddClipboardAndWeb(rows);
    AddMarks(rows);
    return rows;
}

}  // namespace table

// The table, exactly as long as it has rows.
inline constexpr auto kMainWindow = [] {
    // Has to be constexpr itself, because made.size() sets the length of the array in the next
    // line and must be a constant. The copy then drops the unused places, so a loop over
    // kMainWindow meets real rows only.
    constexpr table::Rows made = table::MakeLayout();
    std::array<ControlRow, made.size()> rows = {};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = made[i];
    return rows;
}();

// The name of the row named `name`, found when compiling: a name no row has does not compile.
consteval std::string_view Control(std::string_view name) {
    // A plain search from the start is enough, as it costs time only in the compiler. It takes the
    // first match, so names have to be unique across the functions that add rows.
    for (const ControlRow& row : kMainWindow) {
        if (row.name == name)
            return row.name;
    }
    // Never thrown at run time: in a consteval function, reaching a throw means the call is no
    // constant expression, and the compiler rejects the place where the wrong name is written.
    throw "no control of that name in the table";
}

// "AnzeigeFarbe"_control: the name, checked against the table when compiling.
consteval std::string_view operator""_control(const char* name, std::size_t size) {
    // The compiler passes the length without the closing zero, so the view covers exactly the
    // characters between the quotes. Being consteval as well, it can hand them on to Control,
    // which accepts only constants.
    return Control({name, size});
}

}  // namespace form
