// The running program's folder and the user's roaming application data folder on Windows.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>
#include <system_error>

#include "palette/FileAccess.h"
#include "palette/Palette.h"

namespace fs = std::filesystem;

namespace palette {

// Access rights on Windows come from security descriptors, which no attribute reveals: a
// folder is writable when a file can be created in it. The probe is removed on closing.
bool detail::MayWriteInto(const fs::path& dir) {
    const fs::path probe = dir / (TempPrefix(kFileName).native() +
                                  fs::path(RandomSuffix(GetCurrentProcessId())).native());
    const HANDLE handle = CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

fs::path ConfigHome() {
    wchar_t* folder = nullptr;
    fs::path home;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
        home = folder;
    CoTaskMemFree(folder);
    return home;
}

SettingsFiles SettingsPath() {
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (length == 0) {
            exe.clear();
            break;
        }
        if (length < exe.size()) {
            exe.resize(length);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    return SettingsFilesFor(fs::path(exe).parent_path(), ConfigHome(), fs::path());
}

}  // namespace palette
