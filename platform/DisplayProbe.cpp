#include "platform/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::vector<std::string> SplitNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        std::string_view name = list.substr(0, end);
        name = name.substr(0, name.find(':'));
        if (!name.empty())
            names.emplace_back(name);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return names;
}

// What an X11 connection is made to: -display, else DISPLAY.
std::string XDisplayName(const DisplayChoice& choice) {
    return choice.displayArgument.empty() ? Env("DISPLAY") : choice.displayArgument;
}

bool ReachesX(const std::string& display) {
    if (display.empty())
        return false;
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

// The compositor's socket as libwayland-client finds it: WAYLAND_DISPLAY (default
// "wayland-0"), relative to XDG_RUNTIME_DIR unless it is a path; empty when it cannot.
std::string WaylandSocket() {
    std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0";
    if (name.front() == '/')
        return name;
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + '/' + name;
}

bool ReachesWayland() {
    // A compositor that started us may hand over a connected socket.
    if (!Env("WAYLAND_SOCKET").empty())
        return true;
    const std::string path = WaylandSocket();
    sockaddr_un address{};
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

std::string Quoted(const std::string& text) {
    return "„" + text + "“";
}

}  // namespace

std::vector<std::string> PlatformCandidates(const DisplayChoice& choice) {
    if (!choice.platformArgument.empty())
        return SplitNames(choice.platformArgument);
    if (const std::string env = Env("QT_QPA_PLATFORM"); !env.empty())
        return SplitNames(env);
    // Qt prefers Wayland in a Wayland session, except on GNOME; X11 stays the fallback.
    if (Env("XDG_SESSION_TYPE") == "wayland") {
        std::string desktop = Env("XDG_CURRENT_DESKTOP") + ' ' + Env("XDG_SESSION_DESKTOP");
        for (char& c : desktop)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!Contains(desktop, "gnome"))
            return {"wayland", "xcb"};
    }
    return {"xcb"};
}

std::string UnreachableDisplays(const DisplayChoice& choice) {
    std::string tried;
    for (const std::string& name : PlatformCandidates(choice)) {
        std::string what;
        if (name == "xcb") {
            const std::string display = XDisplayName(choice);
            if (ReachesX(display))
                return {};
            what = display.empty() ? "DISPLAY ist leer" : "X11-Anzeige " + Quoted(display);
        } else if (name.rfind("wayland", 0) == 0) {
            if (ReachesWayland())
                return {};
            const std::string socket = WaylandSocket();
            what = socket.empty() ? "Wayland: XDG_RUNTIME_DIR ist leer"
                                  : "Wayland-Anzeige " + Quoted(socket);
        } else {
            // offscreen, vnc, eglfs, ...: Qt finds out for itself.
            return {};
        }
        tried += tried.empty() ? what : ", " + what;
    }
    return tried;
}

}  // namespace platform
