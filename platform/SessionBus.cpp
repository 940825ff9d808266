#include "platform/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace platform {

// An address of a transport libdbus does not know: connecting fails with an error, at once.
constexpr char kNoBusAddress[] = "disabled:";

std::optional<std::string> SessionBusOverride(const char* address, const char* runtimeDir) {
    if (address != nullptr && *address != '\0')
        return std::nullopt;
    if (runtimeDir != nullptr && *runtimeDir != '\0') {
        // libdbus connects to this socket itself when the address is not set.
        const std::string socket = std::string(runtimeDir) + "/bus";
        struct stat info {};
        if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            return std::nullopt;
    }
    return kNoBusAddress;
}

void AvoidSessionBusAutolaunch() {
    const auto address =
        SessionBusOverride(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"));
    if (address)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}

}  // namespace platform
