// What the Wayland module (libtintalo-wayland.so) does for the program with libwayland-client.
// The program loads the module only when it runs on Wayland and does not link the library
// itself, so that on X11 neither the library nor what it needs is loaded.
#pragma once

#include <QString>

class QObject;

namespace platform {

struct WaylandClient {
    // Asks the compositor to leave the maximised and the full-screen state of `toplevel` (an
    // xdg_toplevel), in the message batch being written.
    void (*unsetLargeStates)(void* toplevel, bool maximized, bool fullScreen);
    // The xdg-foreign handle of `surface` on `display`: exported once per `owner` and kept for
    // as long as `owner` lives; empty where the compositor exports no windows.
    QString (*exportedHandle)(QObject* owner, void* display, void* surface);
};

// The module's file (beside the program in the build tree, in TINTALO_MODULE_DIR relative to
// it when installed) and its one entry point.
inline constexpr char kWaylandModule[] = "libtintalo-wayland.so";
inline constexpr char kWaylandClientEntry[] = "tintalo_wayland_client";

}  // namespace platform

extern "C" const platform::WaylandClient* tintalo_wayland_client();
