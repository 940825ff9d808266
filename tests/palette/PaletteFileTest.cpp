// Loading and saving the settings file on disk.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "palette/Palette.h"
#include "tests/core/CaseName.h"
#include "tests/palette/Support.h"

namespace palette {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;
namespace fs = std::filesystem;
using namespace std::string_literals;

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename());
    return names;
}

std::string Message(const fs::path& file, std::string_view reason) {
    return "Die Farbpaletten konnten nicht in „" + file.string() +
           "“ gespeichert werden: " + std::string(reason);
}

struct NoFileCase {
    const char* name;
    std::function<void(const fs::path&)> place;  // puts something at the settings path
};

class NotASettingsFileTest : public testing::TestWithParam<NoFileCase> {};

TEST_P(NotASettingsFileTest, LoadsBlackAndSaveReplacesIt) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    GetParam().place(file);
    EXPECT_EQ(Load(file), Colors{});

    Save(file, test::NumberedPalette());
    EXPECT_EQ(ReadFile(file), UpdateText("", test::NumberedPalette()));
    EXPECT_EQ(Load(file), test::NumberedPalette());
}

INSTANTIATE_TEST_SUITE_P(
    Places, NotASettingsFileTest,
    testing::Values(
        NoFileCase{"Missing", [](const fs::path&) {}},
        NoFileCase{"BinaryGarbage",
                   [](const fs::path& f) { WriteFile(f, "[CFarben]\nCFarbe1=1\n\0\x7F\x01"s); }},
        // Opening a FIFO for reading would wait for a writer; Load must not.
        NoFileCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        NoFileCase{"LargerThanAnySettingsFile",
                   [](const fs::path& f) {
                       WriteFile(f, "[CFarben]\nCFarbe1=1\n");
                       fs::resize_file(f, kMaxFileSize + 1);
                   }},
        NoFileCase{"DanglingLink",
                   [](const fs::path& f) { fs::create_symlink("woanders.ini", f); }}),
    CaseName{});

TEST(LoadTest, MissingFileIsNotCreated) {
    TempDir dir;
    EXPECT_EQ(Load(dir / "tintalo.ini"), Colors{});
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(SaveTest, FreshFileRoundTripsSystemColour) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    Save(file, test::NumberedPalette());
    const std::string text = ReadFile(file);
    EXPECT_TRUE(text.starts_with("[CFarben]\nCFarbe1=1000\n"));
    EXPECT_NE(text.find("\nCFarbe7=-16777211\n"), std::string::npos);
    EXPECT_EQ(Load(file)[6], static_cast<core::TColor>(0xFF000005u));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tintalo.ini"});
}

TEST(SaveTest, SavingTwiceWritesIdenticalBytes) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    fs::copy_file(fs::path(TINTALO_PALETTE_FIXTURES) / "hand-edited.ini", file);
    Save(file, test::OtherPalette());
    const std::string first = ReadFile(file);
    Save(file, test::OtherPalette());
    EXPECT_EQ(ReadFile(file), first);
    EXPECT_EQ(Load(file), test::OtherPalette());
}

TEST(SaveTest, DirectoryInPlaceFailsAndStays) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    fs::create_directory(file);
    EXPECT_EQ(Load(file), Colors{});
    try {
        Save(file, test::NumberedPalette());
        FAIL() << "saved into a directory";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.what(), Message(file, "An dieser Stelle steht ein Ordner."));
    }
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tintalo.ini"});
}

TEST(SaveTest, WritesThroughSymbolicLinkAndKeepsMode) {
    TempDir dir;
    fs::create_directory(dir / "echt");
    const fs::path real = dir / "echt" / "paletten.ini";
    const fs::path link = dir / "tintalo.ini";
    WriteFile(real, "[CFarben]\nCFarbe1=1\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("echt/paletten.ini", link);

    Save(link, test::NumberedPalette());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), "echt/paletten.ini");
    EXPECT_EQ(Load(real), test::NumberedPalette());
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir / "echt"), std::set<std::string>{"paletten.ini"});
}

TEST(SaveTest, DanglingLinkCreatesItsTarget) {
    TempDir dir;
    fs::create_symlink(dir / "neu.ini", dir / "tintalo.ini");
    Save(dir / "tintalo.ini", test::NumberedPalette());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "tintalo.ini")));
    EXPECT_EQ(Load(dir / "neu.ini"), test::NumberedPalette());
}

TEST(SaveTest, LinkLoopFails) {
    TempDir dir;
    fs::create_symlink("b.ini", dir / "a.ini");
    fs::create_symlink("a.ini", dir / "b.ini");
    try {
        Save(dir / "a.ini", test::NumberedPalette());
        FAIL() << "saved through a link loop";
    } catch (const SaveError& e) {
        EXPECT_TRUE(std::string_view(e.what()).ends_with(": Zu viele symbolische Verknüpfungen."))
            << e.what();
    }
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"a.ini", "b.ini"}));
}

TEST(SaveTest, CreatesMissingFolders) {
    TempDir dir;
    const fs::path file = dir / "config" / "tintalo" / "tintalo.ini";
    Save(file, test::NumberedPalette());
    EXPECT_EQ(Load(file), test::NumberedPalette());
}

TEST(SaveTest, RemovesTempFilesOfKilledSavesOnly) {
    TempDir dir;
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string stale = ".tintalo.ini.tmp-" + std::to_string(dead) + "-1";
    const std::string live = ".tintalo.ini.tmp-1-1";  // pid 1 always runs
    const std::string unrelated = ".andere.ini.tmp-" + std::to_string(dead) + "-1";
    for (const std::string& name : {stale, live, unrelated})
        WriteFile(dir / name, "x");

    Save(dir / "tintalo.ini", test::NumberedPalette());
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"tintalo.ini", live, unrelated}));
}

// Failures the user can cause. Each runs in a child process that first makes the save fail
// (without privileges, or on a small file system of its own), then saves and reports the
// message and whether the old file and folder are as they were.
constexpr std::string_view kOldText = "; alt\n[CFarben]\nCFarbe1=1\n";

// Mounts a small tmpfs over dir and writes the old file into it.
std::string SmallFileSystem(const fs::path& dir, const char* size) {
    const std::string setup = test::MountTmpfs(dir, size);
    if (setup.empty())
        WriteFile(dir / "tintalo.ini", kOldText);
    return setup;
}

// The ways to make the save fail; each returns "" or "skip: why".
std::string ReadOnlyFolder(const fs::path& dir) {
    // Only the folder is read-only: the file itself may be written.
    fs::permissions(dir / "tintalo.ini", static_cast<fs::perms>(0666));
    fs::permissions(dir, static_cast<fs::perms>(0555));
    return test::DropRoot();
}

std::string ReadOnlyFile(const fs::path& dir) {
    fs::permissions(dir / "tintalo.ini", static_cast<fs::perms>(0444));
    return test::DropRoot();
}

std::string DiskFull(const fs::path& dir) {
    const std::string setup = SmallFileSystem(dir, "16k");
    if (setup.empty())
        test::FillFileSystem(dir);
    return setup;
}

std::string ReadOnlyFileSystem(const fs::path& dir) {
    const std::string setup = SmallFileSystem(dir, "1m");
    if (!setup.empty())
        return setup;
    if (::mount("none", dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        return "skip: cannot remount read-only";
    }
    return "";
}

struct FailureCase {
    const char* name;
    std::string (*provoke)(const fs::path& dir);
    std::string_view reason;
};

class SaveFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailureTest, ReportsInGermanAndKeepsOldFile) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    WriteFile(file, kOldText);
    fs::permissions(dir.path(), fs::perms::all);

    const std::string report = test::InChild([&]() -> std::string {
        const std::string setup = GetParam().provoke(dir.path());
        if (!setup.empty())
            return setup;
        const std::set<std::string> before = Names(dir.path());
        std::string message = "saved";
        try {
            Save(file, test::NumberedPalette());
        } catch (const SaveError& e) {
            message = e.what();
        }
        if (ReadFile(file) != kOldText)
            message += " | old file changed";
        if (Names(dir.path()) != before)
            message += " | folder changed";
        return message;
    });
    if (report.starts_with("skip:"))
        GTEST_SKIP() << report;
    EXPECT_EQ(report, Message(file, GetParam().reason));
    EXPECT_EQ(ReadFile(file), kOldText);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SaveFailureTest,
    testing::Values(
        FailureCase{"ReadOnlyFolder", ReadOnlyFolder, "Keine Schreibberechtigung für den Ordner."},
        FailureCase{"ReadOnlyFile", ReadOnlyFile, "Die Datei ist schreibgeschützt."},
        FailureCase{"DiskFull", DiskFull, "Auf dem Datenträger ist kein Platz mehr frei."},
        FailureCase{"ReadOnlyFileSystem", ReadOnlyFileSystem,
                    "Der Datenträger ist schreibgeschützt."}),
    CaseName{});

}  // namespace
}  // namespace palette
