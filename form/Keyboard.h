// The keyboard on the window's swatches, without a toolkit: which swatches form a group (one
// Tab stop, entered at the swatch last focused in it), where the arrow keys and Home and End
// lead within a group, and what the keys do on a focused swatch: Ctrl+C copies its colour,
// Ctrl+V drops a colour text from the clipboard on it as a drag would, Enter makes its colour
// the current one. A swatch or picture that is a button is pressed with Enter or Space.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "form/Behaviour.h"
#include "form/Layout.h"

namespace form {

// The keys that controls answer: plain keys, or the platform's copy and paste shortcuts.
enum class Key { Left, Right, Up, Down, Home, End, Enter, Space, Copy, Paste };

// What a key does on the focused control.
enum class KeyAction {
    None,         // nothing of ours: the front end handles the key as it would
    Focus,        // the focus goes to KeyStep::focus (the same swatch where none lies that way)
    Copy,         // the swatch's code onto the clipboard: CopiedCode
    Paste,        // the clipboard's text dropped on the swatch: PasteText
    MakeCurrent,  // the swatch's colour made current: MakeCurrent
    Press,        // the control is a button: pressed as a click presses it
};

struct KeyStep {
    KeyAction action = KeyAction::None;
    std::string_view focus = {};  // for KeyAction::Focus: a row's name
    bool operator==(const KeyStep&) const = default;
};

// Whether the control is pressed like a button: the web button, a swatch clicked to take its
// colour.
bool IsButton(const ControlRow& row);

class SwatchKeys {
public:
    // The groups of the swatches among `rows`, which outlive this.
    explicit SwatchKeys(std::span<const ControlRow> rows);

    // The groups by name, each with its swatches in the table's order.
    const std::map<std::string_view, std::vector<const ControlRow*>>& Groups() const {
        return groups_;
    }
    // The group of the control named `name`; empty when it is in none.
    std::string_view GroupOf(std::string_view name) const;
    // The swatch Tab enters `group` at: the one last focused in it, at first its first one.
    std::string_view TabStop(std::string_view group) const;
    // The swatch took the focus: it becomes its group's tab stop.
    void Focused(std::string_view swatch);

    // What `key` does on the focused control named `name`.
    KeyStep Step(std::string_view name, Key key) const;

private:
    // The swatch of the group nearest in the arrow's direction; `from` when none lies that way.
    const ControlRow& Neighbour(const ControlRow& from, Key arrow) const;

    std::span<const ControlRow> rows_;
    std::map<std::string_view, std::vector<const ControlRow*>> groups_;
    std::map<std::string_view, std::string_view> tabStops_;  // the names of rows
};

// The text Ctrl+C copies from a swatch showing `colour`: its HTML code, a system colour as
// the colour it shows.
std::string CopiedCode(core::TColor colour, const core::SystemColors& sys);
// The colour of a pasted text: "#RRGGBB" or "RRGGBB" in either case, blanks around it
// allowed; nothing for any other text.
std::optional<core::TColor> PastedColor(std::string_view text);
// Ctrl+V of `text` on `swatch`: an HTML code or a CSS colour lands as a dragged swatch of that
// colour would. False when the text names no colour or the swatch takes no drops.
bool PasteText(Behaviour& behaviour, std::string_view swatch, std::string_view text);
// Enter on `swatch`, which shows `colour`: the colour becomes current as a drop of the swatch
// on the current colour makes it.
void MakeCurrent(Behaviour& behaviour, std::string_view swatch, core::TColor colour);

// What a screen reader offers on a control besides its name: the actions of its keys, each with
// its German name, and a description of the keys.
struct KeyedAction {
    std::string_view name;  // German, as a screen reader reads it
    Key key;                // the key that does it on the focused control
};
// The actions of a swatch of a focus group: make its colour current (Enter; not on the current
// colour itself), copy its code (Ctrl+C) and paste a code on it (Ctrl+V, where that changes it).
std::vector<KeyedAction> KeyedActions(const ControlRow& row);
// The keys of a swatch of a focus group ("Eingabetaste: Zur aktuellen Farbe machen; ...") and
// of the magnifier, in German; empty for other controls.
std::string KeysDescription(const ControlRow& row);

// Whether the hint of the control is its colour's contrast against the current colour: the
// contrast colours and the probe.
bool MeasuresContrast(const ControlRow& row);
// The hint of the control of `row`, which shows `colour` where it is a swatch, while
// `current` is the current colour: the contrast ratio and its verdicts where it measures
// contrast, else its row's hint; empty where it has none.
std::string HintOf(const ControlRow& row, core::TColor colour, core::TColor current,
                   const core::SystemColors& sys);

}  // namespace form
