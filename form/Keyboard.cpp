/*
 * Turns keys on a control into steps for the caller and carries out the colour side of copy, paste
 * and Enter. The SwatchKeys constructor sorts the grouped swatches into lookup maps once; Step
 * then reads them to answer a control's name and a key with a KeyStep, and changes nothing itself.
 * Focused is what moves a group's tab stop, so the caller has to report focus changes for TabStop
 * to follow them. The maps hold pointers and views into the rows, which must stay in place
 * meanwhile.
 */
#include "form/Keyboard.h"

#include <cstdlib>
#include <stdexcept>

#include "core/Contrast.h"

namespace form {
namespace {

// Compared with row names and passed on as a drop target, so it must match the row's name exactly.
constexpr std::string_view kCurrentColour = "AnzeigeFarbe";

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    // Without a first character to keep, first is npos, and substr would throw std::out_of_range.
    if (first == std::string_view::npos)
        return {};
    // The result is a view into the argument: for two blanks, "#FF0000" and a newline, first is 2
    // and last 8, which gives 7 characters.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool IsButton(const ControlRow& row) {
    // A push button of Kind::Button is not counted here, so Step leaves its keys to the front end.
    return row.kind == Kind::WebButton || (row.kind == Kind::Shape && row.cursor == Cursor::Hand);
}

SwatchKeys::SwatchKeys(std::span<const ControlRow> rows) : rows_(rows) {
    for (const ControlRow& row : rows) {
        if (row.kind == Kind::Shape && !row.group.empty())
            groups_[row.group].push_back(&row);
    }
    // A group exists only once a swatch was pushed into it, so front() is valid, and both maps
    // have the same keys.
    for (const auto& [name, swatches] : groups_)
        tabStops_[name] = swatches.front()->name;
}

std::string_view SwatchKeys::GroupOf(std::string_view name) const {
    const ControlRow* row = FindRow(rows_, name);
    // An ungrouped row has the empty group name, which the constructor never enters as a key.
    return row && groups_.contains(row->group) ? row->group : std::string_view();
}

std::string_view SwatchKeys::TabStop(std::string_view group) const {
    const auto stop = tabStops_.find(group);
    if (stop == tabStops_.end())
        throw std::logic_error("no swatch group " + std::string(group));
    return stop->second;
}

void SwatchKeys::Focused(std::string_view swatch) {
    const std::string_view group = GroupOf(swatch);
    // Stores the row's own name rather than the argument, whose characters may not live as long as
    // the map.
    if (!group.empty())
        tabStops_.find(group)->second = FindRow(rows_, swatch)->name;
}

KeyStep SwatchKeys::Step(std::string_view name, Key key) const {
    const ControlRow* row = FindRow(rows_, name);
    if (!row)
        return {};
    // Tested before the groups: a grouped swatch that is a button is pressed by Enter instead of
    // being made current, while its other keys still act as in any group.
    if (IsButton(*row) && (key == Key::Enter || key == Key::Space))
        return {KeyAction::Press};
    const std::string_view group = GroupOf(name);
    if (group.empty())
        return {};
    const std::vector<const ControlRow*>& members = groups_.find(group)->second;
    switch (key) {
        case Key::Copy:
            return {KeyAction::Copy};
        case Key::Paste:
            return {KeyAction::Paste};
        case Key::Enter:
            return {KeyAction::MakeCurrent};
        case Key::Home:
            return {KeyAction::Focus, members.front()->name};
        case Key::End:
            return {KeyAction::Focus, members.back()->name};
        case Key::Space:
            return {};
        // The four arrows remain. With no swatch that way, Neighbour returns the row itself and
        // the focus stays.
        default:
            return {KeyAction::Focus, Neighbour(*row, key).name};
    }
}

const ControlRow& SwatchKeys::Neighbour(const ControlRow& from, Key arrow) const {
    // The nearest swatch within a quarter turn of the arrow's direction; distance across the
    // direction counts twice, so that a row or column is followed.
    const Point origin = InWindow(rows_, from).centre();
    const bool horizontal = arrow == Key::Left || arrow == Key::Right;
    const ControlRow* best = &from;
    int bestCost = 0;
    for (const ControlRow* candidate : groups_.find(from.group)->second) {
        // Centres are compared in window coordinates, as a row's geometry is relative to its
        // parent.
        const Point centre = InWindow(rows_, *candidate).centre();
        const int dx = centre.x - origin.x;
        const int dy = centre.y - origin.y;
        const int along = arrow == Key::Right  ? dx
                          : arrow == Key::Left ? -dx
                          : arrow == Key::Down ? dy
                                               : -dy;
        const int across = std::abs(horizontal ? dy : dx);
        // A swatch at exactly 45 degrees still counts. For Right from (10,10), (22,18) has along
        // 12 and across 8 and stays in; (22,24) has across 14 and drops out.
        if (candidate == &from || along <= 0 || across > along)
            continue;
        // From (10,10), (30,10) costs 20 and (22,18) costs 12 + 16 = 28, so the swatch in the same
        // row wins although it is farther away.
        const int cost = along + 2 * across;
        // While best is still from, bestCost holds no real cost and must not be compared. On equal
        // costs the earlier row of the table stays.
        if (best == &from || cost < bestCost) {
            best = candidate;
            bestCost = cost;
        }
    }
    return *best;
}

std::string CopiedCode(core::TColor colour, const core::SystemColors& sys) {
    return core::ColorToHTML(core::ColorToRGB(colour, sys));
}

std::optional<core::TColor> PastedColor(std::string_view text) {
    text = Trimmed(text);
    const bool hash = text.starts_with('#');
    // The length is settled before the content: "#FFF" has 4 characters instead of 7 and is
    // refused here.
    if (text.size() != (hash ? 7u : 6u) || !core::IsValidHTMLText(text))
        return std::nullopt;
    return core::HTMLToColor(text, core::clBlack);
}

bool PasteText(Behaviour& behaviour, std::string_view swatch, std::string_view text) {
    return behaviour.PasteText(swatch, text);
}

void MakeCurrent(Behaviour& behaviour, std::string_view swatch, core::TColor colour) {
    // The current colour is the target of the drop and the swatch its source.
    behaviour.DragDrop(kCurrentColour, swatch, colour);
}

std::vector<KeyedAction> KeyedActions(const ControlRow& row) {
    if (row.kind != Kind::Shape || row.group.empty() || IsButton(row))
        return {};
    std::vector<KeyedAction> actions;
    if (row.name != kCurrentColour)
        actions.push_back({"Zur aktuellen Farbe machen", Key::Enter});
    actions.push_back({"Farbwert kopieren", Key::Copy});
    // A SourceShowsOnly swatch takes drops that change nothing, so pasting is not offered on it.
    if (ChangesOnDrop(row.drag))
        actions.push_back({"Farbe einfügen", Key::Paste});
    return actions;
}

std::string KeysDescription(const ControlRow& row) {
    if (row.kind == Kind::Zoom) {
        return "Leertaste oder Eingabetaste: Farbe vom Bildschirm aufnehmen; dabei bewegen die "
               "Pfeiltasten den Zeiger (mit Umschalt um zehn Pixel), Leertaste oder Eingabetaste "
               "übernehmen die Farbe unter dem Zeiger, Escape bricht ab";
    }
    std::string keys;
    // Built from the same list as the offered actions, so both agree. The current colour's swatch,
    // if drops change it, gives "Strg+C: Farbwert kopieren; Strg+V: Farbe einfügen".
    for (const KeyedAction& action : KeyedActions(row)) {
        if (!keys.empty())
            keys += "; ";
        // KeyedActions yields Enter, Copy and Paste alone, so the last branch means Paste; a
        // further key there needs its own branch.
        keys += action.key == Key::Enter  ? "Eingabetaste"
                : action.key == Key::Copy ? "Strg+C"
                                          : "Strg+V";
        keys += ": ";
        keys += action.name;
    }
    return keys;
}

bool MeasuresContrast(const ControlRow& row) {
    return row.group == "contrast" || row.name == "Shape23";
}

std::string HintOf(const ControlRow& row, core::TColor colour, core::TColor current,
                   const core::SystemColors& sys) {
    if (MeasuresContrast(row))
        return core::ContrastHint(core::ColorToRGB(colour, sys), core::ColorToRGB(current, sys));
    return std::string(row.hint);
}

}  // namespace form
