// Loading and saving the settings file on disk, the same on every platform.
#include <gtest/gtest.h>

#include <map>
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

// A missing file counts as an empty one: Load gives the default Colors without throwing, and Save
// writes exactly what UpdateText makes of an empty text.
TEST(LoadTest, MissingFileLoadsBlackAndSaveCreatesIt) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    EXPECT_EQ(Load(file), Colors{});
    Save(file, test::NumberedPalette());
    EXPECT_EQ(ReadFile(file), UpdateText("", test::NumberedPalette()));
    EXPECT_EQ(Load(file), test::NumberedPalette());
}

// Each file of a folder and its content.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    // Sorted by name, so two snapshots compare equal whatever order the directory iterator
    // returns.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(dir))
        contents[test::Utf8(entry.path().filename())] = ReadFile(entry.path());
    return contents;
}

// A file whose text a save could not keep: it loads as black and a save leaves it alone.
struct UnreadableCase {
    // place puts the bad file into an empty folder; reason goes through Message together with the
    // file's path to form the exact error text expected.
    const char* name;
    void (*place)(const fs::path& dir);
    std::string_view reason;
};

class UnreadableFileTest : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFileTest, LoadsBlackAndIsNotOverwritten) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    GetParam().place(dir.path());
    // Taken before Load as well as Save, so a change by either shows up, as does a temporary file
    // left beside the original.
    const auto before = Contents(dir.path());
    EXPECT_EQ(Load(file), Colors{});
    try {
        Save(file, test::NumberedPalette());
        // FAIL records the failure and returns from the test. An exception other than SaveError is
        // not caught here and fails the test too.
        FAIL() << "saved over a file it could not read";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.what(), Message(file, GetParam().reason));
    }
    EXPECT_EQ(Contents(dir.path()), before);
}

// The file of a user who gave it a name and a palette in a Windows editor, with a NUL byte.
void NulByteFile(const fs::path& dir) {
    fs::copy_file(fs::path(TINTALO_PALETTE_FIXTURES) / "nul-byte.ini", dir / "tintalo.ini");
}

void LargeFile(const fs::path& dir) {
    // The file begins as a valid palette and is then extended to one byte over the limit.
    // resize_file fills the new part with zero bytes, so the expected message also requires the
    // size to be reported rather than the NUL bytes.
    WriteFile(dir / "tintalo.ini", "[CFarben]\nCFarbe1=1\n");
    fs::resize_file(dir / "tintalo.ini", kMaxFileSize + 1);
}

void OddUtf16File(const fs::path& dir) {
    // The s suffix keeps the embedded zero bytes; as a plain C string the text would end after the
    // bracket. It has 11 bytes: a two-byte byte order mark, four two-byte characters and half of a
    // newline.
    WriteFile(dir / "tintalo.ini", "\xFF\xFE[\0C\0F\0]\0\n"s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFileTest,
    testing::Values(
        UnreadableCase{"NulByteWithOtherSections", NulByteFile,
                       "Die Datei enthält ein Nullzeichen und ist damit keine Textdatei; sie wird "
                       "nicht überschrieben."},
        UnreadableCase{"LargerThanAnySettingsFile", LargeFile,
                       "Die Datei ist größer als 1 MiB und damit keine Einstellungsdatei; sie wird "
                       "nicht überschrieben."},
        UnreadableCase{"Utf16WithOddByteCount", OddUtf16File,
                       "Die Datei ist kein gültiger UTF-16-Text; sie wird nicht überschrieben."}),
    CaseName{});

// A UTF-16 file as a Windows editor saves it ("Unicode"), with another section.
TEST(SaveTest, Utf16FileLoadsAndStaysUtf16) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    const fs::path fixtures = TINTALO_PALETTE_FIXTURES;
    fs::copy_file(fixtures / "utf16le-crlf.ini", file);
    EXPECT_EQ(Load(file)[0], 255);
    Save(file, test::NumberedPalette());
    // Compares bytes, since Load alone would not show a change of encoding, line ends or the other
    // section.
    EXPECT_EQ(ReadFile(file), ReadFile(fixtures / "utf16le-crlf.saved.ini"));
    EXPECT_EQ(Load(file), test::NumberedPalette());
}

TEST(SaveTest, QuotedValuesLoadAndKeepTheirQuotes) {
    TempDir dir;
    const fs::path file = dir / "tintalo.ini";
    // Keys count from 1 and the array from 0, so CFarbe1 is element 0. Both quote styles must
    // survive while the numbers between them change.
    WriteFile(file, "[CFarben]\nCFarbe1=\"255\"\nCFarbe2='65280'\n");
    EXPECT_EQ(Load(file)[0], 255);
    EXPECT_EQ(Load(file)[1], 65280);
    Save(file, test::NumberedPalette());
    EXPECT_TRUE(ReadFile(file).starts_with("[CFarben]\nCFarbe1=\"1000\"\nCFarbe2='2000'\n"));
}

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
    // Colours are written as signed decimals: 0xFF000005 is 4278190085 unsigned, and minus
    // 4294967296 that gives -16777211. The newlines on both sides make the search match the whole
    // line.
    EXPECT_NE(text.find("\nCFarbe7=-16777211\n"), std::string::npos);
    EXPECT_EQ(Load(file)[6], static_cast<core::TColor>(0xFF000005u));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tintalo.ini"});
}

// The second save reads the first one's output, so anything added anew on each save, such as a
// blank line, would show here.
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
    // The folder itself must be the only entry: a failed save leaves no temporary file next to it.
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tintalo.ini"});
}

TEST(SaveTest, CreatesMissingFolders) {
    TempDir dir;
    // Two levels are missing, config and tintalo inside it, so creating just the last folder would
    // not be enough.
    const fs::path file = dir / "config" / "tintalo" / "tintalo.ini";
    Save(file, test::NumberedPalette());
    EXPECT_EQ(Load(file), test::NumberedPalette());
}

}  // namespace
}  // namespace palette
