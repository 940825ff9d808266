// The running program's folder and the user's configuration folder on Linux.
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "palette/FileAccess.h"
#include "palette/Palette.h"

namespace fs = std::filesystem;

namespace palette {

// These run at every start; the plain system calls keep std::filesystem's code out of it.
bool detail::MayWriteInto(const fs::path& dir) {
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

fs::path detail::Join(const fs::path& dir, std::string_view name) {
    std::string joined = dir.native();
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += name;
    return fs::path(std::move(joined));
}

bool detail::Exists(const fs::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool detail::IsRegularFile(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool detail::SameFile(const fs::path& a, const fs::path& b) {
    struct stat sa;
    struct stat sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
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
    return detail::Join(home, ".config");
}

SettingsFiles SettingsPath() {
    // The folder is cut from the link's text here: the kernel gives an absolute path.
    char exe[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe);
    std::string dir;
    if (length > 0 && static_cast<size_t>(length) < sizeof exe && exe[0] == '/') {
        dir.assign(exe, static_cast<size_t>(length));
        dir.resize(std::max<size_t>(dir.rfind('/'), 1));
    }
    return SettingsFilesFor(fs::path(std::move(dir)), ConfigHome(), TINTALO_INSTALL_BINDIR);
}

}  // namespace palette
