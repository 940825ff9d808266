// Loading and saving the settings file on disk: what only POSIX systems have (links, devices,
// FIFOs, owners, mounts, root).
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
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

using test::Message;
using test::Names;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
namespace fs = std::filesystem;
using namespace std::string_literals;

// What stands in a folder, recursively: each entry's type, mode, owner and content (of a
// regular file) or target (of a link).
std::string Snapshot(const fs::path& dir) {
    std::string out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        out += entry.path().lexically_relative(dir).string() + " " + std::to_string(st.st_mode) +
               " " + std::to_string(st.st_uid) + ":";
        if (S_ISREG(st.st_mode))
            out += ReadFile(entry.path());
        if (S_ISLNK(st.st_mode))
            out += fs::read_symlink(entry.path()).string();
        out += "\n";
    }
    return out;
}

bool IsRoot() {
    return ::geteuid() == 0;
}

// Gives a file to the unprivileged user that DropRoot switches to (by default), or to
// another user, who need not exist.
std::string GiveAway(const fs::path& file, uid_t user = 65534) {
    if (!IsRoot())
        return "skip: only root can give a file to another user";
    if (::lchown(file.c_str(), user, user) != 0)
        return std::string("skip: lchown: ") + std::strerror(errno);
    return "";
}

// A user of nobody's machine, for folders of another user.
constexpr uid_t kOtherUser = 777777;

// dir/fremd, another user's folder, holds a palette file that anybody may write; dir/config
// is a link to it, as ~/.config/tintalo could be.
std::string LinkToOtherUsersFolder(const fs::path& dir) {
    fs::create_directory(dir / "fremd");
    WriteFile(dir / "fremd" / "tintalo.ini", "[CFarben]\n");
    fs::permissions(dir / "fremd" / "tintalo.ini", static_cast<fs::perms>(0666));
    fs::create_directory_symlink("fremd", dir / "config");
    std::string setup = GiveAway(dir / "fremd" / "tintalo.ini", kOtherUser);
    return setup.empty() ? GiveAway(dir / "fremd", kOtherUser) : setup;
}

std::string MakeCharDevice(const fs::path& file) {
    // The numbers of the null device, but a node of its own in the test's folder.
    if (::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return std::string("skip: mknod needs root: ") + std::strerror(errno);
    return "";
}

std::string MakeSocket(const fs::path& file) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.string().size() >= sizeof address.sun_path)
        return "skip: folder name too long for a socket";
    std::strcpy(address.sun_path, file.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound ? "" : "skip: cannot bind a socket";
}

// Something at the settings path that a save must not replace nor write, and the reason
// it gives. place() prepares the folder as root (or the running user) and returns "" or
// "skip: why"; asUser rows then save without root's privileges.
struct RefusalCase {
    const char* name;
    std::function<std::string(const fs::path& dir)> place;
    std::string reason;  // "<dir>" stands for the folder
    bool asUser = false;
    const char* at = "tintalo.ini";  // where the save goes, in the folder
};

class RefusedSaveTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedSaveTest, LoadsBlackAndLeavesEverythingAsItWas) {
    TempDir dir;
    fs::permissions(dir.path(), static_cast<fs::perms>(0755));
    const fs::path file = dir / GetParam().at;
    const std::string setup = GetParam().place(dir.path());
    if (!setup.empty())
        GTEST_SKIP() << setup;
    const std::string before = Snapshot(dir.path());

    const std::string report = test::InChild([&]() -> std::string {
        if (GetParam().asUser) {
            if (std::string drop = test::DropRoot(); !drop.empty())
                return drop;
        }
        std::string result = Load(file) == Colors{} ? "" : "loaded colours | ";
        try {
            Save(file, test::NumberedPalette());
            result += "saved";
        } catch (const SaveError& e) {
            result += e.what();
        }
        return result;
    });
    if (report.starts_with("skip:"))
        GTEST_SKIP() << report;
    std::string reason = GetParam().reason;
    if (const std::size_t at = reason.find("<dir>"); at != std::string::npos)
        reason.replace(at, 5, dir.path().string());
    EXPECT_EQ(report, Message(file, reason));
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// Writable but not readable: its content cannot be kept.
std::string WriteOnlyFile(const fs::path& dir) {
    WriteFile(dir / "tintalo.ini", "[Andere]\nName=Meine Farben\n");
    fs::permissions(dir / "tintalo.ini", static_cast<fs::perms>(0200));
    fs::permissions(dir, static_cast<fs::perms>(0777));
    return IsRoot() ? GiveAway(dir / "tintalo.ini") : "";
}

std::string ReadOnlyFileOfRoot(const fs::path& dir) {
    if (!IsRoot())
        return "skip: this case runs only as root";
    WriteFile(dir / "tintalo.ini", "[CFarben]\n");
    fs::permissions(dir / "tintalo.ini", static_cast<fs::perms>(0444));
    return "";
}

std::string MakeFifo(const fs::path& file) {
    return ::mkfifo(file.c_str(), 0666) == 0 ? "" : "skip: mkfifo failed";
}

// A link to a copy of a system file, somewhere in the test's folder.
std::string LinkTo(const fs::path& dir, const std::string& content) {
    fs::create_directory(dir / "etc");
    WriteFile(dir / "etc" / "passwd", content);
    fs::create_symlink("etc/passwd", dir / "tintalo.ini");
    return "";
}

constexpr std::string_view kPasswd = "root:x:0:0:root:/root:/bin/bash\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSaveTest,
    testing::Values(
        RefusalCase{"WriteOnlyFile", WriteOnlyFile,
                    "Keine Leseberechtigung für die Datei; ohne ihren Inhalt wird sie nicht "
                    "überschrieben.",
                    true},
        RefusalCase{"ReadOnlyFileAsRoot", ReadOnlyFileOfRoot, "Die Datei ist schreibgeschützt."},
        RefusalCase{"Fifo", [](const fs::path& dir) { return MakeFifo(dir / "tintalo.ini"); },
                    "An dieser Stelle steht eine FIFO, keine Datei; es wird nicht "
                    "ersetzt."},
        RefusalCase{"CharacterDevice",
                    [](const fs::path& dir) { return MakeCharDevice(dir / "tintalo.ini"); },
                    "An dieser Stelle steht ein Gerät, keine Datei; es wird nicht ersetzt."},
        RefusalCase{"Socket", [](const fs::path& dir) { return MakeSocket(dir / "tintalo.ini"); },
                    "An dieser Stelle steht ein Socket, keine Datei; es wird nicht ersetzt."},
        RefusalCase{"DanglingLink",
                    [](const fs::path& dir) {
                        fs::create_symlink("woanders.ini", dir / "tintalo.ini");
                        return "";
                    },
                    "Die Verknüpfung zeigt auf „woanders.ini“, keine eigene gewöhnliche Datei; "
                    "dorthin wird nicht gespeichert."},
        RefusalCase{"LinkToOwnFileThatHoldsNoPalette",
                    [](const fs::path& dir) { return LinkTo(dir, std::string(kPasswd)); },
                    "Die Verknüpfung zeigt auf „<dir>/etc/passwd“, keine Datei mit Farbpaletten; "
                    "sie wird nicht überschrieben."},
        RefusalCase{"LinkToAnotherUsersFile",
                    [](const fs::path& dir) {
                        LinkTo(dir, "[CFarben]\n");
                        return GiveAway(dir / "etc" / "passwd");
                    },
                    "Die Verknüpfung zeigt auf „etc/passwd“, keine eigene gewöhnliche Datei; "
                    "dorthin wird nicht gespeichert."},
        RefusalCase{"LinkToCharacterDevice",
                    [](const fs::path& dir) {
                        fs::create_symlink("geraet", dir / "tintalo.ini");
                        return MakeCharDevice(dir / "geraet");
                    },
                    "Die Verknüpfung zeigt auf „geraet“, keine eigene gewöhnliche Datei; dorthin "
                    "wird nicht gespeichert."},
        // Folders another user can swap: the save would replace that user's file or put one
        // of ours among theirs.
        RefusalCase{"FolderLinkToAnotherUsersFolder", LinkToOtherUsersFolder,
                    "Der Ordner „<dir>/fremd“ gehört einem anderen Benutzer; dorthin wird nicht "
                    "gespeichert.",
                    false, "config/tintalo.ini"},
        RefusalCase{"NewFolderInAnotherUsersFolder", LinkToOtherUsersFolder,
                    "Der Ordner „<dir>/fremd“ gehört einem anderen Benutzer; dorthin wird nicht "
                    "gespeichert.",
                    false, "config/neu/tintalo.ini"},
        RefusalCase{"FolderWritableByOthers",
                    [](const fs::path& dir) {
                        fs::create_directory(dir / "geteilt");
                        fs::permissions(dir / "geteilt", static_cast<fs::perms>(0777));
                        return "";
                    },
                    "Im Ordner „<dir>/geteilt“ dürfen auch andere Benutzer Dateien ersetzen; "
                    "dorthin wird nicht gespeichert.",
                    false, "geteilt/tintalo.ini"},
        RefusalCase{"AnotherUsersFileInOwnFolder",
                    [](const fs::path& dir) {
                        WriteFile(dir / "tintalo.ini", "[CFarben]\n");
                        fs::permissions(dir / "tintalo.ini", static_cast<fs::perms>(0666));
                        return GiveAway(dir);
                    },
                    "Die Datei gehört einem anderen Benutzer; sie wird nicht ersetzt.", true},
        RefusalCase{"LinkToFifo",
                    [](const fs::path& dir) {
                        fs::create_symlink("fifo", dir / "tintalo.ini");
                        return MakeFifo(dir / "fifo");
                    },
                    "Die Verknüpfung zeigt auf „fifo“, keine eigene gewöhnliche Datei; dorthin "
                    "wird nicht gespeichert."}),
    CaseName{});

// As root, whose writes no permission stops: the owner and the permission bits stay,
// setuid and setgid are dropped.
TEST(SaveTest, RootKeepsOwnerAndModeWithoutSetuid) {
    if (!IsRoot())
        GTEST_SKIP() << "this case runs only as root";
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    for (const unsigned mode : {0644u, 0620u, 06775u}) {
        SCOPED_TRACE(mode);
        WriteFile(file, "[CFarben]\n");
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        Save(file, test::NumberedPalette());
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode & 0777);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        EXPECT_EQ(Load(file), test::NumberedPalette());
    }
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

// A folder link to a folder of this user's own (the settings kept elsewhere) is followed.
TEST(SaveTest, WritesThroughAFolderLinkToOwnFolder) {
    TempDir dir;
    fs::create_directory(dir / "echt");
    fs::create_directory_symlink("echt", dir / "config");
    Save(dir / "config" / "tintalo.ini", test::NumberedPalette());
    EXPECT_TRUE(fs::is_symlink(dir / "config"));
    EXPECT_EQ(Load(dir / "echt" / "tintalo.ini"), test::NumberedPalette());
    Save(dir / "config" / "tintalo.ini", Colors{});
    EXPECT_EQ(Load(dir / "echt" / "tintalo.ini"), Colors{});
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

// A save holds a lock on its temporary file until the rename; a file nobody locks was
// left by a save that was killed, whatever process ids its name holds.
TEST(SaveTest, RemovesTempFilesOfKilledSavesOnly) {
    TempDir dir;
    const std::string stale = ".tintalo.ini.tmp-killed";
    const std::string live = ".tintalo.ini.tmp-saving";
    const std::string unrelated = ".andere.ini.tmp-killed";
    for (const std::string& name : {stale, live, unrelated})
        WriteFile(dir / name, "x");
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t saver = ::fork();
    if (saver == 0) {
        const int fd = ::open((dir / live).c_str(), O_RDONLY);
        const bool locked = ::flock(fd, LOCK_EX) == 0;
        (void)!::write(ready[1], locked ? "1" : "0", 1);
        char c;
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, '1');

    Save(dir / "tintalo.ini", test::NumberedPalette());
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"tintalo.ini", live, unrelated}));
    (void)!::write(done[1], "x", 1);
    ::waitpid(saver, nullptr, 0);
    for (const int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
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

// Not write-protected: it belongs to somebody else, in a folder this user cannot write.
std::string OtherUsersFile(const fs::path& dir) {
    if (!IsRoot())
        return "skip: only root can make a file of another user";
    fs::permissions(dir / "tintalo.ini", static_cast<fs::perms>(0644));
    fs::permissions(dir, static_cast<fs::perms>(0755));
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

// The file is a mount point (a file bound over it): it can be written but not replaced.
std::string FileMountedOver(const fs::path& dir) {
    if (std::string setup = test::PrivateMounts(); !setup.empty())
        return setup;
    const fs::path source = dir.parent_path() / (dir.filename().string() + "-quelle");
    WriteFile(source, kOldText);
    const bool bound =
        ::mount(source.c_str(), (dir / "tintalo.ini").c_str(), nullptr, MS_BIND, nullptr) == 0;
    fs::remove(source);
    return bound ? "" : std::string("skip: cannot bind a file: ") + std::strerror(errno);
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
    // Readable by the unprivileged user that some causes switch to; writable by nobody else.
    fs::permissions(dir.path(), static_cast<fs::perms>(0755));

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
        FailureCase{"OtherUsersFileInReadOnlyFolder", OtherUsersFile,
                    "Keine Schreibberechtigung für die Datei."},
        FailureCase{"FileMountedOver", FileMountedOver,
                    "Die Datei ist eingehängt oder in Benutzung und kann nicht ersetzt werden."},
        FailureCase{"DiskFull", DiskFull, "Auf dem Datenträger ist kein Platz mehr frei."},
        FailureCase{"ReadOnlyFileSystem", ReadOnlyFileSystem,
                    "Der Datenträger ist schreibgeschützt."}),
    CaseName{});

}  // namespace
}  // namespace palette
