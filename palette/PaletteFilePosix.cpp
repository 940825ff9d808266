// Loading and saving the settings file so that it is always whole, and so that a save never
// destroys text it could not read nor writes through a link to somebody else's file or folder.
// The POSIX file access of the store; palette/PaletteFileWin32.cpp is its Windows counterpart.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "palette/FileAccess.h"
#include "palette/Palette.h"

namespace fs = std::filesystem;

namespace palette {
namespace detail {

std::string Reason(int error) {
    std::string reason = KnownReason(error);
    if (reason.empty())
        reason = std::string("Unerwarteter Fehler (") + std::strerror(error) + ").";
    return reason;
}

std::string DisplayName(const fs::path& path) {
    return path.string();
}

}  // namespace detail

namespace {

using detail::FileText;
using detail::Quoted;
using detail::Reason;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }
    int get() const { return fd_; }
    void Reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// ---- Reading -------------------------------------------------------------------------------

// The text of the regular file open as fd (with its status st).
FileText ReadOpenFile(int fd, const struct stat& st) {
    FileText result;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileSize) {
        result.state = FileText::State::kTooLarge;
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.state = FileText::State::kError;
            result.error = errno;
            return result;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
        if (result.text.size() > kMaxFileSize) {
            result.state = FileText::State::kTooLarge;
            return result;
        }
    }
    detail::Classify(result);
    return result;
}

// Opens name in dirFd (AT_FDCWD for a path) for reading, following links as the kernel does
// (with its protection of links in shared folders) unless noFollow; only a regular file is
// opened, so no device or FIFO sees an open. expected: the file must still be that one.
FileText ReadFileText(int dirFd, const char* name, bool noFollow,
                      const struct stat* expected = nullptr) {
    FileText result;
    struct stat st {};
    if (::fstatat(dirFd, name, &st, noFollow ? AT_SYMLINK_NOFOLLOW : 0) != 0) {
        result.error = errno;
        result.state = errno == ENOENT ? FileText::State::kMissing : FileText::State::kError;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.state = FileText::State::kNotRegular;
        return result;
    }
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (noFollow ? O_NOFOLLOW : 0);
    Fd fd(::openat(dirFd, name, flags));
    struct stat opened {};
    if (fd.get() < 0) {
        result.error = errno;
        result.state = errno == EACCES || errno == EPERM ? FileText::State::kUnreadable
                                                         : FileText::State::kError;
        return result;
    }
    // Replaced between the look and the open: read nothing that was not looked at.
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(st, opened) ||
        (expected != nullptr && !SameFile(*expected, opened))) {
        result.state = FileText::State::kError;
        result.error = EAGAIN;
        return result;
    }
    return ReadOpenFile(fd.get(), opened);
}

// ---- Messages ------------------------------------------------------------------------------

std::string KindReason(mode_t mode) {
    if (S_ISDIR(mode))
        return Reason(EISDIR);
    const char* kind = S_ISCHR(mode) || S_ISBLK(mode) ? "ein Gerät"
                       : S_ISFIFO(mode)               ? "eine FIFO"
                       : S_ISSOCK(mode)               ? "ein Socket"
                                                      : "etwas anderes";
    return detail::NotAFileReason(kind);
}

// A failed rename says what made it fail, not what a failed open would mean.
std::string RenameReason(int error) {
    switch (error) {
        case ENOENT:
            return std::string(detail::kTempFileRemoved);
        case EACCES:
        case EPERM:
            return std::string(detail::kNoReplacePermission);
        case EBUSY:
            return std::string(detail::kInUse);
        default:
            return Reason(error);
    }
}

[[noreturn]] void Fail(const fs::path& file, int error) {
    throw SaveError(file, Reason(error), error);
}

// ---- Temporary files -----------------------------------------------------------------------

// Removes temporary files of saves that were killed. A save holds a lock on its temporary
// file from its creation to the rename, and the lock ends with the process, in any PID
// namespace and on any machine sharing the folder; a file whose lock can be taken is stale.
void RemoveStaleTempFiles(int dirFd, const fs::path& dir, const std::string& prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        Fd fd(::openat(dirFd, name.c_str(), O_RDONLY | flags));
        if (fd.get() < 0)
            fd.Reset(::openat(dirFd, name.c_str(), O_WRONLY | flags));
        struct stat opened {
        }, now{};
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        // Still the file that was locked (not renamed away by a save that just ended).
        if (::fstatat(dirFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, now)) {
            ::unlinkat(dirFd, name.c_str(), 0);
        }
    }
}

// A locked temporary file beside the target that is removed unless it was renamed over it.
class TempFile {
public:
    TempFile(int dirFd, const std::string& targetName, mode_t mode) : dirFd_(dirFd) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = detail::TempPrefix(targetName).string() +
                    detail::RandomSuffix(static_cast<std::uint64_t>(::getpid()));
            fd_.Reset(::openat(dirFd_, name_.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
            if (fd_.get() < 0) {
                if (errno == EEXIST)
                    continue;
                error_ = errno;
                name_.clear();
                return;
            }
            if (Locked())
                return;
            // Another save took it for stale in the moment before the lock: take a new one.
            fd_.Reset();
        }
        name_.clear();
        error_ = EEXIST;
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (!name_.empty())
            ::unlinkat(dirFd_, name_.c_str(), 0);
    }

    int fd() const { return fd_.get(); }
    int error() const { return error_; }
    // Flushes the content to the disk; false (with error()) on failure.
    bool Sync() {
        if (::fsync(fd_.get()) == 0)
            return true;
        error_ = errno;
        return false;
    }
    // Renames the file over the target; the lock holds until then.
    bool RenameOver(const std::string& target) {
        if (::renameat(dirFd_, name_.c_str(), dirFd_, target.c_str()) != 0) {
            error_ = errno;
            return false;
        }
        name_.clear();
        fd_.Reset();
        return true;
    }

private:
    bool Locked() {
        if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
            // A file system without locks: no other save can take the file for stale either.
            if (errno != EWOULDBLOCK && errno != EINTR)
                return true;
            return false;
        }
        struct stat opened {
        }, now{};
        return ::fstat(fd_.get(), &opened) == 0 &&
               ::fstatat(dirFd_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
               SameFile(opened, now);
    }

    int dirFd_;
    std::string name_;
    Fd fd_;
    int error_ = 0;
};

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// ---- Where a save writes -------------------------------------------------------------------

// Refuses a save into `folder` unless no other user can swap any folder on its way: each
// folder of its real path, from the root down, belongs to root or to this user, and no other
// user may write in it (the sticky /tmp aside, where nobody may rename another's entries;
// a folder writable by the user's own group counts as the user's). A link to another user's
// folder is refused here as a link to another user's file is by FindTarget. opened: the
// folder the save writes in, which must be the one checked.
void CheckFolders(const fs::path& shown, const fs::path& folder, int opened = -1) {
    char real[PATH_MAX];
    if (::realpath(folder.c_str(), real) == nullptr)
        Fail(shown, errno);
    const uid_t user = ::geteuid();
    fs::path walked;
    struct stat st {};
    for (const fs::path& part : fs::path(real)) {
        walked /= part;
        if (::lstat(walked.c_str(), &st) != 0)
            Fail(shown, errno);
        if (st.st_uid != 0 && st.st_uid != user) {
            throw SaveError(shown,
                            "Der Ordner " + Quoted(walked.string()) +
                                " gehört einem anderen Benutzer; dorthin wird nicht gespeichert.",
                            EPERM);
        }
        const bool othersWrite = (st.st_mode & S_IWOTH) != 0 ||
                                 ((st.st_mode & S_IWGRP) != 0 && st.st_gid != ::getegid());
        if (othersWrite && (st.st_mode & S_ISVTX) == 0) {
            throw SaveError(shown,
                            "Im Ordner " + Quoted(walked.string()) +
                                " dürfen auch andere Benutzer Dateien ersetzen; dorthin wird "
                                "nicht gespeichert.",
                            EPERM);
        }
    }
    struct stat now {};
    if (opened >= 0 && (::fstat(opened, &now) != 0 || !SameFile(now, st)))
        Fail(shown, EAGAIN);
}

// The folder itself or the nearest one above it that exists.
fs::path NearestExisting(fs::path folder) {
    std::error_code ec;
    while (!fs::exists(folder, ec) && folder.has_relative_path())
        folder = folder.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The regular file a save replaces, as its folder and name, and its status when it exists.
struct Target {
    fs::path dir;
    std::string name;
    std::optional<struct stat> st;
    bool throughLink = false;
};

// Where a save at `file` writes. A link is followed only to a regular file of this user
// (checked by the kernel's own resolution, then by the real path of that very file).
Target FindTarget(const fs::path& file) {
    Target target{file.parent_path(), file.filename().string(), std::nullopt};
    if (target.dir.empty())
        target.dir = ".";
    struct stat link {};
    if (::lstat(file.c_str(), &link) != 0) {
        if (errno != ENOENT)
            Fail(file, errno);
        return target;
    }
    if (!S_ISLNK(link.st_mode)) {
        if (!S_ISREG(link.st_mode))
            throw SaveError(file, KindReason(link.st_mode),
                            S_ISDIR(link.st_mode) ? EISDIR : EINVAL);
        target.st = link;
        return target;
    }

    std::error_code ec;
    const std::string pointsTo = fs::read_symlink(file, ec).string();
    struct stat st {};
    const bool found = ::stat(file.c_str(), &st) == 0;
    if (!found && errno == ELOOP)
        Fail(file, ELOOP);
    char real[PATH_MAX];
    struct stat realSt {};
    const bool ownFile = found && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                         ::realpath(file.c_str(), real) != nullptr && ::lstat(real, &realSt) == 0 &&
                         SameFile(st, realSt);
    if (!ownFile) {
        throw SaveError(file,
                        "Die Verknüpfung zeigt auf " + Quoted(pointsTo) +
                            ", keine eigene gewöhnliche Datei; dorthin wird nicht gespeichert.",
                        EPERM);
    }
    const fs::path resolved(real);
    return {resolved.parent_path(), resolved.filename().string(), realSt, true};
}

}  // namespace

Colors Load(const fs::path& file) {
    try {
        const FileText old = ReadFileText(AT_FDCWD, file.c_str(), false);
        return old.state == FileText::State::kText ? ParseColors(old.text) : Colors{};
    } catch (...) {
        // Only memory can run out here; a palette that cannot be read is black.
        return {};
    }
}

void Save(const fs::path& file, const Colors& colors) {
    // Messages name the file the user knows: the link, or the file itself.
    const fs::path& shown = file;
    Target target;
    Fd dir;
    std::string oldText;
    // Another program may replace the file between the look and the read (another save
    // renames its new file over it): then look again.
    for (int attempt = 1;; ++attempt) {
        target = FindTarget(file);
        if (!target.st) {
            // No folder is made inside somebody else's.
            CheckFolders(shown, NearestExisting(target.dir));
            std::error_code ec;
            fs::create_directories(target.dir, ec);
            if (ec)
                Fail(shown, ec.value());
        }
        dir.Reset(::open(target.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0)
            Fail(shown, errno);
        if (!target.st)
            break;
        const char* name = target.name.c_str();
        // Without any write permission bit a file is write-protected, for root as well.
        if ((target.st->st_mode & 0222) == 0)
            throw SaveError(shown, detail::kReadOnlyFile, EACCES);
        if (::faccessat(dir.get(), name, W_OK, AT_EACCESS) != 0) {
            const int error = errno;
            if (error != EACCES && error != EPERM)
                Fail(shown, error);
            throw SaveError(shown, detail::kNoFilePermission, error);
        }
        const FileText old = ReadFileText(dir.get(), name, true, &*target.st);
        const bool replaced = old.state == FileText::State::kMissing ||
                              old.state == FileText::State::kNotRegular ||
                              (old.state == FileText::State::kError && old.error == EAGAIN);
        if (replaced && attempt < 20)
            continue;
        if (old.state != FileText::State::kText)
            throw SaveError(shown, detail::UnreadableReason(old),
                            old.error != 0 ? old.error : EINVAL);
        // A link leads only to a palette file of ours, never into some other text.
        if (target.throughLink && !IsPaletteText(old.text)) {
            throw SaveError(shown,
                            "Die Verknüpfung zeigt auf " + Quoted((target.dir / name).string()) +
                                ", keine Datei mit Farbpaletten; sie wird nicht überschrieben.",
                            EPERM);
        }
        oldText = old.text;
        break;
    }
    // A folder this user may not write in says so before whose it is.
    if (::faccessat(dir.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        Fail(shown, errno);
    CheckFolders(shown, target.dir, dir.get());
    // Root alone may replace another user's file (whose owner then stays).
    if (target.st && target.st->st_uid != ::geteuid() && ::geteuid() != 0) {
        throw SaveError(shown, "Die Datei gehört einem anderen Benutzer; sie wird nicht ersetzt.",
                        EPERM);
    }
    const std::string text = UpdateText(oldText, colors);
    if (text.size() > kMaxFileSize)
        throw SaveError(shown, detail::kWouldBeTooLarge, EFBIG);

    RemoveStaleTempFiles(dir.get(), target.dir, detail::TempPrefix(target.name).string());
    TempFile temp(dir.get(), target.name, target.st ? 0600 : 0666);
    if (temp.fd() < 0)
        Fail(shown, temp.error());
    if (!WriteAll(temp.fd(), text))
        Fail(shown, errno);
    if (target.st) {
        // The owner stays where that is allowed (else the file is the saver's, as a new one
        // would be); the permission bits stay, setuid and setgid do not.
        if (::fchown(temp.fd(), target.st->st_uid, target.st->st_gid) != 0) {
        }
        if (::fchmod(temp.fd(), target.st->st_mode & 0777) != 0)
            Fail(shown, errno);
    }
    if (!temp.Sync())
        Fail(shown, temp.error());
    if (!temp.RenameOver(target.name))
        throw SaveError(shown, RenameReason(temp.error()), temp.error());
    // Makes the rename itself durable; the file is already complete either way.
    ::fsync(dir.get());
}

}  // namespace palette
