// Where the settings file lives: beside a portable copy of the program, or in the user's
// configuration folder for an installed one (with a file shipped beside it as the start).
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "palette/Palette.h"

namespace fs = std::filesystem;

namespace palette {
namespace {

// The desktop entry an install puts into share/applications.
constexpr std::string_view kDesktopEntry = "de.korvanet.Tintalo.desktop";

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

bool MayWriteInto(const fs::path& dir) {
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

bool IsInstalled(const fs::path& exeDir, const fs::path& installBinDir) {
    std::error_code ec;
    if (!installBinDir.empty() && fs::equivalent(exeDir, installBinDir, ec))
        return true;
    return exeDir.filename() == "bin" &&
           fs::is_regular_file(exeDir.parent_path() / "share" / "applications" / kDesktopEntry, ec);
}

SettingsFiles SettingsFilesFor(const fs::path& exeDir, const fs::path& configHome,
                               const fs::path& installBinDir) {
    const fs::path beside = exeDir / kFileName;
    // Without any home the file stays beside the executable; a save then says why it fails.
    if (configHome.empty())
        return beside;
    if (!exeDir.empty() && !IsInstalled(exeDir, installBinDir) && MayWriteInto(exeDir))
        return beside;
    const fs::path user = configHome / "tintalo" / kFileName;
    const bool shipped = !exeDir.empty() && !Exists(user) && Exists(beside);
    return {shipped ? beside : user, user};
}

fs::path ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (home == nullptr || *home == '\0')
        return {};
    return fs::path(home) / ".config";
}

SettingsFiles SettingsPath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return SettingsFilesFor(ec ? fs::path() : exe.parent_path(), ConfigHome(),
                            TINTALO_INSTALL_BINDIR);
}

}  // namespace palette
