/*
 * Moves palettes between the saved settings and a palette file or standard stream. Export builds
 * the complete bytes in memory before it writes them. Import reads and decodes the whole file
 * before it loads and changes the saved colours, so a file that cannot be read leaves them as they
 * were.
 */
#include "app/PaletteCommand.h"

#include <cstdio>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace app {

namespace {

namespace exchange = palette::exchange;

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// Returns the exit status, so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tintalo: %s\n", message.c_str());
    return 1;
}

// Standard input and output carry the file's bytes unchanged (Windows would turn LF into CRLF).
void Binary(std::FILE* stream) {
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#else
    (void)stream;
#endif
}

// Gives the same result type as exchange::ReadFile, which lets ImportPalettes treat both sources
// alike.
exchange::FileBytes ReadStandardInput() {
    Binary(stdin);
    exchange::FileBytes result;
    char buffer[65536];
    std::size_t count = 0;
    // The size is tested before each read, so at most one block beyond the limit is held; input of
    // exactly kMaxFileSize bytes is still accepted.
    while (result.bytes.size() <= exchange::kMaxFileSize &&
           (count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        result.bytes.append(buffer, count);
    // fread returns 0 at the end and on an error alike; only ferror tells them apart.
    if (std::ferror(stdin)) {
        result.error = "Die Standardeingabe ist nicht lesbar.";
    } else if (result.bytes.size() > exchange::kMaxFileSize) {
        result.error = "Die Datei ist größer als 16 MiB.";
    } else {
        result.ok = true;
    }
    return result;
}

}  // namespace

int ExportPalettes(const std::string& file, exchange::Format format,
                   const palette::SettingsFiles& files) {
    const std::string bytes = exchange::Write(format, exchange::PagesOf(palette::Load(files.load)));
    if (file == "-") {
        Binary(stdout);
        // Buffered bytes may fail only when they are flushed, for example on a full disk, so both
        // calls are checked. No success message follows, as it would end up among the palette's
        // bytes.
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
            std::fflush(stdout) != 0)
            return Fail("Die Farbpaletten ließen sich nicht auf die Standardausgabe schreiben.");
        return 0;
    }
    const std::string error = exchange::WriteFile(file, bytes);
    if (!error.empty())
        return Fail("Die Farbpaletten konnten nicht nach " + Quoted(file) +
                    " exportiert werden: " + error);
    std::printf("%d Farben nach %s exportiert.\n", palette::kColorCount, Quoted(file).c_str());
    return 0;
}

int ImportPalettes(const std::string& file, exchange::Format format,
                   const palette::SettingsFiles& files) {
    const std::string shown = file == "-" ? "der Standardeingabe" : Quoted(file);
    const exchange::FileBytes bytes = file == "-" ? ReadStandardInput() : exchange::ReadFile(file);
    if (!bytes.ok)
        return Fail("Die Palette aus " + shown + " ist nicht lesbar: " + bytes.error);
    const exchange::ReadResult read = exchange::Read(format, bytes.bytes);
    if (!read.ok)
        return Fail("Die Palette aus " + shown + " ist nicht lesbar: " + read.error);
    // Loaded first, so that Place starts from the saved colours and Save gets a full set.
    palette::Colors colors = palette::Load(files.load);
    const exchange::Placed placed = exchange::Place(read.swatches, 0, colors);
    // With no colour taken nothing is saved, but the message still appears and the status is 0.
    if (placed.taken > 0) {
        try {
            palette::Save(files.save, colors);
        } catch (const palette::SaveError& error) {
            // Turns the exception into a message and status 1, so it does not leave this function.
            return Fail(error.what());
        }
    }
    std::printf("%s.\n", exchange::PlacedMessage(placed, read.converted).c_str());
    return 0;
}

}  // namespace app
