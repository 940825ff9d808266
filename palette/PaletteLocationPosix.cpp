// The running program's folder and the user's configuration folder on Linux.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "palette/FileAccess.h"
#include "palette/Palette.h"

namespace fs = std::filesystem;

namespace palette {

bool detail::MayWriteInto(const fs::path& dir) {
    // Both bits are needed: write permission to create entries in the folder, execute permission
    // to reach them.
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

fs::path ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        // An unset or empty HOME falls back to the user database; without an entry there the
        // result is an empty path.
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (home == nullptr || *home == '\0')
        return {};
    return fs::path(home) / ".config";
}

SettingsFiles SettingsPath() {
    std::error_code ec;
    // With ec a failed read gives an empty path instead of throwing, so dir is then empty too.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path dir = exe.is_absolute() ? exe.parent_path() : fs::path();
    return SettingsFilesFor(dir, ConfigHome(), TINTALO_INSTALL_BINDIR);
}

}  // namespace palette
