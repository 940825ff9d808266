// The screen colour picker: press on the magnifier, drag to any point of the screen, release.
//
// While the left button is held after a press on the magnifier, the current-colour swatch
// alone shows the pixel under the pointer, taken from each frame of the magnifier (which
// follows the pointer's moves), so that a move costs no request to the desktop and both
// repaint together; the release reads the pixel under the pointer afresh and makes it the
// current colour through the three channel scroll bars, whose change handlers update every
// display. A read that fails leaves the swatch as it was, and a pick in which no read
// succeeded leaves the current colour as it was. Where the desktop does not let programs read
// the screen (Wayland), a press asks the desktop's colour-picking service instead.
//
// During a pick the arrow keys nudge the pointer and Escape gives it up (key()); Space or Enter
// on the magnifier starts a pick led by the keyboard, which Enter ends (pressKey()); a pick
// whose grab is lost ends at the last colour read (captureLost()).
//
// The capture (hook `capture`, by default the main window's grabMouse() and grabKeyboard())
// sends every move, the release and every key to the main window, wherever the pointer is.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/Color.h"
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
    // held. The pointer moves with the mouse or the arrow keys; Space or Enter takes the
    // colour under it, as a mouse click does.
    void pressKey();
    // The pointer moved (globalPosition() of the main window's move event; it is where the
    // pointer is, so no second request asks the X server for it). The swatch shows its pixel
    // with the magnifier's next frame. Ignored unless picking.
    // In a pick begun by the mouse a move without the button held means that the release went
    // elsewhere: the pick ends as if released.
    void move(QPointF globalPosition, bool buttonHeld = true);
    // Any mouse button went up on the main window: ends a pick, picking or not.
    void release();
    // A key went down while the main window has the input. During a pick every key is taken
    // (true) and none reaches a control: the arrow keys move the pointer by one device pixel,
    // by ten with Shift, so that a pixel can be hit exactly; Escape cancels the pick; in a
    // pick led by the keyboard Space and Enter take the colour under the pointer.
    bool key(int key, Qt::KeyboardModifiers modifiers);
    // Ends a pick without taking a colour: the swatch shows the current colour again.
    void cancel();
    // The capture was lost during a pick (the window was hidden, minimised or deactivated, or
    // the button came up where the window did not see it): the pick ends as if released at the
    // last position read, since no release will come.
    void captureLost();

    bool picking() const { return picking_; }

private:
    platform::Screen& screen() const;
    platform::PortalColorPicker& portal();
    void askPortal();
    void capture(bool on);
    void showFrame();
    void show(std::optional<core::TColor> color);
    void stop();
    void showMessage(const QString& text);

    TJvZoom* zoom_;
    Hooks hooks_;
    platform::Screen* screen_;
    platform::PortalColorPicker* portal_;
    std::unique_ptr<platform::PortalColorPicker> ownPortal_;
    QObject receiver_;  // ends the portal connections with this object
    bool portalConnected_ = false;
    bool picking_ = false;
    bool ledByKeyboard_ = false;
    std::optional<core::TColor> picked_;  // the colour on the swatch since the pick began
    std::optional<QPoint> pointer_;       // device pixel of the latest move or arrow key
    std::optional<core::TColor> before_;  // the current colour when the pick began
};
