// A surface without a window: the controls of the control table as plain values, every change
// recorded in order. Setters run no handler, as a front end's must not.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/Layout.h"
#include "form/Surface.h"

// The value of the control `name` in `map`; a name the table does not hold is a fault.
template <class Map>
auto& FindControl(Map& map, std::string_view name) {
    // The maps compare with std::less<>, so a string_view is looked up without building a string.
    const auto found = map.find(name);
    // operator[] would add an unknown name silently; throwing makes a misspelled name, or one
    // asked for in the map of another kind, fail the test.
    if (found == map.end())
        throw std::logic_error("no such control: " + std::string(name));
    // The result is a reference, constant for a constant map, so getters and setters share this
    // lookup.
    return found->second;
}

// Each control's value lies in the map for its kind, and visible_ has an entry for every row. The
// overrides are what the behaviour calls; UserSets and UserTypes play the user and leave no
// record, so the log holds only what the behaviour or a direct setter call did.
class FakeSurface : public form::Surface {
public:
    FakeSurface() {
        using form::Kind;
        const std::span<const form::ControlRow> rows = form::MainWindowLayout();
        for (const form::ControlRow& row : rows) {
            const std::string name(row.name);
            // The kind decides which map gets an entry, and so which calls are valid for the
            // control: asking a shape for its text throws.
            switch (row.kind) {
                case Kind::ScrollBar:
                    bars_[name] = {row.value, row.minimum, row.maximum};
                    break;
                case Kind::ChannelEdit:
                case Kind::Edit:
                case Kind::ReadOnlyEdit:
                    texts_[name] = std::string(row.text);
                    break;
                case Kind::Shape:
                    colours_[name] = form::InitialColor(row);
                    break;
                case Kind::ComboBox:
                    indices_[name] = row.value;
                    counts_[name] = static_cast<int>(form::Items(row).size());
                    break;
                case Kind::Pages:
                    // A page control starts on its first page; its count is the number of Page
                    // rows that name it as their parent.
                    indices_[name] = 0;
                    counts_[name] = static_cast<int>(
                        std::count_if(rows.begin(), rows.end(), [&row](const form::ControlRow& r) {
                            return r.kind == Kind::Page && r.parent == row.name;
                        }));
                    break;
                // Other kinds have no value here and can only be shown, hidden or given a note.
                default:
                    break;
            }
            visible_[name] = row.visible;
        }
    }

    int Position(std::string_view bar) const override { return FindControl(bars_, bar).position; }
    void SetPosition(std::string_view bar, int value) override {
        Bar& b = FindControl(bars_, bar);
        // A value outside the bar's range is cut to it: 300 on a bar from 0 to 255 is stored and
        // logged as 255.
        b.position = std::clamp(value, b.minimum, b.maximum);
        Log("position " + std::string(bar) + " " + std::to_string(b.position));
    }
    std::string Text(std::string_view edit) const override { return FindControl(texts_, edit); }
    bool SetText(std::string_view edit, const std::string& text) override {
        // exchange stores the new text and hands back the old one, so the result is true only for
        // a real change. The call is logged either way.
        const bool changed = std::exchange(FindControl(texts_, edit), text) != text;
        selected_.erase(std::string(edit));
        Log("text " + std::string(edit) + " " + text);
        return changed;
    }
    void SelectAll(std::string_view edit) override {
        // Called only for its throw on an unknown edit; the text is not needed.
        FindControl(texts_, edit);
        // Being in the map is what counts as selected, so selecting twice changes nothing and
        // deselecting is an erase.
        selected_.emplace(edit, true);
    }
    core::TColor Color(std::string_view swatch) const override {
        return FindControl(colours_, swatch);
    }
    void SetColor(std::string_view swatch, core::TColor colour) override {
        // The log names the swatch but not the colour; a test that needs the value reads Color.
        FindControl(colours_, swatch) = colour;
        Log("colour " + std::string(swatch));
    }
    void SetVisible(std::string_view control, bool visible) override {
        // Visibility is not logged, so Changes says nothing about it.
        FindControl(visible_, control) = visible;
    }
    int Index(std::string_view control) const override { return FindControl(indices_, control); }
    void SetIndex(std::string_view control, int index) override {
        // The index is stored as given, without a check against the count.
        FindControl(indices_, control) = index;
        Log("index " + std::string(control) + " " + std::to_string(index));
    }
    int Count(std::string_view control) const override { return FindControl(counts_, control); }
    core::TColor SelectedColor() const override { return selectedColor; }
    void SetNoneColor(core::TColor colour) override {
        noneColor = colour;
        Log("none colour");
    }
    void SetDroppedWidth(int width) override { droppedWidth = width; }
    // The fixed default table keeps results independent of the machine's own colours.
    const core::SystemColors& Sys() const override { return core::DefaultSystemColors(); }
    void SetClipboardText(const std::string& text) override {
        clipboard = text;
        Log("clipboard " + text);
    }
    std::string ClipboardText() const override { return clipboard; }
    void SetNote(std::string_view control, const std::string& note) override {
        // Every control is in visible_, so this refuses a note for a name the table does not hold.
        FindControl(visible_, control);
        // Empty notes are removed, so `notes` holds just those on display.
        if (note.empty())
            notes.erase(std::string(control));
        else
            notes[std::string(control)] = note;
        Log("note " + std::string(control) + " " + note);
    }
    std::optional<form::FileChoice> ChooseFile(const form::FileDialog& dialog) override {
        // The request is kept for the test to inspect; the answer is whatever the test put in
        // fileAnswer before, by default no choice.
        dialogs.push_back(dialog);
        return fileAnswer;
    }
    std::optional<core::TColor> ChooseColor(core::TColor preset) override {
        dialogPreset = preset;
        return dialogAnswer;
    }
    bool OpenWebSite() override {
        Log("web site");
        return browser;
    }
    void Close() override { Log("close"); }
    // Errors and messages have their own lists and do not appear in Changes.
    void ShowError(const std::string& message) override { errors.push_back(message); }
    void ShowMessage(const std::string& message) override { messages.push_back(message); }

    // What a user does: a scroll bar moved, text typed (each a real change).
    void UserSets(std::string_view bar, int position) {
        // Stored without clamping or logging, so a test must pass a position within the bar's
        // range and then run the handler itself.
        FindControl(bars_, bar).position = position;
    }
    void UserTypes(std::string_view edit, const std::string& text) {
        FindControl(texts_, edit) = text;
        // Typing replaces a selection, so none is left afterwards.
        selected_.erase(std::string(edit));
    }
    bool Visible(std::string_view control) const { return FindControl(visible_, control); }
    bool Selected(std::string_view edit) const { return selected_.count(std::string(edit)) > 0; }
    // The recorded changes starting with `prefix`, in order.
    std::vector<std::string> Changes(std::string_view prefix = "") const {
        std::vector<std::string> found;
        for (const std::string& change : log_) {
            // Entries begin with the kind of change and then the control, so "text " finds all
            // texts and "position ScrollBarRot" one bar; the empty prefix matches everything.
            if (change.starts_with(prefix))
                found.push_back(change);
        }
        return found;
    }
    // Clears only the log, so that a test can look at the steps after it; values, notes, clipboard
    // and errors stay.
    void Forget() { log_.clear(); }

    core::TColor selectedColor = core::clNone;
    core::TColor noneColor = core::clDefault;
    int droppedWidth = 0;
    std::string clipboard;
    std::optional<core::TColor> dialogAnswer;
    // Empty until the colour dialog is asked for, which tells a test whether it was shown.
    std::optional<core::TColor> dialogPreset;
    std::vector<std::string> errors;
    std::vector<std::string> messages;
    // The notes shown, by control.
    std::map<std::string, std::string, std::less<>> notes;
    // What the file dialog answers, and the dialogs shown.
    std::optional<form::FileChoice> fileAnswer;
    std::vector<form::FileDialog> dialogs;
    bool browser = true;  // OpenWebSite() succeeds

private:
    struct Bar {
        int position = 0;
        int minimum = 0;
        int maximum = 0;
    };

    void Log(std::string change) { log_.push_back(std::move(change)); }

    std::map<std::string, Bar, std::less<>> bars_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, core::TColor, std::less<>> colours_;
    std::map<std::string, bool, std::less<>> visible_;
    std::map<std::string, int, std::less<>> indices_;
    std::map<std::string, int, std::less<>> counts_;
    // Holds selected edits only; SetText and UserTypes erase the entry.
    std::map<std::string, bool, std::less<>> selected_;
    std::vector<std::string> log_;
};
