// Whether a display answers, asked before Qt is started (Qt itself aborts when none of the
// plugins it is given can connect). No Qt here.
#pragma once

#include <string>

namespace platform {

// Whether the X server of display (as in DISPLAY, e.g. ":1") accepts a connection.
bool XDisplayAnswers(const std::string& display);

// Whether a Wayland compositor accepts a connection where libwayland-client looks for it:
// a socket handed over in WAYLAND_SOCKET, else WAYLAND_DISPLAY (default "wayland-0"),
// relative to XDG_RUNTIME_DIR unless it is a path.
bool WaylandDisplayAnswers();

}  // namespace platform
