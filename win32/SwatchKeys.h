// The keyboard on the swatches of the window: the rules of form/Keyboard.h on the owner-drawn
// swatch windows. Each group is one Tab stop (WS_TABSTOP on the swatch Tab enters it at), the
// arrow keys, Home and End move within it; Ctrl+C (Ctrl+Insert) copies the focused swatch's
// code and Ctrl+V (Shift+Insert) pastes one on it, through CF_UNICODETEXT; Enter makes its
// colour current, Enter or Space presses the preview. Their handlers run through
// Behaviour::Run. Controls draws the ring on the focused swatch.
#pragma once

// The core's colour functions come before windows.h, whose macros share their names.
#include "form/Keyboard.h"

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

class Controls;
class Front;

class SwatchKeys {
public:
    SwatchKeys(std::span<const form::ControlRow> rows, Controls& controls, Front& front);
    ~SwatchKeys();
    SwatchKeys(const SwatchKeys&) = delete;
    SwatchKeys& operator=(const SwatchKeys&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND swatch, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR self);
    // The swatch took the focus: Tab enters its group at it from now on.
    void Focused(HWND swatch);
    // Does what `key` does on the focused swatch; false when the key is not one of ours.
    bool Key(HWND swatch, form::Key key);
    void Do(const std::string& name, const form::KeyStep& step);

    form::SwatchKeys keys_;
    Controls& controls_;
    Front& front_;
    std::vector<HWND> swatches_;
};

}  // namespace win32
