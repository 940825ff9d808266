// Shared helpers of the palette tests: a temporary folder, whole-file reads and writes,
// palettes to save and a way to run a step in a child process.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

#include "palette/Palette.h"

namespace palette::test {

namespace fs = std::filesystem;

// A fresh folder under the temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "tintalo-palette-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        // Restore permissions a test took away so that everything can be removed.
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec))
                fs::permissions(it->path(), fs::perms::owner_all, ec);
        }
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(std::string_view name) const { return path_ / name; }

private:
    fs::path path_;
};

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Every swatch different: CFarbe<N> holds N * 1000, CFarbe7 a system colour.
inline Colors NumberedPalette() {
    Colors colors{};
    for (int i = 0; i < kColorCount; ++i)
        colors[i] = (i + 1) * 1000;
    colors[6] = static_cast<core::TColor>(0xFF000005u);
    return colors;
}

// A second palette with other values in every swatch, among them both 32-bit extremes.
inline Colors OtherPalette() {
    Colors colors{};
    for (int i = 0; i < kColorCount; ++i)
        colors[i] = 0x00FFFFFF - i * 0x010203;
    colors[0] = INT32_MIN;
    colors[47] = INT32_MAX;
    return colors;
}

// Gives up root's right to write anywhere; nothing to do for an ordinary user.
inline std::string DropRoot() {
    if (::geteuid() != 0)
        return "";
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
        return "skip: cannot switch to an unprivileged user";
    }
    return "";
}

inline bool WriteProcFile(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Gives this process a mount namespace of its own, where mounts change nothing outside;
// returns "" or "skip: why". Meant for a child of InChild.
inline std::string PrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + gid + " 1")) {
            return "skip: no mount namespace of our own";
        }
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("skip: cannot make mounts private: ") + std::strerror(errno);
    return "";
}

// Mounts an empty tmpfs of `size` over dir in a mount namespace of this process alone;
// returns "" or "skip: why". Meant for a child of InChild.
inline std::string MountTmpfs(const fs::path& dir, const char* size) {
    if (std::string setup = PrivateMounts(); !setup.empty())
        return setup;
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, ("size=" + std::string(size)).c_str()) != 0) {
        return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
    }
    return "";
}

// Fills the file system that holds dir to its last byte.
inline void FillFileSystem(const fs::path& dir) {
    const int fd = ::open((dir / "fuellung").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

// Runs `step` in a forked child and returns what it returns (through a pipe), or
// "child failed" when the child ended without answering.
inline std::string InChild(const std::function<std::string()>& step) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string answer;
        try {
            answer = "ok:" + step();
        } catch (const std::exception& e) {
            answer = std::string("exception:") + e.what();
        }
        (void)!::write(pipeFds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string answer;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!answer.starts_with("ok:"))
        return answer.empty() ? "child failed" : answer;
    return answer.substr(3);
}

}  // namespace palette::test

namespace palette {
namespace {

// Table rows print as their name, in failure messages and in CTest's list of tests.
template <class Row>
requires requires(const Row& row) {
    std::string_view(row.name);
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace
}  // namespace palette
