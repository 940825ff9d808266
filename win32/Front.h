// The Win32 front end of the window's behaviour (form/Behaviour.h): the controls made from the
// control table are its surface, and the window's messages run its handlers: scroll bars
// (WM_HSCROLL), edits, lists and buttons (WM_COMMAND), the clipboard as CF_UNICODETEXT, the
// error box as MessageBoxW.
#pragma once

// The core's colour functions come before windows.h, whose macros share their names.
#include "form/Behaviour.h"
#include "win32/Controls.h"

#include <windows.h>
// After windows.h: HDROP.
#include <shellapi.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace win32 {

class Front : public form::Surface {
public:
    // What the colour dialog and the web link provide; an empty hook does nothing (the dialog
    // then counts as cancelled).
    struct Hooks {
        std::function<std::optional<core::TColor>(core::TColor preset)> chooseColor;
        std::function<bool()> openWebSite;
        std::function<std::optional<form::FileChoice>(const form::FileDialog&)> chooseFile;
    };

    // The palettes are loaded from settingsFiles.load (at Start) and saved to
    // settingsFiles.save.
    Front(HWND window, Controls& controls, palette::SettingsFiles settingsFiles);
    Front(const Front&) = delete;
    Front& operator=(const Front&) = delete;

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // The text on the clipboard (CF_UNICODETEXT); empty when it holds none. Fails when the
    // clipboard cannot be opened.
    std::string ClipboardText() const override;
    // For the controls that route their own input (the magnifier, swatch drags, the web
    // button): their handlers, run through Behaviour().Run.
    form::Behaviour& Behaviour() { return behaviour_; }
    // The window's start: the palettes from the settings file.
    void Start();

    // Answers the window's messages for its controls; false for any other message.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    int Position(std::string_view bar) const override;
    void SetPosition(std::string_view bar, int value) override;
    std::string Text(std::string_view edit) const override;
    bool SetText(std::string_view edit, const std::string& text) override;
    void SelectAll(std::string_view edit) override;
    core::TColor Color(std::string_view swatch) const override;
    void SetColor(std::string_view swatch, core::TColor colour) override;
    void SetVisible(std::string_view control, bool visible) override;
    int Index(std::string_view control) const override;
    void SetIndex(std::string_view control, int index) override;
    int Count(std::string_view control) const override;
    core::TColor SelectedColor() const override;
    void SetNoneColor(core::TColor colour) override;
    void SetDroppedWidth(int width) override;
    const core::SystemColors& Sys() const override;
    void SetClipboardText(const std::string& text) override;
    std::optional<core::TColor> ChooseColor(core::TColor preset) override;
    bool OpenWebSite() override;
    void Close() override;
    void ShowError(const std::string& message) override;
    void SetNote(std::string_view control, const std::string& note) override;
    std::optional<form::FileChoice> ChooseFile(const form::FileDialog& dialog) override;
    void ShowMessage(const std::string& message) override;

private:
    HWND Window(std::string_view name) const;
    void Scrolled(HWND bar, int request);
    void Command(HWND control, int notification);
    void ShowNextError();
    // The context menu of `control` or the nearest of its containers that has one, at `at`
    // (screen pixels; -1,-1: from the keyboard, at the focused control).
    void ContextMenu(HWND control, POINT at);
    // Files dropped on the window: a palette file on the palette area is imported.
    void FilesDropped(HDROP drop);
    static LRESULT CALLBACK ClickSelects(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    // The brightness preview takes its colour on any mouse button, as on Linux.
    static LRESULT CALLBACK AnyButtonTakes(HWND preview, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR data);

    HWND window_;
    Controls& controls_;
    form::Behaviour behaviour_;
    Hooks hooks_;
    std::vector<std::string_view> pages_;  // the pages of Farbpaletten, in order
    // Set while the behaviour changes a control: the change's notification runs no handler.
    bool quiet_ = false;
    std::string showingError_;
    std::deque<std::string> waitingErrors_;
    std::deque<std::string> messages_;  // information boxes still to show
};

}  // namespace win32
