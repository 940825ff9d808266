// The controls of the main window as a table, shared by the Qt and the Win32 front end:
// one row per control, in creation order (later rows lie on top of earlier ones). Texts are
// UTF-8; places are logical pixels at 96 DPI in the parent's client area.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "core/Color.h"

namespace form {

// The client area of the window, fixed in size.
inline constexpr int kClientWidth = 476;
inline constexpr int kClientHeight = 422;

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }   // one past the last column
    constexpr int bottom() const { return top + height; }  // one past the last row
    bool contains(Point p) const {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    bool contains(const Rect& r) const {
        return r.left >= left && r.top >= top && r.right() <= right() && r.bottom() <= bottom();
    }
    Point centre() const { return {left + (width - 1) / 2, top + (height - 1) / 2}; }
    bool operator==(const Rect&) const = default;
};

enum class Kind : std::uint8_t {
    RaisedFrame,   // raised panel
    LoweredFrame,  // sunken panel, one pixel
    Title,         // a picture with an area title (text)
    Label,         // bold static text (text)
    Shape,         // colour swatch (color, pen)
    ScrollBar,     // horizontal scroll bar (minimum, maximum, value, largeStep)
    ChannelEdit,   // edit for up to three digits (text)
    Edit,          // edit (text)
    ReadOnlyEdit,  // read-only edit (text; color: background unless clDefault)
    ComboBox,      // drop-down list (text: items separated by '|', value: selected item)
    ColorBox,      // drop-down list of the system colours
    Button,        // push button (text, picture)
    Pages,         // framed stack of pages; its pages are the rows whose parent it is
    Page,          // a page of the Pages row named as parent (text: its title)
    Zoom,          // the magnifier
    WebButton,     // a picture showing the web button
};

// Part of a swatch or edit in dragging colours: whether it starts drags, whether it takes
// them (the pointer shows a drop is possible) and whether a drop on it does anything.
enum class Drag : std::uint8_t {
    None,
    SourceAndTarget,  // starts drags, takes drops
    SourceShowsOnly,  // starts drags, takes drops that change nothing
    SourceOnly,       // starts drags, refuses drops
    TargetOnly,       // takes drops, starts no drag
};
constexpr bool StartsDrags(Drag d) {
    return d == Drag::SourceAndTarget || d == Drag::SourceShowsOnly || d == Drag::SourceOnly;
}
constexpr bool TakesDrops(Drag d) {
    return d == Drag::SourceAndTarget || d == Drag::SourceShowsOnly || d == Drag::TargetOnly;
}
// Whether a colour dropped (or pasted) on the control changes anything.
constexpr bool ChangesOnDrop(Drag d) {
    return d == Drag::SourceAndTarget || d == Drag::TargetOnly;
}

// The outline of a swatch. Solid: a one-pixel black outline on the bounds; InsideFrame: the
// same, drawn inside; None: no outline.
enum class Pen : std::uint8_t { Solid, InsideFrame, None };
enum class Cursor : std::uint8_t { Arrow, Hand, Cross };
enum class Picture : std::uint8_t { Copy, CopyAndClose, ColorDialog, Save };

// A row of the table (form/ControlTable.h).
struct ControlRow {
    std::string_view name = {};
    Kind kind = Kind::Label;
    Rect geometry = {};  // in the parent's client pixels; unused for pages
    std::string_view hint = {};
    std::string_view text = {};
    core::TColor color = core::clDefault;
    Pen pen = Pen::Solid;
    Drag drag = Drag::None;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int largeStep = 1;
    Cursor cursor = Cursor::Arrow;
    Picture picture = Picture::Copy;
    std::string_view parent = {};  // empty: the window
    std::string_view spoken = {};  // the accessible name, where the hint (or title text) is not one
    std::string_view group = {};   // the keyboard focus group of a swatch
    bool visible = true;           // shown at start
};

// The rows of the main window (form/ControlTable.h).
std::span<const ControlRow> MainWindowLayout();

// The row named `name` in `rows`; null if there is none.
const ControlRow* FindRow(std::span<const ControlRow> rows, std::string_view name);

// The items of a combo box row, in order: its text split at each '|'.
std::vector<std::string_view> Items(std::string_view text);
inline std::vector<std::string_view> Items(const ControlRow& row) {
    return Items(row.text);
}

// The colour a swatch shows before anything sets it: its row's colour, else white.
core::TColor InitialColor(const ControlRow& row);

// Where the pages of a Pages row lie inside it: within its one-pixel frame.
Rect PageArea(const ControlRow& pages);

// Whether the control is a stop of the Tab chain (the keyboard handling then leaves one stop
// per group of swatches).
bool TakesFocus(const ControlRow& row);

// Where a row lies in the window's client area: its place, offset by the place of its page.
Rect InWindow(std::span<const ControlRow> rows, const ControlRow& row);

// The rows for which `takesFocus` holds, in the window's reading order (the order of Tab):
// area by area (the raised frames, top to bottom, then left to right), within an area row by
// row, each row left to right.
std::vector<const ControlRow*> ReadingOrder(
    std::span<const ControlRow> rows, const std::function<bool(const ControlRow&)>& takesFocus);

// The name a screen reader reads: the spoken name, else the hint, else the title or caption.
// (The hint is then read as the description.)
std::string_view AccessibleName(const ControlRow& row);

// An entry of the ColorBox: its German name and its colour value (clNone for "Ohne", a
// system-colour reference otherwise).
struct ColorEntry {
    const char* name;
    core::TColor value;
};

constexpr core::TColor SystemColor(int index) {
    return core::clSystemColor | index;
}

inline constexpr std::array<ColorEntry, 26> kColorBoxEntries = {{
    {"Ohne", core::clNone},
    {"Bildlaufleiste", SystemColor(0)},
    {"Hintergrund", SystemColor(1)},
    {"Aktive Titelleiste", SystemColor(2)},
    {"Inaktiver Titel", SystemColor(3)},
    {"Menühintergrund", SystemColor(4)},
    {"Fensterhintergrund", SystemColor(5)},
    {"Fensterrahmen", SystemColor(6)},
    {"Menütext", SystemColor(7)},
    {"Fenstertext", SystemColor(8)},
    {"Titeltext", SystemColor(9)},
    {"Aktiver Rahmen", SystemColor(10)},
    {"Inaktiver Rahmen", SystemColor(11)},
    {"Anwendungsarbeitsbereich", SystemColor(12)},
    {"Hervorgehobener Hintergrund", SystemColor(13)},
    {"Hervorgehobener Text", SystemColor(14)},
    {"Schalterfläche", SystemColor(15)},
    {"Schalterschatten", SystemColor(16)},
    {"Grauer Text", SystemColor(17)},
    {"Schaltertext", SystemColor(18)},
    {"Inaktiver Titeltext", SystemColor(19)},
    {"Schalterhervorhebung", SystemColor(20)},
    {"3D Dunkler Schatten", SystemColor(21)},
    {"3D Hell", SystemColor(22)},
    {"Info-Text", SystemColor(23)},
    {"Info-Hintergrund", SystemColor(24)},
}};

}  // namespace form
