/*
 * Turns what the user does in the main window into changes of its other controls, reached by name
 * through a Surface. A colour from a code, a dialog, a drop or the clipboard is split into three
 * bar positions; each bar that moves runs Cascade, which carries the channel edits' numbers into
 * the HTML, RGB, TColor and CSS texts and the colour swatches. The swatch AnzeigeFarbe is the
 * store of the current colour, and the palette likewise lives in its swatches, from which saving
 * and export collect it. Handlers may throw; one passed to Run has its exception shown as an error
 * message.
 */
#include "form/Behaviour.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/CssColor.h"
#include "core/WebSite.h"
#include "form/ControlTable.h"
#include "palette/Exchange.h"
#include "palette/Pages.h"

namespace form {
namespace {

using core::TColor;

// Wraps instead of clamping: 300 becomes 44 and -1 becomes 255.
std::uint8_t Low8(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// Loading, saving and importing use a colour's number as index into the swatch names, so the two
// counts must agree.
static_assert(std::size(kPaletteSwatches) == palette::kColorCount);

// Bars and edits stand in the same channel order; RGBWertumwandlung pairs them by index.
constexpr std::array<std::string_view, 3> kChannelBars = {
    "ScrollBarRot"_control, "ScrollBarGruen"_control, "ScrollBarBlau"_control};
constexpr std::array<std::string_view, 3> kChannelEdits = {
    "AnzeigeRGBRot"_control, "AnzeigeRGBGruen"_control, "AnzeigeRGBBlau"_control};

// The kinds into which DropColor writes a colour's code as text.
bool IsEdit(Kind kind) {
    return kind == Kind::ChannelEdit || kind == Kind::Edit || kind == Kind::ReadOnlyEdit;
}

constexpr std::string_view kHTMLEdit = "AnzeigeHTMLVoll"_control;
constexpr std::string_view kPages = "Farbpaletten"_control;

// The displays of the notations, in the order of ComboBox1's items.
constexpr std::array<std::string_view, 7> kNotationDisplays = {
    "AnzeigeHTMLVoll"_control, "AnzeigeRGBVoll"_control, "AnzeigeTColor"_control,
    "AnzeigeCSSRgb"_control,   "AnzeigeCSSHsl"_control,  "AnzeigeCSSHwb"_control,
    "AnzeigeCSSOklch"_control};
// In the order of the displays from kFirstCSSDisplay on: entry i belongs to kNotationDisplays[3 +
// i], so item 4 of ComboBox1 is entry 1, kHsl.
constexpr std::array<core::css::Notation, 4> kCSSNotations = {
    core::css::Notation::kRgb, core::css::Notation::kHsl, core::css::Notation::kHwb,
    core::css::Notation::kOklch};
constexpr std::size_t kFirstCSSDisplay = 3;

// The text without white space around it and one trailing ';', as copied from a stylesheet.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    // Gives a view into the caller's text, which must therefore outlive the result.
    const auto trim = [blanks](std::string_view t) {
        const std::size_t first = t.find_first_not_of(blanks);
        // A text of blanks only has no first character, and substr would throw for npos.
        if (first == std::string_view::npos)
            return std::string_view();
        return t.substr(first, t.find_last_not_of(blanks) - first + 1);
    };
    text = trim(text);
    // Trimmed a second time because blanks may stand before the semicolon: "#102030 ; " becomes
    // "#102030 ;", then "#102030 ", then "#102030". Of two semicolons only the last one goes.
    if (text.ends_with(';'))
        text = trim(text.substr(0, text.size() - 1));
    return text;
}

// Six hex digits, with or without '#': the text the HTML edit's own rules take.
bool IsHTMLCode(std::string_view text) {
    // The length is tested as well, so a short form such as "#abc" is no code here and is left to
    // the CSS reader.
    const bool hash = text.starts_with('#');
    return text.size() == (hash ? 7u : 6u) && core::IsValidHTMLText(text);
}

// How many characters `after` holds that `before` did not, between what both start and end
// with: one for a typed key, more for a paste or a drop.
std::size_t InsertedAtOnce(std::string_view before, std::string_view after) {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    // The common end may not reach into the common start, or repeated characters would be counted
    // twice: from "aa" to "aaa" the start takes 2, the end 0, and one character remains as
    // inserted.
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view inserted = after.substr(prefix, after.size() - prefix - suffix);
    // Counts UTF-8 characters, not bytes: continuation bytes (10xxxxxx) are skipped, so a typed
    // "ü" is one character and not mistaken for a paste.
    return static_cast<std::size_t>(std::count_if(inserted.begin(), inserted.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The palette formats as the file dialogs offer them.
struct FileFormat {
    palette::exchange::Format format;
    const char* name;
    const char* pattern;
    const char* ending;
};
// The order is also the order of the export dialog's filters, so a filter number from there is an
// index into this table. The import dialog has one more filter in front.
constexpr std::array<FileFormat, 4> kFileFormats = {{
    {palette::exchange::Format::kGpl, "GIMP-Palette", "*.gpl", ".gpl"},
    {palette::exchange::Format::kAse, "Adobe Swatch Exchange", "*.ase", ".ase"},
    {palette::exchange::Format::kCss, "CSS-Datei", "*.css", ".css"},
    {palette::exchange::Format::kTokens, "Design Tokens", "*.tokens.json", ".tokens.json"},
}};

// Goes through char8_t so that the path is decoded as UTF-8 on every platform; a path made from
// plain char takes the platform's narrow encoding, which would garble umlauts on Windows.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string FileNameOf(const std::string& utf8) {
    const std::u8string name = PathOf(utf8).filename().u8string();
    return std::string(name.begin(), name.end());
}

std::string Quoted(std::string_view text) {
    return "\u201E" + std::string(text) + "\u201C";
}

}  // namespace

// Hex codes are tried first, so six digits without '#' are taken too; everything else goes to the
// CSS reader, which drops outer blanks and a ';' itself. Alpha and gamut mapping are not reported
// here. The optional keeps black, whose value is 0, apart from "no colour".
std::optional<TColor> TextColor(std::string_view text) {
    const std::string_view code = Trimmed(text);
    if (IsHTMLCode(code))
        return core::HTMLToColor(code, core::clBlack);
    const core::css::ReadResult read = core::css::Read(text);
    if (!read.ok)
        return std::nullopt;
    return read.color;
}

Behaviour::Behaviour(Surface& surface, palette::SettingsFiles settingsFiles, HtmlReader readHtml)
    : surface_(surface), settingsFiles_(std::move(settingsFiles)), readHtml_(readHtml) {
    const std::span<const ControlRow> rows = MainWindowLayout();
    // rows_ keeps pointers to the layout's rows, so the layout must live at least as long as this
    // object.
    rows_.reserve(rows.size());
    for (const ControlRow& row : rows)
        rows_.push_back(&row);
    // Row searches by halving and relies on this order by name.
    std::sort(rows_.begin(), rows_.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->name < b->name; });
    // The first change of the edit is compared with the text it starts with. Against an empty
    // string, the first typed key would count as a paste of the whole text.
    if (const ControlRow* html = Row(kHTMLEdit))
        htmlSeen_ = std::string(html->text);
}

const ControlRow* Behaviour::Row(std::string_view name) const {
    // The search gives the first row whose name is not less than the key, which may be another row
    // or the end; hence the test for equality. An unknown name gives nullptr, which callers must
    // check.
    const auto found = std::lower_bound(
        rows_.begin(), rows_.end(), name,
        [](const ControlRow* row, std::string_view key) { return row->name < key; });
    return found != rows_.end() && (*found)->name == name ? *found : nullptr;
}

// The boundary at which handlers' exceptions stop. The message is copied while the exception still
// exists and shown after the catch block.
void Behaviour::Run(const std::function<void()>& handler) noexcept {
    std::string message;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unbekannter Fehler";
    }
    // An exception from ShowError would leave a noexcept function and end the program.
    try {
        surface_.ShowError(message);
    } catch (...) {
        // Nowhere left to show it.
    }
}

void Behaviour::PositionChanged(std::string_view bar) {
    using Handler = void (Behaviour::*)();
    static constexpr std::pair<std::string_view, Handler> kHandlers[] = {
        {"ScrollBarRot"_control, &Behaviour::ScrollRot},
        {"ScrollBarGruen"_control, &Behaviour::ScrollGruen},
        {"ScrollBarBlau"_control, &Behaviour::ScrollBlau},
        {"ScrollBarHell"_control, &Behaviour::ScrollBarHellChange},
        {"AuswahlMischung"_control, &Behaviour::AuswahlMischungChange},
    };
    // A bar that is not in the table has no handler and is ignored.
    for (const auto& [name, handler] : kHandlers) {
        if (name == bar)
            (this->*handler)();
    }
}

// The HTML edit alone reacts to its text; what Cascade writes into the other edits ends here and
// starts nothing further.
void Behaviour::TextChanged(std::string_view edit) {
    if (edit == kHTMLEdit)
        AnzeigeHTMLVollChange();
}

// The position is read back rather than compared with the value, so a value the surface did not
// take over starts no handler. Equal positions run no cascade, which is why callers that need
// fresh displays must see to them separately.
void Behaviour::ChangePosition(std::string_view bar, int value) {
    const int before = surface_.Position(bar);
    surface_.SetPosition(bar, value);
    if (surface_.Position(bar) != before)
        PositionChanged(bar);
}

void Behaviour::ChangeText(std::string_view edit, const std::string& text) {
    // Set even when equal: a front end may place the cursor on every set.
    if (surface_.SetText(edit, text))
        TextChanged(edit);
}

// No separate field holds the current colour. Whatever writes this swatch sets it, and must write
// plain RGB rather than a system-colour reference.
TColor Behaviour::currentColor() const {
    return surface_.Color("AnzeigeFarbe"_control);
}

// Each bar that moves runs a full cascade of its own, so the displays pass through mixed colours:
// from black to (10, 20, 30) they show (10, 0, 0) and (10, 20, 0) on the way. If no bar moves,
// nothing is rewritten.
void Behaviour::setColorFromOutside(TColor c) {
    ChangePosition("ScrollBarRot"_control, core::GetRValue(c));
    ChangePosition("ScrollBarGruen"_control, core::GetGValue(c));
    ChangePosition("ScrollBarBlau"_control, core::GetBValue(c));
}

// Throws ConversionError for a text that is no number. displaysStale_ remembers it, so that
// RGBWertumwandlung redraws the displays even if no bar needs to move once the text is mended.
int Behaviour::ChannelValue(std::string_view edit) {
    try {
        return core::StrToInt(surface_.Text(edit));
    } catch (const core::ConversionError&) {
        // The handler stops here: what it had still to write now lags the channels.
        displaysStale_ = true;
        throw;
    }
}

// Takes the numbers from the edits, not from the bars, and keeps the low eight bits of each.
TColor Behaviour::ChannelColor() {
    const int r = ChannelValue("AnzeigeRGBRot"_control);
    const int g = ChannelValue("AnzeigeRGBGruen"_control);
    const int b = ChannelValue("AnzeigeRGBBlau"_control);
    return core::RGB(Low8(r), Low8(g), Low8(b));
}

void Behaviour::ScrollRot() {
    Cascade("ScrollBarRot"_control, "AnzeigeRGBRot"_control);
}
void Behaviour::ScrollGruen() {
    Cascade("ScrollBarGruen"_control, "AnzeigeRGBGruen"_control);
}
void Behaviour::ScrollBlau() {
    Cascade("ScrollBarBlau"_control, "AnzeigeRGBBlau"_control);
}

// Brings every display in line with the three channel edits after one bar has moved. A channel
// text that is no number throws here and leaves the later displays as they were.
void Behaviour::Cascade(std::string_view bar, std::string_view edit) {
    // Must come first: all that follows reads the edits, and would otherwise still see this
    // channel's old number.
    ChangeText(edit, std::to_string(surface_.Position(bar)));
    const std::string html = core::HTMLNotation(ChannelValue("AnzeigeRGBRot"_control),
                                                ChannelValue("AnzeigeRGBGruen"_control),
                                                ChannelValue("AnzeigeRGBBlau"_control));
    // Runs AnzeigeHTMLVollChange, which reads the code back and sets the bars from it unless a
    // read is already under way. Where they agree with the code, nothing moves.
    ChangeText("AnzeigeHTMLVoll"_control, html);
    ChangeText("AnzeigeRGBVoll"_control,
               core::RGBNotation(surface_.Text("AnzeigeRGBRot"_control),
                                 surface_.Text("AnzeigeRGBGruen"_control),
                                 surface_.Text("AnzeigeRGBBlau"_control)));
    // Read anew because the change of the HTML edit may have moved bars, and with them the channel
    // edits.
    const TColor c = ChannelColor();
    // Up to here currentColor gives the previous colour, also to the HTML read started by the
    // write above.
    surface_.SetColor("AnzeigeFarbe"_control, c);
    surface_.SetColor("AnzeigeHell"_control, c);
    surface_.SetNoneColor(c);
    ChangeText("AnzeigeTColor"_control, core::ColorToString(c));
    for (std::size_t i = 0; i < kCSSNotations.size(); ++i)
        ChangeText(kNotationDisplays[kFirstCSSDisplay + i], core::css::Write(c, kCSSNotations[i]));
    KomplimentaerFarben(c);
    // Reached only when every display has been written; an exception on the way skips it and
    // leaves the mark set.
    displaysStale_ = false;
}

// All six swatches are coloured first, then each edit gets the code of the colour read back from
// its swatch.
void Behaviour::KomplimentaerFarben(TColor c) {
    const std::array<TColor, 6> colors = core::KomplimentaerFarben(c, surface_.Sys());
    for (std::size_t i = 0; i < colors.size(); ++i)
        surface_.SetColor(kContrastSwatches[i], colors[i]);
    for (std::size_t i = 0; i < colors.size(); ++i)
        ChangeText(kContrastEdits[i], core::ColorToHTML(surface_.Color(kContrastSwatches[i])));
}

void Behaviour::RGBWertumwandlung() {
    // Every channel that holds a number is taken, even when another one does not: a typed
    // value left beside a bar at another position would become the current colour's channel
    // at the next cascade, while the bar still showed the old value.
    std::exception_ptr failure;
    // An empty entry marks a channel whose text is no number; its edit and bar are left alone
    // below.
    std::optional<int> values[3];
    for (std::size_t i = 0; i < 3; ++i) {
        try {
            // Clamped, not wrapped: 300 gives 255 and -5 gives 0.
            values[i] = std::clamp(ChannelValue(kChannelEdits[i]), 0, 255);
        } catch (const core::ConversionError&) {
            // Only the first failure is kept; it is thrown once the other channels have been dealt
            // with.
            failure = failure ? failure : std::current_exception();
        }
    }
    // A clamped value whose bar is already there runs no cascade; the edit would keep showing
    // the typed number ("300" beside a bar at 255, "007" beside one at 7), and the next cascade
    // would take its low eight bits.
    bool rewritten = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const int position = surface_.Position(kChannelBars[i]);
        const std::string shown = std::to_string(position);
        // An empty entry equals no position, so an unreadable text is not overwritten and the user
        // can mend it.
        if (values[i] == position && surface_.Text(kChannelEdits[i]) != shown) {
            ChangeText(kChannelEdits[i], shown);
            rewritten = true;
        }
    }
    bool moved = false;
    for (std::size_t i = 0; i < 3; ++i) {
        // The position is asked for again because the cascade of an earlier channel may have moved
        // this bar through the HTML edit.
        if (!values[i] || surface_.Position(kChannelBars[i]) == *values[i])
            continue;
        moved = true;
        // The cascade reads all three edits, so it throws while another one holds no number. This
        // bar has moved by then, and the loop goes on with the next channel.
        try {
            ChangePosition(kChannelBars[i], *values[i]);
        } catch (const core::ConversionError&) {
            failure = failure ? failure : std::current_exception();
        }
    }
    // Leaves before the redraw below, which would stop at the same text. displaysStale_ stays set,
    // so a later call with three readable channels makes up for it.
    if (failure)
        std::rethrow_exception(failure);
    // The channels were mended without a change of position: the displays still show what a
    // cascade made of the typed text, or what they showed when a handler stopped at a channel
    // text. A moved bar has run the cascade on the mended texts already.
    if (!moved && (rewritten || displaysStale_))
        ScrollBlau();
}

void Behaviour::AnzeigeHTMLVollChange() {
    const std::string typed = surface_.Text(kHTMLEdit);
    // Compared before htmlSeen_ takes the new text; the other way round, nothing would ever count
    // as inserted.
    const bool pasted = InsertedAtOnce(htmlSeen_, typed) > 1;
    htmlSeen_ = typed;
    // Every change of the edit removes the old note, also a change made by a cascade. A note must
    // therefore be set after the last write to the edit.
    SetHTMLNote({});
    const std::string_view code = Trimmed(typed);
    // Taking a colour makes cascades rewrite this very edit, which leads back here. Those inner
    // calls update htmlSeen_ and the note but do not read the text again.
    if (!readingHtml_) {
        readingHtml_ = true;
        // Clears the flag on exceptions as well, since a cascade may throw on a channel text. If
        // the flag stayed set, the edit would never be read again.
        const struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{readingHtml_};
        if (IsHTMLCode(code)) {
            // The code is a view into `typed`, a copy of the edit's text, and stays valid while
            // the cascades rewrite the edit.
            setColorFromOutside(readHtml_(code, currentColor()));
            // Pasted with blanks or a ';' around it: shown as the cascade writes it.
            if (code.size() != typed.size())
                ChangeText(kHTMLEdit, core::ColorToHTML(currentColor()));
        } else if (pasted) {
            // Only a paste is read as CSS at once. Typed key by key, "goldenrod" would be taken at
            // "gold" and replaced by its hex code.
            ReadCSSText(typed);
        }
    }
    // The select-all rule: only for the text the HTML rules take, so that the next key
    // replaces a complete code, but never part of a CSS colour being typed.
    if (IsHTMLCode(surface_.Text(kHTMLEdit)))
        surface_.SelectAll(kHTMLEdit);
}

// A six-digit code was taken by AnzeigeHTMLVollChange already; any other text is given to the CSS
// reader here, whether typed or pasted.
void Behaviour::AnzeigeHTMLVollEnter() {
    const std::string typed = surface_.Text(kHTMLEdit);
    if (!IsHTMLCode(Trimmed(typed)))
        ReadCSSText(typed);
}

void Behaviour::ReadCSSText(const std::string& text) {
    const core::css::ReadResult read = core::css::Read(text);
    if (!read.ok) {
        // The colour and the text stay as they are, so the user can correct the text beside the
        // reason.
        SetHTMLNote(read.reason);
        return;
    }
    setColorFromOutside(read.color);
    // The cascade has not rewritten the edit when the colour was current already.
    ChangeText(kHTMLEdit, core::ColorToHTML(read.color));
    surface_.SelectAll(kHTMLEdit);
    // Both remarks may apply and are then joined by "; ".
    std::string note;
    if (read.gamutMapped)
        note = "An sRGB angepasst";
    if (read.alpha < 1.0)
        note += (note.empty() ? "" : "; ") + std::string("Deckkraft wird nicht übernommen");
    // Comes last because the cascades and the write to the edit above each clear the note.
    SetHTMLNote(note);
}

// The change handler asks for an empty note on every key and cascade; the surface is only called
// when there is one to remove.
void Behaviour::SetHTMLNote(const std::string& note) {
    if (note.empty() && !htmlNoted_)
        return;
    htmlNoted_ = !note.empty();
    surface_.SetNote(kHTMLEdit, note);
}

void Behaviour::OeffnenWindowsDialogClick() {
    TColor chosen = currentColor();
    if (const std::optional<TColor> confirmed = surface_.ChooseColor(chosen)) {
        chosen = *confirmed;
        // If the bars already stand at the chosen colour no cascade follows, and this line alone
        // puts it into the swatch.
        surface_.SetColor("AnzeigeFarbe"_control, chosen);
    }
    // After a cancel this is the preset colour, so nothing changes.
    setColorFromOutside(core::ColorToRGB(chosen, surface_.Sys()));
}

// The list may give a system-colour reference; the bars need its actual red, green and blue.
void Behaviour::ColorBox1Change() {
    setColorFromOutside(core::ColorToRGB(surface_.SelectedColor(), surface_.Sys()));
}

void Behaviour::ColorBox1DropDown() {
    surface_.SetDroppedWidth(200);
}

// Changes the preview only. The colour is computed from the channel edits each time, so repeated
// moves of the bar do not add up, and the current colour stays until AnzeigeHellMouseDown takes
// the preview over.
void Behaviour::ScrollBarHellChange() {
    surface_.SetColor(
        "AnzeigeHell"_control,
        core::AdjustBrightness(ChannelColor(), surface_.Position("ScrollBarHell"_control),
                               surface_.Sys()));
}

void Behaviour::AnzeigeHellMouseDown() {
    // Read before the bar goes back to 0, because that move runs ScrollBarHellChange, which paints
    // the preview anew.
    const TColor preview = surface_.Color("AnzeigeHell"_control);
    ChangePosition("ScrollBarHell"_control, 0);
    setColorFromOutside(preview);
}

void Behaviour::ComboBox1Change() {
    const std::string_view shown = VisibleNotation();
    for (std::string_view notation : kNotationDisplays) {
        if (notation != shown)
            surface_.SetVisible(notation, false);
    }
    surface_.SetVisible(shown, true);
}

// With nothing chosen (-1) or an index past the list, the TColor display counts as the visible
// one; SwatchText falls back to the same notation.
std::string_view Behaviour::VisibleNotation() const {
    const int index = surface_.Index("ComboBox1"_control);
    return index >= 0 && static_cast<std::size_t>(index) < kNotationDisplays.size()
               ? kNotationDisplays[static_cast<std::size_t>(index)]
               : kNotationDisplays[2];
}

void Behaviour::ZwischenablageClick() {
    surface_.SetClipboardText(surface_.Text(VisibleNotation()));
}

void Behaviour::ZwischenablageEndeClick() {
    // Copies before closing: if the copy throws, the window stays open and the error can be shown.
    ZwischenablageClick();
    surface_.Close();
}

void Behaviour::Auswahl(std::string_view edit) {
    surface_.SelectAll(edit);
}

// Only shapes can be dragged from, and the target must have drop rules; an unknown name on either
// side refuses the drop.
bool Behaviour::DragOver(std::string_view target, std::string_view source) const {
    const ControlRow* from = Row(source);
    const ControlRow* to = Row(target);
    return from && from->kind == Kind::Shape && to && TakesDrops(to->drag);
}

void Behaviour::DragDrop(std::string_view target, std::string_view source, TColor colour) {
    const ControlRow* from = Row(source);
    // Only the source is tested here; DropColor itself ignores targets that do not change on a
    // drop.
    if (from && from->kind == Kind::Shape)
        DropColor(target, colour);
}

// True means that the target takes drops, not that it changed: a contrast swatch gives true and
// keeps its colour.
bool Behaviour::PasteColor(std::string_view target, TColor colour) {
    const ControlRow* to = Row(target);
    if (!to || !TakesDrops(to->drag))
        return false;
    DropColor(target, colour);
    return true;
}

// Makes the same two tests as PasteText without changing anything, so a front end can ask
// beforehand.
bool Behaviour::TakesText(std::string_view target, std::string_view text) const {
    const ControlRow* to = Row(target);
    return to && TakesDrops(to->drag) && TextColor(text);
}

bool Behaviour::PasteText(std::string_view target, std::string_view text) {
    const std::optional<TColor> colour = TextColor(text);
    // Tests whether there is a colour, not its value, so black is pasted like any other.
    return colour && PasteColor(target, *colour);
}

std::string Behaviour::SwatchText(std::string_view swatch) const {
    // A swatch may hold a system-colour reference, which has no channels of its own to write out.
    const TColor shown = core::ColorToRGB(surface_.Color(swatch), surface_.Sys());
    const int index = surface_.Index("ComboBox1"_control);
    switch (index) {
        case 0:
            return core::ColorToHTML(shown);
        case 1:
            return core::RGBNotation(std::to_string(core::GetRValue(shown)),
                                     std::to_string(core::GetGValue(shown)),
                                     std::to_string(core::GetBValue(shown)));
        case 2:
            return core::ColorToString(shown);
        default:
            break;
    }
    // Item 4 gives 4 - 3 = 1, hsl. With no choice, -1 becomes a huge unsigned number, fails the
    // bound below and ends at the TColor notation.
    const auto css = static_cast<std::size_t>(index) - kFirstCSSDisplay;
    return css < kCSSNotations.size() ? core::css::Write(shown, kCSSNotations[css])
                                      : core::ColorToString(shown);
}

void Behaviour::CopySwatch(std::string_view swatch) {
    surface_.SetClipboardText(SwatchText(swatch));
}

void Behaviour::DropColor(std::string_view target, TColor colour) {
    // Only the controls with drop rules react; the contrast swatches take drops unchanged.
    const ControlRow* to = Row(target);
    if (!to || !ChangesOnDrop(to->drag))
        return;
    // A swatch may hold a system-colour reference: what is taken apart, mixed or written
    // as a code is the colour the swatch shows.
    const TColor shown = core::ColorToRGB(colour, surface_.Sys());
    const std::string code = core::ColorToHTML(shown);
    if (to->kind == Kind::Shape) {
        // The current colour must be plain RGB because currentColor reads it from this swatch.
        // Other swatches keep the reference as it was dropped.
        const bool current = target == "AnzeigeFarbe"_control;
        surface_.SetColor(target, current ? shown : colour);
        if (current)
            setColorFromOutside(shown);
        // Colouring a swatch recomputes nothing by itself, so whatever is derived from it is
        // renewed here: the strip from Shape6 and Shape22, the mixture in Shape5 from Shape3 and
        // Shape4.
        if (target == "Shape6"_control || target == "Shape22"_control)
            Gradient();
        if (target == "Shape3"_control || target == "Shape4"_control)
            MixColors();
        if (target == "Shape23"_control)
            ChangeText("FarbeGradient"_control, code);
    } else if (IsEdit(to->kind)) {
        // Goes through ChangeText, so a code written into the HTML edit is also read and becomes
        // the current colour.
        ChangeText(target, code);
        surface_.SetColor("Shape23"_control, colour);
    }
}

void Behaviour::MixColors() {
    const core::SystemColors& sys = surface_.Sys();
    // Both sources are resolved first, as a system-colour reference cannot be mixed by channels.
    // Of the bar's position only the low eight bits count.
    surface_.SetColor("Shape5"_control,
                      core::MixColors(core::ColorToRGB(surface_.Color("Shape4"_control), sys),
                                      core::ColorToRGB(surface_.Color("Shape3"_control), sys),
                                      surface_.Position("AuswahlMischung"_control) & 0xFF));
}

// Computes 15 colours from the two end swatches and writes them to the strip in order; the ends
// themselves are not touched.
void Behaviour::Gradient() {
    const core::SystemColors& sys = surface_.Sys();
    const std::array<TColor, 15> steps =
        core::Gradient(core::ColorToRGB(surface_.Color("Shape6"_control), sys),
                       core::ColorToRGB(surface_.Color("Shape22"_control), sys));
    for (std::size_t k = 0; k < steps.size(); ++k)
        surface_.SetColor(kStripSwatches[k], steps[k]);
}

void Behaviour::AuswahlMischungChange() {
    MixColors();
}

void Behaviour::PalAuswahlChange() {
    const int index = surface_.Index("PalAuswahl"_control);
    // Without a choice, or with an entry that has no page, the page shown stays.
    if (index >= 0 && index < surface_.Count("Farbpaletten"_control))
        surface_.SetIndex("Farbpaletten"_control, index);
}

void Behaviour::CFarbenLaden() {
    const palette::Colors colors = palette::Load(settingsFiles_.load);
    for (std::size_t n = 0; n < colors.size(); ++n)
        surface_.SetColor(kPaletteSwatches[n], colors[n]);
    // No bar moves while loading, so no cascade would fill the contrast swatches from the current
    // colour.
    KomplimentaerFarben(currentColor());
    // Each source swatch is set before the step that reads it; in the other order the strip and
    // the mixture would show the old colour.
    surface_.SetColor("Shape6"_control, core::clBlack);
    Gradient();
    surface_.SetColor("Shape3"_control, core::clBlack);
    MixColors();
}

void Behaviour::CFarbenSpeichern() {
    // Loading and saving have settings of their own in settingsFiles_, so the two need not name
    // the same place.
    palette::Save(settingsFiles_.save, PaletteColors());
}

void Behaviour::WebButtonClick() {
    if (!surface_.OpenWebSite()) {
        surface_.ShowError(std::string("Die Webseite ") + core::kWebSiteAddress +
                           " konnte nicht geöffnet werden: Es ist kein Webbrowser eingerichtet, "
                           "oder er ließ sich nicht starten. Sie können die Adresse selbst in "
                           "einen Browser eingeben.");
    }
}

// Accepts three levels: the pages control, a page directly in it, and a control on such a page.
// Anything nested deeper, or an unknown name, is refused.
bool Behaviour::TakesFiles(std::string_view target) const {
    const ControlRow* row = Row(target);
    if (!row)
        return false;
    if (row->name == kPages || row->parent == kPages)
        return true;
    const ControlRow* page = row->parent.empty() ? nullptr : Row(row->parent);
    return page && page->parent == kPages;
}

std::vector<MenuItem> Behaviour::ContextMenu(std::string_view control) const {
    std::vector<MenuItem> items;
    const ControlRow* row = Row(control);
    if (!row)
        return items;
    if (row->kind == Kind::Shape) {
        // Every shape can be copied from, but pasting is offered only where a drop would change
        // the colour.
        items.push_back({"Farbwert kopieren", Command::CopyColor});
        if (ChangesOnDrop(row->drag))
            items.push_back({"Farbe einfügen", Command::PasteColor});
    }
    // The pages, their swatches and the list that chooses the page shown.
    if (TakesFiles(control) || control == "PalAuswahl"_control) {
        // An empty item parts the two groups; without a first group the menu would begin with it.
        if (!items.empty())
            items.push_back({});
        items.push_back({"Palette importieren…", Command::ImportPalette});
        items.push_back({"Palette exportieren…", Command::ExportPalette});
        items.push_back({"Alle Paletten exportieren…", Command::ExportAllPalettes});
    }
    return items;
}

void Behaviour::MenuChosen(std::string_view control, Command command) {
    switch (command) {
        case Command::None:
            break;
        case Command::CopyColor:
            CopySwatch(control);
            break;
        case Command::PasteColor: {
            const std::string text = surface_.ClipboardText();
            if (!PasteText(control, text)) {
                // PasteText answers only yes or no, so the text is read again to get the reason
                // for the message.
                const core::css::ReadResult read = core::css::Read(text);
                throw std::runtime_error(
                    "Die Zwischenablage enthält keinen Farbwert" +
                    (text.empty() || read.reason.empty() ? std::string(".") : ": " + read.reason));
            }
            break;
        }
        case Command::ImportPalette:
            ImportPaletteClick();
            break;
        case Command::ExportPalette:
            ExportPaletteClick();
            break;
        case Command::ExportAllPalettes:
            ExportAllPalettesClick();
            break;
    }
}

namespace {

// Keeps the order of kFileFormats, on which the use of the chosen filter's number rests.
std::vector<FileDialog::Filter> ExportFilters() {
    std::vector<FileDialog::Filter> filters;
    for (const FileFormat& f : kFileFormats)
        filters.push_back({f.name, f.pattern});
    return filters;
}

}  // namespace

void Behaviour::ImportPaletteClick() {
    FileDialog dialog;
    dialog.title = "Palette importieren";
    std::string all;
    for (const FileFormat& f : kFileFormats) {
        if (!all.empty())
            all += ' ';
        all += f.pattern;
        // Token files are also offered under the plain .json ending, but only in the combined
        // filter.
        if (f.format == palette::exchange::Format::kTokens)
            all += " *.json";
    }
    // The combined filter comes first and shifts the others by one, so the call below subtracts 1:
    // filter 2 becomes 1, kAse, and the combined one becomes -1, which stands for no format.
    dialog.filters.push_back({"Palettendateien", all});
    for (const FileDialog::Filter& f : ExportFilters())
        dialog.filters.push_back(f);
    const std::optional<FileChoice> chosen = surface_.ChooseFile(dialog);
    if (chosen)
        ImportPalette(chosen->path, chosen->filter - 1);
}

// Every check that can throw for a bad file comes before the first swatch is coloured, so a failed
// import leaves the palette as it was.
void Behaviour::ImportPalette(const std::string& path, int filter) {
    namespace exchange = palette::exchange;
    const std::string name = Quoted(FileNameOf(path));
    std::optional<exchange::Format> format = exchange::FormatFromFileName(FileNameOf(path));
    // The file name decides; the filter counts only when the ending is unknown.
    if (!format && filter >= 0 && static_cast<std::size_t>(filter) < kFileFormats.size())
        format = kFileFormats[static_cast<std::size_t>(filter)].format;
    if (!format) {
        throw std::runtime_error(name +
                                 " ist keine Palettendatei, die gelesen wird (.gpl, .ase, .css "
                                 "oder .tokens.json).");
    }
    const exchange::FileBytes file = exchange::ReadFile(PathOf(path));
    if (!file.ok)
        throw std::runtime_error(name + " kann nicht gelesen werden: " + file.error);
    const exchange::ReadResult read = exchange::Read(*format, file.bytes);
    if (!read.ok)
        throw std::runtime_error(name + " kann nicht gelesen werden: " + read.error);
    palette::Colors colors = PaletteColors();
    const palette::Colors before = colors;
    // Changes `colors` in place, starting from the page shown, or from page 0 when none is chosen.
    const exchange::Placed placed =
        exchange::Place(read.swatches, std::max(0, surface_.Index(kPages)), colors);
    // Only swatches whose colour differs are written; the rest are not touched.
    for (std::size_t n = 0; n < colors.size(); ++n) {
        if (colors[n] != before[n])
            surface_.SetColor(kPaletteSwatches[n], colors[n]);
    }
    surface_.ShowMessage(exchange::PlacedMessage(placed, read.converted));
}

void Behaviour::ExportPaletteClick() {
    ExportPalettes(false);
}

void Behaviour::ExportAllPalettesClick() {
    ExportPalettes(true);
}

void Behaviour::ExportPalettes(bool all) {
    const int shown = std::max(0, surface_.Index(kPages));
    const std::string pageName = palette::PageName(shown);
    FileDialog dialog{.save = true,
                      .title = all ? "Alle Paletten exportieren" : "Palette exportieren",
                      .suggestedName = (all ? std::string("Paletten") : pageName) + ".gpl",
                      .filters = ExportFilters()};
    const std::optional<FileChoice> chosen = surface_.ChooseFile(dialog);
    if (!chosen)
        return;
    std::string path = chosen->path;
    std::optional<palette::exchange::Format> format =
        palette::exchange::FormatFromFileName(FileNameOf(path));
    // For example "Rot" with filter 2 becomes a CSS file named "Rot.css". A filter number outside
    // the table counts as 0, the GIMP palette.
    if (!format) {
        // No known ending: the filter's format, and its ending added.
        const std::size_t filter =
            chosen->filter >= 0 && static_cast<std::size_t>(chosen->filter) < kFileFormats.size()
                ? static_cast<std::size_t>(chosen->filter)
                : 0;
        format = kFileFormats[filter].format;
        path += kFileFormats[filter].ending;
    }
    std::vector<palette::exchange::Page> pages =
        palette::exchange::PagesOf(PaletteColors(), surface_.Sys());
    // The chosen page is copied into the new list before the old pages are dropped. at() throws if
    // the index has no page, instead of reading past the end.
    if (!all)
        pages = {pages.at(static_cast<std::size_t>(shown))};
    const std::string failed =
        palette::exchange::WriteFile(PathOf(path), palette::exchange::Write(*format, pages));
    // WriteFile reports failure by a text; an empty one means the file was written.
    if (!failed.empty())
        throw std::runtime_error(Quoted(FileNameOf(path)) +
                                 " kann nicht geschrieben werden: " + failed);
}

// Collects the palette from the swatches as they are now, so dropped and imported colours are
// included. System-colour references are passed on unresolved.
palette::Colors Behaviour::PaletteColors() const {
    palette::Colors colors{};
    for (std::size_t n = 0; n < colors.size(); ++n)
        colors[n] = surface_.Color(kPaletteSwatches[n]);
    return colors;
}

}  // namespace form
