// Where the settings file lives: beside a portable copy of the program, or in the user's
// configuration folder for an installed one (with a file shipped beside it as the start).
// The same rule on every platform; the platform tells whether a folder may be written.
#include <system_error>

#include "palette/FileAccess.h"
#include "palette/Palette.h"

namespace fs = std::filesystem;

namespace palette {
namespace {

// The desktop entry an install puts beside its bin folder.
constexpr std::string_view kDesktopEntry = "share/applications/de.korvanet.Tintalo.desktop";

// Whether anything is at path (a link counts, even one that leads nowhere).
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

bool IsInstalled(const fs::path& exeDir, const fs::path& installBinDir) {
    std::error_code ec;
    if (!installBinDir.empty() && fs::equivalent(exeDir, installBinDir, ec))
        return true;
    return exeDir.filename() == "bin" &&
           fs::is_regular_file(exeDir.parent_path() / kDesktopEntry, ec);
}

SettingsFiles SettingsFilesFor(const fs::path& exeDir, const fs::path& configHome,
                               const fs::path& installBinDir) {
    const fs::path beside = exeDir / kFileName;
    // Without any home the file stays beside the executable; a save then says why it fails.
    if (configHome.empty())
        return beside;
    if (!exeDir.empty() && !IsInstalled(exeDir, installBinDir) && detail::MayWriteInto(exeDir))
        return beside;
    const fs::path user = configHome / detail::kUserFolderName / kFileName;
    const bool shipped = !exeDir.empty() && !Exists(user) && Exists(beside);
    return {shipped ? beside : user, user};
}

}  // namespace palette
