// The screen colour picker of the Qt front end: the pick's rules (form/Pick.h) on the
// magnifier TJvZoom and the desktop's pixels (platform::Screen).
//
// The swatch shows the pixel under the pointer taken from each frame of the magnifier (which
// follows the pointer's moves), so that a move costs no request to the desktop and both
// repaint together; the colour taken is read afresh under the pointer. Where the desktop does
// not let programs read the screen (Wayland), a press asks the desktop's colour-picking
// service instead.
//
// The capture (hook `capture`, by default the main window's grabMouse() and grabKeyboard())
// sends every move, press, release and key to the main window, wherever the pointer is.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/Color.h"
#include "form/Pick.h"
#include "platform/PortalColorPicker.h"
#include "platform/Screen.h"
#include "ui/TJvZoom.h"

class Eyedropper {
public:
    struct Hooks {
        // Paints the swatch AnzeigeFarbe, nothing else.
        std::function<void(core::TColor)> setSwatch;
        // Makes a colour current: sets the red, green and blue scroll bars, in this order.
        std::function<void(core::TColor)> setColor;
        // Shows a German message to the user; by default the way the window shows failures
        // (ui::Report).
        std::function<void(const QString&)> showMessage = {};
        // true: all mouse and keyboard input to the main window; false: back to normal.
        std::function<void(bool)> capture = {};
        // The current colour, which the swatch shows again when a pick is cancelled.
        std::function<core::TColor()> currentColor = {};
    };

    // screen and portal stay owned by the caller; null means the desktop and a portal client
    // on the session bus, made when first needed.
    Eyedropper(TJvZoom* zoom, Hooks hooks, platform::Screen* screen = nullptr,
               platform::PortalColorPicker* portal = nullptr);
    ~Eyedropper();
    Eyedropper(const Eyedropper&) = delete;
    Eyedropper& operator=(const Eyedropper&) = delete;

    // A mouse button went down on the magnifier. Only the left one starts a pick.
    void press(Qt::MouseButton button);
    // Space or Enter on the focused magnifier: a pick led by the keyboard, with no button
    // held.
    void pressKey();
    // A mouse button went down on the main window during a pick: the click that ends a pick
    // without a button held.
    void pressDuringPick();
    // The pointer moved (globalPosition() of the main window's move event; it is where the
    // pointer is, so no second request asks the X server for it). Ignored unless picking.
    void move(QPointF globalPosition, bool buttonHeld = true);
    // A mouse button went up on the main window.
    void release();
    // A key went down while the main window has the input; true when the pick took it.
    bool key(int key, Qt::KeyboardModifiers modifiers);
    // Ends a pick without taking a colour.
    void cancel();
    // The capture was lost during a pick (the window was hidden, minimised or deactivated).
    void captureLost();

    bool picking() const { return pick_.Picking(); }

private:
    class Device : public form::PickDevice {
    public:
        explicit Device(Eyedropper& owner) : owner_(owner) {}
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
        Eyedropper& owner_;
    };

    platform::Screen& screen() const;
    platform::PortalColorPicker& portal();
    void askPortal();
    void capture(bool on);
    void showMessage(const QString& text);

    TJvZoom* zoom_;
    Hooks hooks_;
    platform::Screen* screen_;
    platform::PortalColorPicker* portal_;
    std::unique_ptr<platform::PortalColorPicker> ownPortal_;
    QObject receiver_;  // ends the portal connections with this object
    bool portalConnected_ = false;
    Device device_{*this};
    form::Pick pick_{device_};
};
