// Palette exchange files: GIMP palettes (.gpl), Adobe Swatch Exchange (.ase), CSS custom
// properties and design tokens (.tokens.json). Readers and writers of bytes, no Qt, no files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "palette/Palette.h"

namespace palette::exchange {

enum class Format { kGpl, kAse, kCss, kTokens };

// The format named by a file name's ending (".gpl", ".ase", ".css", ".tokens.json", ".json"),
// without regard to case; empty for any other name.
std::optional<Format> FormatFromFileName(std::string_view fileName);
// The format of a --format word ("gpl", "ase", "css", "tokens").
std::optional<Format> FormatFromWord(std::string_view word);

struct Swatch {
    core::TColor color = 0;  // plain RGB, 0x00BBGGRR
    std::string name;        // UTF-8, may be empty
};

// One palette page as the user sees it: its name and its colours in order.
struct Page {
    std::string name;
    std::vector<Swatch> swatches;
};

// Files larger than this are refused.
inline constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

struct ReadResult {
    bool ok = false;
    std::vector<Swatch> swatches;  // in file order
    // How many entries were converted from another colour space (CMYK, LAB, Gray).
    std::size_t converted = 0;
    // Why the file could not be read (German, UTF-8), with where in it: "Zeile 3: …" (gpl,
    // css), "Byte 120: …" (ase), "Zeile 2, Spalte 7: …" or "Token „a.b“: …" (tokens).
    std::string error;
};

// Reads the bytes of a file. Never throws but std::bad_alloc; its cost grows linearly with
// the size. Files over kMaxFileSize are refused.
// - gpl: a first line "GIMP Palette", then header fields ("Name: …", "Columns: …", any
//   "Word: …"), comments ('#') and blank lines anywhere, and colour lines "R G B name"
//   (values clamped to 0..255, the name after the blanks, may be empty). LF or CRLF.
// - ase: version 1, big-endian blocks; the colour entries of every group in order, RGB
//   exactly, CMYK, LAB (D50) and Gray converted.
// - css: the custom properties ("--name: value") anywhere in the text, in order, whose value
//   core::css::Read takes as a colour; other properties are passed over.
// - tokens: every token of $type "color" (its own or inherited from a group) in order, with
//   an object $value {colorSpace, components, alpha, hex} or a CSS colour text, or a
//   reference "{group.token}" to another colour token.
// Names are UTF-8: bytes that are not are taken as Latin-1.
ReadResult Read(Format format, std::string_view bytes);

// The file of the pages, the colours in order, each named by its swatch's name:
// - gpl: "GIMP Palette", "Name:" (the page's, or "Tintalo" for several pages), "Columns: 6",
//   a comment before each page when there are several, "R G B<TAB>name" lines;
// - ase: version 1.0, a group a page named like it, RGB entries;
// - css: a ":root" block, a comment naming each page, "--name: #rrggbb;" lines;
// - tokens: a group a page, tokens {"$type": "color", "$value": {"colorSpace": "srgb",
//   "components": [r, g, b], "hex": "#rrggbb"}}.
// Where a name cannot stand in the format (not a CSS identifier; a token name starting with
// '$' or holding '{', '}' or '.'), SwatchName of the place is written instead.
std::string Write(Format format, const std::vector<Page>& pages);

// "palette-1-01" .. "palette-4-12": the name of a place (0..11) of a page (0..3) in files.
std::string SwatchName(int page, int place);

// The four pages of colors as the user sees them, named "Palette 1" .. "Palette 4", their
// swatches named by SwatchName; a system colour is given as the colour it shows.
std::vector<Page> PagesOf(const Colors& colors,
                          const core::SystemColors& system = core::DefaultSystemColors());

struct Placed {
    std::size_t taken = 0;
    std::size_t leftOut = 0;
    bool operator==(const Placed&) const = default;
};

// Puts imported colours into colors from place 0 of page firstPage (0..3) on, in the order the
// user sees the places, through page 4; the colours that do not fit are left out, the
// swatches after the last imported one keep theirs.
Placed Place(const std::vector<Swatch>& swatches, int firstPage, Colors& colors);

// "30 Farben übernommen, 18 ausgelassen", with "; 3 davon umgerechnet" when converted.
std::string PlacedMessage(const Placed& placed, std::size_t converted);

// The bytes of a file for Read: at most kMaxFileSize + 1, so that a larger file is refused
// there without being read whole. error (German) says why a file could not be read.
struct FileBytes {
    bool ok = false;
    std::string bytes;
    std::string error;
};
FileBytes ReadFile(const std::filesystem::path& file);

// Writes bytes to file; empty on success, else why not (German). A new or regular file is
// written beside it and renamed over it (keeping its permission bits), so a failed write
// leaves the old one; a link or a device is written into.
std::string WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace palette::exchange
