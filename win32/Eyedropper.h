// The screen colour picker of tintalo.exe: press on the magnifier, drag to any point of the
// screen, release.
//
// A left press on the magnifier starts a pick: the main window takes the mouse (SetCapture),
// every move paints the pixel under the pointer into the current-colour swatch only, and the
// release makes the picked colour current. A read that fails leaves the swatch as it was, and
// a pick in which no read succeeded leaves the current colour as it was. During a pick the
// arrow keys move the pointer by one pixel (ten with Shift), Escape gives the pick up and the
// swatch shows the previous colour again; Space or Enter on the magnifier starts a pick led
// by the keyboard, which Space or Enter ends. A pick whose capture is lost ends at the last
// colour read, as if released.
#pragma once

#include "core/Color.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace win32 {

class Magnifier;

class Eyedropper {
public:
    struct Hooks {
        // Paints the swatch AnzeigeFarbe, nothing else.
        std::function<void(core::TColor)> setSwatch;
        // Makes a colour current.
        std::function<void(core::TColor)> setColor;
        // The current colour, which the swatch shows again when a pick is given up.
        std::function<core::TColor()> currentColor;
    };

    // `window` takes the mouse during a pick; both stay owned by the caller.
    Eyedropper(HWND window, Magnifier& magnifier, Hooks hooks);
    ~Eyedropper();
    Eyedropper(const Eyedropper&) = delete;
    Eyedropper& operator=(const Eyedropper&) = delete;

    // A mouse button went down on the magnifier (WM_LBUTTONDOWN, ...): the left one starts a
    // pick.
    void Press(UINT message);
    // Space or Enter on the focused magnifier: a pick with no button held.
    void PressKey();
    // The pointer moved over the window (which has the capture during a pick). In a pick
    // begun by the mouse a move without the button held means that the release went
    // elsewhere: the pick ends as if released.
    void Move(bool buttonHeld);
    // A mouse button went up on the window: ends a pick.
    void Release();
    // A key went down during a pick; true when the pick took it (every key, while picking).
    bool Key(UINT virtualKey, bool shift);
    // Ends a pick without taking a colour.
    void Cancel();
    // The window lost the capture (WM_CAPTURECHANGED).
    void CaptureLost();

    bool Picking() const { return picking_; }

private:
    void ReadAt(POINT p);
    void Stop();

    HWND window_;
    Magnifier& magnifier_;
    Hooks hooks_;
    bool picking_ = false;
    bool ledByKeyboard_ = false;
    std::optional<core::TColor> picked_;
    std::optional<core::TColor> before_;  // the current colour when the pick began
};

}  // namespace win32
