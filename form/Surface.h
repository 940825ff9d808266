// What the window's behaviour (form/Behaviour.h) needs of a front end: the controls of the
// control table, addressed by their names, and the few services of the desktop.
//
// Setters only set: they run no handler. The behaviour runs the change handler itself after a
// change it made, and the front end tells it of the user's changes (Behaviour::PositionChanged,
// Behaviour::TextChanged).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"

namespace form {

// A file dialog to show: open or save, its title, the name it suggests (save) and its filters.
struct FileDialog {
    struct Filter {
        std::string name;     // "GIMP-Palette"
        std::string pattern;  // "*.gpl"
    };
    bool save = false;
    std::string title;
    std::string suggestedName;
    std::vector<Filter> filters;
};
// What the user chose in a file dialog: the file's path (UTF-8) and the filter chosen (an
// index into FileDialog::filters, -1 when unknown).
struct FileChoice {
    std::string path;
    int filter = -1;
};

class Surface {
public:
    virtual ~Surface() = default;

    // A scroll bar's position; setting it clamps to the bar's range.
    virtual int Position(std::string_view bar) const = 0;
    virtual void SetPosition(std::string_view bar, int value) = 0;
    // An edit's text (UTF-8). Setting it tells whether the text changed; the edit may place
    // its cursor anew either way.
    virtual std::string Text(std::string_view edit) const = 0;
    virtual bool SetText(std::string_view edit, const std::string& text) = 0;
    virtual void SelectAll(std::string_view edit) = 0;
    // A swatch's brush colour.
    virtual core::TColor Color(std::string_view swatch) const = 0;
    virtual void SetColor(std::string_view swatch, core::TColor colour) = 0;
    virtual void SetVisible(std::string_view control, bool visible) = 0;
    // The chosen item of a combo box, or the page shown of a Pages control.
    virtual int Index(std::string_view control) const = 0;
    virtual void SetIndex(std::string_view control, int index) = 0;
    // How many items or pages the control has.
    virtual int Count(std::string_view control) const = 0;

    // The colour list ColorBox1: the chosen entry's colour value, the colour of its "none"
    // entry, the width of its open list in logical pixels.
    virtual core::TColor SelectedColor() const = 0;
    virtual void SetNoneColor(core::TColor colour) = 0;
    virtual void SetDroppedWidth(int width) = 0;

    // Where system-colour references are resolved.
    virtual const core::SystemColors& Sys() const = 0;
    // Puts plain text on the clipboard, replacing what was there.
    virtual void SetClipboardText(const std::string& text) = 0;
    // The clipboard's plain text; empty when it holds none.
    virtual std::string ClipboardText() const = 0;
    // A note on a control where the user looks at it: its tooltip and its accessible
    // description. Empty: the control's own hint again.
    virtual void SetNote(std::string_view control, const std::string& note) = 0;
    // The platform's own file dialog; empty when the user cancels.
    virtual std::optional<FileChoice> ChooseFile(const FileDialog& dialog) = 0;
    // The standard colour dialog preset to `preset`; empty when the user cancels.
    virtual std::optional<core::TColor> ChooseColor(core::TColor preset) = 0;
    // Opens the maker's web site in the browser; false when it could not be opened.
    virtual bool OpenWebSite() = 0;
    // Closes the window, which ends the program.
    virtual void Close() = 0;
    // Shows a failure to the user (the error box).
    virtual void ShowError(const std::string& message) = 0;
    // Shows a message that is no failure (an information box).
    virtual void ShowMessage(const std::string& message) = 0;
};

}  // namespace form
