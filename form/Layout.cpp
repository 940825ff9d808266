#include "form/Layout.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace form {
namespace {

using core::TColor;

constexpr TColor kBtnFace = SystemColor(15);
constexpr TColor kInactiveCaptionText = SystemColor(19);
constexpr TColor kWindow = SystemColor(5);

// A row as the table functions below write it, with string literals and names from
// form/StaticText.h as its texts.
using DraftRow = BasicControlRow<std::string_view>;

// The rows as the table functions below add them, at compile time; room for more rows than
// the window has.
class Rows {
public:
    constexpr void push_back(const DraftRow& row) { rows_.at(size_++) = row; }
    constexpr std::size_t size() const { return size_; }
    constexpr const DraftRow& operator[](std::size_t i) const { return rows_.at(i); }

private:
    std::array<DraftRow, 256> rows_ = {};
    std::size_t size_ = 0;
};

constexpr void AddFrames(Rows& rows) {
    struct Area {
        Rect geometry;
        const char* area;  // the title of the area, for screen readers
        const char* hint;
    };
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
    int n = 1;
    for (const Area& a : areas) {
        rows.push_back({.name = Numbered<"Bevel", 19>(n++),
                        .kind = Kind::RaisedFrame,
                        .geometry = a.geometry,
                        .hint = a.hint,
                        .spoken = a.area});
    }
}

// Lowered frames lie on top of the swatches they mark, so that their hints show.
constexpr void AddMarks(Rows& rows) {
    struct Mark {
        Rect geometry;
        const char* hint;
        const char* spoken;
    };
    const Mark marks[] = {
        {{170, 25, 51, 46}, "", "Lupe"},           {{8, 105, 26, 20}, "Kanal Rot", ""},
        {{8, 129, 26, 20}, "Kanal Grün", ""},      {{8, 153, 26, 20}, "Kanal Blau", ""},
        {{8, 177, 26, 20}, "Farbe abdunkeln", ""}, {{167, 177, 26, 20}, "Farbe aufhellen", ""},
        {{196, 177, 26, 20}, "", "Vorschau"},
    };
    int n = 13;
    for (const Mark& m : marks) {
        rows.push_back({.name = Numbered<"Bevel", 19>(n++),
                        .kind = Kind::LoweredFrame,
                        .geometry = m.geometry,
                        .hint = m.hint,
                        .spoken = m.spoken});
    }
}

constexpr void AddTitles(Rows& rows) {
    const std::pair<Rect, const char*> titles[] = {
        {{237, 211, 85, 10}, "Farbprobe"},    {{8, 211, 213, 10}, "Farbwert"},
        {{237, 134, 186, 10}, "Farbmischer"}, {{237, 6, 186, 10}, "Kontrastfarben"},
        {{8, 86, 213, 10}, "Farbkanäle"},     {{170, 6, 51, 10}, "Lupe"},
        {{8, 291, 415, 10}, "Farbverlauf"},   {{8, 6, 146, 10}, "Aktuelle Farbe"},
        {{8, 347, 314, 10}, "Farbpaletten"},  {{338, 347, 130, 10}, "Im Internet"},
        {{338, 211, 85, 10}, "Farbauswahl"},  {{437, 6, 33, 10}, "Ablage"},
    };
    int n = 1;
    for (const auto& [geometry, title] : titles) {
        rows.push_back({.name = Numbered<"Image", 12>(n++),
                        .kind = Kind::Title,
                        .geometry = geometry,
                        .text = title});
    }
}

constexpr void AddChannels(Rows& rows) {
    struct Channel {
        const char* swatch;
        const char* bar;
        const char* edit;
        const char* spoken;  // of the swatch
        const char* barHint;
        const char* editHint;
        TColor color;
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
    for (const Channel& c : channels) {
        rows.push_back({.name = c.swatch,
                        .kind = Kind::Shape,
                        .geometry = {8, c.top, 26, 20},
                        .color = c.color,
                        .pen = Pen::None,
                        .spoken = c.spoken});
        rows.push_back({.name = c.bar,
                        .kind = Kind::ScrollBar,
                        .geometry = {38, c.top + 1, 155, 19},
                        .hint = c.barHint,
                        .maximum = 255,
                        .largeStep = 20,
                        .cursor = Cursor::Hand});
        rows.push_back({.name = c.edit,
                        .kind = Kind::ChannelEdit,
                        .geometry = {196, c.top, 26, 21},
                        .hint = c.editHint,
                        .text = "0"});
    }
}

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
    rows.push_back({.name = "Shape1",
                    .kind = Kind::Shape,
                    .geometry = {8, 177, 26, 20},
                    .color = core::clBlack,
                    .pen = Pen::None,
                    .spoken = "Farbe abdunkeln"});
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
    rows.push_back({.name = "AnzeigeHell",
                    .kind = Kind::Shape,
                    .geometry = {197, 178, 24, 18},
                    .hint = "Vorschau (Anklicken, um Farbe zu übernehmen)",
                    .color = core::clBlack,
                    .pen = Pen::None,
                    .cursor = Cursor::Hand,
                    .group = "preview"});
}

constexpr void AddNotation(Rows& rows) {
    rows.push_back({.name = "ComboBox1",
                    .kind = Kind::ComboBox,
                    .geometry = {8, 232, 209, 21},
                    .hint = "Anzeigeoptionen",
                    .text = "HTML-Farbwerte anzeigen|RGB-Farbwerte anzeigen|"
                            "TColor-Farbwerte anzeigen|CSS-rgb()-Werte anzeigen|"
                            "CSS-hsl()-Werte anzeigen|CSS-hwb()-Werte anzeigen|"
                            "CSS-oklch()-Werte anzeigen"});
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
    // The CSS notations, in the place of the others.
    const std::pair<const char*, const char*> css[] = {
        {"AnzeigeCSSRgb", "CSS-rgb()-Wert der aktuellen Farbe"},
        {"AnzeigeCSSHsl", "CSS-hsl()-Wert der aktuellen Farbe"},
        {"AnzeigeCSSHwb", "CSS-hwb()-Wert der aktuellen Farbe"},
        {"AnzeigeCSSOklch", "CSS-oklch()-Wert der aktuellen Farbe"},
    };
    for (const auto& [name, hint] : css) {
        rows.push_back({.name = name,
                        .kind = Kind::ReadOnlyEdit,
                        .geometry = {8, 257, 152, 21},
                        .hint = hint,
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

constexpr void AddContrastColours(Rows& rows) {
    for (int i = 0; i < 6; ++i) {
        const int left = 237 + 64 * (i % 3);
        const int top = i < 3 ? 26 : 73;
        rows.push_back({.name = Numbered<"AnzeigeFarbePal", 6>(i + 1),
                        .kind = Kind::Shape,
                        .geometry = {left, top, 59, 22},
                        .drag = Drag::SourceShowsOnly,
                        .spoken = Numbered<"Kontrastfarbe ", 6>(i + 1),
                        .group = "contrast"});
        rows.push_back({.name = Numbered<"FarbePal", 6>(i + 1),
                        .kind = Kind::ReadOnlyEdit,
                        .geometry = {left, top + 25, 59, 21},
                        .color = kBtnFace,
                        .spoken = Numbered<"HTML-Wert Kontrastfarbe ", 6>(i + 1)});
    }
}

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
    for (int n = 7; n <= 21; ++n) {
        rows.push_back({.name = Numbered<"Shape", 36>(n),
                        .kind = Kind::Shape,
                        .geometry = {66 + 20 * (n - 7), 310, 18, 21},
                        .drag = Drag::SourceOnly,
                        .spoken = Numbered<"Farbverlauf, Stufe ", 15>(n - 6),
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

// "Palette 1, Farbe 1" .. "Palette 4, Farbe 12".
constexpr ShortText SwatchName(int n) {
    return ShortText() << "Palette " << (n - 1) / 12 + 1 << ", Farbe " << (n - 1) % 12 + 1;
}
using SwatchNames = TextSeries<SwatchName, 48>;

constexpr void AddPalettes(Rows& rows) {
    rows.push_back({.name = "Farbpaletten",
                    .kind = Kind::Pages,
                    .geometry = {7, 359, 215, 61},
                    .hint = "Farbpalette"});
    const int columns[] = {1, 36, 71, 106, 141, 176};
    for (int k = 1; k <= 4; ++k) {
        const std::string_view page = Numbered<"Pal", 4>(k);
        rows.push_back({.name = page,
                        .kind = Kind::Page,
                        .text = page,
                        .parent = "Farbpaletten",
                        .spoken = Numbered<"Palette ", 4>(k)});
        const int first = 12 * k - 11;
        for (int i = 0; i < 12; ++i) {
            // Page 1 alternates top and bottom by column; the others fill the first column,
            // then the rest of the top row, then the rest of the bottom row.
            int column = i / 2;
            bool bottom = i % 2 == 1;
            if (k > 1 && i >= 2) {
                bottom = i >= 7;
                column = bottom ? i - 6 : i - 1;
            }
            rows.push_back({.name = Numbered<"CFarbe", 48>(first + i),
                            .kind = Kind::Shape,
                            .geometry = {columns[column], bottom ? 27 : 2, 30, 21},
                            .color = core::clBlack,
                            .drag = Drag::SourceAndTarget,
                            .parent = page,
                            .spoken = SwatchNames::Text(first + i),
                            .group = page});
        }
    }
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

constexpr void AddClipboardAndWeb(Rows& rows) {
    for (int n = 24; n <= 36; ++n) {
        rows.push_back({.name = Numbered<"Shape", 36>(n),
                        .kind = Kind::Shape,
                        .geometry = {437, 26 + 24 * (n - 24), 32, 21},
                        .drag = Drag::SourceAndTarget,
                        .spoken = Numbered<"Ablage ", 13>(n - 23),
                        .group = "scratch"});
    }
    rows.push_back({.name = "WebButton",
                    .kind = Kind::WebButton,
                    .geometry = {337, 367, 131, 46},
                    .hint = "Besuchen Sie uns im Internet und finden Sie viele weitere Werkzeuge "
                            "und Informationen für Webdesigner",
                    .cursor = Cursor::Hand});
}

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

constexpr std::size_t kRowCount = MakeLayout().size();

// The finished table: the rows, and the texts of all rows in one block, each text once.
template <std::size_t TextSize>
struct Packed {
    std::array<ControlRow, kRowCount> rows = {};
    std::array<char, TextSize> texts = {};
    std::size_t textSize = 0;  // of the texts written

    constexpr std::string_view View(TableText t) const { return {texts.data() + t.at(), t.size()}; }
};

template <std::size_t TextSize>
constexpr Packed<TextSize> Pack() {
    static_assert(TextSize <= 0xFFFF, "a text's place must fit into 16 bits");
    Packed<TextSize> packed;
    std::array<TableText, 6 * kRowCount> written = {};  // six texts a row at most
    std::size_t writtenCount = 0;
    const auto place = [&](std::string_view text) -> TableText {
        if (text.empty())
            return {};
        for (std::size_t k = 0; k < writtenCount; ++k) {
            if (packed.View(written[k]) == text)
                return written[k];
        }
        const TableText t(static_cast<std::uint16_t>(packed.textSize),
                          static_cast<std::uint16_t>(text.size()));
        for (const char c : text)
            packed.texts.at(packed.textSize++) = c;
        return written.at(writtenCount++) = t;
    };
    const Rows made = MakeLayout();
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const DraftRow& r = made[i];
        packed.rows[i] = {.name = place(r.name),
                          .kind = r.kind,
                          .geometry = r.geometry,
                          .hint = place(r.hint),
                          .text = place(r.text),
                          .color = r.color,
                          .pen = r.pen,
                          .drag = r.drag,
                          .minimum = r.minimum,
                          .maximum = r.maximum,
                          .value = r.value,
                          .largeStep = r.largeStep,
                          .cursor = r.cursor,
                          .picture = r.picture,
                          .parent = place(r.parent),
                          .spoken = place(r.spoken),
                          .group = place(r.group),
                          .visible = r.visible};
    }
    return packed;
}

// Packed twice: first into room for 8 KiB of text, to learn the size of the block of text.
constexpr Packed kLayout = Pack<Pack<0x2000>().textSize>();

}  // namespace

std::span<const ControlRow> MainWindowLayout() {
    return kLayout.rows;
}

std::string_view TableText::view() const {
    return kLayout.View(*this);
}

std::ostream& operator<<(std::ostream& out, TableText text) {
    return out << text.view();
}

const ControlRow* FindRow(std::span<const ControlRow> rows, std::string_view name) {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [name](const ControlRow& r) { return r.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

std::vector<std::string_view> Items(std::string_view text) {
    std::vector<std::string_view> items;
    std::string_view rest = text;
    for (;;) {
        const std::size_t bar = rest.find('|');
        items.emplace_back(rest.substr(0, bar));
        if (bar == std::string_view::npos)
            return items;
        rest.remove_prefix(bar + 1);
    }
}

TColor InitialColor(const ControlRow& row) {
    return row.color == core::clDefault ? core::clWhite : row.color;
}

Rect PageArea(const ControlRow& pages) {
    return {1, 1, pages.geometry.width - 2, pages.geometry.height - 2};
}

bool TakesFocus(const ControlRow& row) {
    switch (row.kind) {
        case Kind::ScrollBar:
        case Kind::ChannelEdit:
        case Kind::Edit:
        case Kind::ReadOnlyEdit:
        case Kind::ComboBox:
        case Kind::ColorBox:
        case Kind::Button:
        case Kind::Zoom:
        case Kind::WebButton:
            return true;
        case Kind::Shape:
            // The swatches of a group, and a swatch clicked to take its colour.
            return !row.group.empty() || row.cursor == Cursor::Hand;
        default:
            return false;
    }
}

Rect InWindow(std::span<const ControlRow> rows, const ControlRow& row) {
    Rect r = row.geometry;
    if (row.kind == Kind::Page || row.parent.empty())
        return r;
    const ControlRow* page = FindRow(rows, row.parent);
    const ControlRow* pages = page ? FindRow(rows, page->parent) : nullptr;
    if (pages) {
        const Rect area = PageArea(*pages);
        r.left += pages->geometry.left + area.left;
        r.top += pages->geometry.top + area.top;
    }
    return r;
}

std::vector<const ControlRow*> ReadingOrder(
    std::span<const ControlRow> rows, const std::function<bool(const ControlRow&)>& takesFocus) {
    std::vector<Rect> areas;
    for (const ControlRow& row : rows) {
        if (row.kind == Kind::RaisedFrame)
            areas.push_back(row.geometry);
    }
    std::stable_sort(areas.begin(), areas.end(), [](const Rect& a, const Rect& b) {
        return std::pair(a.top, a.left) < std::pair(b.top, b.left);
    });
    struct Stop {
        const ControlRow* row;
        int area;
        Point centre;  // in the window
        int line = 0;
    };
    std::vector<Stop> stops;
    for (const ControlRow& row : rows) {
        if (row.kind == Kind::Page || !takesFocus(row))
            continue;
        const Point centre = InWindow(rows, row).centre();
        const auto area = std::find_if(areas.begin(), areas.end(),
                                       [centre](const Rect& a) { return a.contains(centre); });
        stops.push_back({&row, static_cast<int>(area - areas.begin()), centre});
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::pair(a.area, a.centre.y) < std::pair(b.area, b.centre.y);
    });
    // Controls of one line differ a little in height: centres this close to the line's first
    // control share its line.
    constexpr int kLineSlack = 4;
    for (std::size_t i = 1, first = 0; i < stops.size(); ++i) {
        const bool sameLine = stops[i].area == stops[first].area &&
                              stops[i].centre.y - stops[first].centre.y <= kLineSlack;
        stops[i].line = stops[i - 1].line + (sameLine ? 0 : 1);
        if (!sameLine)
            first = i;
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::pair(a.line, a.centre.x) < std::pair(b.line, b.centre.x);
    });
    std::vector<const ControlRow*> order;
    order.reserve(stops.size());
    for (const Stop& stop : stops)
        order.push_back(stop.row);
    return order;
}

std::string_view AccessibleName(const ControlRow& row) {
    if (!row.spoken.empty())
        return row.spoken;
    return row.hint.empty() ? row.text : row.hint;
}

}  // namespace form
