#include "form/Behaviour.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/WebSite.h"

namespace form {
namespace {

using core::TColor;

std::uint8_t Low8(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// The names of numbered controls, from the table's static store.
std::string_view StripSwatch(std::size_t k) {  // k < 15
    return Numbered<"Shape", 36>(7 + static_cast<int>(k));
}
std::string_view ContrastSwatch(std::size_t i) {  // i < 6
    return Numbered<"AnzeigeFarbePal", 6>(1 + static_cast<int>(i));
}
std::string_view ContrastEdit(std::size_t i) {  // i < 6
    return Numbered<"FarbePal", 6>(1 + static_cast<int>(i));
}
std::string_view PaletteSwatch(std::size_t n) {  // n < palette::kColorCount
    return Numbered<"CFarbe", palette::kColorCount>(1 + static_cast<int>(n));
}

constexpr std::array<std::string_view, 3> kChannelBars = {"ScrollBarRot", "ScrollBarGruen",
                                                          "ScrollBarBlau"};
constexpr std::array<std::string_view, 3> kChannelEdits = {"AnzeigeRGBRot", "AnzeigeRGBGruen",
                                                           "AnzeigeRGBBlau"};

bool IsEdit(Kind kind) {
    return kind == Kind::ChannelEdit || kind == Kind::Edit || kind == Kind::ReadOnlyEdit;
}

}  // namespace

Behaviour::Behaviour(Surface& surface, palette::SettingsFiles settingsFiles)
    : surface_(surface), settingsFiles_(std::move(settingsFiles)) {
    const std::span<const ControlRow> rows = MainWindowLayout();
    rows_.reserve(rows.size());
    for (const ControlRow& row : rows)
        rows_.push_back(&row);
    std::sort(rows_.begin(), rows_.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->name < b->name; });
}

const ControlRow* Behaviour::Row(std::string_view name) const {
    const auto found = std::lower_bound(
        rows_.begin(), rows_.end(), name,
        [](const ControlRow* row, std::string_view key) { return row->name < key; });
    return found != rows_.end() && (*found)->name == name ? *found : nullptr;
}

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
    try {
        surface_.ShowError(message);
    } catch (...) {
        // Nowhere left to show it.
    }
}

void Behaviour::PositionChanged(std::string_view bar) {
    using Handler = void (Behaviour::*)();
    static constexpr std::pair<std::string_view, Handler> kHandlers[] = {
        {"ScrollBarRot", &Behaviour::ScrollRot},
        {"ScrollBarGruen", &Behaviour::ScrollGruen},
        {"ScrollBarBlau", &Behaviour::ScrollBlau},
        {"ScrollBarHell", &Behaviour::ScrollBarHellChange},
        {"AuswahlMischung", &Behaviour::AuswahlMischungChange},
    };
    for (const auto& [name, handler] : kHandlers) {
        if (name == bar)
            (this->*handler)();
    }
}

void Behaviour::TextChanged(std::string_view edit) {
    if (edit == "AnzeigeHTMLVoll")
        AnzeigeHTMLVollChange();
}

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

TColor Behaviour::currentColor() const {
    return surface_.Color("AnzeigeFarbe");
}

void Behaviour::setColorFromOutside(TColor c) {
    ChangePosition("ScrollBarRot", core::GetRValue(c));
    ChangePosition("ScrollBarGruen", core::GetGValue(c));
    ChangePosition("ScrollBarBlau", core::GetBValue(c));
}

int Behaviour::ChannelValue(std::string_view edit) {
    try {
        return core::StrToInt(surface_.Text(edit));
    } catch (const core::ConversionError&) {
        // The handler stops here: what it had still to write now lags the channels.
        displaysStale_ = true;
        throw;
    }
}

TColor Behaviour::ChannelColor() {
    const int r = ChannelValue("AnzeigeRGBRot");
    const int g = ChannelValue("AnzeigeRGBGruen");
    const int b = ChannelValue("AnzeigeRGBBlau");
    return core::RGB(Low8(r), Low8(g), Low8(b));
}

void Behaviour::ScrollRot() {
    Cascade("ScrollBarRot", "AnzeigeRGBRot");
}
void Behaviour::ScrollGruen() {
    Cascade("ScrollBarGruen", "AnzeigeRGBGruen");
}
void Behaviour::ScrollBlau() {
    Cascade("ScrollBarBlau", "AnzeigeRGBBlau");
}

void Behaviour::Cascade(std::string_view bar, std::string_view edit) {
    ChangeText(edit, std::to_string(surface_.Position(bar)));
    const std::string html =
        core::HTMLNotation(ChannelValue("AnzeigeRGBRot"), ChannelValue("AnzeigeRGBGruen"),
                           ChannelValue("AnzeigeRGBBlau"));
    ChangeText("AnzeigeHTMLVoll", html);
    ChangeText("AnzeigeRGBVoll",
               core::RGBNotation(surface_.Text("AnzeigeRGBRot"), surface_.Text("AnzeigeRGBGruen"),
                                 surface_.Text("AnzeigeRGBBlau")));
    const TColor c = ChannelColor();
    surface_.SetColor("AnzeigeFarbe", c);
    surface_.SetColor("AnzeigeHell", c);
    surface_.SetNoneColor(c);
    ChangeText("AnzeigeTColor", core::ColorToString(c));
    KomplimentaerFarben(c);
    displaysStale_ = false;
}

void Behaviour::KomplimentaerFarben(TColor c) {
    const std::array<TColor, 6> colors = core::KomplimentaerFarben(c, surface_.Sys());
    for (std::size_t i = 0; i < colors.size(); ++i)
        surface_.SetColor(ContrastSwatch(i), colors[i]);
    for (std::size_t i = 0; i < colors.size(); ++i)
        ChangeText(ContrastEdit(i), core::ColorToHTML(surface_.Color(ContrastSwatch(i))));
}

void Behaviour::RGBWertumwandlung() {
    // Every channel that holds a number is taken, even when another one does not: a typed
    // value left beside a bar at another position would become the current colour's channel
    // at the next cascade, while the bar still showed the old value.
    std::exception_ptr failure;
    std::optional<int> values[3];
    for (std::size_t i = 0; i < 3; ++i) {
        try {
            values[i] = std::clamp(ChannelValue(kChannelEdits[i]), 0, 255);
        } catch (const core::ConversionError&) {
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
        if (values[i] == position && surface_.Text(kChannelEdits[i]) != shown) {
            ChangeText(kChannelEdits[i], shown);
            rewritten = true;
        }
    }
    bool moved = false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!values[i] || surface_.Position(kChannelBars[i]) == *values[i])
            continue;
        moved = true;
        try {
            ChangePosition(kChannelBars[i], *values[i]);
        } catch (const core::ConversionError&) {
            failure = failure ? failure : std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // The channels were mended without a change of position: the displays still show what a
    // cascade made of the typed text, or what they showed when a handler stopped at a channel
    // text. A moved bar has run the cascade on the mended texts already.
    if (!moved && (rewritten || displaysStale_))
        ScrollBlau();
}

void Behaviour::AnzeigeHTMLVollChange() {
    const std::string typed = surface_.Text("AnzeigeHTMLVoll");
    if (core::IsValidHTMLText(typed))
        setColorFromOutside(core::HTMLToColor(typed, currentColor()));
    // The text as it now stands, counted in UTF-16 units as the edit counts them.
    const std::string text = surface_.Text("AnzeigeHTMLVoll");
    std::size_t length = 0;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte & 0xC0) != 0x80)
            length += byte >= 0xF0 ? 2 : 1;
    }
    const bool hash = !text.empty() && text.front() == '#';
    if ((length == 7 && hash) || (length == 6 && !hash))
        surface_.SelectAll("AnzeigeHTMLVoll");
}

void Behaviour::OeffnenWindowsDialogClick() {
    TColor chosen = currentColor();
    if (const std::optional<TColor> confirmed = surface_.ChooseColor(chosen)) {
        chosen = *confirmed;
        surface_.SetColor("AnzeigeFarbe", chosen);
    }
    // After a cancel this is the preset colour, so nothing changes.
    setColorFromOutside(core::ColorToRGB(chosen, surface_.Sys()));
}

void Behaviour::ColorBox1Change() {
    setColorFromOutside(core::ColorToRGB(surface_.SelectedColor(), surface_.Sys()));
}

void Behaviour::ColorBox1DropDown() {
    surface_.SetDroppedWidth(200);
}

void Behaviour::ScrollBarHellChange() {
    surface_.SetColor(
        "AnzeigeHell",
        core::AdjustBrightness(ChannelColor(), surface_.Position("ScrollBarHell"), surface_.Sys()));
}

void Behaviour::AnzeigeHellMouseDown() {
    const TColor preview = surface_.Color("AnzeigeHell");
    ChangePosition("ScrollBarHell", 0);
    setColorFromOutside(preview);
}

void Behaviour::ComboBox1Change() {
    for (std::string_view notation : {"AnzeigeRGBVoll", "AnzeigeHTMLVoll", "AnzeigeTColor"})
        surface_.SetVisible(notation, false);
    surface_.SetVisible(VisibleNotation(), true);
}

std::string_view Behaviour::VisibleNotation() const {
    switch (surface_.Index("ComboBox1")) {
        case 0:
            return "AnzeigeHTMLVoll";
        case 1:
            return "AnzeigeRGBVoll";
        default:
            return "AnzeigeTColor";
    }
}

void Behaviour::ZwischenablageClick() {
    surface_.SetClipboardText(surface_.Text(VisibleNotation()));
}

void Behaviour::ZwischenablageEndeClick() {
    ZwischenablageClick();
    surface_.Close();
}

void Behaviour::Auswahl(std::string_view edit) {
    surface_.SelectAll(edit);
}

bool Behaviour::DragOver(std::string_view target, std::string_view source) const {
    const ControlRow* from = Row(source);
    const ControlRow* to = Row(target);
    return from && from->kind == Kind::Shape && to && TakesDrops(to->drag);
}

void Behaviour::DragDrop(std::string_view target, std::string_view source, TColor colour) {
    const ControlRow* from = Row(source);
    if (from && from->kind == Kind::Shape)
        DropColor(target, colour);
}

bool Behaviour::PasteColor(std::string_view target, TColor colour) {
    const ControlRow* to = Row(target);
    if (!to || !TakesDrops(to->drag))
        return false;
    DropColor(target, colour);
    return true;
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
        const bool current = target == "AnzeigeFarbe";
        surface_.SetColor(target, current ? shown : colour);
        if (current)
            setColorFromOutside(shown);
        if (target == "Shape6" || target == "Shape22")
            Gradient();
        if (target == "Shape3" || target == "Shape4")
            MixColors();
        if (target == "Shape23")
            ChangeText("FarbeGradient", code);
    } else if (IsEdit(to->kind)) {
        ChangeText(target, code);
        surface_.SetColor("Shape23", colour);
    }
}

void Behaviour::MixColors() {
    const core::SystemColors& sys = surface_.Sys();
    surface_.SetColor("Shape5", core::MixColors(core::ColorToRGB(surface_.Color("Shape4"), sys),
                                                core::ColorToRGB(surface_.Color("Shape3"), sys),
                                                surface_.Position("AuswahlMischung") & 0xFF));
}

void Behaviour::Gradient() {
    const core::SystemColors& sys = surface_.Sys();
    const std::array<TColor, 15> steps =
        core::Gradient(core::ColorToRGB(surface_.Color("Shape6"), sys),
                       core::ColorToRGB(surface_.Color("Shape22"), sys));
    for (std::size_t k = 0; k < steps.size(); ++k)
        surface_.SetColor(StripSwatch(k), steps[k]);
}

void Behaviour::AuswahlMischungChange() {
    MixColors();
}

void Behaviour::PalAuswahlChange() {
    const int index = surface_.Index("PalAuswahl");
    if (index >= 0 && index < surface_.Count("Farbpaletten"))
        surface_.SetIndex("Farbpaletten", index);
}

void Behaviour::CFarbenLaden() {
    const palette::Colors colors = palette::Load(settingsFiles_.load);
    for (std::size_t n = 0; n < colors.size(); ++n)
        surface_.SetColor(PaletteSwatch(n), colors[n]);
    KomplimentaerFarben(currentColor());
    surface_.SetColor("Shape6", core::clBlack);
    Gradient();
    surface_.SetColor("Shape3", core::clBlack);
    MixColors();
}

void Behaviour::CFarbenSpeichern() {
    palette::Colors colors{};
    for (std::size_t n = 0; n < colors.size(); ++n)
        colors[n] = surface_.Color(PaletteSwatch(n));
    palette::Save(settingsFiles_.save, colors);
}

void Behaviour::WebButtonClick() {
    if (!surface_.OpenWebSite()) {
        surface_.ShowError(std::string("Die Webseite ") + core::kWebSiteAddress +
                           " konnte nicht geöffnet werden: Es ist kein Webbrowser eingerichtet, "
                           "oder er ließ sich nicht starten. Sie können die Adresse selbst in "
                           "einen Browser eingeben.");
    }
}

}  // namespace form
