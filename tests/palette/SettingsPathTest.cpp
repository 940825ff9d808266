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
    // Copies the old value into a string, because the pointer from getenv may no longer be valid
    // once setenv or unsetenv has run.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        // A null value removes the variable, while "" sets it to an empty string; the
        // configuration tests need both cases.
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
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object; the callers here pass literals.
    const char* name_;
    // Empty when the variable did not exist before, so that the destructor removes it instead of
    // leaving it set to "".
    std::optional<std::string> old_;
};

TEST(SettingsPathTest, RunningExecutableIgnoresCurrentFolder) {
    // Resolves the link to the real path of the running test binary, so the expected folder does
    // not depend on how the test was started.
    const fs::path exeDir = fs::canonical("/proc/self/exe").parent_path();
    // Creating a file in a folder needs both write and search permission. Without them the rule
    // for a portable copy may choose the user's file, and the expectation below would not hold.
    if (::access(exeDir.c_str(), W_OK | X_OK) != 0)
        GTEST_SKIP() << "the build folder is not writable for this user";
    TempDir elsewhere;
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.path());
    const SettingsFiles files = SettingsPath();
    // Goes back before the check and before the destructor of elsewhere removes the folder that is
    // current until here.
    fs::current_path(before);
    // The test binary is a portable copy in a writable build folder.
    EXPECT_EQ(files, SettingsFiles(exeDir / "tintalo.ini"));
}

struct ConfigCase {
    const char* name;
    const char* xdgConfigHome;  // relative to the test's home folder when not absolute
    bool xdgIsAbsolute;
    const char* expectedUnderHome;
};

class ConfigHomeTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigHomeTest, FollowsXdgConfigHomeWhenAbsolute) {
    TempDir home;
    const ConfigCase& row = GetParam();
    std::string xdgValue;
    if (row.xdgConfigHome != nullptr) {
        // With the home folder /tmp/h, "eigene" becomes /tmp/h/eigene in the absolute row and
        // stays the bare word "eigene" in the relative one, which ConfigHome must ignore in favour
        // of /tmp/h/.config.
        xdgValue = row.xdgIsAbsolute ? (home / row.xdgConfigHome).string() : row.xdgConfigHome;
    }
    EnvVar homeVar("HOME", home.path().c_str());
    EnvVar xdg("XDG_CONFIG_HOME", row.xdgConfigHome != nullptr ? xdgValue.c_str() : nullptr);
    EXPECT_EQ(ConfigHome(), home / row.expectedUnderHome);
}

INSTANTIATE_TEST_SUITE_P(Environments, ConfigHomeTest,
                         testing::Values(ConfigCase{"XdgConfigHome", "eigene", true, "eigene"},
                                         ConfigCase{"NoXdgConfigHome", nullptr, false, ".config"},
                                         ConfigCase{"EmptyXdgConfigHome", "", false, ".config"},
                                         ConfigCase{"RelativeXdgConfigHomeIgnored", "eigene", false,
                                                    ".config"}),
                         CaseName{});

// Where an executable in <prefix>/bin loads and saves its palettes.
enum class Install { kPortable, kDesktopEntry, kRecordedPrefix };
// kAnyone runs as whoever started the tests, kUser gives up root first if necessary, and kRoot is
// skipped unless the tests run as root.
enum class Who { kAnyone, kUser, kRoot };

struct LocationCase {
    const char* name;
    Install install;
    bool folderWritable;  // for everyone; root may write into any folder
    bool userFile;        // <config>/tintalo/tintalo.ini exists
    bool besideFile;      // <prefix>/bin/tintalo.ini exists
    bool home;            // the user's configuration folder is known
    Who who;
    const char* load;  // "beside" or "user"
    const char* save;
};

class LocationTest : public testing::TestWithParam<LocationCase> {};

TEST_P(LocationTest, LoadsAndSavesWhereTheRuleSays) {
    const LocationCase& row = GetParam();
    TempDir root;
    // TempDir opens its folder to the owner alone; a child that has given up root could not reach
    // anything below it without this.
    fs::permissions(root.path(), static_cast<fs::perms>(0755));
    const fs::path exeDir = root / "prefix" / "bin";
    const fs::path config = root / "config";
    fs::create_directories(exeDir);
    fs::create_directories(config / "tintalo");
    if (row.install == Install::kDesktopEntry) {
        fs::create_directories(root / "prefix" / "share" / "applications");
        test::WriteFile(root / "prefix" / "share" / "applications" / "de.korvanet.Tintalo.desktop",
                        "[Desktop Entry]\n");
    }
    // For the other kinds of install the recorded folder is one that differs from exeDir, so it
    // cannot be what makes the copy count as installed.
    const fs::path recorded =
        row.install == Install::kRecordedPrefix ? exeDir : root / "anderswo" / "bin";
    if (row.userFile)
        test::WriteFile(config / "tintalo" / "tintalo.ini", "[CFarben]\n");
    if (row.besideFile)
        test::WriteFile(exeDir / "tintalo.ini", "[CFarben]\n");
    // Comes after the files are written, since an ordinary user cannot create any in a 0555
    // folder. TempDir gives the owner's rights back before it removes the tree.
    fs::permissions(exeDir, static_cast<fs::perms>(row.folderWritable ? 0777 : 0555));

    // Giving up root cannot be undone, so it happens in a forked child. A failed expectation there
    // would not reach this process, so the child returns its result as text and the check is made
    // here.
    const std::string answer = test::InChild([&]() -> std::string {
        if (row.who == Who::kRoot && ::geteuid() != 0)
            return "skip: this case runs only as root";
        // Root may write into a 0555 folder too, so the read-only rows mean something only after
        // root is given up.
        if (row.who == Who::kUser) {
            if (std::string setup = test::DropRoot(); !setup.empty())
                return setup;
        }
        // An empty configuration path stands for a user whose home is unknown.
        const SettingsFiles files =
            SettingsFilesFor(exeDir, row.home ? config : fs::path(), recorded);
        // Shortens the two expected places to the words of the table; another path comes back in
        // full, so that the failure message shows it.
        auto where = [&](const fs::path& file) -> std::string {
            if (file == exeDir / "tintalo.ini")
                return "beside";
            if (file == config / "tintalo" / "tintalo.ini")
                return "user";
            return file.string();
        };
        return where(files.load) + " | " + where(files.save);
    });
    // Only a skip is singled out. "child failed" or an "exception:" text goes on to the comparison
    // and fails the test with that text.
    if (answer.starts_with("skip:"))
        GTEST_SKIP() << answer;
    EXPECT_EQ(answer, std::string(row.load) + " | " + row.save);
}

constexpr auto kPortable = Install::kPortable;
constexpr auto kDesktop = Install::kDesktopEntry;
constexpr auto kRecorded = Install::kRecordedPrefix;

// Loading and saving can differ: a read-only portable folder with only a shipped file gives
// "beside | user". Once a save has created the user's file, the next row applies and both are
// "user".
INSTANTIATE_TEST_SUITE_P(
    Rule, LocationTest,
    testing::Values(
        // name, install, folder writable, user file, file beside, home, who: load | save
        LocationCase{"PortableWritableKeepsItsFile", kPortable, true, true, true, true,
                     Who::kAnyone, "beside", "beside"},
        LocationCase{"PortableWritableWithoutAnyFile", kPortable, true, false, false, true,
                     Who::kAnyone, "beside", "beside"},
        LocationCase{"PortableReadOnlyShowsShippedPalette", kPortable, false, false, true, true,
                     Who::kUser, "beside", "user"},
        LocationCase{"PortableReadOnlyUserFileWins", kPortable, false, true, true, true, Who::kUser,
                     "user", "user"},
        LocationCase{"PortableReadOnlyWithoutAnyFile", kPortable, false, false, false, true,
                     Who::kUser, "user", "user"},
        LocationCase{"PortableReadOnlyFolderWritableForRoot", kPortable, false, true, true, true,
                     Who::kRoot, "beside", "beside"},
        LocationCase{"PortableWithoutHomeStaysBeside", kPortable, false, false, false, false,
                     Who::kUser, "beside", "beside"},
        LocationCase{"InstalledByDesktopEntryInWritableFolder", kDesktop, true, false, false, true,
                     Who::kAnyone, "user", "user"},
        LocationCase{"InstalledByDesktopEntryShowsShippedPalette", kDesktop, true, false, true,
                     true, Who::kAnyone, "beside", "user"},
        LocationCase{"InstalledByDesktopEntryUserFileWins", kDesktop, true, true, true, true,
                     Who::kAnyone, "user", "user"},
        LocationCase{"InstalledAtRecordedPrefixAsRoot", kRecorded, true, false, false, true,
                     Who::kRoot, "user", "user"},
        LocationCase{"InstalledAtRecordedPrefixShowsShippedPalette", kRecorded, false, false, true,
                     true, Who::kUser, "beside", "user"}),
    CaseName{});

// A folder named bin is not enough: without our desktop entry beside it, a copy is portable.
TEST(IsInstalledTest, NeedsDesktopEntryOrRecordedFolder) {
    TempDir root;
    fs::create_directories(root / "usb" / "bin");
    fs::create_directories(root / "usb" / "share" / "applications");
    test::WriteFile(root / "usb" / "share" / "applications" / "andere.desktop", "");
    EXPECT_FALSE(IsInstalled(root / "usb" / "bin", root / "prefix" / "bin"));
    // An empty recorded folder must not match.
    EXPECT_FALSE(IsInstalled(root / "usb" / "bin", fs::path()));
    EXPECT_TRUE(IsInstalled(root / "usb" / "bin", root / "usb" / "bin"));
    // The same folder spelled with a detour through share/.. must still match, so a plain
    // comparison of the path texts would not do.
    EXPECT_TRUE(IsInstalled(root / "usb" / "bin", root / "usb" / "share" / ".." / "bin"));
}

}  // namespace
}  // namespace palette
