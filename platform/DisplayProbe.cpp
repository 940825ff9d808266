/*
 * Tests a display by connecting and hanging up at once, through xcb for X11 and a bare Unix socket
 * for Wayland; a non-empty WAYLAND_SOCKET counts without a connection attempt.
 */
#include "platform/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string WaylandSocketPath() {
    std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0";
    if (name.front() == '/')
        return name;
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + '/' + name;
}

}  // namespace

bool XDisplayAnswers(const std::string& display) {
    // Given an empty name, xcb would fall back to DISPLAY and probe that instead.
    if (display.empty())
        return false;
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    // xcb_connect returns an object even on failure, never null, so both outcomes need this call.
    xcb_disconnect(connection);
    return ok;
}

bool WaylandDisplayAnswers() {
    if (!Env("WAYLAND_SOCKET").empty())
        return true;
    const std::string path = WaylandSocketPath();
    sockaddr_un address{};
    // The terminator must fit too: with Linux's 108-byte sun_path, 107 characters pass and 108
    // fail.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

}  // namespace platform
