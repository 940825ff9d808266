/*
 * Answers questions about the control table: finding rows, splitting item texts, placing controls
 * in the window and putting them in Tab order. The functions keep no state, and the rows and texts
 * they return point into the caller's data. ReadingOrder builds on InWindow, which follows a
 * control's parents through FindRow, so names used as parents must be found among the same rows.
 */
#include "form/Layout.h"

#include <algorithm>
#include <utility>

#include "form/ControlTable.h"

namespace form {

std::span<const ControlRow> MainWindowLayout() {
    return kMainWindow;
}

const ControlRow* FindRow(std::span<const ControlRow> rows, std::string_view name) {
    // If a name occurs twice, the earlier row is found.
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [name](const ControlRow& r) { return r.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

std::vector<std::string_view> Items(std::string_view text) {
    std::vector<std::string_view> items;
    std::string_view rest = text;
    for (;;) {
        const std::size_t bar = rest.find('|');
        // At the last item bar is npos, and substr takes all that is left. There is one item more
        // than bars: "A||B" gives three, the middle one empty, and an empty text gives one empty
        // item.
        items.emplace_back(rest.substr(0, bar));
        if (bar == std::string_view::npos)
            return items;
        rest.remove_prefix(bar + 1);
    }
}

core::TColor InitialColor(const ControlRow& row) {
    return row.color == core::clDefault ? core::clWhite : row.color;
}

Rect PageArea(const ControlRow& pages) {
    // The frame costs a pixel on each side: a Pages row of 100 by 50 leaves 98 by 48 at (1,1).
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
    // Two steps up: the control names its page, and the page names the Pages row that has the
    // actual place. If either is not found, the geometry is returned without an offset.
    const ControlRow* pages = page ? FindRow(rows, page->parent) : nullptr;
    if (pages) {
        const Rect area = PageArea(*pages);
        // With the Pages row at (200,100), a control at (10,20) on a page lies at (211,121).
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
    // The sorted position of a frame becomes the area number of its controls.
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
        // A control whose centre is in no frame gets areas.size() as its number and so comes after
        // all framed ones.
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
        // Line numbers run on across areas, so the last sort needs only line and x and still keeps
        // the areas apart.
        stops[i].line = stops[i - 1].line + (sameLine ? 0 : 1);
        if (!sameLine)
            first = i;
    }
    // Being stable, it leaves controls of one line with equal x in their order from top to bottom.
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
    // Empty when the row has neither spoken name, hint nor text.
    return row.hint.empty() ? row.text : row.hint;
}

}  // namespace form
