// Loading and saving the settings file on Windows, with the guarantees of the POSIX version
// (palette/PaletteFilePosix.cpp): the file is always whole, and a save never destroys text it
// could not read. The new text goes into a temporary file beside the old one, is flushed to
// the disk and then takes the old file's place with ReplaceFileW, which keeps the old file's
// attributes and security descriptor (MoveFileExW for a file that does not exist yet).
// Paths stay wide strings throughout; only messages are UTF-8.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include "palette/FileAccess.h"
#include "palette/Palette.h"

namespace fs = std::filesystem;

namespace palette {
namespace detail {
namespace {

// The errno value whose reason fits a system error, or 0.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_DIRECTORY:
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return ENOTDIR;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_IO_DEVICE:
        case ERROR_SECTOR_NOT_FOUND:
            return EIO;
        default:
            return 0;
    }
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// The system's own text for an error, in the user's language, without the final full stop.
std::string SystemText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    return Utf8(text);
}

}  // namespace

std::string Reason(int error) {
    const auto code = static_cast<DWORD>(error);
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION)
        return std::string(kInUse);
    std::string reason = KnownReason(ErrnoOf(code));
    if (reason.empty()) {
        const std::string text = SystemText(code);
        reason = "Unerwarteter Fehler (Windows-Fehler " + std::to_string(code) +
                 (text.empty() ? "" : ": " + text) + ").";
    }
    return reason;
}

std::string DisplayName(const fs::path& path) {
    return Utf8(path.native());
}

}  // namespace detail

namespace {

using detail::FileText;
using detail::Reason;

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Reset(); }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (valid())
            CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes a user may have given the file, which the new file takes on at once.
// ReplaceFileW carries them over as well; the rename under wine does not.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

[[noreturn]] void Fail(const fs::path& file, DWORD error) {
    throw SaveError(file, Reason(static_cast<int>(error)), static_cast<int>(error));
}

// ---- Reading -------------------------------------------------------------------------------

// The text of a regular file; folders, devices and pipes are not read.
FileText ReadFileText(const fs::path& file) {
    FileText result;
    auto failed = [&result](DWORD error) {
        result.error = static_cast<int>(error);
        result.state = IsMissing(error)               ? FileText::State::kMissing
                       : error == ERROR_ACCESS_DENIED ? FileText::State::kUnreadable
                                                      : FileText::State::kError;
        return result;
    };
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failed(GetLastError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.state = FileText::State::kNotRegular;
        return result;
    }
    Handle handle(CreateFileW(file.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid())
        return failed(GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.state = FileText::State::kNotRegular;
        return result;
    }
    const std::uint64_t size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
    if (size > kMaxFileSize) {
        result.state = FileText::State::kTooLarge;
        return result;
    }
    char buffer[16384];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(handle.get(), buffer, sizeof buffer, &n, nullptr))
            return failed(GetLastError());
        if (n == 0)
            break;
        result.text.append(buffer, n);
        if (result.text.size() > kMaxFileSize)
            break;
    }
    detail::Classify(result);
    return result;
}

// Windows' ReplaceFileW renames the new file over the old one in one step. Wine's moves the old
// file aside first and then the new one in its place, so a save killed in between leaves no
// settings file at all; wine keeps no security descriptor that would need carrying over
// either, so there the rename alone replaces the file.
bool ReplaceFileIsAtomic() {
    static const bool atomic =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr;
    return atomic;
}

// Virus scanners, indexers and another save hold a file for moments: a step that finds the
// file in use is tried again, for about half a second in all.
constexpr int kAttempts = 8;

bool InUse(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

void Pause(int attempt) {
    Sleep(static_cast<DWORD>(std::min(10 << attempt, 150)));
}

// ---- Temporary files -----------------------------------------------------------------------

// A save's temporary file is named after its process (the prefix, the process id, '-', a
// random part) and stands for the moments between its creation and the replace; one whose
// process has ended was left by a save that was killed, and so is one older than this (a
// process id used anew, a name of another form). While a save writes, its open handle keeps
// others from deleting it.
constexpr auto kStaleAfter = std::chrono::minutes(1);

std::uint64_t Ticks(const FILETIME& time) {
    return std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

// The name of a temporary file of this process, after the prefix.
std::wstring TempSuffix() {
    const DWORD pid = GetCurrentProcessId();
    return std::to_wstring(pid) + L"-" + fs::path(detail::RandomSuffix(pid)).native();
}

// Whether the process that made a temporary file (created at `created`) has ended; suffix is
// the name after the prefix. Another thread of this process may be saving: not ended.
bool MakerEnded(std::wstring_view suffix, const FILETIME& created) {
    const std::size_t dash = suffix.find(L'-');
    if (dash == 0 || dash == std::wstring_view::npos || dash > 10)
        return false;
    std::uint64_t pid = 0;
    for (const wchar_t c : suffix.substr(0, dash)) {
        if (c < L'0' || c > L'9')
            return false;
        pid = pid * 10 + static_cast<std::uint64_t>(c - L'0');
    }
    if (pid > MAXDWORD || pid == GetCurrentProcessId())
        return false;
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    DWORD code = 0;
    FILETIME started{}, exited{}, kernel{}, user{};
    // A process that began after the file cannot have made it: the id is used anew.
    const bool ended = (GetExitCodeProcess(process, &code) && code != STILL_ACTIVE) ||
                       (GetProcessTimes(process, &started, &exited, &kernel, &user) &&
                        Ticks(started) > Ticks(created));
    CloseHandle(process);
    return ended;
}

void RemoveStaleTempFiles(const fs::path& dir, const std::wstring& prefix) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // FILETIME counts 100 ns.
    const std::uint64_t staleTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(kStaleAfter).count() / 100;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((dir / (prefix + L"*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring_view name = found.cFileName;
        if (!name.starts_with(prefix) || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        if (MakerEnded(name.substr(prefix.size()), found.ftCreationTime) ||
            Ticks(now) - Ticks(found.ftLastWriteTime) > staleTicks) {
            DeleteFileW((dir / name).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A temporary file beside the target that is removed unless it took the target's place. It is
// hidden until it is put in the target's place, with the target's attributes then.
class TempFile {
public:
    TempFile(const fs::path& dir, const std::wstring& targetName, DWORD attributes)
        : attributes_(attributes) {
        const std::wstring prefix = detail::TempPrefix(targetName).native();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = dir / (prefix + TempSuffix());
            // Nobody may delete or write it while it is written.
            handle_.Reset(CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, attributes | FILE_ATTRIBUTE_HIDDEN, nullptr));
            if (handle_.valid())
                return;
            error_ = GetLastError();
            if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS)
                break;
        }
        path_.clear();
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        handle_.Reset();
        if (!path_.empty())
            DeleteFileW(path_.c_str());
    }

    bool valid() const { return handle_.valid(); }
    const fs::path& path() const { return path_; }
    DWORD error() const { return error_; }

    // Writes the text, flushes it to the disk and closes the file; false (with error()) on
    // failure.
    bool WriteAndClose(std::string_view data) {
        written_ = data;
        while (!data.empty()) {
            DWORD n = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1 << 20));
            if (!WriteFile(handle_.get(), data.data(), chunk, &n, nullptr))
                return Failed();
            data.remove_prefix(n);
        }
        if (!FlushFileBuffers(handle_.get()))
            return Failed();
        handle_.Reset();
        return true;
    }

    // Puts the file in the target's place; the target keeps its attributes and security.
    bool Replace(const fs::path& target, bool targetExists) {
        // Shown from here on: the next moment it is the settings file.
        if (!SetFileAttributesW(path_.c_str(), attributes_ ? attributes_ : FILE_ATTRIBUTE_NORMAL))
            return Failed();
        for (int attempt = 0;; ++attempt) {
            if (TryReplace(target, targetExists))
                return true;
            // Denied access here is a file in the midst of being replaced or deleted.
            if (attempt + 1 == kAttempts || !(InUse(error_) || error_ == ERROR_ACCESS_DENIED ||
                                              error_ == ERROR_UNABLE_TO_REMOVE_REPLACED)) {
                return false;
            }
            // Without this file there is nothing left to put in the target's place.
            if (GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES)
                return false;
            Pause(attempt);
        }
    }

private:
    bool TryReplace(const fs::path& target, bool targetExists) {
        if (targetExists && ReplaceFileIsAtomic()) {
            if (ReplaceFileW(target.c_str(), path_.c_str(), nullptr,
                             REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                             nullptr, nullptr)) {
                path_.clear();
                return true;
            }
            error_ = GetLastError();
            // The target went meanwhile (or ReplaceFileW removed it and then failed to put
            // this file there): this file is all there is, so it is moved.
            if (error_ != ERROR_FILE_NOT_FOUND && error_ != ERROR_UNABLE_TO_MOVE_REPLACEMENT)
                return false;
            if (GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES)
                return false;
        }
        if (!MoveFileExW(path_.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            Failed();
            if (error_ == ERROR_FILE_NOT_FOUND && MovedAnyway(target))
                return true;
            return false;
        }
        path_.clear();
        return true;
    }

    // Wine's rename can fail as "not found" after it moved this file, when another save
    // replaced the target at the same moment. The target holding this save's text is a save
    // done; another save's text there is a save that lost the race, as to a file in use.
    bool MovedAnyway(const fs::path& target) {
        if (GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES)
            return false;
        const FileText now = ReadFileText(target);
        if (now.state != FileText::State::kText && now.state != FileText::State::kNotText)
            return false;
        if (now.text == written_) {
            path_.clear();
            return true;
        }
        error_ = ERROR_SHARING_VIOLATION;
        return false;
    }

    bool Failed() {
        error_ = GetLastError();
        return false;
    }

    DWORD attributes_;  // the target's kept attributes
    fs::path path_;
    Handle handle_;
    DWORD error_ = 0;
    std::string_view written_;  // the text written, held by the caller until the replace
};

// A failed replace says what made it fail, not what a failed open would mean.
std::string ReplaceReason(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return std::string(detail::kTempFileRemoved);
        case ERROR_ACCESS_DENIED:
            return std::string(detail::kNoReplacePermission);
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return std::string(detail::kInUse);
        default:
            return Reason(static_cast<int>(error));
    }
}

// Creates dir and its missing parents.
DWORD CreateFolders(const fs::path& dir) {
    const DWORD attributes = GetFileAttributesW(dir.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ERROR_SUCCESS : ERROR_DIRECTORY;
    const fs::path parent = dir.parent_path();
    if (!parent.empty() && parent != dir) {
        if (const DWORD error = CreateFolders(parent); error != ERROR_SUCCESS)
            return error;
    }
    if (CreateDirectoryW(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
        return ERROR_SUCCESS;
    return GetLastError();
}

}  // namespace

Colors Load(const fs::path& file) {
    try {
        const FileText old = ReadFileText(file);
        return old.state == FileText::State::kText ? ParseColors(old.text) : Colors{};
    } catch (...) {
        // Only memory can run out here; a palette that cannot be read is black.
        return {};
    }
}

void Save(const fs::path& file, const Colors& colors) {
    fs::path dir = file.parent_path();
    if (dir.empty())
        dir = L".";
    std::string oldText;
    bool exists = false;
    DWORD kept = 0;
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (const DWORD error = GetLastError(); !IsMissing(error))
            Fail(file, error);
    } else {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            throw SaveError(file, detail::KnownReason(EISDIR), ERROR_DIRECTORY);
        // A link would be replaced by a file of its own instead of being written through.
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            throw SaveError(file, detail::NotAFileReason("eine Verknüpfung"),
                            ERROR_REPARSE_ATTRIBUTE_CONFLICT);
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
            throw SaveError(file, detail::kReadOnlyFile, ERROR_ACCESS_DENIED);
        // Replacing needs the right to write the file and to delete it, and no other program
        // that holds it open without letting it be deleted.
        for (const auto& [access, denied] :
             {std::pair{DWORD{GENERIC_WRITE}, detail::kNoFilePermission},
              std::pair{DWORD{DELETE}, detail::kNoReplacePermission}}) {
            Handle opened;
            DWORD error = ERROR_SUCCESS;
            for (int attempt = 0; attempt < kAttempts; ++attempt) {
                if (attempt > 0)
                    Pause(attempt - 1);
                opened.Reset(CreateFileW(file.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
                error = opened.valid() ? ERROR_SUCCESS : GetLastError();
                if (!InUse(error))
                    break;
            }
            if (!opened.valid()) {
                if (error == ERROR_ACCESS_DENIED)
                    throw SaveError(file, denied, static_cast<int>(error));
                if (!IsMissing(error))
                    Fail(file, error);
            }
        }
        const FileText old = ReadFileText(file);
        if (old.state == FileText::State::kNotRegular)
            throw SaveError(file, detail::NotAFileReason("ein Gerät"), ERROR_BAD_FILE_TYPE);
        if (old.state != FileText::State::kMissing) {
            if (old.state != FileText::State::kText) {
                throw SaveError(file, detail::UnreadableReason(old),
                                old.error != 0 ? old.error : ERROR_INVALID_DATA);
            }
            oldText = old.text;
            exists = true;
            kept = attributes & kKeptAttributes;
        }
    }
    const std::string text = UpdateText(oldText, colors);
    if (text.size() > kMaxFileSize)
        throw SaveError(file, detail::kWouldBeTooLarge, ERROR_FILE_TOO_LARGE);

    if (!exists) {
        if (const DWORD error = CreateFolders(dir); error != ERROR_SUCCESS)
            Fail(file, error);
    }
    const std::wstring name = file.filename().native();
    RemoveStaleTempFiles(dir, detail::TempPrefix(name).native());
    TempFile temp(dir, name, kept);
    if (!temp.valid())
        Fail(file, temp.error());
    if (!temp.WriteAndClose(text))
        Fail(file, temp.error());
    if (!temp.Replace(file, exists))
        throw SaveError(file, ReplaceReason(temp.error()), static_cast<int>(temp.error()));
}

}  // namespace palette
