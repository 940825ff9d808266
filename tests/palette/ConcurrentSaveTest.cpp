// Two programs saving the same settings file at once: the file is whole at every moment and
// in the end, and holds one program's palette or the other's.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <iostream>
#include <string>

#include "palette/Palette.h"
#include "tests/palette/Support.h"

namespace palette {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;
using test::ReadFile;

// Moves this process into a PID namespace of its own, as process `number` there (forking
// that often; each parent waits and ends as its child did). "" or "skip: why".
std::string EnterPidNamespace(int number) {
    if (::unshare(CLONE_NEWPID) != 0) {
        const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0 ||
            !test::WriteProcFile("/proc/self/setgroups", "deny") ||
            !test::WriteProcFile("/proc/self/uid_map", uid + " " + uid + " 1") ||
            !test::WriteProcFile("/proc/self/gid_map", gid + " " + gid + " 1")) {
            return "skip: no PID namespace of our own (needs root or user namespaces)";
        }
    }
    for (int i = 0; i < number; ++i) {
        const pid_t child = ::fork();
        if (child < 0)
            return "skip: fork failed";
        if (child > 0) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
        }
    }
    return ::getpid() == number ? "" : "skip: not process " + std::to_string(number);
}

// A child process that saves `colors` into `file` until `until`, then writes how many saves
// it made into its pipe (nothing when a save failed). With pidNumber, it saves as that
// process of a PID namespace of its own.
struct Saver {
    pid_t pid = -1;
    int answer = -1;

    Saver(const fs::path& file, const Colors& colors, steady_clock::time_point until,
          int pidNumber = 0) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            if (pidNumber > 0) {
                const std::string setup = EnterPidNamespace(pidNumber);
                if (!setup.empty()) {
                    (void)!::write(fds[1], setup.data(), setup.size());
                    ::_exit(0);
                }
            }
            long saves = 0;
            try {
                while (steady_clock::now() < until) {
                    Save(file, colors);
                    ++saves;
                }
            } catch (const std::exception& e) {
                const std::string message = std::string("failed: ") + e.what();
                (void)!::write(fds[1], message.data(), message.size());
                ::_exit(1);
            }
            const std::string count = std::to_string(saves);
            (void)!::write(fds[1], count.data(), count.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        answer = fds[0];
    }
    // What the child wrote, once it has ended.
    std::string Result() {
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(answer, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(answer);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "ended badly: " + text;
    }
};

TEST(ConcurrentSaveTest, TwoSavingProgramsLeaveOneWholePalette) {
    test::TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    const Colors first = test::NumberedPalette();
    const Colors second = test::OtherPalette();
    Save(file, first);
    const std::string firstText = ReadFile(file);
    const std::string secondText = UpdateText(firstText, second);

    const auto until = steady_clock::now() + std::chrono::seconds(1);
    Saver a(file, first, until);
    Saver b(file, second, until);
    ASSERT_GT(a.pid, 0);
    ASSERT_GT(b.pid, 0);
    long reads = 0, sawFirst = 0, sawSecond = 0;
    std::string broken;
    while (steady_clock::now() < until && broken.empty()) {
        const std::string text = ReadFile(file);
        ++reads;
        if (text == firstText)
            ++sawFirst;
        else if (text == secondText)
            ++sawSecond;
        else
            broken = text;
    }
    const std::string savesA = a.Result(), savesB = b.Result();
    EXPECT_EQ(broken, "") << "a read in between found neither palette";
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(savesA[0]))) << savesA;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(savesB[0]))) << savesB;

    const std::string last = ReadFile(file);
    EXPECT_TRUE(last == firstText || last == secondText) << last;
    const Colors loaded = Load(file);
    EXPECT_TRUE(loaded == first || loaded == second);
    // Each save removed its own temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    std::cout << savesA << " and " << savesB << " saves at once, " << reads
              << " reads between: " << sawFirst << " times the first palette, " << sawSecond
              << " times the second\n";
}

// Two savers that see different process lists, as in two containers or on two machines
// sharing the home folder: process 1 and 2 of their own PID namespaces. Neither may take
// the other's temporary file for the leftover of a killed save.
TEST(ConcurrentSaveTest, SaversInTwoPidNamespacesNeverFail) {
    test::TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    Save(file, test::NumberedPalette());
    const auto until = steady_clock::now() + std::chrono::seconds(1);
    Saver a(file, test::NumberedPalette(), until, 1);
    Saver b(file, test::OtherPalette(), until, 2);
    ASSERT_GT(a.pid, 0);
    ASSERT_GT(b.pid, 0);
    const std::string savesA = a.Result(), savesB = b.Result();
    if (savesA.starts_with("skip:"))
        GTEST_SKIP() << savesA;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(savesA[0]))) << savesA;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(savesB[0]))) << savesB;
    const Colors loaded = Load(file);
    EXPECT_TRUE(loaded == test::NumberedPalette() || loaded == test::OtherPalette());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    std::cout << savesA << " and " << savesB << " saves in two PID namespaces\n";
}

}  // namespace
}  // namespace palette
