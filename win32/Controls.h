// The controls of the main window on the Win32 API, made from the window's control table
// (form/Layout.h): standard controls, owner-drawn swatches, frames and titles painted by the
// window or page they lie in, tooltips for the hints, the window font scaled with the DPI.
#pragma once

// The core's colour functions come before windows.h, whose macros share their names.
#include "form/Layout.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace win32 {

class Controls {
public:
    Controls() = default;
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;
    ~Controls();

    // Creates the controls of `rows` in `window`, placed and lettered for `dpi`. The window's
    // class procedure hands its messages to HandleMessage. False when Windows refuses one.
    bool Create(HWND window, std::span<const form::ControlRow> rows, UINT dpi);
    // Places and letters every control for `dpi` (after the window moved to another monitor).
    void SetDpi(UINT dpi);

    // The control window of the row named `name`; null for rows drawn by their container.
    HWND Find(std::string_view name) const;
    // The name of the row whose control window is `window`; empty for any other window.
    std::string_view NameOf(HWND window) const;
    // The colour a swatch shows.
    core::TColor Color(std::string_view name) const;
    void SetColor(std::string_view name, core::TColor colour);
    // The colour the colour list's "none" entry shows.
    void SetNoneColor(core::TColor colour);

    // The keyboard focus is now on `focus` (any window): the ring that marks a focused control
    // moves to it. Swatches draw their own ring, inside their outline.
    // The hint shown for the keyboard goes when the focus leaves its control and follows its
    // changes (a contrast ratio follows the colours).
    void FocusMoved(HWND focus);
    // Shows the hint of the focused control `focus` below it (above it where the screen has
    // no room below), until the focus leaves it or HideFocusHint. False where it has none.
    bool ShowFocusHint(HWND focus);
    void HideFocusHint();
    bool ShowsFocusHint() const { return hinted_ != nullptr; }
    // What a screen reader reads as the description of control `window`: its hint (a
    // contrast ratio), then its keys.
    std::wstring Description(HWND window) const;

    // Answers the messages a container (the window, the pages) gets for its controls:
    // painting, owner drawing, control colours. False when the message is not of these.
    bool HandleMessage(HWND container, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Sets the tooltip of the control named `name` (one with a window) to `text`.
    void SetTip(std::string_view name, std::string_view text);

private:
    struct Control {
        const form::ControlRow* row;
        HWND window = nullptr;                  // null: drawn by its container
        HWND container = nullptr;               // the window or the page it lies in
        core::TColor colour = core::clDefault;  // of a swatch
        HBRUSH background = nullptr;            // of a read-only edit with a colour
    };

    int Scale(int pixels) const;
    RECT Place(const form::Rect& rect) const;
    // Where a control's window goes in its container, and its font and measures.
    RECT Bounds(const Control& c) const;
    void Configure(const Control& c) const;
    const Control* Of(HWND window) const;
    const Control* Named(std::string_view name) const;
    Control* Named(std::string_view name);
    void ChainInReadingOrder();
    void MakeFonts();
    void AddTooltips();
    static UINT_PTR PaintedToolId(std::size_t index);
    // A tool for the hint over `control`, or, when null, over the painted row `index`; an
    // empty hint is asked for when it shows.
    void AddTool(HWND container, HWND control, std::size_t index, std::string_view hint);
    void PlacePaintedTools();
    void Paint(HWND container, HDC dc) const;
    // Where the container of `c` draws the ring round it.
    RECT RingRect(const Control& c) const;
    void InvalidateRing(const Control* c) const;
    std::wstring HintOf(const Control& c) const;
    void PlaceFocusHint();
    void DrawSwatch(const Control& swatch, HDC dc, RECT rect) const;
    void DrawColorBoxEntry(const DRAWITEMSTRUCT& item) const;

    HWND window_ = nullptr;
    std::span<const form::ControlRow> rows_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::vector<Control> controls_;
    HWND tooltips_ = nullptr;
    HFONT font_ = nullptr;
    HFONT bold_ = nullptr;
    HFONT title_ = nullptr;
    core::TColor noneColor_ = core::clBlack;
    const Control* ringed_ = nullptr;  // the focused control its container rings
    HWND focusTip_ = nullptr;          // the hint for the keyboard, a tracking tooltip
    const Control* hinted_ = nullptr;  // whose hint it shows
    std::wstring hint_;                // the text it shows
    std::wstring tipText_;             // the latest hint made when it showed
};

// The screen colour of a colour value; system-colour references resolved by GetSysColor.
COLORREF ToColorRef(core::TColor colour);
// The desktop's system colours, from GetSysColor.
const core::SystemColors& DesktopSystemColors();

}  // namespace win32
