// Where the settings file lives: beside the executable, or in the user's configuration.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "palette/Palette.h"
#include "tests/core/CaseName.h"
#include "tests/palette/Support.h"

namespace palette {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Sets an environment variable (or removes it) for one test and restores it afterwards.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsPathTest, WritableExecutableFolderHoldsTheFile) {
    TempDir exeDir;
    EnvVar xdg("XDG_CONFIG_HOME", "/nirgends");
    EXPECT_EQ(SettingsPathFor(exeDir.path()), exeDir / "tintalo.ini");
}

TEST(SettingsPathTest, RunningExecutableIgnoresCurrentFolder) {
    TempDir elsewhere;
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.path());
    const fs::path path = SettingsPath();
    fs::current_path(before);
    // The test binary sits in a writable build folder.
    EXPECT_EQ(path, fs::canonical("/proc/self/exe").parent_path() / "tintalo.ini");
}

struct ConfigCase {
    const char* name;
    const char* xdgConfigHome;  // relative to the test's home folder when not absolute
    bool xdgIsAbsolute;
    const char* expectedUnderHome;
};

class ConfigFolderTest : public testing::TestWithParam<ConfigCase> {};

// An executable folder that does not exist is not writable either.
TEST_P(ConfigFolderTest, UnwritableExecutableFolderUsesConfigFolder) {
    TempDir home;
    const ConfigCase& row = GetParam();
    std::string xdgValue;
    if (row.xdgConfigHome != nullptr) {
        xdgValue = row.xdgIsAbsolute ? (home / row.xdgConfigHome).string() : row.xdgConfigHome;
    }
    EnvVar homeVar("HOME", home.path().c_str());
    EnvVar xdg("XDG_CONFIG_HOME", row.xdgConfigHome != nullptr ? xdgValue.c_str() : nullptr);
    EXPECT_EQ(SettingsPathFor(home / "fehlt"), home / row.expectedUnderHome);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ConfigFolderTest,
    testing::Values(ConfigCase{"XdgConfigHome", "eigene", true, "eigene/tintalo/tintalo.ini"},
                    ConfigCase{"NoXdgConfigHome", nullptr, false, ".config/tintalo/tintalo.ini"},
                    ConfigCase{"EmptyXdgConfigHome", "", false, ".config/tintalo/tintalo.ini"},
                    ConfigCase{"RelativeXdgConfigHomeIgnored", "eigene", false,
                               ".config/tintalo/tintalo.ini"}),
    CaseName{});

// An installed program: the folder exists but this user may not write into it.
TEST(SettingsPathTest, ReadOnlyExecutableFolderUsesConfigFolder) {
    TempDir root;
    const fs::path exeDir = root / "bin";
    fs::create_directory(exeDir);
    fs::permissions(root.path(), fs::perms::all);
    fs::permissions(exeDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    EnvVar xdg("XDG_CONFIG_HOME", (root / "config").c_str());
    const std::string answer = test::InChild([&] {
        const std::string setup = test::DropRoot();
        return setup.empty() ? SettingsPathFor(exeDir).string() : setup;
    });
    if (answer.starts_with("skip:"))
        GTEST_SKIP() << answer;
    EXPECT_EQ(answer, (root / "config" / "tintalo" / "tintalo.ini").string());
}

}  // namespace
}  // namespace palette
