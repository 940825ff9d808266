// POSIX helpers of the palette tests (included by tests/palette/Support.h): giving up root, private
// mounts and running a step in a child process.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace palette::test {

namespace fs = std::filesystem;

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
