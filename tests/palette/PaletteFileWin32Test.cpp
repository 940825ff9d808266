// Loading and saving the settings file with the Win32 calls, and where it lives on Windows.
#include <windows.h>

#include <gtest/gtest.h>
#include <sddl.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "palette/Palette.h"
#include "tests/core/CaseName.h"
#include "tests/palette/Support.h"

namespace palette {
namespace {

namespace fs = std::filesystem;
using test::Message;
using test::Names;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr std::string_view kOldText = "; alt\r\n[CFarben]\r\nCFarbe1=1\r\n";

DWORD Attributes(const fs::path& file) {
    return GetFileAttributesW(file.c_str());
}

// The message of a failed save, or "saved".
std::string SaveReport(const fs::path& file) {
    try {
        Save(file, test::NumberedPalette());
        return "saved";
    } catch (const SaveError& e) {
        return e.what();
    }
}

fs::path ExeDir() {
    wchar_t exe[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    return fs::path(std::wstring(exe, length)).parent_path();
}

// A file the user made read-only in its properties: it loads, and a save leaves it alone.
TEST(Win32SaveTest, ReadOnlyFileIsRefused) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    WriteFile(file, kOldText);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Load(file)[0], 1);
    EXPECT_EQ(SaveReport(file), Message(file, "Die Datei ist schreibgeschützt."));
    EXPECT_EQ(ReadFile(file), kOldText);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tintalo.ini"});
}

// The old file's place is taken by the new one as a whole: what the user set on the file
// (here: hidden) stays, and no temporary file is left.
TEST(Win32SaveTest, ReplaceKeepsTheFilesAttributes) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    WriteFile(file, kOldText);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    if ((Attributes(file) & FILE_ATTRIBUTE_HIDDEN) == 0)
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    Save(file, test::NumberedPalette());
    EXPECT_EQ(Load(file), test::NumberedPalette());
    EXPECT_TRUE(
        ReadFile(file).starts_with("; alt\r\n[CFarben]\r\nCFarbe1=1000\r\nCFarbe2=2000\r\n"));
    EXPECT_NE(Attributes(file) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tintalo.ini"});
}

// Another program holds the file open: a save says so and changes nothing.
struct InUseCase {
    const char* name;
    DWORD share;  // what the other program lets others do with the file
};

class FileInUseTest : public testing::TestWithParam<InUseCase> {};

TEST_P(FileInUseTest, SaveIsRefusedAndLeavesNoTrace) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    WriteFile(file, kOldText);
    const HANDLE other = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, GetParam().share,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const std::string report = SaveReport(file);
    CloseHandle(other);
    EXPECT_EQ(report, Message(file,
                              "Die Datei ist eingehängt oder in Benutzung und kann nicht "
                              "ersetzt werden."));
    EXPECT_EQ(ReadFile(file), kOldText);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tintalo.ini"});
}

INSTANTIATE_TEST_SUITE_P(Sharing, FileInUseTest,
                         testing::Values(InUseCase{"Exclusively", 0},
                                         InUseCase{"ForReadingAndWritingOnly",
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE}),
                         CaseName{});

// A temporary file older than a minute was left by a save that was killed; a younger one may
// belong to a save that is about to replace the file (here: another thread's of this process).
TEST(Win32SaveTest, RemovesOnlyStaleTempFiles) {
    TempDir dir;
    const std::string stale = ".tintalo.ini.tmp-killed";
    const std::string young = ".tintalo.ini.tmp-" + std::to_string(GetCurrentProcessId()) + "-a";
    const std::string unrelated = ".andere.ini.tmp-killed";
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER before{};
    before.LowPart = now.dwLowDateTime;
    before.HighPart = now.dwHighDateTime;
    before.QuadPart -= 2ull * 60 * 10'000'000;  // two minutes in 100 ns
    const FILETIME old = {before.LowPart, before.HighPart};
    for (const std::string& name : {stale, young, unrelated}) {
        WriteFile(dir / name, "x");
        if (name == young)
            continue;
        const HANDLE handle = CreateFileW((dir / name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(SetFileTime(handle, nullptr, nullptr, &old));
        CloseHandle(handle);
    }
    Save(dir / "tintalo.ini", test::NumberedPalette());
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"tintalo.ini", young, unrelated}));
}

// Two saves at once (two windows of the program): each one either replaces the file whole or
// fails with its message, and the file in the end holds one palette or the other.
TEST(Win32SaveTest, ConcurrentSavesLeaveAWholeFile) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    const Colors palettes[2] = {test::NumberedPalette(), test::OtherPalette()};
    Save(file, palettes[0]);
    std::atomic<int> saved{0};
    std::vector<std::string> failures[2];
    std::vector<std::thread> savers;
    for (int n = 0; n < 2; ++n) {
        savers.emplace_back([&, n] {
            for (int i = 0; i < 50; ++i) {
                try {
                    Save(file, palettes[n]);
                    ++saved;
                } catch (const SaveError& e) {
                    failures[n].push_back(e.what());
                }
            }
        });
    }
    for (std::thread& saver : savers)
        saver.join();
    EXPECT_GT(saved.load(), 0);
    const Colors last = Load(file);
    EXPECT_TRUE(last == palettes[0] || last == palettes[1]);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tintalo.ini"});
    // A save that lost the race says that the file was in use.
    for (const auto& messages : failures) {
        for (const std::string& message : messages)
            EXPECT_EQ(message, Message(file,
                                       "Die Datei ist eingehängt oder in Benutzung und kann "
                                       "nicht ersetzt werden."));
    }
    std::cout << saved.load() << " of 100 saves replaced the file\n";
}

// A save killed at any moment leaves the settings file whole: the old text or the new one.
// The saver is palette_saver.exe beside this program; process starts under wine take a good
// part of a second, so the kills are fewer than on Linux.
TEST(Win32SaveTest, KilledSavesLeaveOldOrNewFileWhole) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    Save(file, test::NumberedPalette());
    const std::string firstText = ReadFile(file);
    const std::string secondText = UpdateText(firstText, test::OtherPalette());
    std::wstring command =
        L"\"" + (ExeDir() / L"palette_saver.exe").native() + L"\" \"" + file.native() + L"\"";
    const auto seed = std::random_device{}();
    std::mt19937 random(seed);
    int sawFirst = 0, sawSecond = 0;
    for (int kill = 0; kill < 20; ++kill) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION saver{};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &saver));
        // Wait until it saves, then a little longer.
        const std::string before = ReadFile(file);
        for (int i = 0; i < 500 && ReadFile(file) == before; ++i)
            Sleep(5);
        Sleep(random() % 50);
        TerminateProcess(saver.hProcess, 9);
        WaitForSingleObject(saver.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(saver.hProcess, &status);
        CloseHandle(saver.hThread);
        CloseHandle(saver.hProcess);
        ASSERT_EQ(status, 9u) << "the saver stopped by itself; seed " << seed;

        const std::string text = ReadFile(file);
        ASSERT_TRUE(text == firstText || text == secondText)
            << "after kill " << kill + 1 << " (seed " << seed << ") the file holds:\n"
            << text;
        ++(text == firstText ? sawFirst : sawSecond);
    }
    std::cout << "20 kills: " << sawFirst << " times the first palette, " << sawSecond
              << " times the second, never anything else\n";
}

// The temporary files in dir: how many, and how many of them are hidden.
struct TempFiles {
    int count = 0, hidden = 0;
};
TempFiles FindTempFiles(const fs::path& dir) {
    TempFiles found;
    WIN32_FIND_DATAW data{};
    const HANDLE search = FindFirstFileW((dir / L".tintalo.ini.tmp-*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        ++found.count;
        found.hidden += (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

// Beside tintalo.exe a save's temporary file is hidden while the save lives, and the one of a
// killed save is removed by the next save at once, not a minute later. (Wine shows every name
// that begins with a dot as hidden; Windows needs the attribute.)
TEST(Win32SaveTest, ATempFileIsHiddenAndThatOfAKilledSaveGoesWithTheNextSave) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    Save(file, test::NumberedPalette());
    std::wstring command =
        L"\"" + (ExeDir() / L"palette_saver.exe").native() + L"\" \"" + file.native() + L"\"";
    int seen = 0, hidden = 0;
    bool left = false;
    for (int kill = 0; kill < 20 && !left; ++kill) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION saver{};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &saver));
        // Kills the saver the moment one of its temporary files is seen.
        for (int i = 0; i < 100000; ++i) {
            const TempFiles now = FindTempFiles(dir.path());
            seen += now.count;
            hidden += now.hidden;
            if (now.count > 0)
                break;
        }
        TerminateProcess(saver.hProcess, 9);
        WaitForSingleObject(saver.hProcess, INFINITE);
        CloseHandle(saver.hThread);
        CloseHandle(saver.hProcess);
        left = FindTempFiles(dir.path()).count > 0;
    }
    ASSERT_GT(seen, 0) << "no temporary file was ever seen";
    EXPECT_GT(hidden, 0) << seen << " temporary files seen, none hidden";
    if (!left)
        GTEST_SKIP() << "no kill hit a save between its temporary file and the replace";
    Save(file, test::NumberedPalette());
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tintalo.ini"});
    EXPECT_EQ(Attributes(file) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// Names beyond any ANSI code page: the paths stay wide, the message is UTF-8.
TEST(Win32SaveTest, WidePathsAndUtf8Messages) {
    TempDir dir;
    const fs::path folder = dir.path() / L"Farben für Jörg \u0394\u2713";
    const fs::path file = folder / L"tintalo.ini";
    Save(file, test::NumberedPalette());
    EXPECT_EQ(Load(file), test::NumberedPalette());

    const fs::path inPlace = folder / L"\u0394.ini";
    fs::create_directory(inPlace);
    try {
        Save(inPlace, test::NumberedPalette());
        FAIL() << "saved into a folder";
    } catch (const SaveError& e) {
        const std::string shown =
            test::Utf8(dir.path()) + "\\Farben für Jörg \xCE\x94\xE2\x9C\x93\\\xCE\x94.ini";
        EXPECT_EQ(e.what(), "Die Farbpaletten konnten nicht in „" + shown +
                                "“ gespeichert werden: An dieser Stelle steht ein Ordner.");
        EXPECT_EQ(e.file(), inPlace);
    }
}

// A folder nobody may create files in, not even an administrator: wine shows the machine's
// sysfs as Z:\sys. (Unix permissions of an ordinary folder do not stop root, as whom the
// tests may run; wine has no access control lists of its own.)
const fs::path kNotWritable = L"Z:\\sys";

bool NotWritableFolderAvailable() {
    return GetFileAttributesW(kNotWritable.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(Win32SaveTest, FolderWithoutWriteAccessIsReported) {
    if (!NotWritableFolderAvailable())
        GTEST_SKIP() << "no folder without write access";
    const fs::path file = kNotWritable / L"tintalo.ini";
    EXPECT_EQ(SaveReport(file), Message(file, "Keine Schreibberechtigung für den Ordner."));
    EXPECT_FALSE(fs::exists(file));
}

// ---- Access rights -------------------------------------------------------------------------
// Folders whose security descriptor grants this user less. Wine turns the descriptor into
// Unix permission bits, which do not bind root. Run as root these tests skip, and the
// unprivileged run of this suite (with TINTALO_EXPECT_ACCESS_RIGHTS set) has them fail
// instead. (A file that may be written but not read, which the Linux tests cover, cannot be
// had under wine: it opens no file for writing that it may not read.)

// FILE_GENERIC_READ, FILE_GENERIC_EXECUTE and WRITE_DAC (implied for the owner on Windows, not
// under wine) to give the rights back.
constexpr const wchar_t* kReadAndList = L"D:P(A;;0x1600a9;;;WD)";
constexpr const wchar_t* kFullAccess = L"D:P(A;;FA;;;WD)";

bool ExpectAccessRights() {
    return std::getenv("TINTALO_EXPECT_ACCESS_RIGHTS") != nullptr;
}

// Whether a file can be created in dir (and is removed again).
bool CanCreateIn(const fs::path& dir) {
    const HANDLE handle =
        CreateFileW((dir / L"probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

// Gives everyone exactly the rights of an SDDL access control list on path, nothing inherited,
// and everything back at the end of the test.
class Restricted {
public:
    Restricted(fs::path path, const wchar_t* sddl) : path_(std::move(path)) { Set(sddl); }
    Restricted(const Restricted&) = delete;
    Restricted& operator=(const Restricted&) = delete;
    ~Restricted() { Set(kFullAccess); }

private:
    void Set(const wchar_t* sddl) {
        PSECURITY_DESCRIPTOR sd = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd,
                                                                         nullptr));
        const BOOL set = SetFileSecurityW(path_.c_str(), DACL_SECURITY_INFORMATION, sd);
        LocalFree(sd);
        ASSERT_TRUE(set);
    }

    fs::path path_;
};

// Skips (or, where rights are expected to bind, fails) when `binds` is false.
#define REQUIRE_ACCESS_RIGHTS(binds)                                                 \
    do {                                                                             \
        if (!(binds)) {                                                              \
            if (ExpectAccessRights())                                                \
                FAIL() << "the access rights do not bind this user";                 \
            GTEST_SKIP() << "access rights do not bind this user (root under wine)"; \
        }                                                                            \
    } while (false)

// Only the folder is read-only: the file itself may be written, but not replaced.
TEST(Win32AccessTest, ReadOnlyFolderKeepsTheOldFile) {
    TempDir dir;
    const fs::path folder = dir / "ordner";
    const fs::path file = folder / "tintalo.ini";
    fs::create_directory(folder);
    WriteFile(file, kOldText);
    const Restricted readOnly(folder, kReadAndList);
    REQUIRE_ACCESS_RIGHTS(!CanCreateIn(folder));
    EXPECT_EQ(Load(file)[0], 1);
    EXPECT_EQ(SaveReport(file), Message(file, "Keine Schreibberechtigung für den Ordner."));
    EXPECT_EQ(ReadFile(file), kOldText);
    EXPECT_EQ(Names(folder), std::set<std::string>{"tintalo.ini"});
}

// ---- Where the file lives ------------------------------------------------------------------

// A copy in a folder the user may not write (Program Files, a CD) saves to %APPDATA%, and
// until then shows the palette shipped beside it.
struct FallbackCase {
    const char* name;
    bool besideFile;
    bool userFile;
    const char* load;  // "beside" or "user"; the save always goes to "user"
};

class Win32FallbackTest : public testing::TestWithParam<FallbackCase> {};

TEST_P(Win32FallbackTest, ReadOnlyExeFolderSavesToAppData) {
    TempDir exeDir, appData;
    const fs::path beside = exeDir / "tintalo.ini";
    const fs::path user = appData / "Tintalo" / "tintalo.ini";
    if (GetParam().besideFile)
        WriteFile(beside, "[CFarben]\r\n");
    if (GetParam().userFile) {
        fs::create_directory(appData / "Tintalo");
        WriteFile(user, "[CFarben]\r\n");
    }
    const Restricted readOnly(exeDir.path(), kReadAndList);
    REQUIRE_ACCESS_RIGHTS(!CanCreateIn(exeDir.path()));
    const fs::path load = std::string_view(GetParam().load) == "beside" ? beside : user;
    EXPECT_EQ(SettingsFilesFor(exeDir.path(), appData.path(), {}), SettingsFiles(load, user));
}

INSTANTIATE_TEST_SUITE_P(Rule, Win32FallbackTest,
                         testing::Values(FallbackCase{"ShowsShippedPalette", true, false, "beside"},
                                         FallbackCase{"UserFileWins", true, true, "user"},
                                         FallbackCase{"WithoutAnyFile", false, false, "user"}),
                         CaseName{});

// The test program itself: beside it in a folder it may write, else (the unprivileged run
// in the build folder of root) in %APPDATA%.
TEST(Win32SettingsPathTest, RunningExecutable) {
    const fs::path exeDir = ExeDir();
    const std::set<std::string> before = Names(exeDir);
    const bool writable = CanCreateIn(exeDir);
    if (ExpectAccessRights()) {
        EXPECT_FALSE(writable) << "the unprivileged run may not write into the build folder";
    }
    const fs::path beside = exeDir / "tintalo.ini";
    const fs::path user = ConfigHome() / "Tintalo" / "tintalo.ini";
    const fs::path load = !fs::exists(user) && fs::exists(beside) ? beside : user;
    EXPECT_EQ(SettingsPath(), writable ? SettingsFiles(beside) : SettingsFiles(load, user));
    // The look whether the folder is writable leaves nothing behind.
    EXPECT_EQ(Names(exeDir), before);
}

TEST(Win32SettingsPathTest, ConfigHomeIsTheRoamingAppDataFolder) {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(ConfigHome(), fs::path(appData));
}

TEST(Win32SettingsPathTest, NotWritableFolderFallsBackToAppData) {
    if (!NotWritableFolderAvailable())
        GTEST_SKIP() << "no folder without write access";
    TempDir appData;
    const fs::path user = appData / "Tintalo" / "tintalo.ini";
    EXPECT_EQ(SettingsFilesFor(kNotWritable, appData.path(), {}), SettingsFiles(user));
    // The first save creates the folder.
    Save(user, test::NumberedPalette());
    EXPECT_EQ(Load(user), test::NumberedPalette());
}

// An installed copy's rule does not apply: without a desktop entry every copy is portable.
TEST(Win32SettingsPathTest, WritableFolderKeepsTheFileBeside) {
    TempDir exeDir, appData;
    EXPECT_EQ(SettingsFilesFor(exeDir.path(), appData.path(), {}),
              SettingsFiles(exeDir / "tintalo.ini"));
    EXPECT_TRUE(fs::is_empty(exeDir.path()));
}

}  // namespace
}  // namespace palette
