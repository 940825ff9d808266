// Palette files in the window: import by the menu's file dialog or by a dropped file into the
// pages from the one shown, in the order the user sees the swatches, the message of how many
// were taken, nothing saved before "Speichern", files that cannot be read, and export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "form/Behaviour.h"
#include "tests/form/FakeSurface.h"
#include "tests/palette/Support.h"

namespace {

using core::TColor;
namespace fs = std::filesystem;

// Colour i of a palette file: distinct, never black.
TColor Nth(int i) {
    return core::RGB(static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(2 * i + 1), 0x80);
}

// A GIMP palette of `count` colours Nth(0), Nth(1), ...
std::string Gpl(int count) {
    std::string text = "GIMP Palette\nName: Test\nColumns: 6\n# a comment\n";
    for (int i = 0; i < count; ++i) {
        const TColor c = Nth(i);
        text += std::to_string(core::GetRValue(c)) + " " + std::to_string(core::GetGValue(c)) +
                " " + std::to_string(core::GetBValue(c)) + "\tFarbe " + std::to_string(i) + "\n";
    }
    return text;
}

std::string Utf8(const fs::path& path) {
    const std::u8string s = path.u8string();
    return {s.begin(), s.end()};
}

// The colours of the pages, in the order the user sees them (top row, then bottom row).
std::vector<TColor> Seen(const FakeSurface& surface) {
    // Page 1 alternates top and bottom by column; the others hold their first column,
    // then the rest of the top row, then the rest of the bottom row.
    const int first[] = {1, 3, 5, 7, 9, 11, 2, 4, 6, 8, 10, 12};
    const int other[] = {1, 3, 4, 5, 6, 7, 2, 8, 9, 10, 11, 12};
    std::vector<TColor> seen;
    for (int page = 0; page < 4; ++page) {
        for (int i = 0; i < 12; ++i) {
            const int n = 12 * page + (page == 0 ? first[i] : other[i]);
            seen.push_back(surface.Color("CFarbe" + std::to_string(n)));
        }
    }
    return seen;
}

class PaletteFilesTest : public testing::Test {
protected:
    void Act(const std::function<void()>& handler) { behaviour.Run(handler); }
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path file = dir / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    palette::test::TempDir dir;
    FakeSurface surface;
    form::Behaviour behaviour{surface, dir / "tintalo.ini"};
};

TEST_F(PaletteFilesTest, ImportFillsThePagesFromTheOneShownInTheOrderSeen) {
    struct Case {
        int page;
        int count;
        int taken;
        const char* message;
    };
    const Case cases[] = {
        {0, 5, 5, "5 Farben übernommen, 0 ausgelassen"},
        {0, 1, 1, "1 Farbe übernommen, 0 ausgelassen"},
        {0, 48, 48, "48 Farben übernommen, 0 ausgelassen"},
        {1, 48, 36, "36 Farben übernommen, 12 ausgelassen"},
        {2, 48, 24, "24 Farben übernommen, 24 ausgelassen"},
        {3, 12, 12, "12 Farben übernommen, 0 ausgelassen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FakeSurface fresh;
        form::Behaviour window(fresh, dir / "tintalo.ini");
        window.CFarbenLaden();
        fresh.SetIndex("Farbpaletten", c.page);
        const fs::path file = Write("palette.gpl", Gpl(c.count));
        window.Run([&] { window.ImportPalette(Utf8(file)); });
        ASSERT_TRUE(fresh.errors.empty()) << fresh.errors.front();
        ASSERT_EQ(fresh.messages, std::vector<std::string>{c.message});
        const std::vector<TColor> seen = Seen(fresh);
        for (int i = 0; i < 48; ++i) {
            const int imported = i - 12 * c.page;
            const TColor expected =
                imported >= 0 && imported < c.taken ? Nth(imported) : core::clBlack;
            EXPECT_EQ(seen[static_cast<std::size_t>(i)], expected) << "swatch seen " << i;
        }
    }
    // The second colour lies right of the first on page 1.
    EXPECT_EQ(surface.Color("CFarbe3"), core::clBlack);
}

TEST_F(PaletteFilesTest, TheMenuImportsWhatTheDialogChoseAndNothingIsSavedBeforeSpeichern) {
    Act([&] { behaviour.CFarbenLaden(); });
    const fs::path file = Write("farben.gpl", Gpl(2));
    // Cancelled: nothing.
    Act([&] { behaviour.MenuChosen("CFarbe1", form::Command::ImportPalette); });
    ASSERT_EQ(surface.dialogs.size(), 1u);
    EXPECT_FALSE(surface.dialogs[0].save);
    EXPECT_EQ(surface.Color("CFarbe1"), core::clBlack);
    EXPECT_TRUE(surface.messages.empty());

    surface.fileAnswer = form::FileChoice{Utf8(file), 0};
    Act([&] { behaviour.MenuChosen("Farbpaletten", form::Command::ImportPalette); });
    EXPECT_EQ(surface.Color("CFarbe1"), Nth(0));
    EXPECT_EQ(surface.Color("CFarbe3"), Nth(1));
    EXPECT_FALSE(fs::exists(dir / "tintalo.ini"));
    Act([&] { behaviour.CFarbenSpeichern(); });
    ASSERT_TRUE(surface.errors.empty()) << surface.errors.front();
    FakeSurface again;
    form::Behaviour restarted(again, dir / "tintalo.ini");
    restarted.CFarbenLaden();
    EXPECT_EQ(again.Color("CFarbe3"), Nth(1));
}

TEST_F(PaletteFilesTest, AFileThatCannotBeReadChangesNothingAndSaysWhy) {
    Act([&] { behaviour.CFarbenLaden(); });
    fs::create_directory(dir / "ordner.gpl");
    struct Case {
        fs::path file;
        int filter;
        const char* says;
    };
    const Case cases[] = {
        {dir / "fehlt.gpl", -1, "„fehlt.gpl“ kann nicht gelesen werden"},
        {dir / "ordner.gpl", -1, "„ordner.gpl“ kann nicht gelesen werden"},
        {Write("kaputt.gpl", "Das ist keine Palette\n"), -1, "„kaputt.gpl“ kann nicht gelesen"},
        {Write("farben.txt", Gpl(3)), -1, "„farben.txt“ ist keine Palettendatei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        surface.errors.clear();
        Act([&] { behaviour.ImportPalette(Utf8(c.file), c.filter); });
        ASSERT_EQ(surface.errors.size(), 1u);
        EXPECT_TRUE(surface.errors[0].starts_with(c.says)) << surface.errors[0];
        EXPECT_EQ(surface.Color("CFarbe1"), core::clBlack);
        EXPECT_TRUE(surface.messages.empty());
    }
    // The import dialog's filter names the format of a file without its ending.
    surface.errors.clear();
    Act([&] { behaviour.ImportPalette(Utf8(dir / "farben.txt"), 0); });
    EXPECT_TRUE(surface.errors.empty());
    EXPECT_EQ(surface.Color("CFarbe5"), Nth(2));
}

TEST_F(PaletteFilesTest, ExportWritesThePageShownOrAllAndReadsBackTheSame) {
    Act([&] { behaviour.CFarbenLaden(); });
    for (int n = 1; n <= 48; ++n)
        surface.SetColor("CFarbe" + std::to_string(n), Nth(n));
    // A system colour is written as the colour it shows.
    surface.SetColor("CFarbe48", core::clSystemColor | 15);
    const std::vector<TColor> before = Seen(surface);

    struct Case {
        const char* name;
        int filter;
        const char* written;  // the file's name on disk
        bool all;
    };
    const Case cases[] = {
        {"alle.gpl", 0, "alle.gpl", true}, {"alle.ase", 0, "alle.ase", true},
        {"alle", 2, "alle.css", true},     {"alle.tokens.json", -1, "alle.tokens.json", true},
        {"seite", 0, "seite.gpl", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        surface.errors.clear();
        surface.fileAnswer = form::FileChoice{Utf8(dir / c.name), c.filter};
        surface.SetIndex("Farbpaletten", c.all ? 0 : 2);
        Act([&] {
            behaviour.MenuChosen(
                "CFarbe1", c.all ? form::Command::ExportAllPalettes : form::Command::ExportPalette);
        });
        ASSERT_TRUE(surface.errors.empty()) << surface.errors.front();
        ASSERT_TRUE(fs::exists(dir / c.written));
        EXPECT_TRUE(surface.dialogs.back().save);

        FakeSurface other;
        form::Behaviour reader(other, dir / "tintalo.ini");
        reader.Run([&] { reader.ImportPalette(Utf8(dir / c.written)); });
        ASSERT_TRUE(other.errors.empty()) << other.errors.front();
        const std::vector<TColor> read = Seen(other);
        const std::size_t count = c.all ? 48 : 12;
        const std::size_t from = c.all ? 0 : 24;
        for (std::size_t i = 0; i < count; ++i) {
            const TColor want = core::ColorToRGB(before[from + i], surface.Sys());
            EXPECT_EQ(read[i], want) << "swatch seen " << i;
        }
    }
    // The dialog suggests a name of the kind of export.
    EXPECT_EQ(surface.dialogs.back().suggestedName, "Palette 3.gpl");
    // No file chosen: nothing written.
    surface.fileAnswer.reset();
    Act([&] { behaviour.ExportAllPalettesClick(); });
    EXPECT_TRUE(surface.errors.empty());
}

TEST_F(PaletteFilesTest, FilesAreTakenOnThePaletteArea) {
    for (const char* target : {"Farbpaletten", "Pal1", "Pal4", "CFarbe1", "CFarbe30"})
        EXPECT_TRUE(behaviour.TakesFiles(target)) << target;
    for (const char* target : {"Shape3", "AnzeigeFarbe", "PalAuswahl", "Button1", "nichts"})
        EXPECT_FALSE(behaviour.TakesFiles(target)) << target;
}

}  // namespace
