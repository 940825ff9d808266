// Where the settings file lives, and loading and saving it so that it is always whole.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "palette/Palette.h"

namespace fs = std::filesystem;

namespace palette {
namespace {

// Symbolic links followed in a row before a save gives up, as the kernel does.
constexpr int kMaxLinkHops = 40;

struct FileText {
    enum class State { kText, kNoSettingsFile, kReadError } state = State::kNoSettingsFile;
    std::string text;
    int error = 0;
};

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the result, which matters for a written file.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// The file's text, or why there is none. Only a read that fails midway is an error:
// a file that cannot be opened, is no regular file, is too large or holds a NUL byte is
// simply no settings file.
FileText ReadFileText(const fs::path& file) {
    FileText result;
    // O_NONBLOCK: opening a FIFO placed at the path must not wait for a writer.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > kMaxFileSize) {
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.state = FileText::State::kReadError;
            result.error = errno;
            return result;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
        if (result.text.size() > kMaxFileSize)
            return {};
    }
    if (result.text.find('\0') != std::string::npos)
        return {};
    result.state = FileText::State::kText;
    return result;
}

std::string Reason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "Keine Schreibberechtigung für den Ordner.";
        case ENOSPC:
        case EDQUOT:
            return "Auf dem Datenträger ist kein Platz mehr frei.";
        case EROFS:
            return "Der Datenträger ist schreibgeschützt.";
        case EISDIR:
            return "An dieser Stelle steht ein Ordner.";
        case ENOENT:
            return "Der Ordner existiert nicht.";
        case ENOTDIR:
        case EEXIST:
            return "Ein Teil des Pfads ist kein Ordner.";
        case ELOOP:
            return "Zu viele symbolische Verknüpfungen.";
        case EIO:
            return "Lese- oder Schreibfehler des Datenträgers.";
        default:
            return std::string("Unerwarteter Fehler (") + std::strerror(error) + ").";
    }
}

[[noreturn]] void Fail(const fs::path& file, int error) {
    throw SaveError(file, Reason(error), error);
}

// The file a link at `file` finally names (the file itself when it is no link).
fs::path FollowLinks(fs::path file) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec)))
            return file;
        const fs::path target = fs::read_symlink(file, ec);
        if (ec)
            Fail(file, ec.value());
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    Fail(file, ELOOP);
}

std::string TempPrefix(const fs::path& target) {
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// Removes temporary files whose saving process no longer runs (it was killed mid-save).
void RemoveStaleTempFiles(const fs::path& dir, const std::string& prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        char* rest = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &rest, 10);
        if (pid <= 0 || *rest != '-' || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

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

// A temporary file beside the target that is removed unless it was renamed over it.
class TempFile {
public:
    TempFile(const fs::path& target, mode_t mode) {
        const std::string prefix = TempPrefix(target);
        const auto salt = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = target.parent_path() /
                    (prefix + std::to_string(::getpid()) + "-" + std::to_string(salt + attempt));
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            error_ = errno;
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    int fd() const { return fd_; }
    int error() const { return error_; }
    // Flushes the content to the disk and closes; false (with error()) on failure.
    bool Finish() {
        const bool ok = ::fsync(fd_) == 0;
        if (!ok)
            error_ = errno;
        if (::close(fd_) != 0 && ok)
            error_ = errno;
        fd_ = -1;
        return error_ == 0;
    }
    bool RenameOver(const fs::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            error_ = errno;
            return false;
        }
        path_.clear();
        return true;
    }

private:
    fs::path path_;
    int fd_ = -1;
    int error_ = 0;
};

// Makes the rename itself durable; the file is already complete either way.
void SyncDirectory(const fs::path& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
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

}  // namespace

namespace {

std::string SaveMessage(const fs::path& file, std::string_view reason) {
    std::string message = "Die Farbpaletten konnten nicht in „";
    message += file.string();
    message += "“ gespeichert werden: ";
    message += reason;
    return message;
}

}  // namespace

SaveError::SaveError(const fs::path& file, std::string_view reason, int errorNumber)
    : std::runtime_error(SaveMessage(file, reason)), file_(file), errorNumber_(errorNumber) {}

fs::path SettingsPathFor(const fs::path& exeDir) {
    if (!exeDir.empty() && ::access(exeDir.c_str(), W_OK | X_OK) == 0)
        return exeDir / kFileName;
    const fs::path config = ConfigHome();
    // Without any home the file stays beside the executable; a save then says why it fails.
    if (config.empty())
        return exeDir / kFileName;
    return config / "tintalo" / kFileName;
}

fs::path SettingsPath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return SettingsPathFor(ec ? fs::path() : exe.parent_path());
}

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
    const fs::path target = FollowLinks(file);
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        Fail(target, ec.value());
    RemoveStaleTempFiles(dir, TempPrefix(target));

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        Fail(target, EISDIR);
    if (exists && S_ISREG(st.st_mode) && ::access(target.c_str(), W_OK) != 0) {
        const int error = errno;
        if (error != EACCES && error != EPERM)
            Fail(target, error);
        throw SaveError(target, "Die Datei ist schreibgeschützt.", error);
    }
    const FileText old = ReadFileText(target);
    if (old.state == FileText::State::kReadError)
        Fail(target, old.error);
    const std::string text =
        UpdateText(old.state == FileText::State::kText ? old.text : std::string(), colors);
    if (text.size() > kMaxFileSize)
        throw SaveError(target, "Die Datei ist zu groß.", EFBIG);

    TempFile temp(target, 0666);
    if (temp.fd() < 0)
        Fail(target, temp.error());
    if (exists && S_ISREG(st.st_mode)) {
        // Keep owner and permissions; owner and group can only be kept where allowed.
        if (::fchown(temp.fd(), st.st_uid, st.st_gid) != 0) {
            // The new file then belongs to whoever saves, as any new file would.
        }
        if (::fchmod(temp.fd(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0) {
            Fail(target, errno);
        }
    }
    if (!WriteAll(temp.fd(), text))
        Fail(target, errno);
    if (!temp.Finish() || !temp.RenameOver(target))
        Fail(target, temp.error());
    SyncDirectory(dir);
}

}  // namespace palette
