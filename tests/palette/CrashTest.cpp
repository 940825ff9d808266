// A save killed at any moment leaves the settings file whole: the old text or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>

#include "palette/Palette.h"
#include "tests/palette/Support.h"

namespace palette {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

// The number of child processes killed one after another, with a check of the file after each.
// More kills find rarer moments, and the run time grows with them.
constexpr int kKills = 200;

TEST(CrashTest, KilledSavesLeaveOldOrNewFileWhole) {
    test::TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    const Colors first = test::NumberedPalette();
    const Colors second = test::OtherPalette();
    Save(file, first);
    const std::string firstText = ReadFile(file);
    const std::string secondText = UpdateText(firstText, second);
    // The children switch back and forth between the palettes, so both directions must give back
    // the same bytes. Otherwise a whole file could match neither text and count as broken.
    ASSERT_EQ(UpdateText(secondText, first), firstText);

    // Kill moments spread over a few saves of this machine.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i)
        Save(file, first);
    // The average of ten saves sets the range of the delays: at 100 µs a save, the kills fall
    // between 0 and 600 µs after the fork.
    const auto saveTime = (std::chrono::steady_clock::now() - start) / 10;
    const auto seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayNs(
        0, 4 * std::chrono::nanoseconds(saveTime).count() + 200'000);

    int sawFirst = 0, sawSecond = 0, midSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into the test, so it saves until it is killed, or leaves
        // through _exit when a save throws.
        if (child == 0) {
            try {
                for (;;) {
                    Save(file, second);
                    Save(file, first);
                }
            } catch (...) {
                ::_exit(1);
            }
        }
        const long ns = delayNs(random);
        // tv_nsec must stay below one second, so the delay is split into seconds and the rest.
        const timespec delay{ns / 1'000'000'000, ns % 1'000'000'000};
        ::nanosleep(&delay, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child whose save threw has exited with 1 instead of dying by the signal, so a failing
        // save shows here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself; seed " << seed;

        const std::string text = ReadFile(file);
        ASSERT_TRUE(text == firstText || text == secondText)
            << "after kill " << kill + 1 << " (seed " << seed << ") the file holds:\n"
            << text;
        ++(text == firstText ? sawFirst : sawSecond);
        // The break counts a kill once, however many temporary files lie there.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (entry.path().filename().string().starts_with(".tintalo.ini.tmp-")) {
                ++midSave;
                break;
            }
        }
    }
    // The next save removes the temporary files the killed children left: their locks
    // ended with them.
    Save(file, first);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    std::cout << kKills << " kills, one save every " << saveTime / std::chrono::microseconds(1)
              << " µs: " << sawFirst << " times the first palette, " << sawSecond
              << " times the second, never anything else; " << midSave
              << " kills hit a save between its temporary file and the rename\n";
}

}  // namespace
}  // namespace palette
