// Where the settings file lives: beside a portable copy of the program, or in the user's
// configuration folder for an installed one (with a file shipped beside it as the start).
// The same rule on every platform; the platform tells whether a folder may be written.
#include "palette/FileAccess.h"
#include "palette/Palette.h"

namespace fs = std::filesystem;

namespace palette {
namespace {

// The desktop entry an install puts beside its bin folder.
constexpr std::string_view kDesktopEntry = "share/applications/de.korvanet.Tintalo.desktop";

}  // namespace

bool IsInstalled(const fs::path& exeDir, const fs::path& installBinDir) {
    if (!installBinDir.empty() && detail::SameFile(exeDir, installBinDir))
        return true;
    return exeDir.filename() == "bin" &&
           detail::IsRegularFile(detail::Join(exeDir.parent_path(), kDesktopEntry));
}

SettingsFiles SettingsFilesFor(const fs::path& exeDir, const fs::path& configHome,
                               const fs::path& installBinDir) {
    const fs::path beside = detail::Join(exeDir, kFileName);
    // Without any home the file stays beside the executable; a save then says why it fails.
    if (configHome.empty())
        return beside;
    if (!exeDir.empty() && !IsInstalled(exeDir, installBinDir) && detail::MayWriteInto(exeDir))
        return beside;
    const fs::path user =
        detail::Join(detail::Join(configHome, detail::kUserFolderName), kFileName);
    const bool shipped = !exeDir.empty() && !detail::Exists(user) && detail::Exists(beside);
    return {shipped ? beside : user, user};
}

}  // namespace palette
