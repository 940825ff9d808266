// The main window's behaviour, written once for both front ends: the update cascade and the
// handlers of the window, the drop rules, the mixer and the gradient, the clipboard buttons
// and the palettes. Works on a Surface; knows no toolkit.
//
// Handlers run synchronously and re-entrantly: a handler that sets a scroll bar or the HTML
// edit runs its change handler at once, and only when the position or text really changed.
// A handler that fails throws; the failure stops it and every handler that called it, and
// the front end's boundary (Run) shows it once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "form/Layout.h"
#include "form/Surface.h"
#include "palette/Palette.h"

namespace form {

// The colour a pasted or dropped text names: "#RRGGBB" or "RRGGBB" in either case, or any
// CSS colour; white space around it and one trailing ';' do not matter.
std::optional<core::TColor> TextColor(std::string_view text);

// What a context menu item does.
enum class Command {
    None,  // a separator
    CopyColor,
    PasteColor,
    ImportPalette,
    ExportPalette,
    ExportAllPalettes,
};
struct MenuItem {
    std::string_view text;  // UTF-8; empty for a separator
    Command command = Command::None;
    bool operator==(const MenuItem&) const = default;
};

class Behaviour {
public:
    // Reads a typed HTML code; the fallback is the colour kept for a text it cannot read.
    using HtmlReader = core::TColor (*)(std::string_view text, core::TColor fallback);

    // The palettes are loaded from settingsFiles.load and saved to settingsFiles.save.
    Behaviour(Surface& surface, palette::SettingsFiles settingsFiles,
              HtmlReader readHtml = core::HTMLToColor);

    // Runs a handler for the front end: a failure is shown with Surface::ShowError, once.
    // Never throws.
    void Run(const std::function<void()>& handler) noexcept;

    // The user changed a scroll bar's position or an edit's text: runs its change handler.
    void PositionChanged(std::string_view bar);
    void TextChanged(std::string_view edit);
    // Sets a scroll bar (clamped to its range) and runs its change handler on a real change.
    void ChangePosition(std::string_view bar, int value);
    // Sets an edit's text and runs its change handler on a real change.
    void ChangeText(std::string_view edit, const std::string& text);

    // The brush colour of AnzeigeFarbe.
    core::TColor currentColor() const;
    // Sets ScrollBarRot, ScrollBarGruen and ScrollBarBlau to the channels of c, in this order.
    void setColorFromOutside(core::TColor c);

    void ScrollRot();
    void ScrollGruen();
    void ScrollBlau();
    // Leaving a channel edit: takes the typed channels (clamped to 0..255).
    void RGBWertumwandlung();
    // A change of the HTML edit: six hex digits (with or without '#', blanks and one ';' around
    // them) set the colour at once; any other text pasted at once is read as a CSS colour.
    void AnzeigeHTMLVollChange();
    // Enter in the HTML edit: its text read as a CSS colour.
    void AnzeigeHTMLVollEnter();
    void KomplimentaerFarben(core::TColor c);
    void OeffnenWindowsDialogClick();
    void ColorBox1Change();
    void ColorBox1DropDown();
    void ScrollBarHellChange();
    void AnzeigeHellMouseDown();
    void ComboBox1Change();
    void ZwischenablageClick();
    void ZwischenablageEndeClick();
    // A click in a display edit selects its text.
    void Auswahl(std::string_view edit);
    // Whether `target` takes a drag from `source` (empty: not a control of this window):
    // exactly when the source is a swatch and the target is a drop target.
    bool DragOver(std::string_view target, std::string_view source) const;
    // The drop of `colour` (the source's brush colour) from `source` on `target`.
    void DragDrop(std::string_view target, std::string_view source, core::TColor colour);
    // An HTML code pasted on `target` lands as a dragged swatch of that colour would; false
    // when the target takes no drops.
    bool PasteColor(std::string_view target, core::TColor colour);
    // Whether `target` takes `text` dropped or pasted on it: it takes drops and the text names
    // a colour (TextColor).
    bool TakesText(std::string_view target, std::string_view text) const;
    // Text pasted or dropped on `target`: a colour lands as a dragged swatch of that colour
    // would. False when the text names no colour or the target takes no drops.
    bool PasteText(std::string_view target, std::string_view text);
    // A swatch's colour in the notation chosen in ComboBox1 (a system colour as the colour it
    // shows), and that text put on the clipboard.
    std::string SwatchText(std::string_view swatch) const;
    void CopySwatch(std::string_view swatch);

    // The context menu of a control; empty when it has none. Every swatch offers to copy its
    // colour, one that takes drops to paste one; the palette pages, their swatches and the
    // page list offer import and export.
    std::vector<MenuItem> ContextMenu(std::string_view control) const;
    // The user chose `command` in the context menu of `control`.
    void MenuChosen(std::string_view control, Command command);
    // Whether files dropped on `target` are imported: the palette pages and their swatches.
    bool TakesFiles(std::string_view target) const;
    // Imports the palette file at `path` (UTF-8) into the pages, from the first swatch of the
    // page shown on; `filter` (an index into the import dialog's filters) names the format
    // when the file's name does not. Nothing is saved: only CFarbenSpeichern saves.
    void ImportPalette(const std::string& path, int filter = -1);
    void ImportPaletteClick();
    void ExportPaletteClick();
    void ExportAllPalettesClick();
    // Shape5 := the mix of Shape4 and Shape3 at the intensity of AuswahlMischung.
    void MixColors();
    // Shape7..Shape21 := the steps from Shape6 to Shape22.
    void Gradient();
    void AuswahlMischungChange();
    void PalAuswahlChange();
    // At start: the palettes from the settings file, the CSS notations of the current colour,
    // the derived swatches computed once.
    void CFarbenLaden();
    void CFarbenSpeichern();
    void WebButtonClick();

private:
    const ControlRow* Row(std::string_view name) const;
    void Cascade(std::string_view bar, std::string_view edit);
    // A channel edit's text as a number; fails with the integer conversion's message.
    int ChannelValue(std::string_view edit);
    // The three channel edits read as numbers; fails like the integer conversion.
    core::TColor ChannelColor();
    std::string_view VisibleNotation() const;
    void DropColor(std::string_view target, core::TColor colour);
    // Reads the HTML edit's text as a CSS colour: a colour becomes current and the edit shows
    // its HTML code; otherwise the edit's note tells why.
    void ReadCSSText(const std::string& text);
    void SetHTMLNote(const std::string& note);
    void ExportPalettes(bool all);
    // The colours of the palette swatches, CFarbe1 first.
    palette::Colors PaletteColors() const;

    Surface& surface_;
    palette::SettingsFiles settingsFiles_;
    HtmlReader readHtml_;
    // The HTML edit's handler is setting the bars: the cascades it runs write the HTML edit
    // again, and that text is not read back, so that a code that does not read back as the
    // colour it came from shows a wrong colour instead of setting the bars without end.
    bool readingHtml_ = false;
    std::vector<const ControlRow*> rows_;  // the window's rows, by name
    // A handler stopped at a channel text that is no number: some displays lag the channels
    // until the next complete cascade.
    bool displaysStale_ = false;
    // The HTML edit's text as its change handler last saw it: a change that puts in more than
    // one character at once is a paste (or a drop).
    std::string htmlSeen_ = "#000000";
    bool htmlNoted_ = false;
};

}  // namespace form
