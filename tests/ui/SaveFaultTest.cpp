// "Speichern" where the settings file cannot be written: each cause gives its German message
// once, and the old file and the swatches stay as they were. Each case runs in a child process
// that first makes the save fail (without privileges, or on a small file system of its own),
// then builds a window on the file and presses the button.
#include <QPushButton>
#include <filesystem>
#include <set>

#include "tests/core/CaseName.h"
#include "tests/palette/Support.h"
#include "tests/ui/WindowTest.h"

namespace {

namespace fs = std::filesystem;
using palette::test::ReadFile;
using palette::test::WriteFile;

// The ways to make the save fail; each returns "" or "skip: why".
std::string ReadOnlyFolder(const fs::path& file, const std::string&) {
    fs::permissions(file, static_cast<fs::perms>(0666));
    fs::permissions(file.parent_path(), static_cast<fs::perms>(0555));
    return palette::test::DropRoot();
}

std::string ReadOnlyFile(const fs::path& file, const std::string&) {
    fs::permissions(file, static_cast<fs::perms>(0444));
    return palette::test::DropRoot();
}

std::string DiskFull(const fs::path& file, const std::string& oldText) {
    const std::string setup = palette::test::MountTmpfs(file.parent_path(), "16k");
    if (!setup.empty())
        return setup;
    WriteFile(file, oldText);
    palette::test::FillFileSystem(file.parent_path());
    return "";
}

// Not a file that a user would expect to be replaced: it stays, and so does its content.
std::string DirectoryInPlace(const fs::path& file, const std::string&) {
    fs::remove(file);
    fs::create_directory(file);
    WriteFile(file / "notiz.txt", "bleibt");
    return "";
}

struct Fault {
    const char* name;
    std::string (*provoke)(const fs::path& file, const std::string& oldText);
    const char* reason;
};

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.insert(entry.path().lexically_relative(dir));
    return names;
}

class SaveFaultTest : public testing::TestWithParam<Fault> {
protected:
    // Readable by the unprivileged user that some causes switch to; writable by nobody else.
    void SetUp() override { fs::permissions(dir.path(), static_cast<fs::perms>(0755)); }
    static palette::Colors Fill(TForm1& window, int offset) {
        palette::Colors colors{};
        for (int n = 1; n <= palette::kColorCount; ++n) {
            colors[n - 1] = n == 9 ? core::clSystemColor | 15 : core::RGB(n, offset, 4 * n);
            window.findChild<TShape*>("CFarbe" + QString::number(n))->setBrushColor(colors[n - 1]);
        }
        return colors;
    }
    static palette::Colors Swatches(const TForm1& window) {
        palette::Colors colors{};
        for (int n = 1; n <= palette::kColorCount; ++n)
            colors[n - 1] = window.findChild<TShape*>("CFarbe" + QString::number(n))->brushColor();
        return colors;
    }

    palette::test::TempDir dir;
    fs::path file = dir / "tintalo.ini";
};

TEST_P(SaveFaultTest, SaysWhyAndKeepsTheOldFileAndTheSwatches) {
    {
        TForm1 window(file);
        Fill(window, 1);
        window.findChild<QPushButton*>("Button1")->click();
    }
    const std::string oldText = ReadFile(file);
    ASSERT_NE(oldText, "");

    const std::string report = palette::test::InChild([&]() -> std::string {
        const std::string setup = GetParam().provoke(file, oldText);
        if (!setup.empty())
            return setup;
        const std::set<std::string> before = Names(dir.path());
        const std::string content = fs::is_directory(file) ? "" : ReadFile(file);
        QStringList messages;
        ui::SetErrorReporter([&](const QString& message) { messages.append(message); });
        TForm1 window(file);
        const palette::Colors shown = Fill(window, 2);
        window.findChild<QPushButton*>("Button1")->click();
        std::string result = messages.join(" | ").toStdString();
        if (Swatches(window) != shown)
            result += " | swatches changed";
        if (!fs::is_directory(file) && ReadFile(file) != content)
            result += " | old file changed";
        if (Names(dir.path()) != before)
            result += " | folder changed";
        return result;
    });
    if (report.starts_with("skip:"))
        GTEST_SKIP() << report;
    EXPECT_EQ(report, "Die Farbpaletten konnten nicht in „" + file.string() +
                          "“ gespeichert werden: " + GetParam().reason);
    if (!fs::is_directory(file)) {
        EXPECT_EQ(ReadFile(file), oldText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SaveFaultTest,
    testing::Values(
        Fault{"ReadOnlyFolder", ReadOnlyFolder, "Keine Schreibberechtigung für den Ordner."},
        Fault{"ReadOnlyFile", ReadOnlyFile, "Die Datei ist schreibgeschützt."},
        Fault{"DiskFull", DiskFull, "Auf dem Datenträger ist kein Platz mehr frei."},
        Fault{"DirectoryInPlace", DirectoryInPlace, "An dieser Stelle steht ein Ordner."}),
    CaseName{});

}  // namespace
