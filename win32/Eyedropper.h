// The screen colour picker of tintalo.exe: the pick's rules (form/Pick.h) on the Win32 pointer,
// the screen's pixels and the magnifier.
//
// During a pick the main window holds the mouse (SetCapture) and every move paints the pixel
// under the pointer, read afresh, into the current-colour swatch. The magnifier's timer also
// looks at the pointer and the button itself (GetAsyncKeyState): after SetCursorPos some
// systems send no further mouse message, and a pick without a button held gets no moves over
// other programs' windows there.
#pragma once

#include "core/Color.h"

#include <windows.h>

#include <functional>
#include <optional>

#include "form/Pick.h"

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
    void PressOnMagnifier(UINT message);
    // Space or Enter on the focused magnifier: a pick with no button held.
    void PressKey();
    // A mouse button went down on the window, which has the capture during a pick.
    void Press();
    // The pointer moved over the window (which has the capture during a pick).
    void Move(bool buttonHeld);
    // A mouse button went up on the window.
    void Release();
    // A key went down; true when the pick took it (every key, while picking).
    bool Key(WPARAM virtualKey, bool shift);
    // The window lost the capture (WM_CAPTURECHANGED) or was deactivated.
    void CaptureLost();
    // A step of the magnifier's timer.
    void Tick();

    bool Picking() const { return pick_.Picking(); }

private:
    class Device : public form::PickDevice {
    public:
        Device(HWND window, Magnifier& magnifier, Hooks hooks)
            : window_(window), magnifier_(magnifier), hooks_(std::move(hooks)) {}
        std::optional<form::PickPoint> CursorPos() override;
        void SetCursorPos(form::PickPoint p) override;
        std::optional<core::TColor> PixelAt(form::PickPoint p) override;
        bool OnMagnifier(form::PickPoint p) override;
        void Capture(bool on) override;
        void SetMagnifierActive(bool active) override;
        void Follow(form::PickPoint p, bool now) override;
        std::optional<core::TColor> FrameColor(form::PickPoint p) override;
        void ShowSwatch(core::TColor colour) override;
        void TakeColor(core::TColor colour) override;
        core::TColor CurrentColor() override;

    private:
        HWND window_;
        Magnifier& magnifier_;
        Hooks hooks_;
    };

    Device device_;
    form::Pick pick_{device_};
};

}  // namespace win32
