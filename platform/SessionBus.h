// The D-Bus session bus the program may use (the desktop portal, accessibility).
#pragma once

#include <optional>
#include <string>

namespace platform {

// The bus address to set before any D-Bus connection is made, or nothing to keep the
// environment as it is. Without a session bus (no DBUS_SESSION_BUS_ADDRESS, no bus socket in
// XDG_RUNTIME_DIR) libdbus would start one through dbus-launch: a bus daemon that outlives the
// program, or, where dbus-launch is missing, a failed start that leaks memory. The program works
// without a bus, so then it names an address that fails at once instead.
std::optional<std::string> SessionBusOverride(const char* address, const char* runtimeDir);

// Applies SessionBusOverride to this process's environment. Call before QApplication.
void AvoidSessionBusAutolaunch();

}  // namespace platform
