// What a top-level window needs on Wayland beyond what Qt 6.4 does for it: staying in its
// normal state, and a handle that the desktop's portal can attach its dialogs to.
#pragma once

#include <QString>

class QWindow;

namespace platform {

// Keeps window in its normal state. Qt draws its own title bar on Wayland, with a maximise
// button even for a window of fixed size; a compositor that grants the request then insists
// on a size the window does not take and ends the connection. Every request for the maximised
// or full-screen state, from that button or from the desktop, is undone: on Wayland in the
// same message batch, so that the compositor never applies it.
void KeepNormalState(QWindow* window);

// The handle of window for a portal's parent_window: "x11:<hex id>" on X11,
// "wayland:<handle>" where the compositor exports top-level windows (xdg-foreign, version 2 or
// 1), else empty.
QString PortalParentHandle(QWindow* window);

}  // namespace platform
